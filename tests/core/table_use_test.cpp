/*
 * Follows tables from opening to closing in a fresh folder, including what happens when a data
 * file is locked, damaged, emptied or laid out differently. Opening is done by constructing a
 * TablesInUse, and its destruction gives the tables up again. Faults in the files show as a
 * recorded box followed by a halt, which arrives here as an exception; a lock held elsewhere is
 * only reported in the status.
 */
#include "core/table_use.h"

#include <gmock/gmock.h>

#include <fstream>

#include "core/linked_records.h"
#include "core/recorded_messages.h"
#include "core/thread_globals.h"
#include "core/warnings.h"
#include "support/temporary_folder.h"

namespace {

using store::ErrorCode;
using testing::ElementsAre;
using testing::IsEmpty;

// The text that `action` ends the program with, or an empty one.
std::string haltOf(const std::function<void()>& action) {
    // An empty result means that the action ran to its end; exceptions other than Halted pass
    // through to the test.
    try {
        action();
        return {};
    } catch (const Halted& halted) {
        return halted.text;
    }
}

class TableUse : public testing::Test {
protected:
    TableUse() { core::UseDataFolder(folder_.path()); }

    // The table is given up again before this returns, so each call is a new opening that meets
    // the files as they are by then.
    static std::string haltOfOpening() {
        return haltOf([] { const core::TablesInUse inUse({&Issues}); });
    }

    // Only the error for a table that is not open counts as closed. A fetch that finds no record
    // still proves that the table is open.
    static bool isOpen(const store::Table& table) {
        return !core::Handle(table).FetchByKey(table.primaryKey()).is(ErrorCode::TableNotOpenError);
    }

    TemporaryFolder folder_;
    RecordedMessages messages_;
};

TEST_F(TableUse, CreatesATableSilentlyAndClosesItAfterItsLastUser) {
    {
        const core::TablesInUse first({&People});
        {
            const core::TablesInUse second({&People, &Blob_Phase});
            EXPECT_TRUE(isOpen(Blob_Phase));
            EXPECT_TRUE(core::OpenTableForUse(People).ok());  // being open already is no failure
        }
        // People still has its first user, while Blob_Phase lost its only one with the inner
        // scope.
        EXPECT_TRUE(isOpen(People));
        EXPECT_FALSE(isOpen(Blob_Phase));
    }
    EXPECT_FALSE(isOpen(People));
    EXPECT_THAT(messages_.take(), IsEmpty());
}

// The tables are created beforehand, so that the later openings meet existing files and fail for
// the lock alone.
TEST_F(TableUse, FilesThatAnotherStationKeepsBusyAreReportedToTheCallerAndEndNothing) {
    { const core::TablesInUse created({&People, &Blob_Phase}); }
    OtherStation other(folder_.path());
    other.execute("BEGIN EXCLUSIVE");
    {
        const core::TablesInUse first({&Issues});
        EXPECT_TRUE(first.status().is(ErrorCode::FileLockedError));
        EXPECT_EQ(first.busyTable(), &Issues);
        core::DataFiles().waitAgain();
        const core::TablesInUse both({&People, &Blob_Phase});
        EXPECT_TRUE(both.status().is(ErrorCode::FileLockedError));
        EXPECT_EQ(both.busyTable(), &Blob_Phase);  // the first, in the order of the labels
        EXPECT_FALSE(isOpen(Blob_Phase));
        EXPECT_FALSE(isOpen(Issues));
    }
    EXPECT_THAT(messages_.take(), IsEmpty());
    // An opening that failed must not leave a user behind, or the count of Issues would be 2
    // instead of 1 at the end.
    EXPECT_EQ(core::ThisThread().TableUseCount[&Blob_Phase], 0);
    EXPECT_EQ(core::ThisThread().TableUseCount[&Issues], 0);

    other.execute("COMMIT");
    const core::TablesInUse later({&Issues, &Blob_Phase});
    EXPECT_TRUE(later.status().ok());
    EXPECT_TRUE(isOpen(Issues));
    EXPECT_EQ(core::ThisThread().TableUseCount[&Issues], 1);
}

TEST_F(TableUse, AFileThatIsNoDataFileEndsTheProgram) {
    // The x's take the place of the header by which SQLite recognises its files.
    std::ofstream(folder_.path() / "krovanta.TPS") << std::string(4096, 'x');
    EXPECT_EQ(haltOfOpening(), "Disk Error");
    EXPECT_THAT(messages_.take(), ElementsAre("File Access Error: File (krovanta\\!issues) could not be "
                                              "opened.  Error: Invalid Data File (36)."));
}

// The warning names what is wrong: a journal that is not a file, or a data file emptied beside its
// companion, with what to do about it. The data file beside such a journal is sound.
TEST_F(TableUse, AJournalThatIsNoFileAndAnEmptiedDataFileAreNamed) {
    ASSERT_EQ(haltOfOpening(), "");
    const std::filesystem::path journal = folder_.path() / "krovanta.TPS-journal";
    // Tries a directory and a link to nowhere in the journal's place. Each is removed before the
    // next; for the link, that removes the link itself.
    for (const auto& make : std::initializer_list<std::function<void()>>{
             [&] { std::filesystem::create_directory(journal); },
             [&] { std::filesystem::create_symlink(folder_.path() / "nowhere", journal); }}) {
        make();
        EXPECT_EQ(haltOfOpening(), "Disk Error");
        EXPECT_THAT(messages_.take(), ElementsAre("File Access Error: File (" + journal.string() +
                                                  ") could not be opened.  Error: Invalid Data File (36)."));
        std::filesystem::remove(journal);
    }

    { const core::TablesInUse inUse({&Blob_issues}); }
    // Gives the other data file a record, since the warning speaks of an empty file beside files
    // that hold some.
    OtherStation(folder_.path()).execute("INSERT INTO issues (ISSUE_ID) VALUES (1)");
    std::ofstream(folder_.path() / "kv_blobs.TPS", std::ios::trunc).flush();
    core::UseDataFolder(folder_.path());  // a start of the program
    core::DataFiles().setBusyTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(haltOf([] { const core::TablesInUse inUse({&Blob_issues}); }), "Data File Emptied!");
    EXPECT_THAT(messages_.take(),
                ElementsAre("Data File Emptied: The data file " + (folder_.path() / "kv_blobs.TPS").string() +
                            " is empty, while the other data files beside it hold records: it was emptied "
                            "outside this program. Restore both data files together from one backup.  Press "
                            "OK to end this application."));
    // The file must still be empty: had the opening written a new structure into it, the sign of
    // the damage would be gone.
    EXPECT_EQ(std::filesystem::file_size(folder_.path() / "kv_blobs.TPS"), 0U);
}

TEST_F(TableUse, ADifferentLayoutEndsTheProgram) {
    ASSERT_EQ(haltOfOpening(), "");
    // The records stay readable, but a column no longer has the name that the table declares.
    OtherStation(folder_.path()).execute("ALTER TABLE issues RENAME COLUMN ISSUE_DETAILS TO REMARKS");
    EXPECT_EQ(haltOfOpening(), "Invalid File!");
    EXPECT_THAT(messages_.take(),
                ElementsAre("Invalid File: Error: (Invalid Record Declaration (47)) accessing "
                            "krovanta\\!issues.  Press OK to end this application."));
}

TEST_F(TableUse, AMissingKeyIsRebuiltOnlyIfTheUserAgrees) {
    ASSERT_EQ(haltOfOpening(), "");
    OtherStation other(folder_.path());
    // Looks the index up in the schema, so the test does not depend on its name or on the letter
    // case of the table's.
    other.execute(
        "DROP INDEX \"" +
        other.text(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'issues' COLLATE NOCASE") +
        '"');
    const auto question =
        ElementsAre("Invalid Key: krovanta\\!issues key file is invalid.  Do you want to rebuild the key?");

    // Declining ends the program and leaves the key missing, so the next opening asks the same
    // question again.
    messages_.answer = [](const ui::Message&) { return ui::Button::No; };
    EXPECT_EQ(haltOfOpening(), "Invalid Key!");
    EXPECT_THAT(messages_.take(), question);

    messages_.answer = [](const ui::Message&) { return ui::Button::Yes; };
    EXPECT_EQ(haltOfOpening(), "");
    EXPECT_THAT(messages_.take(), question);

    // No question this time, which shows that the rebuilt key was stored and not just made for one
    // opening.
    EXPECT_EQ(haltOfOpening(), "");
    EXPECT_THAT(messages_.take(), IsEmpty());
}

}  // namespace
