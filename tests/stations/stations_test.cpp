// Eight workstations on one folder, each a process that works through the real windows, while some of them
// are killed and others take their place, and another holds both files now and then for seconds on end.
// PALVORIN_STATION_SECONDS sets how long they work in a short run; PALVORIN_SEED and PALVORIN_RANDOM_FACTOR
// work as in every randomized test. Each station has a TMPDIR of its own, which goes with the test, since
// one that is killed cannot remove its own temporary folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "core/dictionary/dictionary.h"
#include "core/table_use.h"
#include "core/thread_globals.h"
#include "stations/journal.h"
#include "stations/station_orders.h"
#include "support/other_station.h"
#include "support/random_input.h"
#include "support/temporary_folder.h"

namespace {

using namespace journal;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Also the number of projects that createFiles() makes, and the number of stations that must
// finish: a killed one is replaced, so this many are left at the end.
constexpr int StationCount = 8;
constexpr int DefaultSeconds = 15;
constexpr milliseconds ShortestLife{500};
constexpr milliseconds LongestLife{4000};
constexpr seconds PatienceAtTheEnd{90};  // a station finishes what it does, and may have to wait for locks
constexpr seconds ShortestHold{3};       // of both files by the long writer, longer than any wait
constexpr seconds LongestHold{15};
constexpr seconds LongestBetweenHolds{10};

// What is kept of a child once it has ended: its journal and log are read by path after the
// process is gone.
struct Process {
    pid_t pid;
    std::filesystem::path journal;
    std::filesystem::path log;
};

// With `temporary` as its TMPDIR.
Process startStation(const StationOrders& orders, const std::filesystem::path& log,
                     const std::filesystem::path& temporary) {
    std::filesystem::create_directory(temporary);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    // The environment is changed in the child, after the fork, so neither the parent nor a later
    // station sees these values. The child then becomes this same test program again, told to run
    // Station.Works alone.
    if (pid == 0) {
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        for (const auto& [name, value] : orders.environment())
            setenv(name.c_str(), value.c_str(), 1);
        setenv("TMPDIR", temporary.c_str(), 1);
        execl("/proc/self/exe", "station", "--gtest_filter=Station.Works", nullptr);
        // Reached only if execl failed. _exit() runs none of the exit handlers copied from the
        // parent, and the status 127 is not 0, so the wait at the end of the test reports the
        // station as failed.
        _exit(127);
    }
    return {pid, orders.journal, log};
}

// Gives the last 3000 bytes for a failure message: of a log of 5000 bytes, those from offset 2000
// on. A log that cannot be opened gives an empty text.
std::string tail(const std::filesystem::path& log) {
    std::ifstream in(log);
    const std::string all{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t Shown = 3000;
    return all.size() > Shown ? all.substr(all.size() - Shown) : all;
}

// The operations of all journals, each with its outcome: what a killed station began is unsure.
struct Operation {
    std::string kind;
    // The value that the operation starts from comes first: the old name of a rename, the old
    // description of a changed phase, the name of a deleted project. A new name or description
    // follows it, and for a phase its project stands last.
    std::vector<std::string> fields;
    std::string outcome = Unsure;
};

struct Journals {
    std::vector<Operation> operations;
    std::map<std::string, int> messages;  // by caption and text
    int finished = 0;

    // An outcome belongs to the latest intent, so the lines must come in the order in which the
    // station wrote them, one whole journal after the other. An intent to rename with the fields A
    // and B is stored with the fields {A, B}; if the journal breaks off there, its outcome stays
    // Unsure. An outcome line needs an intent before it.
    void add(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (line.front() == Intent)
                operations.push_back({line.at(1), {line.begin() + 2, line.end()}});
            else if (line.front() == Done || line.front() == Unsure)
                operations.back().outcome = line.front();
            else if (line.front() == Message)
                ++messages[line.at(1) + ": " + line.at(2)];
            else if (line.front() == "finished")
                ++finished;
        }
    }

    [[nodiscard]] int count(const std::string& kind, const std::string& outcome) const {
        return static_cast<int>(std::ranges::count_if(operations, [&](const Operation& operation) {
            return operation.kind == kind && operation.outcome == outcome;
        }));
    }

    // Whether an operation that may have happened changed `value` into another.
    [[nodiscard]] bool mayHaveChanged(const std::string& kind, const std::string& value) const {
        // Done and unsure operations count alike, since a station may have been killed after its
        // commit and before it noted the outcome.
        return std::ranges::any_of(operations, [&](const Operation& operation) {
            return operation.kind == kind && operation.fields.front() == value;
        });
    }

    // The names that the project of `name` may have had, through renames that may have happened.
    [[nodiscard]] std::set<std::string> namesWith(const std::string& name) const {
        // Repeats until a round adds no name, because the journals are read one after the other
        // and not in the order of time. With the renames A to B and B to C, a search from C finds
        // B in the first round, A in the second, and ends with the third.
        std::set<std::string> names{name};
        for (bool grew = true; grew;) {
            grew = false;
            for (const Operation& operation : operations) {
                if (operation.kind != RenameProject)
                    continue;
                const bool from = names.contains(operation.fields[0]);
                const bool to = names.contains(operation.fields[1]);
                // Exactly one end of the rename is known, so the other joins the set. Where both
                // or neither are known nothing is added, so the set can only grow and the loop
                // ends.
                if (from != to) {
                    names.insert(operation.fields[from ? 1 : 0]);
                    grew = true;
                }
            }
        }
        return names;
    }

    // A station deletes the record that its list shows, which may have been renamed since.
    [[nodiscard]] bool mayHaveDeleted(const std::string& project) const {
        const std::set<std::string> names = namesWith(project);
        return std::ranges::any_of(operations, [&](const Operation& operation) {
            return operation.kind == DeleteProject && names.contains(operation.fields.front());
        });
    }
};

void createFiles(const std::filesystem::path& folder) {
    core::UseDataFolder(folder);
    { const core::TablesInUse created({core::AllTables().begin(), core::AllTables().end()}); }
    // The block above has already destroyed its TablesInUse when this second connection opens the
    // folder to fill the new tables.
    OtherStation files(folder);
    files.execute("INSERT INTO people (NAME) VALUES ('Ann')");
    // Gives "Start 1" at sequence 100 up to "Start 8" at 800, so that the stations find projects
    // to work on from their first moment.
    for (int project = 1; project <= StationCount; ++project)
        files.execute("INSERT INTO office (SEQUENCE, OFFICEID) VALUES (" + std::to_string(project * 100) +
                      ", 'Start " + std::to_string(project) + "')");
}

// Demands a trace of every operation noted as done, unless another that may have happened explains
// its absence. The journals give no order between stations, so an excuse is accepted whenever it
// could apply. The checks rest on names and descriptions being used once: a name given a second
// time would look like a rename or deletion that did not take.
void expectEveryConfirmedSave(const Journals& journals, OtherStation& files) {
    const auto holds = [&](const std::string& sql, const std::string& value) {
        const OtherStation::Statement query = files.prepare(sql);
        // SQLITE_TRANSIENT has SQLite copy the text while it is bound, so the statement does not
        // depend on how long the value lives.
        sqlite3_bind_text(query.get(), 1, value.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(query.get()) == SQLITE_ROW;
    };
    const auto projectHolds = [&](const std::string& name) {
        return holds("SELECT 1 FROM office WHERE OFFICEID = ?", name);
    };
    const auto phaseHolds = [&](const std::string& description) {
        return holds("SELECT 1 FROM projects WHERE PROJECTDESCRIPTION = ?", description);
    };

    // Counted by the old value. Two confirmed changes from one value mean that two stations read
    // the same state and both saved over it, which the store's watch should have refused to the
    // second.
    std::map<std::string, int> confirmedChangesFrom;
    for (const Operation& operation : journals.operations) {
        if (operation.outcome != Done)
            continue;
        const std::vector<std::string>& fields = operation.fields;
        if (operation.kind == InsertProject || operation.kind == RenameProject) {
            // The last field is the name that should now exist: the one name of an insertion, or
            // the new name of a rename.
            const std::string& name = fields.back();
            EXPECT_TRUE(projectHolds(name) || journals.mayHaveChanged(RenameProject, name) ||
                        journals.mayHaveDeleted(name))
                << operation.kind << " " << name;
            if (operation.kind == RenameProject) {
                EXPECT_FALSE(projectHolds(fields.front())) << "renamed " << fields.front();
                EXPECT_EQ(++confirmedChangesFrom[fields.front()], 1)
                    << "two stations renamed " << fields.front();
            }
        } else if (operation.kind == InsertPhase || operation.kind == ChangePhase) {
            // The new description is the first field of an insertion and the second of a change. A
            // phase may also be absent because its project was deleted, under whichever name the
            // project had by then.
            const std::string& description = operation.kind == InsertPhase ? fields[0] : fields[1];
            const std::string& project = fields.back();
            EXPECT_TRUE(phaseHolds(description) || journals.mayHaveChanged(ChangePhase, description) ||
                        journals.mayHaveDeleted(project))
                << operation.kind << " " << description << " of " << project;
            if (operation.kind == ChangePhase) {
                EXPECT_EQ(++confirmedChangesFrom[fields.front()], 1)
                    << "two stations changed " << fields.front() << ": one did not see the other's change";
            }
        } else if (operation.kind == DeleteProject) {
            EXPECT_FALSE(projectHolds(fields.front())) << "deleted " << fields.front();
        }
    }
}

// A station that, at random moments, holds both files in one exclusive transaction for several seconds, as
// one that saves a large attachment over a slow share does.
class LongWriter {
public:
    // The folder and the end are copied into the thread's function, which may outlive the
    // arguments given here.
    LongWriter(const std::filesystem::path& folder, std::chrono::system_clock::time_point until,
               unsigned seed)
        : thread_([this, folder, until, seed] { work(folder, until, seed); }) {}
    // A std::thread destroyed while joinable ends the whole process, so a test that leaves early
    // waits here for the thread to finish.
    ~LongWriter() {
        if (thread_.joinable())
            thread_.join();
    }
    LongWriter(const LongWriter&) = delete;
    LongWriter& operator=(const LongWriter&) = delete;

    // Once it has finished.
    void join() { thread_.join(); }
    // Like held(), to be called after join(): the thread writes these plain members without a
    // lock.
    [[nodiscard]] int holds() const { return holds_; }
    [[nodiscard]] Clock::duration held() const { return held_; }

private:
    void work(const std::filesystem::path& folder, std::chrono::system_clock::time_point until,
              unsigned seed) {
        std::mt19937 random(seed);
        // Draws whole milliseconds with both ends included: from 0 to 10,000 for the pause between
        // two holds.
        const auto between = [&](auto shortest, auto longest) {
            return milliseconds(std::uniform_int_distribution<milliseconds::rep>(
                milliseconds(shortest).count(), milliseconds(longest).count())(random));
        };
        OtherStation files(folder);
        while (true) {
            std::this_thread::sleep_for(between(seconds(0), LongestBetweenHolds));
            const milliseconds hold = between(ShortestHold, LongestHold);
            // A hold that would outlast the run is not begun: with 5 seconds left and a hold of 8
            // drawn, the writer ends. So the stations can finish without meeting it.
            if (std::chrono::system_clock::now() + hold > until)
                return;
            // Each failed attempt has used up time, so the end is tested again before the next
            // one.
            while (!began(files)) {  // the stations' own transactions come first
                if (std::chrono::system_clock::now() + hold > until)
                    return;
            }
            const Clock::time_point took = Clock::now();
            std::this_thread::sleep_for(hold);
            files.execute("COMMIT");
            held_ += Clock::now() - took;
            ++holds_;
        }
    }

    static bool began(OtherStation& files) {
        try {
            // Takes the locks of both files at once, where a plain BEGIN would put them off until
            // the first read or write. A failure counts as a lock held by a station, and is tried
            // again.
            files.execute("BEGIN EXCLUSIVE");
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    int holds_ = 0;
    Clock::duration held_{};
    // Must stay the last member: the thread starts as it is constructed and uses holds_ and held_,
    // which have to be initialised by then.
    std::thread thread_;
};

void report(const Journals& journals, int stations, int kills, Clock::duration took) {
    std::cout << stations << " stations in " << std::chrono::duration_cast<seconds>(took).count() << " s, "
              << kills << " killed, " << journals.finished << " finished\n";
    for (const char* kind : {InsertProject, RenameProject, DeleteProject, InsertPhase, ChangePhase})
        std::cout << "  " << kind << ": " << journals.count(kind, Done) << " done, "
                  << journals.count(kind, Unsure) << " unsure\n";
    for (const auto& [message, count] : journals.messages)
        std::cout << "  " << count << " x " << message << '\n';
}

TEST(Stations, ShareOneFolderWhileSomeAreKilled) {
    const char* asked = std::getenv("PALVORIN_STATION_SECONDS");
    // The seconds are handed over as the rounds of a randomized test, and the working time is
    // taken from rounds() rather than from the variable.
    RandomInput random(asked ? std::stoi(asked) : DefaultSeconds);
    const seconds working(random.rounds());
    const TemporaryFolder shared;
    // Journals, logs and the stations' temporary folders lie here, apart from the data folder that
    // the stations share.
    const TemporaryFolder notes;
    createFiles(shared.path());

    // Station seeds and the long writer's seed come out of the test's own random numbers, so one
    // seed settles them all.
    const auto anotherSeed = [&] {
        return static_cast<unsigned>(random.between(0, std::numeric_limits<unsigned>::max()));
    };
    const Clock::time_point start = Clock::now();
    // The end is of the system clock because it is sent to other processes, while the steady clock
    // measures how long the test took.
    const auto until = std::chrono::system_clock::now() + working;

    std::vector<Process> running;
    std::vector<Process> ended;
    const auto startOne = [&] {
        // Counts the ended stations too, so that no journal or log is used twice: after the first
        // kill 7 are running and 1 has ended, and the replacement is number 9.
        const int number = static_cast<int>(running.size() + ended.size()) + 1;
        const StationOrders orders{.folder = shared.path(),
                                   .journal = notes.path() / ("journal " + std::to_string(number)),
                                   .until = until,
                                   .seed = anotherSeed()};
        running.push_back(startStation(orders, notes.path() / ("log " + std::to_string(number)),
                                       notes.path() / ("temporary " + std::to_string(number))));
    };
    for (int station = 0; station < StationCount; ++station)
        startOne();
    LongWriter longWriter(shared.path(), until, anotherSeed());

    int kills = 0;
    // Stops early enough that the longest sleep, 4 seconds, still ends by the stations' end: in a
    // run of 15 seconds no sleep begins after the 11th.
    while (std::chrono::system_clock::now() + LongestLife < until) {
        std::this_thread::sleep_for(milliseconds(random.between(ShortestLife.count(), LongestLife.count())));
        // There is a station to choose, as the one killed in the last round was replaced.
        const auto victim = running.begin() + random.between(0, std::ssize(running) - 1);
        kill(victim->pid, SIGKILL);
        int status = 0;
        // Waits until the process is gone, so that its journal no longer grows and its locks are
        // released before a replacement starts.
        waitpid(victim->pid, &status, 0);
        ++kills;
        // Copied before the erasure, which makes the iterator invalid.
        ended.push_back(*victim);
        running.erase(victim);
        startOne();
    }

    // Each station ends by itself once its time is up.
    const Clock::time_point patience =
        Clock::now() + (until - std::chrono::system_clock::now()) + PatienceAtTheEnd;
    // One deadline serves all the stations, so several that hang do not add up their waits. With
    // WNOHANG, waitpid() answers 0 while the child still runs.
    for (const Process& station : running) {
        int status = 0;
        while (waitpid(station.pid, &status, WNOHANG) == 0) {
            if (Clock::now() > patience) {
                kill(station.pid, SIGKILL);
                waitpid(station.pid, &status, 0);
                ADD_FAILURE() << "A station hung:\n" << tail(station.log);
                break;
            }
            std::this_thread::sleep_for(milliseconds(100));
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "A station failed:\n"
                                                                   << tail(station.log);
        // The survivors join the killed ones, so that the journals of both are read below.
        ended.push_back(station);
    }

    // Its totals may be read only after this, and it must have let go of both files before they
    // are checked.
    longWriter.join();
    std::cout << "the long writer held both files " << longWriter.holds() << " times, "
              << std::chrono::duration_cast<seconds>(longWriter.held()).count() << " s in all\n";

    Journals journals;
    for (const Process& station : ended)
        journals.add(read(station.journal));
    report(journals, static_cast<int>(ended.size()), kills, Clock::now() - start);

    OtherStation files(shared.path());
    EXPECT_EQ(files.text("PRAGMA main.integrity_check"), "ok");
    EXPECT_EQ(files.text("PRAGMA kv_blobs.integrity_check"), "ok");
    // Numbers are compared in capitals, so two that differ only in case count as one shared
    // number.
    EXPECT_EQ(files.number("SELECT count(*) FROM (SELECT 1 FROM projects GROUP BY upper(PROJECTID) "
                           "HAVING count(*) > 1)"),
              0)
        << "phases share a number";
    EXPECT_EQ(files.number("SELECT count(*) FROM projects WHERE upper(OFFICELINK) NOT IN (SELECT "
                           "upper(OFFICEID) FROM office)"),
              0)
        << "phases lost their project";
    // Comes after the last process has ended, so the journals and the files no longer change.
    expectEveryConfirmedSave(journals, files);
    EXPECT_EQ(journals.finished, StationCount);
    // Without a confirmed phase the checks above would have little to test, and a run in which the
    // stations achieved nothing could pass.
    EXPECT_GT(journals.count(InsertPhase, Done) + journals.count(ChangePhase, Done), 0);
}

}  // namespace
