// The built program on a display of its own, used by keys and clicks as a user would: a first day's records
// are entered, a report and the help are looked at, and the next start finds the records and the windows
// where they were left.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <thread>

#include "program/user.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

namespace {

// Makes the picture that is later pasted as an attachment: plain red, 40 by 30 pixels, encoded in
// memory as PNG. The bytes are copied with their length, so the zero bytes inside a PNG survive in
// the std::string. expectStoredRecords() recognizes the stored attachment by the PNG signature, so
// another image format here would need another check there.
std::string picture() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data().toStdString();
}

// In a browse window: Insert, and then the form of a new record.
void insertFrom(User& user, const std::string& browseWindow, const std::string& form) {
    std::ignore = user.activeWindow(browseWindow);
    user.press("alt+i");
    std::ignore = user.activeWindow(form);
}

// `name` is the browse window, `list` the list inside it where the new row must turn up, and
// `form` the window that Insert opens. A wrong name shows up as a wait in vain, not as a compile
// error.
struct BrowseWindow {
    std::string name, list, form;
};

// In a browse window that is open: a new record, its entries typed in turn, that the list then shows
// as `shown`; the window is closed after.
void addInBrowseWindow(User& user, const BrowseWindow& browse,
                       const std::vector<std::pair<std::string, std::string>>& entries,
                       const std::string& shown) {
    insertFrom(user, browse.name, browse.form);
    for (const auto& [entry, text] : entries) {
        // Tab goes before each entry but the first, which the form is expected to focus by itself.
        // `entry` refers to the pair's own string, so comparing addresses finds the first pair
        // even if two entries had the same name.
        if (&entry != &entries.front().first)
            user.press("Tab");
        // The focus is awaited before typing, since keys go to whatever has the focus at that
        // moment. For the functional area this means: FUN:FUNCTIONAL_ID, "DEV", Tab,
        // FUN:FUNCTIONAL_ROLE_DESC, "Development", Return.
        user.waitForFocus(browse.form, entry);
        user.type(text);
    }
    user.press("Return");
    user.waitUntilClosed(browse.form);
    // The row is looked for only once the form has closed, and Escape follows only once the row is
    // there, so the browse window is not closed before it has shown the new record.
    std::ignore = user.waitForRow(browse.name, browse.list, shown);
    user.press("Escape");
    user.waitUntilClosed(browse.name);
}

// Adds the phone type "Work". It has to run before enterOrganization(), which picks that very row
// from the select list of phone types.
void enterPhoneType(User& user) {
    user.choose("m", "Support Files", "Right");
    // The phone types are in a submenu, so the key "p" must wait until that submenu is on the
    // screen. Screen::menuItem() looks in open menus alone, and the text is matched with its
    // ampersand.
    user.program().waitUntil("the menu with the phone types",
                             [](const Screen& screen) { return screen.menuItem("&Phone Types") != nullptr; });
    user.press("p");
    addInBrowseWindow(user, {"updatePhone_Types", "phonetypes", "Updatephonetypes"},
                      {{"PHO:PHONETYPE", "Work"}}, "Work");
}

// The new organization's phone is added before the organization is.
void enterOrganization(User& user) {
    // Unlike the other steps that use a browse window from the View menu, this one leaves "org3"
    // open: the test drags the window afterwards and closes it itself.
    user.choose("v", "&Organizations", "o");
    insertFrom(user, "org3", "UpdateOrganizations");
    user.waitForFocus("UpdateOrganizations", "ORG:ORGANIZATION_ID");
    user.type("ACME");
    user.press("Tab");
    user.waitForFocus("UpdateOrganizations", "ORG:ORGANIZATION_NAME");
    user.type("Acme Widgets Ltd");
    // The click on another tab that follows takes the focus away from the name, so the whole text
    // must have arrived first. Form and control may be missing from any one look, and a null
    // pointer then counts as not yet.
    user.program().waitUntil("the name typed", [](const Screen& screen) {
        const Window* form = screen.window("UpdateOrganizations");
        const Control* name = form ? form->control("ORG:ORGANIZATION_NAME") : nullptr;
        return name && name->text == "Acme Widgets Ltd";
    });

    user.click("UpdateOrganizations", "Phones tab");
    // The organization has its identifier but is not saved at this point. The phone must still end
    // up linked to it, which expectStoredRecords() checks by ORG_LINK = 'ACME'.
    user.click("UpdateOrganizations", "org_phones.Insert");
    user.waitForFocus("Updateorg_phones", "OPH:PHONE_NUMBER");
    user.type("555-0100");
    // The blank phone type opens its select list; the choice goes on to OK.
    user.press("Tab");
    std::ignore = user.waitForRow("Selectphonetypes", "phonetypes", "Work");
    user.press("Return");
    user.waitForFocus("Updateorg_phones", "OK");
    // The type was chosen from the list and not typed, so this checks that the choice was carried
    // back into the entry.
    EXPECT_EQ(user.entryText("Updateorg_phones", "OPH:PHONE_TYPE"), "Work");
    user.press("Return");
    user.waitUntilClosed("Updateorg_phones");
    std::ignore = user.waitForRow("UpdateOrganizations", "org_phones", "555-0100");

    user.click("UpdateOrganizations", "OK");
    user.waitUntilClosed("UpdateOrganizations");
    std::ignore = user.waitForRow("org3", "Organizations", "ACME");
}

// Drags the window by its title bar, which is inside the place of a frame's window and above that of a
// window of the desktop's own; answers where it went.
Place moveWindow(User& user, const std::string& name, bool ofTheDesktop = false) {
    // The place before the drag is both the origin of the grip and what the wait compares with.
    // With a window at 200, 100 that is 400 wide, the grip is at 400, 110, or at 400, 90 for a
    // window of the desktop's own, and the mouse lets go 150 pixels further left and 90 further
    // down.
    const Place before = user.activeWindow(name).place;
    constexpr int TitleBar = 10;
    const Point grip{before.x + before.width / 2, before.y + (ofTheDesktop ? -TitleBar : TitleBar)};
    user.display().drag(grip, {grip.x - 150, grip.y + 90});
    // The wait ends at the first look that shows another place with the same width; a changed
    // width would mean that the window was resized, not moved. The place is copied out in the same
    // statement, because the Screen that holds the window is a temporary.
    return user.program()
        .waitUntil(name + " moved",
                   [&](const Screen& screen) {
                       const Window* window = screen.window(name);
                       return window && window->place != before && window->place.width == before.width;
                   })
        .window(name)
        ->place;
}

// Adds the role DEV, "Development". enterTeamMember() chooses it from a select list, so this comes
// first. The list is searched for the description, while the person's record stores the
// identifier.
void enterFunctionalArea(User& user) {
    user.choose("v", "&Functional Areas", "f");
    addInBrowseWindow(user, {"update_functions", "Functions", "UpdateFunctions"},
                      {{"FUN:FUNCTIONAL_ID", "DEV"}, {"FUN:FUNCTIONAL_ROLE_DESC", "Development"}},
                      "Development");
}

// Adds the person who later owns the phase and the issue. The organization and the functional area
// must exist already, since both are chosen from their select lists here.
void enterTeamMember(User& user) {
    user.choose("v", "&People View", "p");
    insertFrom(user, "OpenPeople3", "UpdatePeople");
    user.waitForFocus("UpdatePeople", "PEO:NAME");
    user.type("Jane Doe");

    // An empty organization and functional role each open their select list when the entry is reached,
    // and a choice goes on to the next entry.
    user.press("Tab");
    // One Tab leads through both lists: Return in the first moves on to the functional role, whose
    // own list then opens. The focus on the comments shows that both choices were taken.
    std::ignore = user.waitForRow("SelectOrganizations", "Organizations", "Acme Widgets Ltd");
    user.press("Return");
    std::ignore = user.waitForRow("selectfunctions", "Functions", "Development");
    user.press("Return");
    user.waitForFocus("UpdatePeople", "PEO:COMMENTS");
    // The lists were searched by name and description, but the entries hold the identifiers: "Acme
    // Widgets Ltd" becomes ACME and "Development" becomes DEV.
    EXPECT_EQ(user.entryText("UpdatePeople", "PEO:ORGANIZATION"), "ACME");
    EXPECT_EQ(user.entryText("UpdatePeople", "PEO:FUNCTIONAL_ROLE"), "DEV");

    user.click("UpdatePeople", "OK");
    user.waitUntilClosed("UpdatePeople");
    std::ignore = user.waitForRow("OpenPeople3", "People", "Jane Doe");
    user.press("Escape");
    user.waitUntilClosed("OpenPeople3");
}

// Adds the project "Apollo" and, before it is saved, its phase "Design" owned by Jane Doe. The
// sequence entries of both forms are passed with Tab and keep what the program puts there.
void enterProjectWithPhase(User& user) {
    user.choose("v", "P&roject View", "r");
    insertFrom(user, "openProjects3", "UpdateProject");
    user.waitForFocus("UpdateProject", "OFF:SEQUENCE");
    user.press("Tab");
    user.waitForFocus("UpdateProject", "OFF:OFFICEID");
    user.type("Apollo");

    user.click("UpdateProject", "Project Phases tab");
    user.click("UpdateProject", "Phases.Insert");
    std::ignore = user.activeWindow("UpdatePhases");
    user.waitForFocus("UpdatePhases", "PRO:OWNERLINK");
    user.type("Jane Doe");
    user.press("Tab");
    user.waitForFocus("UpdatePhases", "PRO:SEQUENCE");
    user.press("Tab");
    user.waitForFocus("UpdatePhases", "PRO:PROJECTDESCRIPTION");
    user.type("Design");
    user.press("Return");
    // After a new record is saved the program asks whether to add another. Alt+N declines; the
    // form closes only after that, and the phase stays the single row that expectStoredRecords()
    // counts.
    EXPECT_EQ(user.answer("alt+n"),
              "This record has been added to the file. Do you want to add another record?");
    user.waitUntilClosed("UpdatePhases");
    std::ignore = user.waitForRow("UpdateProject", "Phases", "Design");

    user.click("UpdateProject", "OK");
    // Saving the project brings up a question as well, and it must be answered before the wait for
    // the form to close. Its wording was checked for the phase and is not checked again.
    std::ignore = user.answer("alt+n");
    user.waitUntilClosed("UpdateProject");
    std::ignore = user.waitForRow("openProjects3", "Project", "Apollo");
    user.press("Escape");
    user.waitUntilClosed("openProjects3");
}

// Enters an issue for the phase "Design", with one update and one attachment added from the
// issue's form before the issue itself is saved. The row "Design" must be in the view first, as
// the new issue belongs to that phase. "NewView" stays open at the end, and the report and the
// help are then opened over it.
void enterIssueWithUpdateAndAttachment(User& user) {
    user.choose("v", "&Master View", "m");
    std::ignore = user.waitForRow("NewView", "Phases", "Design");
    user.click("NewView", "Issues tab");
    // The click into the list of issues puts the Insert key where it is meant to act; the view
    // shows other lists too, such as the phases.
    user.click("NewView", "Issues");
    user.press("Insert");
    std::ignore = user.activeWindow("UpdateIssues");
    user.waitForFocus("UpdateIssues", "ISS:ISSUE_SUMMARY");
    user.type("Launch window slips");
    user.press("Tab");
    user.waitForFocus("UpdateIssues", "ISS:OWNER_ID");
    user.type("Jane Doe");
    user.press("Tab");
    user.waitForFocus("UpdateIssues", "ISS:SEQUENCE_NUMBER");

    user.click("UpdateIssues", "Updates tab");
    user.click("UpdateIssues", "Update_Issues.Insert");
    user.waitForFocus("UpdateUpdate_Issues", "UPD6:UPDATE_DETAILS");
    user.type("Weather forecast bad for the week.");
    user.click("UpdateUpdate_Issues", "General tab");
    // The details were typed first, on another tab, so the summary has to be clicked and its focus
    // awaited. Typing sooner could send "Delay by a week" elsewhere.
    user.click("UpdateUpdate_Issues", "UPD6:UPDATE_SUMMARY");
    user.waitForFocus("UpdateUpdate_Issues", "UPD6:UPDATE_SUMMARY");
    user.type("Delay by a week");
    user.press("Return");
    user.waitUntilClosed("UpdateUpdate_Issues");
    std::ignore = user.waitForRow("UpdateIssues", "Update_Issues", "Delay by a week");

    user.click("UpdateIssues", "Attachments tab");
    user.click("UpdateIssues", "Blob_issues.Insert");
    user.waitForFocus("UpdateBlob_issues", "BLO31:DESCRIPTION");
    user.type("Forecast chart");
    {
        // Under X11 the owner of the clipboard hands over the data when another program asks for
        // it. The offer is therefore held in this block until the preview names the pasted
        // picture, and is dropped only after that.
        const auto clipboard = user.display().offerOnClipboard("image/png", picture());
        user.click("UpdateBlob_issues", "Paste");
        user.program().waitUntil("the pasted picture", [](const Screen& screen) {
            const Window* form = screen.window("UpdateBlob_issues");
            return form && form->control("Preview") && form->control("Preview")->text == "Image.png";
        });
    }
    user.click("UpdateBlob_issues", "OK");
    user.waitUntilClosed("UpdateBlob_issues");
    std::ignore = user.waitForRow("UpdateIssues", "Blob_issues", "Forecast chart");

    user.click("UpdateIssues", "OK");
    std::ignore = user.answer("alt+n");
    user.waitUntilClosed("UpdateIssues");
    std::ignore = user.waitForRow("NewView", "Issues", "Launch window slips");
}

constexpr char PreviewTitle[] = "Issue Details - Print Preview";

// The report engine shows its preview in a window of its own, in front.
std::string openReport(User& user) {
    user.clickMenu({"&Reports", "Projects", "Issue Details"});
    std::vector<std::string> previews;
    // The preview is found by its title on the display, not in the Screen, which the condition
    // ignores; waitUntil() serves here as a loop with a time limit. It throws if no such window
    // comes, so `previews` has at least one element after it.
    user.program().waitUntil("the report's preview", [&](const Screen&) {
        previews = user.display().windowsTitled(PreviewTitle);
        return !previews.empty();
    });
    user.display().activate(previews.front());
    return previews.front();
}

void closeReport(User& user, const std::string& preview) {
    // Escape goes to the window in front, which need not be the preview: in the second run the
    // help on reports was opened over it. Hence the preview is activated first.
    user.display().activate(preview);
    user.press("Escape");
    user.program().waitUntil("the report's preview closed", [&](const Screen&) {
        return user.display().windowsTitled(PreviewTitle).empty();
    });
}

// The user moves the preview and closes it; answers where it was left.
Place lookAtReport(User& user) {
    const std::string preview = openReport(user);
    const Place before = user.display().placeOf(preview);
    user.display().move(preview, {before.x + 61, before.y + 41});
    // This wait ends at the first change of place, which may come before the window has settled.
    // The place to compare with after the restart is read again after the pause.
    user.program().waitUntil("the preview moved",
                             [&](const Screen&) { return user.display().placeOf(preview) != before; });
    // Where the user left it, a moment later.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Place left = user.display().placeOf(preview);
    closeReport(user, preview);
    return left;
}

// The help opens below the frame's menus and tool bar; answers where the user moved it.
Place lookAtHelp(User& user) {
    user.choose("h", "&Contents", "c");
    const Window help = user.activeWindow("Help");
    if (help.control("Topic"))
        EXPECT_TRUE(help.control("Topic")->text.starts_with("Contents")) << help.control("Topic")->text;
    else
        ADD_FAILURE() << "The help shows no topic";
    // The frame is copied out of the temporary Screen that waitUntil() returns. A pointer to it
    // would dangle at the end of the statement.
    const Window frame =
        *user.program()
             .waitUntil("the frame", [](const Screen& screen) { return screen.window(Frame); })
             .window(Frame);
    // An item's lower edge is its y plus its height: with a menu item at y 30 that is 20 high, the
    // help must start at 50 or below. The first and last menus named here and the tool bar are
    // each checked.
    for (const char* menu : {"&File", "&Help"})
        EXPECT_GE(help.place.y, frame.item(menu)->place.y + frame.item(menu)->place.height) << help.place;
    EXPECT_GE(help.place.y, frame.control("Toolbar")->place.y + frame.control("Toolbar")->place.height);
    // The help is a window of the desktop's own, so its title bar lies above its reported place
    // and has to be gripped there.
    const Place moved = moveWindow(user, "Help", true);
    user.press("alt+l");
    user.waitUntilClosed("Help");
    return moved;
}

// Leaves by the menu, as a user would, and waits for the process to end. Callers read the stored
// files only afterwards. An exit code other than 0 fails the test, which also covers a sanitizer
// that ends the program with an error.
void exitProgram(User& user) {
    user.choose("f", "E&xit", "x");
    EXPECT_EQ(user.program().waitForExit(), 0);
}

// Reads the records straight from the database files, without the program. It is called after both
// runs: the second run only looks at the records, so the same values and counts must hold again.
void expectStoredRecords(const std::filesystem::path& folder) {
    OtherStation files(folder);
    EXPECT_EQ(files.text("PRAGMA main.integrity_check"), "ok");
    EXPECT_EQ(files.text("PRAGMA kv_blobs.integrity_check"), "ok");
    EXPECT_EQ(files.text("SELECT ORGANIZATION_NAME FROM organizations WHERE ORGANIZATION_ID = 'ACME'"),
              "Acme Widgets Ltd");
    // Joining two columns with a slash checks both at once. In SQL the result is NULL if either
    // column is NULL, so a missing phone type cannot pass.
    EXPECT_EQ(files.text("SELECT PHONE_NUMBER || '/' || PHONE_TYPE FROM org_phones WHERE ORG_LINK = 'ACME'"),
              "555-0100/Work");
    EXPECT_EQ(files.text("SELECT FUNCTIONAL_ROLE_DESC FROM functions WHERE FUNCTIONAL_ID = 'DEV'"),
              "Development");
    EXPECT_EQ(files.text("SELECT ORGANIZATION || '/' || FUNCTIONAL_ROLE FROM people WHERE NAME = 'Jane Doe'"),
              "ACME/DEV");
    // Follows the links from project to phase, issue, update and attachment. The count is 1 only
    // if each record is linked to the right parent and holds the text that was typed. The picture
    // is looked for anywhere in the stored bytes, so something may stand before it.
    EXPECT_EQ(files.number(R"(SELECT count(*) FROM office
                              JOIN projects ON OFFICELINK = OFFICEID AND OWNERLINK = 'Jane Doe'
                              JOIN issues ON PROJECT_LINK = PROJECTID AND OWNER_ID = 'Jane Doe'
                              JOIN update_Issues ON LINK_TO_ACTION = ISSUE_ID
                              JOIN kv_blobs.blob_issues ON LINK_TO_ISSUES = ISSUE_ID
                              WHERE OFFICEID = 'Apollo' AND PROJECTDESCRIPTION = 'Design'
                                AND ISSUE_SUMMARY = 'Launch window slips'
                                AND UPDATE_SUMMARY = 'Delay by a week'
                                AND UPDATE_DETAILS = 'Weather forecast bad for the week.'
                                AND DESCRIPTION = 'Forecast chart'
                                AND instr(BLOB, x'89504E470D0A1A0A') > 0)"),
              1);
    // One record was entered in each of these tables. A count of 1 rules out a record stored
    // twice, or an empty one left behind by a form.
    for (const char* table : {"phone_types", "organizations", "org_phones", "functions", "people", "office",
                              "projects", "issues", "update_Issues", "kv_blobs.blob_issues"})
        EXPECT_EQ(files.number(std::string("SELECT count(*) FROM ") + table), 1) << table;
}

TEST(RealProgram, KeepsWhatAUserEnteredAndWhereTheWindowsWere) {
    const XDisplay display;
    const TemporaryFolder data;
    const TemporaryFolder configuration;

    // The places are declared outside the block because they must outlive the first run, whose
    // User is gone before the second one starts on the same two folders.
    Place frame;
    Place organizations;
    Place help;
    Place preview;
    {
        User user(display, data, configuration);
        frame = user.activeWindow(Frame).place;
        // The order matters: each step chooses records that earlier ones entered, from phone type
        // to organization, functional area, person, project and issue. The report and the help
        // come last, when there is something to show.
        enterPhoneType(user);
        enterOrganization(user);
        organizations = moveWindow(user, "org3");
        user.press("Escape");
        user.waitUntilClosed("org3");
        enterFunctionalArea(user);
        enterTeamMember(user);
        enterProjectWithPhase(user);
        enterIssueWithUpdateAndAttachment(user);
        preview = lookAtReport(user);
        help = lookAtHelp(user);
        exitProgram(user);
    }
    expectStoredRecords(data.path());

    // A second start on the same data and configuration. Nothing is entered from here on.
    User user(display, data, configuration);
    EXPECT_EQ(user.activeWindow(Frame).place, frame);
    user.choose("v", "&Organizations", "o");
    // Placement is kept in dialog units, which are a pixel or two.
    const Place reopened = user.waitForRow("org3", "Organizations", "ACME").place;
    EXPECT_NEAR(reopened.x, organizations.x, 2) << reopened;
    EXPECT_NEAR(reopened.y, organizations.y, 2) << reopened;
    EXPECT_EQ(reopened.width, organizations.width);
    EXPECT_EQ(reopened.height, organizations.height);
    user.press("Escape");
    user.waitUntilClosed("org3");

    user.choose("h", "&Contents", "c");
    const Place helpAgain = user.activeWindow("Help").place;
    EXPECT_NEAR(helpAgain.x, help.x, 2) << helpAgain;
    EXPECT_NEAR(helpAgain.y, help.y, 2) << helpAgain;
    EXPECT_EQ(helpAgain.width, help.width);
    // The same help window is measured a second time, now as the display sees it. The help on
    // reports is also measured by the display further down, so the two can be compared exactly.
    const Place helpOnTheScreen =
        user.display().placeOf(user.display().windowsTitled("Contents - Help").front());
    user.press("alt+l");
    user.waitUntilClosed("Help");

    // The preview opens where the user left it, and its help is the user's, where the user left it.
    const std::string previewAgain = openReport(user);
    const Place previewShown = user.display().placeOf(previewAgain);
    EXPECT_NEAR(previewShown.x, preview.x, 2) << previewShown;
    EXPECT_NEAR(previewShown.y, preview.y, 2) << previewShown;
    EXPECT_NEAR(previewShown.width, preview.width, 2) << previewShown;
    EXPECT_NEAR(previewShown.height, preview.height, 2) << previewShown;
    user.press("F1");
    std::vector<std::string> reportsHelp;
    user.program().waitUntil("the help on reports", [&](const Screen&) {
        reportsHelp = user.display().windowsTitled("Reports and printing - Help");
        return !reportsHelp.empty();
    });
    EXPECT_EQ(user.display().placeOf(reportsHelp.front()), helpOnTheScreen);
    user.display().activate(reportsHelp.front());
    user.press("Escape");
    // The help on reports has just been closed, and the preview is closed before the program's own
    // menus are used again.
    closeReport(user, previewAgain);

    user.choose("v", "&Master View", "m");
    std::ignore = user.waitForRow("NewView", "Project", "Apollo");
    std::ignore = user.waitForRow("NewView", "Phases", "Design");
    user.click("NewView", "Issues tab");
    std::ignore = user.waitForRow("NewView", "Issues", "Launch window slips");
    std::ignore = user.waitForRow("NewView", "Update_Issues", "Delay by a week");
    std::ignore = user.waitForRow("NewView", "Blob_issues", "Forecast chart");
    exitProgram(user);
    expectStoredRecords(data.path());
}

// Where the program put them, and where the user dragged them by the mouse, the windows come back to the
// pixel, start after start; and the help opens with room for its frame within the screen of 1366 x 768.
TEST(RealProgram, PutsTheWindowsBackToThePixelStartAfterStart) {
    const XDisplay display;
    const TemporaryFolder data;
    const TemporaryFolder configuration;
    struct Opened {
        std::string menuKey, item, itemKey, window;
    };
    // The order counts: the places are compared position by position between starts, and the help
    // must stay last because its place is taken from the end of the list.
    const Opened opened[] = {{"v", "&People View", "p", "OpenPeople3"},
                             {"v", "&Organizations", "o", "org3"},
                             {"h", "&Contents", "c", "Help"}};
    std::vector<Place> first;
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        User user(display, data, configuration);
        std::vector<Place> places;
        for (const Opened& each : opened) {
            user.choose(each.menuKey, each.item, each.itemKey);
            places.push_back(user.activeWindow(each.window).place);
            // Windows are dragged on the first start only. "OpenPeople3" is left where the program
            // put it, so both a default place and a place chosen by the user are followed through
            // the later starts.
            if (start == 0 && each.window != "OpenPeople3") {
                // By an odd number of pixels, between two dialog units; by the title bar, which is inside the
                // place of a frame's window and above that of a window of the desktop's own.
                const int titleBar = each.window == "Help" ? -10 : 10;
                const Point grip{places.back().x + places.back().width / 2, places.back().y + titleBar};
                user.display().drag(grip, {grip.x - 151, grip.y + 91});
                // A copy, since the entry in `places` is replaced below by the place where the
                // window came to rest.
                const Place before = places.back();
                user.program().waitUntil(each.window + " moved", [&](const Screen& screen) {
                    const Window* window = screen.window(each.window);
                    return window && window->place != before;
                });
                // Where the user left it, a moment later.
                std::this_thread::sleep_for(std::chrono::seconds(1));
                places.back() = user.activeWindow(each.window).place;
            }
            user.press(each.window == "Help" ? "alt+l" : "Escape");
            user.waitUntilClosed(each.window);
        }
        exitProgram(user);
        const Place help = places.back();
        // The comparisons are strict, so at least a pixel is left at the left, right and bottom
        // edges. On the first start this is the place after the drag.
        EXPECT_GT(help.x, 0) << help;
        EXPECT_LT(help.x + help.width, 1366) << help;
        EXPECT_LT(help.y + help.height, 768) << help;
        // Later starts are compared with the first one and not with the one before, so a drift of
        // a single pixel per start cannot go unnoticed.
        if (start == 0)
            first = places;
        else
            EXPECT_EQ(places, first);
    }
}

}  // namespace
