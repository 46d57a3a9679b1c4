// Kills a process in the middle of deletes and renames, at random moments. PALVORIN_KILLS sets how many
// times in a short run; PALVORIN_SEED and PALVORIN_RANDOM_FACTOR work as in every randomized test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "core/linked_records.h"
#include "core/table_use.h"
#include "core/thread_globals.h"
#include "support/random_input.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Contents = std::map<std::string_view, std::string>;

constexpr int defaultKills = 9;

struct Change {
    StoredRecord record;
    std::optional<store::Value> newKey;  // without one, a delete
};

// Runs in the forked child and never returns to the test. noexcept turns an escaping exception
// into an abort, whose wait status tryChange reports as a failure.
[[noreturn]] void makeChange(const Change& change, const fs::path& folder, int readyPipe) noexcept {
    const store::Table& table = *change.record.table;
    core::UseDataFolder(folder);
    const core::TablesInUse inUse({core::AllTables().begin(), core::AllTables().end()});
    loadForForm(change.record);
    if (change.newKey)
        core::RecordBuffer(table).set(table.primaryField(), *change.newKey);
    // Tells the parent that loading is done, so that the delay before the kill covers the change
    // alone.
    close(readyPipe);
    // _exit leaves out the exit handlers and stream buffers inherited from the test process. A
    // result of zero counts as success.
    _exit(static_cast<int>(change.newKey ? core::UpdateWithRelations(table)
                                         : core::DeleteWithRelations(table)));
}

struct Trial {
    Clock::duration took;
    bool killed;
    Contents contents;
};

// Has a process make the change in a copy of `original`, and then reopens the copy.
Trial tryChange(const Change& change, const fs::path& original, std::optional<Clock::duration> killAfter) {
    const TemporaryFolder folder;
    fs::copy(original, folder.path());

    int ready[2];
    if (pipe(ready) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t process = fork();
    if (process < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (process == 0)
        makeChange(change, folder.path(), ready[1]);
    // The parent's own copy of the write end must go, or the read below would never see the end of
    // the pipe.
    close(ready[1]);
    char nothing;
    EXPECT_EQ(read(ready[0], &nothing, 1), 0);
    close(ready[0]);

    const Clock::time_point start = Clock::now();
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        // A process that has already finished keeps its pid until waitpid, so a late signal hits
        // nothing else.
        kill(process, SIGKILL);
    }
    int status = 0;
    waitpid(process, &status, 0);
    const Clock::duration took = Clock::now() - start;
    // False for a change that ended before its signal, which the test then does not count as a
    // kill.
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || status == 0) << "wait status " << status;

    LinkedRecords reopened(withAllTables(folder.path()));
    EXPECT_EQ(reopened.text("PRAGMA main.integrity_check"), "ok");
    EXPECT_EQ(reopened.text("PRAGMA kv_blobs.integrity_check"), "ok");
    return {took, killed, reopened.contents()};
}

TEST(Kill, LeavesAllOfAChangeOrNoneOfIt) {
    const char* asked = std::getenv("PALVORIN_KILLS");
    RandomInput random(asked ? std::stoi(asked) : defaultKills);
    const int kills = random.rounds();

    const TemporaryFolder original;
    LinkedRecords records(withAllTables(original.path()));
    const StoredRecord project = records.add(Project);
    records.addDescendants(project, 2);
    const StoredRecord phase{&Phases, records.text("SELECT PROJECTID FROM projects")};
    const Contents before = records.contents();

    const Change changes[] = {{project}, {project, "Renamed"}, {phase, "Renamed"}};  // each writes both files
    std::vector<Trial> undisturbed;
    for (const Change& change : changes) {
        undisturbed.push_back(tryChange(change, original.path(), std::nullopt));
        // If a change altered nothing, none of it and all of it would look the same.
        ASSERT_NE(undisturbed.back().contents, before);
    }

    int undone = 0;
    int complete = 0;
    while (undone + complete < kills) {
        // The sum grows only with real kills, so a change that escaped its kill is tried again.
        // Nine kills give each of the three changes three.
        const std::size_t which = static_cast<std::size_t>(undone + complete) % std::size(changes);
        Trial& whole = undisturbed[which];
        // From a full time of 10 ms, a kill raises the range to 10.2 ms, and a change that
        // finished first lowers it to 9 ms.
        const Clock::duration delay(random.between(0, whole.took.count()));
        const Trial trial = tryChange(changes[which], original.path(), delay);

        // The range of delays follows the machine's speed, so that kills keep reaching the commit.
        whole.took += trial.killed ? whole.took / 50 : -whole.took / 10;
        if (trial.killed && trial.contents == before) {
            ++undone;
        } else {
            // Reached by late kills and by changes that finished, and both must match the
            // undisturbed result.
            ASSERT_EQ(trial.contents, whole.contents) << "change " << which;
            complete += trial.killed;
        }
    }
    std::cout << kills << " kills: " << undone << " left none of the change, " << complete << " all of it\n";
}

}  // namespace
