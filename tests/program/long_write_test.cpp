// The built program while another station holds both data files in one exclusive transaction, for longer
// than any wait of the program, as a station that saves a large attachment over a slow share does. The
// program goes on, closes no window, loses nothing typed, and saves once the files are free.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <thread>

#include "program/accessibility_bus.h"
#include "program/user.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Says how long the program was frozen for `what`, from `pressed` until now, and answers it.
std::chrono::milliseconds frozenSince(Clock::time_point pressed, const std::string& what) {
    const auto frozen = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed);
    std::cout << what << ": " << frozen.count() << " ms until the program takes input again\n";
    return frozen;
}

constexpr char BusyProjects[] =
    "File (krovanta\\!office) could not be opened.  Error: File Is Already Locked (32).";
constexpr char BusyIssues[] =
    "File (krovanta\\!issues) could not be opened.  Error: File Is Already Locked (32).";
// Of the owner's look-up, which OK runs before it saves.
constexpr char BusyPeople[] =
    "File (krovanta\\!people) could not be opened.  Error: File Is Already Locked (32).";
constexpr char TryAgain[] =
    "An error was experienced changing this record.  Do you want to try to save again?";

// Tables that the save opens first report the lock; locks that the transaction waits for in vain, 48.
std::string framingFailed(const std::string& kind, const std::string& table,
                          const std::string& error = "File Is Already Locked (32)") {
    return "Error: (" + error + ") attempting to frame the " + kind + " transaction on " + table + ".  " +
           (kind == "update" ? "Update" : "Delete") + " transaction cancelled.";
}

// Both files, in one exclusive transaction while it lives.
class LongWrite {
public:
    explicit LongWrite(const std::filesystem::path& folder) : files_(folder) {
        files_.execute("BEGIN EXCLUSIVE");
    }
    ~LongWrite() { files_.execute("COMMIT"); }
    LongWrite(const LongWrite&) = delete;
    LongWrite& operator=(const LongWrite&) = delete;

private:
    OtherStation files_;
};

class LongWriteElsewhere : public testing::Test {
protected:
    LongWriteElsewhere() : LongWriteElsewhere(false) {}

    // The program offers its windows on an accessibility bus of the test's own, if `accessible`.
    explicit LongWriteElsewhere(bool accessible)
        : bus_(accessible ? std::make_unique<AccessibilityBus>(display_) : nullptr),
          user_(display_, data_, configuration_,
                bus_ ? bus_->environment() : std::vector<std::pair<std::string, std::string>>()) {
        // The windows make the tables they show.
        openMasterView();
        user_.press("Escape");
        user_.waitUntilClosed("NewView");
        user_.choose("v", "&People View", "p");
        std::ignore = user_.activeWindow("OpenPeople3");
        user_.press("Escape");
        user_.waitUntilClosed("OpenPeople3");
        OtherStation files(data_.path());
        files.execute(R"(
            INSERT INTO people (NAME) VALUES ('Ann');
            INSERT INTO office (SEQUENCE, OFFICEID) VALUES (100, 'Apollo');
            INSERT INTO projects (SEQUENCE, PROJECTID, OFFICELINK, OWNERLINK, PROJECTDESCRIPTION)
                VALUES (100, 'P1', 'Apollo', 'Ann', 'Design');
            INSERT INTO issues (ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, STATUS)
                VALUES (1, 'P1', 'Launch slips', 'Ann', 100, 1);)");
    }

    void openMasterView() {
        user_.choose("v", "&Master View", "m");
        std::ignore = user_.activeWindow("NewView");
    }

    // The time from `since` until the program answers a key that reads nothing: the View menu opens. The key
    // comes after all that was pressed before it.
    std::chrono::milliseconds untilInputTaken(Clock::time_point since, const std::string& what) {
        user_.press("alt+v");
        user_.program().waitUntil("the View menu",
                                  [](const Screen& screen) { return screen.menuItem("&Master View"); });
        const std::chrono::milliseconds frozen = frozenSince(since, what);
        user_.press("Escape");
        user_.program().waitUntil("the View menu closed",
                                  [](const Screen& screen) { return !screen.menuItem("&Master View"); });
        return frozen;
    }

    void openIssues() {
        openMasterView();
        std::ignore = user_.waitForRow("NewView", "Phases", "Design");
        user_.click("NewView", "Issues tab");
        std::ignore = user_.waitForRow("NewView", "Issues", "Launch slips");
    }

    // Highlights the row of the master view's list that shows `cell`.
    void clickRow(const std::string& list, const std::string& cell) {
        const Window view = user_.waitForRow("NewView", list, cell);
        for (const Row* row : view.rowsOf(list)) {
            if (std::ranges::find(row->cells, cell) != row->cells.end())
                display_.click(row->place.middle());
        }
    }

    // The same, and a key of the list.
    void pressOnRow(const std::string& list, const std::string& cell, const std::string& key) {
        clickRow(list, cell);
        user_.press(key);
    }

    void pressOnIssue(const std::string& summary, const std::string& key) {
        pressOnRow("Issues", summary, key);
    }

    // OK in the issue's form while the files are held: its owner's look-up cannot read, and the form keeps
    // what was typed.
    void confirmWhileBusy(const std::string& summary) {
        const LongWrite elsewhere(data_.path());
        user_.click("UpdateIssues", "OK");
        EXPECT_EQ(user_.clickAnswer("OK"), BusyPeople);
        EXPECT_EQ(user_.entryText("UpdateIssues", "ISS:ISSUE_SUMMARY"), summary);
    }

    // The form of issue "Launch slips" with `summary` typed, once the wait of its OK has run out.
    void changeIssueWhileBusy(const std::string& summary) {
        openIssues();
        pressOnIssue("Launch slips", "ctrl+Return");
        std::ignore = user_.activeWindow("UpdateIssues");
        if (summary != "Launch slips")
            retype("UpdateIssues", "ISS:ISSUE_SUMMARY", summary);
        confirmWhileBusy(summary);
    }

    // Types over the entry's text.
    void retype(const std::string& window, const std::string& entry, const std::string& text) {
        user_.click(window, entry);
        user_.waitForFocus(window, entry);
        user_.press("ctrl+a");
        user_.type(text);
    }

    std::int64_t count(const std::string& sql) { return OtherStation(data_.path()).number(sql); }

    // Issues 2 to `last` of the phase, after "Launch slips".
    void addIssuesUpTo(int last) {
        OtherStation files(data_.path());
        for (int issue = 2; issue <= last; ++issue)
            files.execute(
                "INSERT INTO issues (ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, "
                "STATUS)"
                " VALUES (" +
                std::to_string(issue) + ", 'P1', 'Issue " + std::to_string(issue) + "', 'Ann', " +
                std::to_string(issue * 100) + ", 1)");
    }

    void closeByEscape(const std::string& window) {
        user_.press("Escape");
        user_.waitUntilClosed(window);
    }

    // The form of the row of a browse window's list that shows `cell`.
    void change(const std::string& browse, const std::string& list, const std::string& cell,
                const std::string& form) {
        std::ignore = user_.waitForRow(browse, list, cell);
        user_.click(browse, list + ".Change");
        std::ignore = user_.activeWindow(form);
    }

    // Escape in a form that added its record as it opened, while the files are held: the question to try
    // again comes once the wait has run out, and is answered by `key` once the files are free.
    std::string cancelWhileBusy(const std::string& form, const std::string& key) {
        std::ignore = user_.activeWindow(form);
        std::string question;
        {
            const LongWrite elsewhere(data_.path());
            user_.press("Escape");
            question =
                user_.program()
                    .waitUntil("the question", [](const Screen& screen) { return screen.messageBox(); })
                    .messageBox()
                    ->text;
        }
        std::ignore = user_.answer(key);
        user_.program().waitUntil("the question answered", [&](const Screen& screen) {
            return !screen.messageBox() || screen.messageBox()->text != question;
        });
        return question;
    }

    // How long the program is frozen from the press of `button` to its answer, and from the OK on that
    // answer until the window takes input again, while the files are held.
    std::chrono::milliseconds freezeOfBusyPress(const std::string& window, const std::string& button) {
        const LongWrite elsewhere(data_.path());
        const Clock::time_point pressed = Clock::now();
        user_.click(window, button);
        const std::string warning =
            user_.program()
                .waitUntil("the warning", [](const Screen& screen) { return screen.messageBox(); })
                .messageBox()
                ->text;
        const Clock::time_point warned = Clock::now();
        EXPECT_TRUE(warning.ends_with("could not be opened.  Error: File Is Already Locked (32)."))
            << warning;
        std::ignore = user_.clickAnswer("OK");
        const Clock::time_point answered = Clock::now();
        std::ignore = user_.activeWindow(window);
        // The user's time to read the warning is no freeze.
        return frozenSince(answered - (warned - pressed), button + " in " + window);
    }

    const XDisplay display_;
    const TemporaryFolder data_;
    const TemporaryFolder configuration_;
    const std::unique_ptr<AccessibilityBus> bus_;
    User user_;
};

TEST_F(LongWriteElsewhere, ARenameThatOpensTheTablesOfItsChildrenKeepsTheTypedKeyAndSavesLater) {
    user_.choose("v", "P&roject View", "r");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Apollo");
    user_.click("openProjects3", "Project.Change");
    std::ignore = user_.activeWindow("UpdateProject");
    retype("UpdateProject", "OFF:OFFICEID", "Gemini");
    {
        const LongWrite elsewhere(data_.path());
        user_.click("UpdateProject", "OK");
        EXPECT_EQ(user_.clickAnswer("OK"), framingFailed("update", "Project"));
        EXPECT_EQ(user_.clickAnswer("Cancel"), TryAgain);
        EXPECT_EQ(user_.entryText("UpdateProject", "OFF:OFFICEID"), "Gemini");
        user_.click("UpdateProject", "OK");
        EXPECT_EQ(user_.clickAnswer("OK"), framingFailed("update", "Project"));
        EXPECT_EQ(user_.clickAnswer("Cancel"), TryAgain);
    }
    EXPECT_EQ(user_.entryText("UpdateProject", "OFF:OFFICEID"), "Gemini");
    user_.click("UpdateProject", "OK");
    user_.waitUntilClosed("UpdateProject");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Gemini");
    EXPECT_EQ(count("SELECT count(*) FROM projects WHERE OFFICELINK = 'Gemini'"), 1);

    // A new project's form whose tables cannot be opened yet says so, and does not open.
    {
        const LongWrite elsewhere(data_.path());
        user_.press("alt+i");
        EXPECT_EQ(user_.clickAnswer("OK"),
                  "File (kv_blobs\\!blob_project) could not be opened.  Error: File Is Already Locked (32).");
    }
    std::ignore = user_.activeWindow("openProjects3");
    EXPECT_EQ(count("SELECT count(*) FROM office"), 1);
}

TEST_F(LongWriteElsewhere, AnItemsChangeAnInsertAndADeleteWaitForTheFilesAndLoseNothing) {
    changeIssueWhileBusy("Launch held");
    user_.click("UpdateIssues", "OK");
    user_.waitUntilClosed("UpdateIssues");
    std::ignore = user_.waitForRow("NewView", "Issues", "Launch held");

    // A new issue is numbered and stored as its form opens, and written over on OK.
    pressOnIssue("Launch held", "Insert");
    std::ignore = user_.activeWindow("UpdateIssues");
    retype("UpdateIssues", "ISS:ISSUE_SUMMARY", "Fuel leak");
    retype("UpdateIssues", "ISS:OWNER_ID", "Ann");
    confirmWhileBusy("Fuel leak");
    user_.click("UpdateIssues", "OK");
    EXPECT_EQ(user_.answer("alt+n"),
              "This record has been added to the file. Do you want to add another record?");
    user_.waitUntilClosed("UpdateIssues");
    std::ignore = user_.waitForRow("NewView", "Issues", "Fuel leak");

    // A new issue's form while the files are busy: whether its phase is still there cannot be known.
    {
        const LongWrite elsewhere(data_.path());
        pressOnIssue("Fuel leak", "Insert");
        EXPECT_EQ(user_.clickAnswer("OK"),
                  "File (krovanta\\!projects) could not be opened.  Error: File Is Already Locked (32).");
    }
    std::ignore = user_.activeWindow("NewView");
    EXPECT_EQ(count("SELECT count(*) FROM issues"), 2);

    // Another station begins its long write while the user is asked to confirm.
    pressOnIssue("Fuel leak", "Delete");
    {
        user_.program().waitUntil("the question", [](const Screen& screen) { return screen.messageBox(); });
        const LongWrite elsewhere(data_.path());
        EXPECT_EQ(user_.clickAnswer("OK"),
                  "You've selected to delete the highlighted record.  Press OK to "
                  "confirm deletion of this record.");
        EXPECT_EQ(user_.clickAnswer("OK"),
                  framingFailed("delete", "Issues", "Unable To Log Transaction (48)"));
        EXPECT_EQ(user_.answer("alt+n"),
                  "An error was experienced deleting this record.  Do you want to try to save again?");
    }
    std::ignore = user_.activeWindow("NewView");
    EXPECT_EQ(count("SELECT count(*) FROM issues"), 2);
    pressOnIssue("Fuel leak", "Delete");
    std::ignore = user_.clickAnswer("OK");
    user_.program().waitUntil("the issue deleted",
                              [&](const Screen&) { return count("SELECT count(*) FROM issues") == 1; });
    std::ignore = user_.activeWindow("NewView");
}

TEST_F(LongWriteElsewhere, WindowsThatCannotReadMeanwhileStayOrDoNotOpen) {
    openIssues();
    OtherStation(data_.path()).execute("INSERT INTO office (SEQUENCE, OFFICEID) VALUES (200, 'Zephyr')");
    {
        const LongWrite elsewhere(data_.path());
        // A list that refreshes keeps its window and what it shows, and says nothing.
        user_.click("NewView", "Project");
        user_.press("End");
        user_.press("Home");
        std::ignore = user_.waitForRow("NewView", "Issues", "Launch slips");
        std::ignore = user_.activeWindow("NewView");
        EXPECT_TRUE(user_.program().look().window("NewView")->rowsOf("Project").size() == 1);
        user_.press("Escape");
        user_.waitUntilClosed("NewView");

        // A window whose tables cannot be opened says so, and does not open.
        user_.choose("v", "P&roject View", "r");
        EXPECT_EQ(user_.clickAnswer("OK"), BusyProjects);
        user_.choose("v", "&Master View", "m");
        EXPECT_TRUE(
            user_.clickAnswer("OK").ends_with("could not be opened.  Error: File Is Already Locked (32)."));
        std::ignore = user_.activeWindow("Main");
        EXPECT_FALSE(user_.program().look().window("NewView"));
    }
    // Once the files are free, everything reads again and shows what the other station added.
    user_.choose("v", "P&roject View", "r");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Zephyr");
    user_.press("Escape");
    user_.waitUntilClosed("openProjects3");
    openIssues();
    std::ignore = user_.waitForRow("NewView", "Project", "Zephyr");
}

// Another station writes for a moment only, a little after it is asked to.
class ShortWrite {
public:
    explicit ShortWrite(const std::filesystem::path& folder,
                        std::chrono::milliseconds length = std::chrono::milliseconds(300)) {
        std::promise<void> begun;
        begun_ = begun.get_future();
        writer_ = std::jthread([folder, length, begun = std::move(begun)]() mutable {
            OtherStation files(folder);
            files.execute("BEGIN EXCLUSIVE");
            begun.set_value();
            std::this_thread::sleep_for(length);
            files.execute("COMMIT");
        });
        begun_.wait();
    }

private:
    std::future<void> begun_;
    std::jthread writer_;
};

// One wait of 2 seconds ends in the question; one wait more would freeze the program 4 seconds.
constexpr std::chrono::milliseconds OneWaitAndTheProgramsWork{3500};

TEST_F(LongWriteElsewhere, ANewRecordCancelledDuringTheHoldIsTakenBackOnceTheUserSaysYes) {
    const std::string TryAgain =
        "An error was experienced deleting this record.  Do you want to try to save again?";
    openIssues();
    pressOnRow("Phases", "Design", "Insert");
    EXPECT_EQ(cancelWhileBusy("UpdatePhases", "alt+y"), TryAgain);
    user_.waitUntilClosed("UpdatePhases");
    EXPECT_EQ(count("SELECT count(*) FROM projects"), 1);

    user_.click("NewView", "Issues tab");
    clickRow("Issues", "Launch slips");
    user_.click("NewView", "Blob_issues");
    user_.press("Insert");
    EXPECT_EQ(cancelWhileBusy("UpdateBlob_issues", "alt+y"), TryAgain);
    user_.waitUntilClosed("UpdateBlob_issues");
    EXPECT_EQ(count("SELECT count(*) FROM kv_blobs.blob_issues"), 0);

    // No leaves the record, and says which.
    user_.click("NewView", "Update_Issues");
    user_.press("Insert");
    EXPECT_EQ(cancelWhileBusy("UpdateUpdate_Issues", "alt+n"), TryAgain);
    const std::int64_t left = count("SELECT max(UPDATE_ID) FROM update_Issues");
    EXPECT_EQ(user_.clickAnswer("OK"),
              "The new update " + std::to_string(left) + " stays in issue Launch slips.");
    user_.waitUntilClosed("UpdateUpdate_Issues");
    EXPECT_EQ(count("SELECT count(*) FROM update_Issues"), 1);
    std::ignore = user_.activeWindow("NewView");
}

// Cancel on the question keeps the new record in its form, which asks nothing more until the user closes
// it again; once the files are free, that takes the record back.
TEST_F(LongWriteElsewhere, CancelOnTheQuestionGoesBackToTheForm) {
    const std::string TryAgain =
        "An error was experienced deleting this record.  Do you want to try to save again?";
    openIssues();
    pressOnRow("Phases", "Design", "Insert");
    std::ignore = user_.activeWindow("UpdatePhases");
    retype("UpdatePhases", "PRO:PROJECTDESCRIPTION", "Survey");
    {
        const LongWrite elsewhere(data_.path());
        for (const std::string answer : {"Cancel", "Escape"}) {
            user_.press("Escape");
            if (answer == "Cancel")
                EXPECT_EQ(user_.clickAnswer("Cancel"), TryAgain);
            else
                EXPECT_EQ(user_.answer("Escape"), TryAgain);
            std::ignore = user_.activeWindow("UpdatePhases");
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            EXPECT_FALSE(user_.program().look().messageBox());
            EXPECT_EQ(user_.entryText("UpdatePhases", "PRO:PROJECTDESCRIPTION"), "Survey");
        }
    }
    EXPECT_EQ(count("SELECT count(*) FROM projects"), 2);
    user_.click("UpdatePhases", "Cancel");
    user_.waitUntilClosed("UpdatePhases");
    EXPECT_EQ(count("SELECT count(*) FROM projects"), 1);
    EXPECT_FALSE(user_.program().look().messageBox());
}

// No leaves the new record, and says which in the words of the form and the list it came from.
TEST_F(LongWriteElsewhere, ARecordLeftIsNamedAsTheUserKnowsIt) {
    user_.choose("v", "P&roject View", "r");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Apollo");
    user_.press("alt+i");
    std::ignore = cancelWhileBusy("UpdateProject", "alt+n");
    EXPECT_EQ(user_.clickAnswer("OK"), "The new project with no Project ID stays in the list of projects.");
    user_.waitUntilClosed("UpdateProject");
    closeByEscape("openProjects3");

    openIssues();
    pressOnIssue("Launch slips", "Insert");
    std::ignore = cancelWhileBusy("UpdateIssues", "alt+n");
    EXPECT_EQ(user_.clickAnswer("OK"), "The new issue 2 stays in phase Design.");
    user_.waitUntilClosed("UpdateIssues");

    clickRow("Issues", "Launch slips");
    user_.click("NewView", "Blob_issues");
    user_.press("Insert");
    std::ignore = cancelWhileBusy("UpdateBlob_issues", "alt+n");
    EXPECT_EQ(user_.clickAnswer("OK"), "The new attachment 1 stays in issue Launch slips.");
    user_.waitUntilClosed("UpdateBlob_issues");
}

TEST_F(LongWriteElsewhere, OnePressWaitsOnceAndTheNextWaitsAgain) {
    user_.choose("v", "&Organizations", "o");  // which makes the organizations' tables
    std::ignore = user_.activeWindow("org3");
    user_.click("org3", "Organizations.Insert");
    std::ignore = user_.activeWindow("UpdateOrganizations");
    closeByEscape("UpdateOrganizations");
    // Lists with rows, which the form reads again as it comes back.
    OtherStation(data_.path()).execute(R"(
            INSERT INTO organizations (ORGANIZATION_ID, ORGANIZATION_NAME) VALUES ('ACME', 'Acme');
            INSERT INTO org_addresses (LINK_TO_ORG, ORG_ADDR_TYPE, CITY) VALUES ('ACME', 'Main', 'Oslo');
            INSERT INTO org_phones (ORG_LINK, PHONE_NUMBER) VALUES ('ACME', '555-0100');
            UPDATE people SET ORGANIZATION = 'ACME';)");
    closeByEscape("org3");
    user_.choose("v", "&Organizations", "o");
    change("org3", "Organizations", "ACME", "UpdateOrganizations");
    for (const auto& [tab, list] : {std::pair{"Addresses tab", "org_addresses"},
                                    {"People tab", "People"},
                                    {"Phones tab", "org_phones"}}) {
        user_.click("UpdateOrganizations", tab);
        EXPECT_LT(freezeOfBusyPress("UpdateOrganizations", std::string(list) + ".Insert"),
                  OneWaitAndTheProgramsWork);
    }
    // The wait that ran out is over with that press: the next one waits for a short write to end.
    user_.click("UpdateOrganizations", "People tab");
    {
        const ShortWrite elsewhere(data_.path());
        user_.click("UpdateOrganizations", "People.Insert");
    }
    std::ignore = user_.activeWindow("UpdatePeople");
    closeByEscape("UpdatePeople");
    closeByEscape("UpdateOrganizations");

    user_.choose("v", "P&roject View", "r");
    change("openProjects3", "Project", "Apollo", "UpdateProject");
    user_.click("UpdateProject", "Project Phases tab");
    EXPECT_LT(freezeOfBusyPress("UpdateProject", "Phases.Insert"), OneWaitAndTheProgramsWork);
    closeByEscape("UpdateProject");
}

// Keys that the user types ahead while a short write is waited out all arrive, in order.
TEST_F(LongWriteElsewhere, KeysTypedAheadWhileAWaitSucceedsAllArrive) {
    addIssuesUpTo(6);
    openIssues();
    clickRow("Issues", "Launch slips");
    const Window view = user_.activeWindow("NewView");
    const std::vector<const Row*> rows = view.rowsOf("Issues");
    const auto chosen = std::ranges::find_if(rows, [](const Row* row) { return row->chosen; });
    ASSERT_LT(chosen - rows.begin() + 3, static_cast<std::ptrdiff_t>(rows.size()));
    const std::vector<std::string> expected = (*(chosen + 3))->cells;
    {
        const ShortWrite elsewhere(data_.path(), std::chrono::milliseconds(1000));
        for (int key = 0; key < 3; ++key)
            user_.press("Down");
    }
    user_.program().waitUntil("the third row down highlighted", [&](const Screen& screen) {
        const Window* shown = screen.window("NewView");
        for (const Row* row : shown ? shown->rowsOf("Issues") : std::vector<const Row*>()) {
            if (row->chosen)
                return row->cells == expected;
        }
        return false;
    });
}

class AssistedUser : public LongWriteElsewhere {
protected:
    AssistedUser() : LongWriteElsewhere(true) {}
};

// A press of a screen reader or a switch, through the accessibility bus, is a press as a click is: once a
// wait has run out, it waits again, here for a write of a second.
TEST_F(AssistedUser, APressOfTheAccessibilityBusWaitsAgain) {
    changeIssueWhileBusy("Launch held");
    std::optional<ShortWrite> elsewhere;
    bus_->pressButton("OK", [&] { elsewhere.emplace(data_.path(), std::chrono::milliseconds(1000)); });
    elsewhere.reset();
    user_.waitUntilClosed("UpdateIssues");
    EXPECT_FALSE(user_.program().look().messageBox());
    std::ignore = user_.waitForRow("NewView", "Issues", "Launch held");
    EXPECT_EQ(count("SELECT count(*) FROM issues WHERE ISSUE_SUMMARY = 'Launch held'"), 1);
}

// So is a choice of the frame's menus through the accessibility bus: the window that it opens waits for the
// write to end, and opens.
TEST_F(AssistedUser, AMenuChoiceOfTheAccessibilityBusWaitsAgain) {
    changeIssueWhileBusy("Launch slips");
    std::optional<ShortWrite> elsewhere;
    bus_->chooseMenuItem("People View",
                         [&] { elsewhere.emplace(data_.path(), std::chrono::milliseconds(1000)); });
    elsewhere.reset();
    std::ignore = user_.waitForRow("OpenPeople3", "People", "Ann");
    EXPECT_FALSE(user_.program().look().messageBox());
}

// Presses of the accessibility bus that arrive while the program waits are of the press that waited, as
// clicks are: one wait, and one warning.
TEST_F(AssistedUser, PressesOfTheAccessibilityBusDuringAWaitWaitOnceAndWarnOnce) {
    const auto warningsShown = [](const Screen& screen) {
        return std::ranges::count_if(screen.windows, [](const Window& window) {
            return window.className == "QMessageBox" &&
                   window.text.ends_with("could not be opened.  Error: File Is Already Locked (32).");
        });
    };
    std::ptrdiff_t warnings = 0;
    {
        const LongWrite elsewhere(data_.path());
        const Clock::time_point pressed = Clock::now();
        bus_->pressButtonRepeatedly("People", 5);
        user_.program().waitUntil("the warning", [](const Screen& screen) { return screen.messageBox(); });
        std::ignore = frozenSince(pressed, "Five presses of the bus, until the first warning");
        // Time for two waits more, had the presses after the first had any.
        user_.program().waitUntil("the time of two waits", [&](const Screen& screen) {
            warnings = std::max(warnings, warningsShown(screen));
            return Clock::now() > pressed + 3 * OneWaitAndTheProgramsWork;
        });
        while (user_.program().look().messageBox())
            std::ignore = user_.answer("Return");
    }
    std::cout << "Five presses of the bus during a wait: " << warnings << " warnings\n";
    EXPECT_EQ(warnings, 1);
    std::ignore = user_.activeWindow("Main");
}

// The highlight that a right-click moves is read once the menu is closed, with what was chosen there: one
// press, one wait.
TEST_F(LongWriteElsewhere, AChoiceOfTheRightClickMenuWaitsOnce) {
    OtherStation(data_.path())
        .execute(
            "INSERT INTO issues (ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, STATUS)"
            " VALUES (2, 'P1', 'Fuel leak', 'Ann', 200, 1)");
    openIssues();
    const Window view = user_.waitForRow("NewView", "Issues", "Fuel leak");
    const LongWrite elsewhere(data_.path());
    display_.rightClick(view.rowsOf("Issues").back()->place.middle());
    user_.program().waitUntil("the menu", [](const Screen& screen) { return screen.menuItem("&Change"); });
    const Clock::time_point chosen = Clock::now();
    user_.press("c");
    EXPECT_EQ(user_.clickAnswer("OK"), BusyIssues);
    std::ignore = user_.activeWindow("NewView");
    EXPECT_LT(frozenSince(chosen, "Change in the right-click menu"), OneWaitAndTheProgramsWork);
}

// A held key and a spun wheel are a burst of input: its first press waits once, and what the user did while
// the program waited does not wait again.
TEST_F(LongWriteElsewhere, AHeldKeyAndASpunWheelWaitOnce) {
    addIssuesUpTo(40);
    openIssues();
    clickRow("Issues", "Launch slips");
    const Window view = user_.activeWindow("NewView");
    const LongWrite elsewhere(data_.path());
    display_.hold("Down", std::chrono::milliseconds(1500));
    EXPECT_LT(untilInputTaken(Clock::now(), "Down held 1.5 s"), OneWaitAndTheProgramsWork);
    display_.wheel(view.rowsOf("Issues").front()->place.middle(), 10, std::chrono::milliseconds(30));
    EXPECT_LT(untilInputTaken(Clock::now(), "Ten notches of the wheel"), OneWaitAndTheProgramsWork);
}

// A burst goes on for as long as each of its inputs follows the one before within a moment: a spin of the
// wheel, a letter typed over and over, a key held down. However long it goes on, it waits once, and the
// program takes the next key as soon as the burst ends.
TEST_F(LongWriteElsewhere, ABurstWaitsOnceForAsLongAsItGoesOn) {
    {
        OtherStation files(data_.path());
        for (int person = 1; person <= 40; ++person)
            files.execute("INSERT INTO people (NAME) VALUES ('A" + std::to_string(100 + person) + "')");
    }
    user_.choose("v", "&People View", "p");
    const Window list = user_.waitForRow("OpenPeople3", "People", "A101");
    const Point overRows = list.rowsOf("People").front()->place.middle();
    user_.click("OpenPeople3", "People");
    const struct {
        std::string what;
        std::function<void()> burst;
    } bursts[] = {
        {"16 letters over 2.4 s",
         [&] { display_.type(std::string(16, 'a'), std::chrono::milliseconds(300)); }},
        {"20 notches of the wheel over 5 s",
         [&] { display_.wheel(overRows, 20, std::chrono::milliseconds(250)); }},
        {"Down held 5 s", [&] { display_.hold("Down", std::chrono::milliseconds(5000)); }},
    };
    for (const auto& [what, burst] : bursts) {
        const LongWrite elsewhere(data_.path());
        const Clock::time_point began = Clock::now();
        burst();
        const Clock::time_point ended = Clock::now();
        std::ignore = frozenSince(began, what + ", from its start");
        EXPECT_LT(untilInputTaken(ended, what + ", from its end"), std::chrono::milliseconds(1000));
        std::ignore = user_.activeWindow("OpenPeople3");
    }
}

// Keys sent to a window have no time stamp. Each is a press of its own, as each key typed is: once a wait has
// run out, Return on the list waits for a short write and opens the form.
TEST_F(LongWriteElsewhere, EachKeySentToAWindowIsAPressOfItsOwn) {
    user_.choose("v", "P&roject View", "r");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Apollo");
    user_.click("openProjects3", "Project");
    const struct {
        std::string how;
        std::function<void()> pressReturn;
    } inputs[] = {
        {"typed", [&] { display_.press("Return"); }},
        {"sent to the window", [&] { display_.send("Return"); }},
    };
    for (const auto& [how, pressReturn] : inputs) {
        {
            const LongWrite elsewhere(data_.path());
            pressReturn();
            user_.program().waitUntil("the warning in front", [](const Screen& screen) {
                return screen.messageBox() && screen.messageBox()->active;
            });
            pressReturn();
            user_.program().waitUntil("the warning answered",
                                      [](const Screen& screen) { return !screen.messageBox(); });
        }
        std::ignore = user_.activeWindow("openProjects3");
        // Longer than a burst's gap: a key typed again at once would go on with the one that answered.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        {
            const ShortWrite elsewhere(data_.path(), std::chrono::milliseconds(1000));
            const Clock::time_point pressed = Clock::now();
            pressReturn();
            const Screen answered =
                user_.program().waitUntil("the form or a warning", [](const Screen& screen) {
                    const Window* form = screen.window("UpdateProject");
                    return screen.messageBox() || (form && form->active);
                });
            std::ignore = frozenSince(pressed, "Return " + how + " during a write of 1 s");
            EXPECT_FALSE(answered.messageBox()) << how << ": " << answered.messageBox()->text;
        }
        while (user_.program().look().messageBox())
            std::ignore = user_.answer("Return");
        if (user_.program().look().window("UpdateProject"))
            closeByEscape("UpdateProject");
        std::ignore = user_.activeWindow("openProjects3");
    }
}

// The highlighted project is the one whose phases are shown, while the files are busy and after.
TEST_F(LongWriteElsewhere, TheHighlightAndTheChildListsAgree) {
    OtherStation(data_.path()).execute(R"(
            INSERT INTO office (SEQUENCE, OFFICEID) VALUES (200, 'Zephyr');
            INSERT INTO projects (SEQUENCE, PROJECTID, OFFICELINK, OWNERLINK, PROJECTDESCRIPTION)
                VALUES (200, 'P2', 'Zephyr', 'Ann', 'Survey');)");
    openMasterView();
    std::ignore = user_.waitForRow("NewView", "Project", "Zephyr");
    std::ignore = user_.waitForRow("NewView", "Phases", "Design");
    const auto agree = [&](const std::string& when) {
        const Window view = user_.activeWindow("NewView");
        std::vector<std::string> highlighted;
        for (const Row* row : view.rowsOf("Project")) {
            if (row->chosen)
                highlighted.push_back(row->cells.front());
        }
        std::vector<std::string> phases;
        for (const Row* row : view.rowsOf("Phases"))
            phases.push_back(row->cells.front());
        const std::vector<std::string> Apollo{"Design"};
        const std::vector<std::string> Zephyr{"Survey"};
        EXPECT_EQ(highlighted.size(), 1u) << when;
        if (highlighted == std::vector<std::string>{"Apollo"})
            EXPECT_EQ(phases, Apollo) << when;
        else
            EXPECT_TRUE(phases == Zephyr || phases.empty()) << when << ": " << highlighted.front();
    };
    {
        const LongWrite elsewhere(data_.path());
        clickRow("Project", "Zephyr");
        std::ignore = user_.activeWindow("NewView");
        agree("during the hold");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    agree("after the hold");
    // An insert adds under the project whose phases are shown.
    const Window view = user_.activeWindow("NewView");
    const bool underApollo = std::ranges::any_of(
        view.rowsOf("Project"), [](const Row* row) { return row->chosen && row->cells.front() == "Apollo"; });
    pressOnRow("Phases", underApollo ? "Design" : "Survey", "Insert");
    std::ignore = user_.activeWindow("UpdatePhases");
    EXPECT_EQ(count(std::string("SELECT count(*) FROM projects WHERE OFFICELINK = '") +
                    (underApollo ? "Apollo" : "Zephyr") + "'"),
              2);
    closeByEscape("UpdatePhases");
}

// The window comes to the front and the row is highlighted, both by one press.
TEST_F(LongWriteElsewhere, AClickOnARowOfAnotherWindowWaitsOnce) {
    openMasterView();
    const Window view = user_.waitForRow("NewView", "Phases", "Design");
    user_.choose("v", "P&roject View", "r");
    std::ignore = user_.waitForRow("openProjects3", "Project", "Apollo");
    const LongWrite elsewhere(data_.path());
    const Clock::time_point clicked = Clock::now();
    display_.click(view.rowsOf("Phases").front()->place.middle());
    std::ignore = user_.activeWindow("NewView");
    EXPECT_LT(frozenSince(clicked, "A click into NewView"), OneWaitAndTheProgramsWork);
}

TEST_F(LongWriteElsewhere, ADoubleClickOnARowIsOnePressAndWarnsOnce) {
    const auto openTimeCategories = [&] {
        user_.choose("m", "Support Files", "Right");
        user_.program().waitUntil("the support files", [](const Screen& screen) {
            return screen.menuItem("&Time Categories") != nullptr;
        });
        user_.press("t");
    };
    openTimeCategories();  // which makes the table
    std::ignore = user_.activeWindow("time_cat");
    closeByEscape("time_cat");
    OtherStation(data_.path())
        .execute(
            "INSERT INTO time_categories (TIME_CATEGORY_ID, TIME_CATEGORY_DESCRIPTION) VALUES ('DEV', "
            "'Design')");
    openTimeCategories();
    const Window list = user_.waitForRow("time_cat", "Time_Categories", "Design");
    {
        const LongWrite elsewhere(data_.path());
        const Clock::time_point pressed = Clock::now();
        display_.doubleClick(list.rowsOf("Time_Categories").front()->place.middle());
        const std::string warning = user_.clickAnswer("OK");
        EXPECT_TRUE(warning.ends_with("Error: File Is Already Locked (32)."));
        std::ignore = user_.activeWindow("time_cat");
        EXPECT_LT(frozenSince(pressed, "A double click in time_cat"), OneWaitAndTheProgramsWork);
        EXPECT_FALSE(user_.program().look().messageBox());
    }
    EXPECT_FALSE(user_.program().look().messageBox());
}

}  // namespace
