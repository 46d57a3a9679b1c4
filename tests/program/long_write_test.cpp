// The built program while another station holds both data files in one exclusive transaction, for longer
// than any wait of the program, as a station that saves a large attachment over a slow share does. The
// program goes on, closes no window, loses nothing typed, and saves once the files are free.
#include <gtest/gtest.h>

#include "program/user.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

namespace {

constexpr char BusyProjects[] =
    "File (krovanta\\!office) could not be opened.  Error: File Is Already Locked (32).";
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
    LongWriteElsewhere() : user_(display_, data_, configuration_) {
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

    void openIssues() {
        openMasterView();
        std::ignore = user_.waitForRow("NewView", "Phases", "Design");
        user_.click("NewView", "Issues tab");
        std::ignore = user_.waitForRow("NewView", "Issues", "Launch slips");
    }

    // Highlights the row of the issue, and presses a key of the list.
    void pressOnIssue(const std::string& summary, const std::string& key) {
        const Window view = user_.waitForRow("NewView", "Issues", summary);
        for (const Row* row : view.rowsOf("Issues")) {
            if (std::ranges::find(row->cells, summary) != row->cells.end())
                display_.click(row->place.middle());
        }
        user_.press(key);
    }

    // OK in the issue's form while the files are held: its owner's look-up cannot read, and the form keeps
    // what was typed.
    void confirmWhileBusy(const std::string& summary) {
        const LongWrite elsewhere(data_.path());
        user_.click("UpdateIssues", "OK");
        EXPECT_EQ(user_.clickAnswer("OK"), BusyPeople);
        EXPECT_EQ(user_.entryText("UpdateIssues", "ISS:ISSUE_SUMMARY"), summary);
    }

    // Types over the entry's text.
    void retype(const std::string& window, const std::string& entry, const std::string& text) {
        user_.click(window, entry);
        user_.waitForFocus(window, entry);
        user_.press("ctrl+a");
        user_.type(text);
    }

    std::int64_t count(const std::string& sql) { return OtherStation(data_.path()).number(sql); }

    const XDisplay display_;
    const TemporaryFolder data_;
    const TemporaryFolder configuration_;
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
    openIssues();
    pressOnIssue("Launch slips", "ctrl+Return");
    std::ignore = user_.activeWindow("UpdateIssues");
    retype("UpdateIssues", "ISS:ISSUE_SUMMARY", "Launch held");
    confirmWhileBusy("Launch held");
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

}  // namespace
