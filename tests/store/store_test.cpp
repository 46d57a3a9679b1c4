/*
 * Runs the record store against real SQLite files in a temporary folder, and checks both what it
 * answers and what it leaves in the files. A Station stands for one run of the program, with a
 * Database and a Session of its own; the Store fixture keeps one for the whole test and opens
 * tables on demand. Changes from elsewhere go through OtherStation or a bare SQLite connection, so
 * a test can set what is stored against what the station believes. Work that may hang or has to be
 * killed runs in a forked process.
 */
#include "platform/store/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "core/dictionary/dictionary.h"
#include "platform/store/statement.h"
#include "platform/store/text.h"
#include "support/failing_writes.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

// A macro and not a function, so that a failure is reported at the line of the test, and the code
// can be named without its scope.
#define EXPECT_CODE(status, expected) EXPECT_EQ((status).code, store::ErrorCode::expected)
#define EXPECT_OK(status) EXPECT_CODE(status, None)

namespace store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using Values = std::initializer_list<std::pair<Field, Value>>;

// One table from each of the two data files, so a transaction over this pair has to cover both.
constexpr std::array BothFiles{&People, &Blob_Notes};

// One run of the program.
struct Station {
    explicit Station(const fs::path& folder, Access access = Access::ReadWrite) : database(folder, access) {}

    // Makes the table at its first use and accepts one that is already open, so a test can call
    // people() or attachments() as often as it likes. Any other error fails the test, with the
    // driver's text beside the store's.
    TableHandle& open(const Table& table) {
        TableHandle& handle = session[table];
        Status status = handle.OpenTable();
        if (status.is(ErrorCode::FileMissingError)) {
            EXPECT_OK(handle.CreateTable());
            status = handle.OpenTable();
        }
        EXPECT_TRUE(status.ok() || status.is(ErrorCode::AlreadyOpenError))
            << status.text() << status.driverText;
        return handle;
    }

    // Declared before the session, which uses it and so has to be destroyed first.
    Database database;
    Session session{database};
};

// Sets the given fields and leaves the rest of the buffer alone. It answers the handle, so that
// the operation to test can follow in the same expression.
TableHandle& with(TableHandle& handle, Values values) {
    for (const auto& [field, value] : values)
        handle.RecordBuffer().set(field, value);
    return handle;
}

// Clears the buffer first, so fields that are not given are blank and not left over from the
// record before. The new record becomes the current one, whose position is answered.
Position add(TableHandle& handle, Values values) {
    handle.RecordBuffer().ClearRecord();
    EXPECT_OK(with(handle, values).AddRecord());
    return handle.GetCurrentPosition().value();
}

// Reads on from wherever the view stands, in either direction. The pass must stop at the end of
// the data: a lock or a damaged record also ends the loop, but fails the test.
std::vector<std::string> rest(View& view, Field field, Status (View::*read)() = &View::ReadNext) {
    std::vector<std::string> texts;
    Status status;
    while ((status = (view.*read)()).ok())
        texts.push_back(view.record().text(field));
    EXPECT_CODE(status, RecordUnavailableError);
    return texts;
}

std::string contents(const fs::path& file) {
    return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

class Store : public testing::Test {
protected:
    TableHandle& people() { return station.open(People); }
    TableHandle& attachments() { return station.open(Blob_Notes); }
    // Uses a connection that lives for this one call, so it leaves no lock behind.
    void elsewhere(const std::string& sql) { OtherStation(folder.path()).execute(sql); }
    // A new station has nothing open yet, so the file is checked as at the start of the program.
    Status openAfresh(const Table& table) { return Station(folder.path()).session[table].OpenTable(); }

    std::vector<std::string> names(std::optional<Key> order = PEO::KEYNAME) {
        View view(people());
        EXPECT_OK(view.OpenView(order));
        return rest(view, PEO::NAME);
    }

    // Declared first and so destroyed last, after the station has closed its files in it.
    TemporaryFolder folder;
    const fs::path mainFile = folder.path() / "krovanta.TPS";
    Station station{folder.path()};
};

// Records and keys

TEST_F(Store, KeysIgnoreCaseSortInCapitalsAndLeaveOutBlanks) {
    for (const char* name : {"b", "_x", "", "A", ""})
        add(people(), {{PEO::NAME, name}});
    // In capitals A, B and _ are 0x41, 0x42 and 0x5F, so _x comes last; by small letters it would
    // come first, as a is 0x61. The two blank names are not in the key, but a view without a key
    // shows them, in the order of their addition.
    EXPECT_THAT(names(), ElementsAre("A", "b", "_x"));
    EXPECT_THAT(names(std::nullopt), ElementsAre("b", "_x", "", "A", ""));

    // Two records have a blank name, yet a blank key value finds neither, because the key does not
    // contain them.
    EXPECT_CODE(with(people(), {{PEO::NAME, ""}}).FetchByKey(PEO::KEYNAME), RecordNotFoundError);
    EXPECT_CODE(with(people(), {{PEO::NAME, "B"}}).AddRecord(), DuplicateKeyError);
    EXPECT_CODE(people().RewriteRecord(), DuplicateKeyError);
    EXPECT_CODE(people().CheckDuplicateKey(PEO::KEYNAME), DuplicateKeyError);
    // The search for B brings the stored spelling, b, into the buffer. The key now belongs to the
    // current record itself, so the check that reported a duplicate a moment ago finds none.
    EXPECT_OK(people().FetchByKey(PEO::KEYNAME));
    EXPECT_EQ(people().RecordBuffer().text(PEO::NAME), "b");
    EXPECT_OK(people().CheckDuplicateKey(PEO::KEYNAME));
}

TEST_F(Store, TextsAndBlobsRoundTrip) {
    // The quotes and the SQL in the memo must come back as plain text. The zero byte is added as a
    // string of length 1, since a literal would end at it.
    const std::string memo =
        "Ünï\r\n日本語 עברית 🙂'); DROP TABLE people; --" + std::string(1, '\0') + "end";
    // ORGANIZATION holds 15 characters. The 14 digits and two emoji make 16, so the last emoji is
    // dropped whole: the limit counts characters and not bytes, and no half of one is left.
    const Position position =
        add(people(),
            {{PEO::NAME, "Ωμέγα"}, {PEO::ORGANIZATION, "12345678901234🙂🙂"}, {PEO::COMMENTS, memo}});
    people().RecordBuffer().ClearRecord();
    EXPECT_OK(people().RereadAtPosition(position));
    EXPECT_EQ(people().RecordBuffer().text(PEO::NAME), "Ωμέγα");
    EXPECT_EQ(people().RecordBuffer().text(PEO::ORGANIZATION), "12345678901234🙂");
    EXPECT_EQ(people().RecordBuffer().text(PEO::COMMENTS), memo);

    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    // Four bytes with zeros among them, and then an empty blob. The rewrite without a blob must
    // leave the stored one alone, and the text "stale" shows that reading an empty blob empties
    // the string it is given.
    for (const std::string& blob : {std::string("\0\xFF\0 ", 4), std::string()}) {
        EXPECT_OK(attachments().RewriteRecord(blob));
        EXPECT_OK(with(attachments(), {{BLO::DESCRIPTION, std::to_string(blob.size())}}).RewriteRecord());
        std::string read = "stale";
        EXPECT_OK(attachments().ReadBlob(read));
        EXPECT_EQ(read, blob);
    }
}

TEST_F(Store, NothingReachesTheRecordThatTookAnothersPlace) {
    // The record that takes the place has the same name as the one deleted, or is just as blank,
    // so its contents cannot tell the two apart. The position has to, and all four ways to reach
    // the old record must fail.
    for (const std::string name : {"Ann", ""}) {
        const Position gone = add(people(), {{PEO::NAME, name}});
        elsewhere("DELETE FROM people; INSERT INTO people (NAME) VALUES ('" + name + "')");
        EXPECT_CODE(people().RereadAtPosition(gone), RecordNotFoundError);
        EXPECT_CODE(people().RewriteRecord(), RecordNotFoundError);
        EXPECT_CODE(people().RemoveRecord(), RecordNotFoundError);
        EXPECT_CODE(people().RemoveAtPosition(gone), RecordNotFoundError);
        EXPECT_THAT(names(std::nullopt), ElementsAre(name));
    }
}

TEST_F(Store, APositionOfAnAdditionRolledBackNamesNoLaterRecord) {
    TableHandle& handle = people();
    Transaction transaction(station.session);
    EXPECT_OK(transaction.BeginTransaction(std::array{&People}, 0ms));
    const Position undone = add(handle, {{PEO::NAME, "Ann"}});
    transaction.RollBackTransaction();

    // Added once the first addition has been undone, this record may get the row that Ann had. The
    // handle still has Ann as its current record, and neither that nor her position may lead to
    // Bob.
    elsewhere("INSERT INTO people (NAME) VALUES ('Bob')");
    EXPECT_CODE(handle.RemoveRecord(), RecordNotFoundError);
    EXPECT_CODE(handle.RereadAtPosition(undone), RecordNotFoundError);
    EXPECT_CODE(handle.RemoveAtPosition(undone), RecordNotFoundError);
    EXPECT_OK(with(handle, {{PEO::NAME, "Bob"}}).FetchByKey(PEO::KEYNAME));
    EXPECT_NE(handle.GetCurrentPosition(), undone);
}

TEST_F(Store, ARecordIsRemovedAtItsPositionWhileAnotherStaysCurrent) {
    const Position ann = add(people(), {{PEO::NAME, "Ann"}});
    add(people(), {{PEO::NAME, "Bob"}});
    // The removal must touch neither the buffer nor the current record: the rewrite below still
    // goes to Bob, and the position removed once is not found again.
    EXPECT_OK(people().RemoveAtPosition(ann));
    EXPECT_THAT(names(std::nullopt), ElementsAre("Bob"));
    EXPECT_EQ(people().RecordBuffer().text(PEO::NAME), "Bob");
    EXPECT_OK(with(people(), {{PEO::NAME, "Bo"}}).RewriteRecord());
    EXPECT_THAT(names(std::nullopt), ElementsAre("Bo"));
    EXPECT_CODE(people().RemoveAtPosition(ann), RecordNotFoundError);
}

// A key value that its field cannot hold makes a damaged record, which is read like any other.
TEST_F(Store, OddValuesFromOutsideAreReadOnceEachInEveryKey) {
    TableHandle& notes = station.open(Notes);
    // Four rows whose values SQLite stores as they come, although the fields could not hold them:
    // texts of 501 characters, fractions, blobs in place of numbers, numbers in place of texts.
    elsewhere(R"(
        INSERT INTO notes (NOTEID, PROJECTLINK, SEQUENCE, STATUS, NOTEDETAILS) VALUES
            ('text', printf('%.500cb', 'a'), 1.5, 999, zeroblob(100000)),
            (x'00ff', printf('%.500ca', 'a'), 1e300, -1, NULL),
            (-5, x'ff80', 'text', x'', 7),
            (9223372036854775807, 12, x'01', NULL, x'80'))");
    for (const Key key :
         {NOT::KEYNOTEID, NOT::KEYPROJECTLINK_AND_SEQUENCE, NOT::KEYSEQUENCE, NOT::KEYPROJECTLINK}) {
        for (const auto read : {&View::ReadNext, &View::ReadPrevious}) {
            View view(notes);
            EXPECT_OK(view.OpenView(key));
            // Exactly four reads and then the end: a pass that lost its place at an odd value
            // would repeat a row or leave one out. The record in the buffer is readable all the
            // same, with values cut to what the fields can hold.
            for (int count = 0; count < 4; ++count) {
                EXPECT_CODE((view.*read)(), DamagedRecordError) << key.label();
                EXPECT_FALSE(view.GetCurrentPosition().holdsWhole(NOT::NOTEID));
                EXPECT_CODE(notes.RereadAtPosition(view.GetCurrentPosition()), DamagedRecordError);
                for (const Field field : Notes.fields())
                    EXPECT_TRUE(fits(field, notes.RecordBuffer()[field]));
            }
            EXPECT_CODE((view.*read)(), RecordUnavailableError) << key.label();
        }
    }
}

// No field holds more than 64,000 characters: a longer text from outside makes a damaged record. It is read
// alone, cut, and says so, in its place among the others; nothing of it is kept whole in memory.
TEST_F(Store, ARecordWithATextLongerThanAnyFieldHoldsIsDamaged) {
    add(people(), {{PEO::NAME, "Ann"}});
    // The hex text of 64,000 zero bytes has 64,000 pairs "00", each replaced by one character of 4
    // bytes, which makes 256,000 bytes. Bob's memo is thus exactly at the limit, Cy's one
    // character beyond it, and Dee's blob one byte beyond the 256,000.
    const std::string longest = "replace(hex(zeroblob(64000)), '00', char(1114111))";  // 4 bytes each
    elsewhere("INSERT INTO people (NAME, ORGANIZATION, COMMENTS) VALUES ('Bob', '', " + longest +
              "), ('Cy', '', " + longest + " || 'x'), ('Dee', zeroblob(256001), ''), (" + longest +
              " || 'x', '', '')");
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    for (const char* name : {"Ann", "Bob"}) {
        EXPECT_OK(view.ReadNext());
        EXPECT_EQ(view.record().text(PEO::NAME), name);
        EXPECT_FALSE(view.GetCurrentPosition().damaged());
    }
    // A memo too long is not read, but its record says so.
    EXPECT_CODE(view.ReadNext(), DamagedRecordError);
    EXPECT_EQ(view.record().text(PEO::NAME), "Cy");
    EXPECT_TRUE(view.GetCurrentPosition().holdsWhole(PEO::NAME));
    EXPECT_FALSE(view.GetCurrentPosition().holdsWhole(PEO::COMMENTS));
    EXPECT_CODE(view.ReadNext(), DamagedRecordError);
    // Her organization is cut to the field's 15 characters, here zero bytes, while her name is
    // whole, and the position tells the two apart.
    EXPECT_EQ(view.record().text(PEO::NAME), "Dee");
    EXPECT_TRUE(view.GetCurrentPosition().damaged());
    EXPECT_TRUE(view.GetCurrentPosition().holdsWhole(PEO::NAME));
    EXPECT_FALSE(view.GetCurrentPosition().holdsWhole(PEO::ORGANIZATION));
    EXPECT_EQ(view.record().text(PEO::ORGANIZATION), std::string(15, '\0'));
    EXPECT_CODE(view.ReadNext(), DamagedRecordError);
    // The name made of the highest character sorts behind all letters, so it comes last in the
    // key. The position is kept to start from it again below.
    const Position longName = view.GetCurrentPosition();
    EXPECT_FALSE(longName.holdsWhole(PEO::NAME));
    EXPECT_TRUE(fits(PEO::NAME, view.record()[PEO::NAME]));
    EXPECT_CODE(view.ReadNext(), RecordUnavailableError);

    // The same records backwards: the long name, Dee and Cy are damaged, and Bob is the first
    // sound one.
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    EXPECT_CODE(view.ReadPrevious(), DamagedRecordError);
    EXPECT_CODE(view.ReadPrevious(), DamagedRecordError);
    EXPECT_CODE(view.ReadPrevious(), DamagedRecordError);
    EXPECT_OK(view.ReadPrevious());
    EXPECT_EQ(view.record().text(PEO::NAME), "Bob");

    // A pass goes on from a damaged record as from any other.
    view.ResetToPosition(longName);
    // The first read after a reset answers the record at the position itself, and the second its
    // neighbour: Dee backwards, the end of the data forwards.
    EXPECT_CODE(view.ReadPrevious(), DamagedRecordError);
    EXPECT_FALSE(view.GetCurrentPosition().holdsWhole(PEO::NAME));
    EXPECT_CODE(view.ReadPrevious(), DamagedRecordError);
    EXPECT_EQ(view.record().text(PEO::NAME), "Dee");
    view.ResetToPosition(longName);
    EXPECT_CODE(view.ReadNext(), DamagedRecordError);
    EXPECT_CODE(view.ReadNext(), RecordUnavailableError);

    EXPECT_OK(with(people(), {{PEO::NAME, "Bob"}}).FetchByKey(PEO::KEYNAME));
    EXPECT_TRUE(fits(PEO::COMMENTS, people().RecordBuffer()[PEO::COMMENTS]));
    // The memo too long is cut into the buffer, and the record is current, but it cannot be rewritten.
    EXPECT_CODE(with(people(), {{PEO::NAME, "Cy"}}).FetchByKey(PEO::KEYNAME), DamagedRecordError);
    EXPECT_EQ(people().RecordBuffer().text(PEO::NAME), "Cy");
    EXPECT_EQ(characterCount(people().RecordBuffer().text(PEO::COMMENTS)), 5000U);
    EXPECT_TRUE(people().GetCurrentPosition()->damaged());
    EXPECT_FALSE(people().GetCurrentPosition()->holdsWhole(PEO::COMMENTS));
    people().RecordBuffer().set(PEO::ORGANIZATION, "Acme");
    // The buffer holds 5,000 characters of the memo's 64,001, and a rewrite would store the cut
    // text over the whole one. It is refused altogether, so the organization set above is not
    // stored either.
    EXPECT_CODE(people().RewriteRecord(), DamagedRecordError);
    EXPECT_EQ(OtherStation(folder.path()).number("SELECT length(COMMENTS) FROM people WHERE NAME = 'Cy'"),
              64001);
    EXPECT_EQ(OtherStation(folder.path()).text("SELECT ORGANIZATION FROM people WHERE NAME = 'Cy'"), "");
}

// SQLite's indexes take 'Ann' and 'ANN  ' for two keys, and one longer than its field for a key of its own.
// To the program each is a damaged record, and its own writes take no key that another record has.
TEST_F(Store, AKeyThatAnotherRecordHasOrThatItsFieldCannotHoldMakesARecordDamaged) {
    const Position bob = add(people(), {{PEO::NAME, "Bob"}});
    elsewhere(
        "INSERT INTO people (NAME, ORGANIZATION) VALUES ('Ann', ''), ('ANN  ', ''), ('Cy', printf('%.16c', "
        "'o')), (printf('%.51c', 'x'), ''), ('   ', '')");
    // The two spellings of Ann share a key, so neither owns it. Cy's key is his own, but his
    // organization of 16 letters is one too long. The name of 51 letters is cut to 50 and owns no
    // key, and the record named with spaces is absent from the key.
    const struct {
        std::string name;
        bool damaged, ownsKey, organizationWhole;
    } expected[] = {
        {"Ann", true, false, true},
        {"ANN", true, false, true},
        {"Bob", false, true, true},
        {"Cy", true, true, false},
        {std::string(50, 'x'), true, false, true},
    };
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    for (const auto& [name, damaged, ownsKey, organizationWhole] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(view.ReadNext().code, damaged ? ErrorCode::DamagedRecordError : ErrorCode::None);
        EXPECT_EQ(view.record().text(PEO::NAME), name);
        const Position position = view.GetCurrentPosition();
        EXPECT_EQ(position.damaged(), damaged);
        EXPECT_EQ(position.ownsKey(), ownsKey);
        EXPECT_EQ(position.holdsWhole(PEO::ORGANIZATION), organizationWhole);
    }
    EXPECT_CODE(view.ReadNext(), RecordUnavailableError);  // a key of spaces is blank
    // Capitals and spaces at the end do not count in a search, so "cy " finds Cy, who is reported
    // as damaged for his organization.
    EXPECT_CODE(with(people(), {{PEO::NAME, "cy "}}).FetchByKey(PEO::KEYNAME), DamagedRecordError);

    EXPECT_OK(people().RereadAtPosition(bob));
    // A damaged record still holds its key: neither a rewrite of Bob nor a new record may take it.
    // The count stays at six, Bob and the five from elsewhere.
    EXPECT_CODE(with(people(), {{PEO::NAME, "cy"}}).RewriteRecord(), DuplicateKeyError);
    EXPECT_CODE(people().CheckDuplicateKey(PEO::KEYNAME), DuplicateKeyError);
    EXPECT_CODE(with(people(), {{PEO::NAME, "Cy"}}).AddRecord(), DuplicateKeyError);
    EXPECT_EQ(OtherStation(folder.path()).number("SELECT count(*) FROM people"), 6);

    // With the other spelling gone, the record 'ANN  ' is alone with its key, so it is whole again
    // without having been changed.
    elsewhere("DELETE FROM people WHERE NAME = 'Ann'");
    EXPECT_OK(with(people(), {{PEO::NAME, "ann"}}).FetchByKey(PEO::KEYNAME));
    EXPECT_TRUE(people().GetCurrentPosition()->ownsKey());
}

// A damaged record is removed as any other, without its long texts being read into the buffer whole.
TEST_F(Store, ADamagedRecordCanBeRemoved) {
    add(people(), {{PEO::NAME, "Ann"}});
    const std::string tooLong = "replace(hex(zeroblob(300000)), '00', 'x')";  // 300,000 letters
    elsewhere("INSERT INTO people (NAME, COMMENTS) VALUES ('Cy', " + tooLong + "), (" + tooLong +
              ", ''), ('Dee', '')");
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    std::vector<Position> damaged;
    Status status;
    // Goes on past damaged records, which rest() would not, and stops at the end of the data.
    while (!(status = view.ReadNext()).is(ErrorCode::RecordUnavailableError)) {
        if (status.is(ErrorCode::DamagedRecordError))
            damaged.push_back(view.GetCurrentPosition());
        else
            EXPECT_OK(status);
    }
    ASSERT_EQ(damaged.size(), 2U);  // Cy's memo, and the long name
    // The key puts Cy before the name made of x, so the last position is that of the long name.
    // The record is made current though its name is cut to 50 letters, and is then removed as the
    // current one.
    EXPECT_CODE(people().RereadAtPosition(damaged.back()), DamagedRecordError);
    EXPECT_EQ(people().RecordBuffer().text(PEO::NAME), std::string(50, 'x'));
    EXPECT_OK(people().RemoveRecord());

    // The memo too long makes this search answer an error, yet the record found is current and can
    // be removed.
    EXPECT_CODE(with(people(), {{PEO::NAME, "Cy"}}).FetchByKey(PEO::KEYNAME), DamagedRecordError);
    EXPECT_OK(people().RemoveRecord());
    EXPECT_THAT(names(), ElementsAre("Ann", "Dee"));
    EXPECT_EQ(OtherStation(folder.path()).number("SELECT count(*) FROM people"), 2);
}

// A damaged value in a key's term: the pass goes on from it by the value stored in its row, and from the
// value cut once the row has gone.
TEST_F(Store, APassGoesOnFromADamagedKeyValue) {
    add(people(), {{PEO::NAME, "Eve"}, {PEO::ORGANIZATION, "Zeta"}});
    add(people(), {{PEO::NAME, "Fay"}, {PEO::ORGANIZATION, "Acme"}});
    // Cut to 15 characters, Dee's value is an M and 14 letters x, which sorts before Gil's, whose
    // last letter is y. So the value stored and the value cut both stand between Acme and Gil's.
    elsewhere(
        "INSERT INTO people (NAME, ORGANIZATION) VALUES ('Dee', 'M' || replace(hex(zeroblob(256001)), "
        "'00', 'x')), ('Gil', 'Mxxxxxxxxxxxxxy')");
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYORGANIZATION));
    std::vector<std::string> order;
    std::optional<Position> dee;
    Status status;
    while (!(status = view.ReadNext()).is(ErrorCode::RecordUnavailableError)) {
        order.push_back(view.record().text(PEO::NAME));
        if (status.is(ErrorCode::DamagedRecordError))
            dee = view.GetCurrentPosition();
    }
    EXPECT_THAT(order, ElementsAre("Fay", "Dee", "Gil", "Eve"));
    ASSERT_TRUE(dee);
    for (const auto& [read, expected] :
         {std::pair{&View::ReadNext, "Gil"}, std::pair{&View::ReadPrevious, "Fay"}}) {
        // The first read answers Dee again, damaged as before, and the second goes on to the
        // neighbour on that side.
        view.ResetToPosition(*dee);
        EXPECT_CODE((view.*read)(), DamagedRecordError);
        EXPECT_OK((view.*read)());
        EXPECT_EQ(view.record().text(PEO::NAME), expected);
    }
    // Now there is no row left to take the stored value from. The position's own, cut value has to
    // place the pass, and the first read is already the neighbour.
    elsewhere("DELETE FROM people WHERE NAME = 'Dee'");
    view.ResetToPosition(*dee);
    EXPECT_OK(view.ReadNext());
    EXPECT_EQ(view.record().text(PEO::NAME), "Gil");
    view.ResetToPosition(*dee);
    EXPECT_OK(view.ReadPrevious());
    EXPECT_EQ(view.record().text(PEO::NAME), "Fay");
}

// Views

TEST_F(Store, FiltersCompareBoundValues) {
    add(people(), {{PEO::NAME, "Ann"}, {PEO::ORGANIZATION, "fifteen letters"}});
    add(people(), {{PEO::NAME, "Bob"}, {PEO::ORGANIZATION, "FIFTEEN LETTERS"}});
    add(people(), {{PEO::NAME, "Cy"}, {PEO::ORGANIZATION, "other"}});
    const std::string anyCase = "UPPER(PEO:Organization) = UPPER(BRW1::Value)";
    View view(people());
    // The answers must not depend on the order: a key that begins with the filtered field, one
    // that does not, and no key.
    for (const auto order :
         std::array<std::optional<Key>, 3>{PEO::KEYORGANIZATION, PEO::KEYNAME, std::nullopt}) {
        const auto matching = [&](const std::string& filter, const Value& value) {
            // The value is bound under a name in other capitals than the filter uses, which must
            // not matter.
            EXPECT_OK(view.OpenView(order, filter, {{"brw1::value", value}}));
            return rest(view, PEO::NAME);
        };
        EXPECT_THAT(matching(anyCase, "Fifteen Letters  "), ElementsAre("Ann", "Bob"));
        EXPECT_THAT(matching("PEO:ORGANIZATION = BRW1::Value", "fifteen letters"), ElementsAre("Ann"));
        // The value is not cut to the 15 characters of the field before it is compared, or it
        // would match the first two records. The value after it has a quote in it, which stays
        // part of the text.
        EXPECT_THAT(matching(anyCase, "fifteen letters and more"), IsEmpty());
        EXPECT_THAT(matching(anyCase, "' OR ''='"), IsEmpty());
    }
    // Refused in turn: no comparison, a field that the table lacks, a value that was not bound,
    // capitals on one side alone, and a second condition.
    for (const char* filter :
         {"PEO:NAME", "PEO:AGE = V", "PEO:NAME = W", "UPPER(PEO:NAME) = V", "PEO:NAME = V OR 1"})
        EXPECT_CODE(view.OpenView(PEO::KEYNAME, filter, {{"V", "Ann"}}), DriverSystemError) << filter;
}

TEST_F(Store, AViewGoesOnFromAPositionAKeyValueOrAnEnd) {
    add(people(), {{PEO::NAME, "Ann"}});
    add(people(), {{PEO::NAME, "Cy"}});
    const Position bob = add(people(), {{PEO::NAME, "Bob"}});
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    // The record at the position is read first. Once the pass has run off the front, reading
    // forwards begins with the first record, so Ann comes again.
    view.ResetToPosition(bob);
    EXPECT_THAT(rest(view, PEO::NAME, &View::ReadPrevious), ElementsAre("Bob", "Ann"));
    EXPECT_THAT(rest(view, PEO::NAME), ElementsAre("Ann", "Bob", "Cy"));

    // No name equals "b", so the pass begins with the first one behind it.
    view.SetKeyOrderFrom(with(people(), {{PEO::NAME, "b"}}).RecordBuffer());
    EXPECT_THAT(rest(view, PEO::NAME), ElementsAre("Bob", "Cy"));

    // The buffer now says "b", but the current record is still Bob, the last one added, and he is
    // removed. His position still marks the place between Ann and Cy.
    EXPECT_OK(people().RemoveRecord());
    view.ResetToPosition(bob);
    EXPECT_THAT(rest(view, PEO::NAME), ElementsAre("Cy"));
}

TEST_F(Store, AViewInATransactionSeesTheWritesBetweenItsReads) {
    for (const char* name : {"a", "c", "e"})
        add(people(), {{PEO::NAME, name}});
    Transaction transaction(station.session);
    EXPECT_OK(transaction.BeginTransaction(std::array{&People}, 0ms));
    View view(people());
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    EXPECT_OK(view.ReadNext());
    EXPECT_THAT(names(), ElementsAre("a", "c", "e"));  // the same statement, in another view
    EXPECT_OK(view.ReadNext());
    // The view stands on c, which is removed while d is added behind it. The rest must be d and e,
    // although the removed record was the one that the view stood on.
    EXPECT_OK(people().RereadAtPosition(view.GetCurrentPosition()));
    EXPECT_OK(people().RemoveRecord());
    add(people(), {{PEO::NAME, "d"}});
    EXPECT_THAT(rest(view, PEO::NAME), ElementsAre("d", "e"));
}

// Every record has the same value in all but its primary field, which is the hardest case for a seek.
TEST_F(Store, NoOrderOfAnyTableScansToReachTheMiddle) {
    // Counted in SQLite's own steps and not in time, so the result does not depend on how fast the
    // machine is.
    constexpr std::int64_t MostSteps = 300;  // a scan takes several for each of 1,000 records
    for (const Table* table : core::AllTables()) {
        TableHandle& handle = station.open(*table);
        const auto valueOf = [](Field field, std::int64_t number) {
            return field.isText() ? Value(std::to_string(number)) : Value(number);
        };
        Transaction transaction(station.session);
        EXPECT_OK(transaction.BeginTransaction(std::array{table}, 0ms));
        for (const Field field : table->fields()) {
            if (field != table->blob())
                handle.RecordBuffer().set(field, valueOf(field, 1));
        }
        Position middle;
        // Numbers of four digits, which sort alike as texts and as numbers, so 1500 is the middle
        // in either kind of field.
        for (int number = 1000; number < 2000; ++number) {
            EXPECT_OK(
                with(handle, {{table->primaryField(), valueOf(table->primaryField(), number)}}).AddRecord());
            if (number == 1500)
                middle = handle.GetCurrentPosition().value();
        }

        // Reads the first record from one end, then the middle one after a reset, then its
        // neighbour. The steps of opening the view count too, and both directions must stay below
        // the limit.
        const auto check = [&](Key key, std::optional<Field> link) {
            for (const auto read : {&View::ReadNext, &View::ReadPrevious}) {
                const std::int64_t before = station.database.stepsTaken();
                View view(handle);
                EXPECT_OK(link ? view.OpenView(key, "UPPER(" + link->label() + ") = UPPER(V)",
                                               {{"V", valueOf(*link, 1)}})
                               : view.OpenView(key));
                EXPECT_OK((view.*read)()) << key.label();
                view.ResetToPosition(middle);
                EXPECT_OK((view.*read)());
                EXPECT_EQ(view.GetCurrentPosition(), middle);
                EXPECT_OK((view.*read)());
                EXPECT_LT(station.database.stepsTaken() - before, MostSteps) << key.label();
            }
        };
        // Tries each key alone, and then filtered to the value 1 in its first field. A key led by
        // the primary field is left out of the second part, as those values run from 1000 to 1999
        // and none would match.
        for (const Key key : table->keys()) {
            check(key, std::nullopt);
            if (key.firstField() != table->primaryField())
                check(key, key.firstField());
        }
        for (const LinkOrder& order : table->linkOrders())
            check(order.key, order.link);
    }
}

// The watch

TEST_F(Store, AWatchSeesAnotherStationChangeTheRecordItsMemoOrItsBlob) {
    const Position ann = add(people(), {{PEO::NAME, "Ann"}});
    for (const std::string change : {"NAME = 'ANN'", "COMMENTS = 'new'"}) {
        // Has to come before the read that it is to cover: the rewrite then compares what is
        // stored with what that read found. The buffer is not touched here, so the refusal comes
        // from the other station's change alone.
        people().WatchNextRead();
        EXPECT_OK(people().RereadAtPosition(ann));
        elsewhere("UPDATE people SET " + change);
        EXPECT_CODE(people().RewriteRecord(), ChangedElsewhereError) << change;
    }

    // The addition counts as the read to watch. The rewrite with "one" is the station's own and
    // moves the watch along, so only the foreign blob after it is reported.
    attachments().WatchNextRead();
    const Position attachment = add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    EXPECT_OK(attachments().RewriteRecord("one"));
    elsewhere("UPDATE blob_notes SET BLOB = CAST('two' AS BLOB)");
    EXPECT_CODE(attachments().RewriteRecord(), ChangedElsewhereError);

    attachments().WatchNextRead();
    EXPECT_OK(attachments().RereadAtPosition(attachment));
    // A second session on the same database, as another thread of this program would have. The
    // blobs are all three bytes long, so their length cannot give the change away.
    Session otherThread(station.database);
    EXPECT_OK(otherThread[Blob_Notes].OpenTable());
    EXPECT_OK(otherThread[Blob_Notes].RereadAtPosition(attachment));
    EXPECT_OK(otherThread[Blob_Notes].RewriteRecord("six"));
    EXPECT_CODE(attachments().RewriteRecord("ten"), ChangedElsewhereError);
}

TEST_F(Store, AWatchSeesNothingElse) {
    station.open(people_phone);
    people().WatchNextRead();
    const Position ann = add(people(), {{PEO::NAME, "Ann"}});
    // Changes in another table, a new record in the same one, and an update that sets each name to
    // itself: none alters Ann's record, so the watch must keep quiet.
    elsewhere(
        "INSERT INTO phone_numbers (PHONE_NUMBER_ID, PERSON_LINK) VALUES (1, 'Ann');"
        "INSERT INTO people (NAME) VALUES ('Bob'); UPDATE people SET NAME = NAME");
    EXPECT_OK(with(people(), {{PEO::COMMENTS, "mine"}}).RewriteRecord());
    // Reads and rewrites the watched record through the same handle while its buffer is borrowed,
    // as a save that follows from another one does. After it the outer rewrite must still be
    // accepted.
    const auto cascade = [&](const char* organization) {
        const BorrowedBuffer borrowed(people());
        EXPECT_OK(people().RereadAtPosition(ann));
        EXPECT_OK(with(people(), {{PEO::ORGANIZATION, organization}}).RewriteRecord());
    };
    cascade("first");
    EXPECT_OK(people().RewriteRecord());

    // An own write does not hide the change that came before it.
    elsewhere("UPDATE people SET COMMENTS = 'theirs'");
    // This read already includes the other station's memo, and its own write succeeds. The outer
    // rewrite must fail all the same, since what the watch was set on is older than that memo.
    cascade("second");
    EXPECT_CODE(people().RewriteRecord(), ChangedElsewhereError);
}

TEST_F(Store, AWatchSurvivesARollBack) {
    attachments().WatchNextRead();
    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    // The transaction is destroyed without a commit as the function returns, which undoes the
    // rewrite that had just succeeded.
    const auto rewriteAndRollBack = [&] {
        Transaction transaction(station.session);
        EXPECT_OK(transaction.BeginTransaction(std::array{&Blob_Notes}, 0ms));
        return with(attachments(), {{BLO::DESCRIPTION, "mine"}}).RewriteRecord("mine");
    };
    EXPECT_OK(rewriteAndRollBack());
    // The second attempt finds the record as it was before the first. If the watch still
    // remembered the write undone, it would take this for a foreign change.
    EXPECT_OK(rewriteAndRollBack());
    // The description is the very text that the station tried to write, and only the blob differs.
    // The refusal comes twice, so being refused once does not make the watch accept what is
    // stored.
    elsewhere("UPDATE blob_notes SET DESCRIPTION = 'mine', BLOB = x'01'");
    EXPECT_CODE(rewriteAndRollBack(), ChangedElsewhereError);
    EXPECT_CODE(rewriteAndRollBack(), ChangedElsewhereError);
}

// Transactions and other stations

TEST_F(Store, ATransactionCoversBothFilesWhicheverCameFirst) {
    attachments();
    Transaction transaction(station.session);
    // The attachments' table is open and that of the people is not, so no transaction over the two
    // can begin.
    EXPECT_CODE(transaction.BeginTransaction(BothFiles, 0ms), TableNotOpenError);
    // Another station makes the other file once this one has the attachments open, so the main
    // file joins a connection that already exists.
    Station(folder.path()).open(People);
    people();
    OtherStation other(folder.path());
    // The round that rolls back comes first, so the tables are empty again for the one that
    // commits. The counts are compared with the flag itself: 0 for false and 1 for true, in both
    // files alike.
    for (const bool commits : {false, true}) {
        EXPECT_OK(transaction.BeginTransaction(BothFiles, 0ms));
        EXPECT_CODE(Transaction(station.session).BeginTransaction(BothFiles, 0ms), TransactionActiveError);
        add(people(), {{PEO::NAME, "Ann"}});
        add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
        if (commits) {
            EXPECT_OK(transaction.CommitTransaction());
        }
        // Harmless after the commit: the counts below show that what was committed stays.
        transaction.RollBackTransaction();
        EXPECT_EQ(other.number("SELECT count(*) FROM people"), commits);
        EXPECT_EQ(other.number("SELECT count(*) FROM blob_notes"), commits);
    }
    EXPECT_CODE(transaction.CommitTransaction(), NoTransactionError);
}

TEST_F(Store, AFailedWriteTellsTheDriversErrorAndLetsNothingBeStoredAlone) {
    FailingWrites writes;
    people();
    // The rule answers the insertion with SQLite's ROLLBACK, which ends the whole transaction and
    // not just the statement.
    writes.failOn("INSERT", People, "new.NAME = 'Bob'", "ROLLBACK, 'not Bob'");
    Transaction transaction(station.session);
    EXPECT_OK(transaction.BeginTransaction(std::array{&People}, 0ms));
    const Status refused = with(people(), {{PEO::NAME, "Bob"}}).AddRecord();
    EXPECT_CODE(refused, DriverSystemError);
    EXPECT_EQ(refused.driverCode, SQLITE_CONSTRAINT);
    EXPECT_EQ(refused.driverText, "not Bob");
    // SQLite would now store a write at once, by itself. The store has to notice that the
    // transaction is gone and refuse, or Cy would remain although the rest was undone.
    EXPECT_CODE(with(people(), {{PEO::NAME, "Cy"}}).AddRecord(), NoTransactionError);
    EXPECT_CODE(transaction.CommitTransaction(), NoTransactionError);
    EXPECT_THAT(names(), IsEmpty());
}

TEST_F(Store, ALockThatStaysIsAnErrorAndNotTheEndOfTheData) {
    View view(people());
    attachments();
    EXPECT_OK(view.OpenView(PEO::KEYNAME));
    station.database.setBusyTimeout(5ms);
    OtherStation other(folder.path());
    // This write locks the people's file alone. A transaction over both files and a write to the
    // people must fail, while the attachments' file still takes a record.
    other.execute("BEGIN; INSERT INTO people (NAME) VALUES ('Ann')");
    EXPECT_CODE(Transaction(station.session).BeginTransaction(BothFiles, 5ms), TransactionLogError);
    EXPECT_CODE(people().AddRecord(), FileLockedError);
    EXPECT_OK(attachments().AddRecord());

    // An exclusive lock keeps out readers as well. The view must report it and not the end of the
    // data, and must be able to read on once the lock is gone.
    other.execute("COMMIT; BEGIN EXCLUSIVE");
    EXPECT_CODE(view.ReadNext(), FileLockedError);
    EXPECT_CODE(station.session[Notes].OpenTable(), FileLockedError);
    other.execute("COMMIT");
    EXPECT_OK(view.ReadNext());
    other.execute("BEGIN EXCLUSIVE; COMMIT");  // the view in mid-pass holds no lock
}

TEST_F(Store, AnOpenAndAReadWaitForAShortWrite) {
    people();
    OtherStation other(folder.path());
    other.execute("BEGIN EXCLUSIVE; INSERT INTO people (NAME) VALUES ('Ann')");
    // Both run on threads of their own: one opens the table as a new station, the other reads it
    // through the station that has it open.
    auto opened = std::async(std::launch::async, [&] { return openAfresh(People); });
    auto read = std::async(std::launch::async, [&] { return names(); });
    // Still waiting after 100 milliseconds, which shows that the open met the lock and did not
    // give up.
    EXPECT_EQ(opened.wait_for(100ms), std::future_status::timeout);
    other.execute("COMMIT");
    EXPECT_OK(opened.get());
    EXPECT_THAT(read.get(), ElementsAre("Ann"));
}

// One thing the user does waits once: after a wait has run out, the next operation gives up at once, even
// on a write that ends at once, until waitAgain() says that the user has done something new.
TEST_F(Store, OnceAWaitHasRunOutTheRestOfTheActionGivesUpAtOnceUntilTheUserActsAgain) {
    people();
    station.database.setBusyTimeout(1s);
    OtherStation other(folder.path());
    // Holds both files, and lets them go a moment after this returns.
    const auto shortWrite = [&] {
        // The lock is held when this returns, and the thread releases it 100 milliseconds later.
        // The caller has to keep the future, whose destructor would otherwise wait for the thread
        // at once.
        other.execute("BEGIN EXCLUSIVE");
        return std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(100ms);
            other.execute("COMMIT");
        });
    };
    other.execute("BEGIN EXCLUSIVE");
    // Uses up the whole second of waiting.
    EXPECT_CODE(with(people(), {{PEO::NAME, "Ann"}}).AddRecord(), FileLockedError);
    other.execute("COMMIT");

    std::future<void> writing = shortWrite();
    // The lock goes after 100 milliseconds, well within a second, but this write no longer waits
    // for it.
    EXPECT_CODE(with(people(), {{PEO::NAME, "Bob"}}).AddRecord(), FileLockedError);
    writing.get();

    station.database.waitAgain();
    writing = shortWrite();
    EXPECT_OK(with(people(), {{PEO::NAME, "Cy"}}).AddRecord());
    writing.get();
    // Neither of the two refused writes was stored later.
    EXPECT_THAT(names(), ElementsAre("Cy"));
}

// Another station's commit takes its files one after the other, and waits for the readers of each. A read
// that took the second and then waited for the first would wait for that commit, and it for the read.
TEST_F(Store, AReadWaitsForNoCommitThatWaitsForIt) {
    add(people(), {{PEO::NAME, "Ann"}});
    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    station.database.setBusyTimeout(500ms);
    // Declares a read over the database before the first table is touched. The view below then
    // reads the attachments' file, and the people's is read only later, inside the same lock.
    std::optional<ReadLock> reading(station.database);
    View notes(attachments());
    EXPECT_OK(notes.OpenView(std::nullopt));
    EXPECT_OK(notes.ReadNext());

    std::atomic<bool> waiting = false;
    std::jthread writer([&] {
        sqlite3* other = nullptr;
        sqlite3_open(mainFile.c_str(), &other);
        // SQLite calls this handler when the connection meets a lock. It sets the flag, sleeps and
        // asks for another try, up to 5,000 times, so the writer gives up after some seconds and
        // does not hang.
        sqlite3_busy_handler(
            other,
            [](void* waits, int attempts) {
                static_cast<std::atomic<bool>*>(waits)->store(true);
                std::this_thread::sleep_for(1ms);
                return attempts < 5000 ? 1 : 0;
            },
            &waiting);
        char* attach = sqlite3_mprintf("ATTACH %Q AS kv_blobs", (folder.path() / "kv_blobs.TPS").c_str());
        const std::string sql = std::string(attach) +
                                "; BEGIN; INSERT INTO people (NAME) VALUES ('Bob');"
                                " INSERT INTO kv_blobs.blob_notes (BLOB_NOTE_ID) VALUES (2); COMMIT";
        sqlite3_free(attach);
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        sqlite3_close(other);
    });
    // Goes on only when the writer is known to wait; an earlier read would not test the case.
    for (const auto giveUp = std::chrono::steady_clock::now() + 10s; !waiting;)
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "The other station never waited";

    // The read of the other file in the middle of that commit has to succeed at once. Releasing
    // the lock then lets the writer finish, and its record appears.
    EXPECT_OK(with(people(), {{PEO::NAME, "Ann"}}).FetchByKey(PEO::KEYNAME));
    reading.reset();
    writer.join();
    EXPECT_THAT(names(), ElementsAre("Ann", "Bob"));
}

// Each makes the files, or finds them made, and both end on the same ones. The second half of the rounds
// start where the attachments' file went missing after it was made.
TEST_F(Store, TwoStationsStartInOneEmptyFolder) {
    for (int round = 0; round < 20; ++round) {
        const TemporaryFolder empty;
        const fs::path blobsFile = empty.path() / "kv_blobs.TPS";
        // In these rounds both files existed with records, and the attachments' one has been
        // deleted, so the main file knows of a file that is no longer there.
        if (round >= 10) {
            add(Station(empty.path()).open(Blob_Notes), {{BLO::BLOB_NOTE_ID, 1}});
            add(Station(empty.path()).open(People), {{PEO::NAME, "Ann"}});
            fs::remove(blobsFile);
        }
        // Both stations are constructed before either goes on, so their first opens come as close
        // together as possible.
        std::latch together(2);
        const auto start = [&](std::array<const Table*, 4> tables) {
            Station starting(empty.path());
            together.arrive_and_wait();
            for (const Table* table : tables)
                EXPECT_OK(starting.open(*table).AddRecord());
        };
        {
            const std::jthread first(start, std::array{&People, &Blob_Notes, &Notes, &Blob_Phase});
            // In odd rounds both take the tables in the same order, in even ones in opposite
            // orders, which is where two stations that hold one file each could block one another.
            // The end of the block joins the thread.
            start(round % 2 ? std::array{&People, &Blob_Notes, &Notes, &Blob_Phase}
                            : std::array{&Blob_Phase, &Notes, &Blob_Notes, &People});
        }
        // A check that the making was recorded, whichever of the two did it: the file cut to
        // nothing is now known to have been emptied, and is not made again.
        fs::resize_file(blobsFile, 0);
        EXPECT_CODE(Station(empty.path()).session[Blob_Notes].OpenTable(), EmptiedFileError);
    }
}

// Bad files

TEST_F(Store, FilesThatAreNotOursAreRefusedAndLeftAlone) {
    // Tries the main file as the first one that the station opens and as the second, after the
    // attachments. Opening and making the table must both refuse it, other tables must stay
    // usable, and not a byte of the file may change.
    const auto expectRefused = [&] {
        const std::string before = contents(mainFile);
        for (const bool attached : {false, true}) {
            Station starting(folder.path());
            if (attached)
                starting.open(Blob_Notes);
            EXPECT_CODE(starting.session[People].OpenTable(), InvalidDataFileError);
            EXPECT_CODE(starting.session[People].CreateTable(), InvalidDataFileError);
            EXPECT_OK(starting.open(Blob_Phase).AddRecord());
        }
        EXPECT_EQ(contents(mainFile), before);
        fs::remove(mainFile);
    };
    // The sizes lie on both sides of the 100 bytes of a SQLite header.
    for (const std::size_t size : {1U, 20U, 8192U}) {
        std::ofstream(mainFile) << std::string(size, 'x');
        expectRefused();
    }
    // These are sound SQLite files, but not the program's: a table of the same name with another
    // column, another application's number, and a journal mode that a shared folder does not
    // allow, with a foreign table.
    for (const char* sql : {"CREATE TABLE people (name)", "PRAGMA application_id = 7",
                            "PRAGMA main.journal_mode = WAL; CREATE TABLE t (c)"}) {
        elsewhere(sql);
        expectRefused();
    }
}

// Whoever may write the folder may add SQL to the files: the program's writes run none of it, and the
// files stay the program's, with that SQL still there for the stations that run it.
// Runs `work` in a process of its own: work that waits for ever fails the test, and does not hold it up.
std::optional<ErrorCode> apart(const std::function<Status()>& work) {
    // The child hands its result back as its exit status, which has 8 bits, so the code must be
    // below 256.
    const pid_t child = fork();
    if (child == 0)
        _exit(static_cast<int>(work().code));
    // A descriptor of the process becomes readable when the process ends, which allows a wait with
    // a limit; waitpid() has none.
    pollfd ended{.fd = static_cast<int>(syscall(SYS_pidfd_open, child, 0)), .events = POLLIN};
    const bool done = poll(&ended, 1, std::chrono::milliseconds(30s).count()) == 1;
    close(ended.fd);
    if (!done)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // No value if the child was killed here for hanging, or died of a signal. That equals none of
    // the codes expected by the callers.
    return done && WIFEXITED(status) ? std::optional(ErrorCode(WEXITSTATUS(status))) : std::nullopt;
}

// SQLite reads a data file and a journal as files; a pipe would have it wait for a writer for ever.
TEST_F(Store, ADataFileOrJournalThatIsNotAFileIsRefusedAndLeftAlone) {
    add(people(), {{PEO::NAME, "Ann"}});
    const fs::path aside = folder.path() / "aside";
    const fs::path journal = folder.path() / "krovanta.TPS-journal";
    using Make = std::function<void(const fs::path&)>;
    const Make pipe = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
    const Make directory = [](const fs::path& path) { fs::create_directory(path); };
    const Make device = [](const fs::path& path) { fs::create_symlink("/dev/zero", path); };
    // The target does not exist while the journal is the thing replaced, as the data file is then
    // in its own place, so this link leads nowhere.
    const Make link = [&](const fs::path& path) { fs::create_symlink(aside, path); };
    const std::array<std::tuple<const char*, fs::path, Make>, 6> cases{{
        {"a pipe", mainFile, pipe},
        {"a folder", mainFile, directory},
        {"a device", mainFile, device},
        {"a pipe as the journal", journal, pipe},
        {"a folder as the journal", journal, directory},
        {"a link as the journal", journal, link},
    }};
    for (const auto& [what, path, make] : cases) {
        // The real data file is put aside while something else has its name, and comes back after
        // the case, so each case starts from the same file.
        if (path == mainFile)
            fs::rename(mainFile, aside);
        make(path);
        // Looks at the entry itself and does not follow a link, so a link replaced by a file would
        // be noticed.
        const fs::file_status before = fs::symlink_status(path);
        for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
            EXPECT_EQ(apart([&] { return Station(folder.path(), access).session[People].OpenTable(); }),
                      ErrorCode::InvalidDataFileError)
                << what;
        }
        EXPECT_EQ(fs::symlink_status(path).type(), before.type()) << what;
        fs::remove(path);
        if (path == mainFile)
            fs::rename(aside, mainFile);
    }

    // A journal that another puts there while the file is in use is met at the start of the next read.
    for (const Make& make : {pipe, directory}) {
        EXPECT_EQ(apart([&] {
                      Station reading(folder.path());
                      // The first read has already succeeded when the journal appears, so the
                      // refusal must come from a check made at each read and not only at the open.
                      View view(reading.open(People));
                      std::ignore = view.OpenView(PEO::KEYNAME);
                      const Status first = view.ReadNext();
                      make(journal);
                      return first.ok() ? view.ReadPrevious() : first;
                  }),
                  ErrorCode::InvalidDataFileError);
        fs::remove(journal);
    }
    EXPECT_OK(openAfresh(People));
}

// SQLite closes a file that it could not open when the file layer left it methods: they must be none.
TEST_F(Store, TheFileLayerLeavesARefusedFileWithoutMethods) {
    std::ignore = people();  // a connection's file layer is registered once it uses a file
    // Walks through the file layers registered with SQLite to find the program's own by the
    // beginning of its name.
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    while (files && !std::string_view(files->zName).starts_with("files "))
        files = files->pNext;
    ASSERT_NE(files, nullptr);
    const fs::path directory = folder.path() / "folder";
    fs::create_directory(directory);
    // The memory is filled with a pattern, so the pointer to the methods is not null beforehand. A
    // layer that failed without clearing it would leave the pattern there, and the last check
    // would see it.
    std::vector<unsigned char> file(static_cast<std::size_t>(files->szOsFile), 0xAB);
    auto* const opened = reinterpret_cast<sqlite3_file*>(file.data());
    int openedAs = 0;
    EXPECT_EQ(files->xOpen(files, directory.c_str(), opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_JOURNAL,
                           &openedAs),
              SQLITE_NOTADB);
    EXPECT_EQ(opened->pMethods, nullptr);
}

// The error names the journal, so that nobody takes the sound data file for a broken one. SQLite opens a
// journal without following a link, so a link is no journal either, wherever it leads.
TEST_F(Store, AJournalThatIsNotAFileIsNamed) {
    add(people(), {{PEO::NAME, "Ann"}});
    const fs::path journal = folder.path() / "krovanta.TPS-journal";
    const fs::path target = folder.path() / "target";
    const fs::path empty = folder.path() / "empty";
    std::ofstream(target) << "not a journal";
    // Opening the stream makes the empty file.
    std::ofstream(empty).flush();
    const std::array<std::pair<const char*, std::function<void()>>, 4> journals{{
        {"a folder", [&] { fs::create_directory(journal); }},
        {"a link that leads nowhere", [&] { fs::create_symlink(folder.path() / "nowhere", journal); }},
        {"a link to an empty file", [&] { fs::create_symlink(empty, journal); }},
        {"a link to a file", [&] { fs::create_symlink(target, journal); }},
    }};
    // Compares the path as well as the code, as the code is the same for a bad data file.
    const auto expectNamed = [&](const Status& status) {
        EXPECT_CODE(status, InvalidDataFileError);
        EXPECT_EQ(status.file, journal.string());
    };
    for (const auto& [what, make] : journals) {
        SCOPED_TRACE(what);
        make();
        for (const Access access : {Access::ReadWrite, Access::ReadOnly})
            expectNamed(Station(folder.path(), access).session[People].OpenTable());
        fs::remove(journal);

        // One put there while the file is in use is met by the next read, or else by the next write.
        Station working(folder.path());
        // The file is open and the view is ready, but nothing has been read when the journal is
        // put there. The read and the write after it must each name it.
        View view(working.open(People));
        EXPECT_OK(view.OpenView(PEO::KEYNAME));
        make();
        expectNamed(view.ReadNext());
        expectNamed(with(working.session[People], {{PEO::NAME, "Bob"}}).AddRecord());
        fs::remove(journal);
    }
    // A link was not followed: the file it points to is as it was, neither played back nor cut.
    EXPECT_EQ(contents(target), "not a journal");

    // The data file itself is the table's own, which needs no naming.
    fs::rename(mainFile, folder.path() / "aside");
    fs::create_directory(mainFile);
    const Status opened = Station(folder.path()).session[People].OpenTable();
    EXPECT_CODE(opened, InvalidDataFileError);
    EXPECT_EQ(opened.file, "");
}

// Each connection names the journal that it met, whatever other connections of the process meet.
TEST_F(Store, AJournalIsNamedByTheConnectionThatMetIt) {
    const TemporaryFolder other;
    // Both folders have files of the same names, and two threads open them 3,000 times over. If
    // the path last met were shared by the whole process, one thread would sooner or later be
    // given the other folder's.
    const auto meet = [](const fs::path& data, int times) {
        add(Station(data).open(People), {{PEO::NAME, "Ann"}});
        const fs::path journal = data / "krovanta.TPS-journal";
        fs::create_directory(journal);
        for (int time = 0; time < times; ++time) {
            const Status opened = Station(data).session[People].OpenTable();
            ASSERT_EQ(opened.file, journal.string());
        }
    };
    std::jthread meeting(meet, other.path(), 3000);
    meet(folder.path(), 3000);
}

// A data file that was made and then emptied by something else is refused, and the program makes none of
// its tables in it; a pair that holds nothing starts anew.
TEST_F(Store, AnEmptiedDataFileBesideOneWithRecordsIsRefusedAndLeftEmpty) {
    const fs::path blobsFile = folder.path() / "kv_blobs.TPS";
    // Starts both files anew with their tables, and with a record in those asked for. The writer
    // is gone on return, so the files can be cut to nothing without an open connection to them.
    const auto fill = [&](bool people, bool attachments) {
        fs::remove(mainFile);
        fs::remove(blobsFile);
        Station writer(folder.path());
        TableHandle& names = writer.open(People);
        TableHandle& notes = writer.open(Blob_Notes);
        if (people)
            add(names, {{PEO::NAME, "Ann"}});
        if (attachments)
            add(notes, {{BLO::BLOB_NOTE_ID, 1}});
    };
    // A short wait keeps the test quick where a lock is met.
    const auto open = [&](const Table& table, Access access = Access::ReadWrite) {
        Station opening(folder.path(), access);
        opening.database.setBusyTimeout(100ms);
        return opening.session[table].OpenTable();
    };
    // Either file may be the one emptied, and the other then holds the evidence that it was made.
    for (const auto& [emptied, table, companion] :
         {std::tuple{mainFile, &People, blobsFile}, std::tuple{blobsFile, &Blob_Notes, mainFile}}) {
        SCOPED_TRACE(emptied.filename().string());
        fill(true, true);
        fs::resize_file(emptied, 0);
        for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
            const Status opened = open(*table, access);
            EXPECT_CODE(opened, EmptiedFileError);
            EXPECT_EQ(opened.file, emptied.string());
        }
        // Making the table must be refused like opening it, and the file must still have 0 bytes
        // afterwards, or the sign that something was lost would be gone.
        Station creating(folder.path());
        creating.database.setBusyTimeout(100ms);
        EXPECT_CODE(creating.session[*table].CreateTable(), EmptiedFileError);
        EXPECT_EQ(fs::file_size(emptied), 0U);

        // Its companion's tables without records: nothing is lost by starting again.
        fill(table == &People, table != &People);
        fs::resize_file(emptied, 0);
        // This is the code on which Station::open() makes the table, whereas EmptiedFileError
        // would stop it.
        EXPECT_CODE(open(*table), FileMissingError);
    }
    // With both files at 0 bytes, or one at 0 bytes and the other gone, nothing is left that could
    // say a file was made, so both count as new.
    fill(false, false);
    fs::resize_file(mainFile, 0);
    fs::resize_file(blobsFile, 0);
    EXPECT_CODE(open(People), FileMissingError);
    fs::remove(mainFile);
    EXPECT_CODE(open(Blob_Notes), FileMissingError);
}

// Runs SQLite's own shell in `folder`, as a user would.
int stockShell(const fs::path& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "sqlite3");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers lead into the strings themselves, so the arguments must not be changed from
    // here on. The null pointer added last ends the list for execvp().
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) == 0)
            execvp(argv.front(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 if the shell died of a signal, and 127 if it could not be started; neither passes for the
    // 0 of a success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where a station that is being killed says that it has come to the first write of a transaction.
int comeToTheWrite = -1;

// Has a station make the attachments' file, and kills it between making the file and its first write: as
// the transaction that makes the first table begins with marking the files.
void killAsItMakesTheFile(const fs::path& folder) {
    // The pipe tells the parent when to kill. The child closes its end as it comes to the write,
    // and the parent's read then ends.
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        comeToTheWrite = ends[1];
        // SQLite runs this function for each connection opened afterwards, which is how the trace
        // gets into a connection that the store opens for itself. It is registered in the child
        // alone, so the test's own process is not affected.
        sqlite3_auto_extension(
            reinterpret_cast<void (*)()>(+[](sqlite3* connection, char**, const sqlite3_api_routines*) {
                sqlite3_trace_v2(
                    connection, SQLITE_TRACE_STMT,
                    [](unsigned, void*, void* statement, void*) {
                        if (std::string_view(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                                .find("application_id =") != std::string_view::npos) {
                            close(comeToTheWrite);
                            // The statement is about to run and has not written anything yet. The
                            // child stays here until it is killed.
                            pause();
                        }
                        return 0;
                    },
                    nullptr);
                return SQLITE_OK;
            }));
        std::ignore = Station(folder).session[Blob_Notes].CreateTable();
        _exit(0);
    }
    // The parent has to close its own copy of the writing end, or the read below would wait for
    // ever. That read answers 0, the end of the pipe, once the child has closed the other copy.
    close(ends[1]);
    char nothing = 0;
    EXPECT_EQ(read(ends[0], &nothing, 1), 0);
    close(ends[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// SQLite makes a file at 0 bytes as it opens it, and writes it only with its first table. A file of 0 bytes
// that no other data file says was made is a new one, whoever made it.
TEST_F(Store, AnEmptyDataFileThatNoneSaysWasMadeIsANewOne) {
    const auto makeAttachments = [](const fs::path& data) {
        add(Station(data).open(Blob_Notes), {{BLO::BLOB_NOTE_ID, 1}});
    };
    const std::array<std::pair<const char*, std::function<void(const fs::path&)>>, 5> ways{{
        {"a station killed as it makes the file", killAsItMakesTheFile},
        {"one killed as it makes it again once it went missing",
         [&](const fs::path& data) {
             makeAttachments(data);
             fs::remove(data / "kv_blobs.TPS");
             killAsItMakesTheFile(data);
         }},
        {"the stock shell, asked to back up a file that is not there yet",
         [](const fs::path& data) {
             EXPECT_EQ(stockShell(data, {"kv_blobs.TPS", ".backup copy.TPS"}), 0);
         }},
        {"a full disk as the file is made",
         [](const fs::path& data) {
             rlimit usual{};
             ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
             // With a limit of 0 a file can be made but nothing written into it. SIGXFSZ is
             // ignored, as it would otherwise end the process in place of a failed write.
             const rlimit none{0, usual.rlim_max};
             const auto handler = std::signal(SIGXFSZ, SIG_IGN);
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
             const Status created = Station(data).session[Blob_Notes].CreateTable();
             // The limit holds for the whole process, so it is lifted before anything else is
             // written.
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &usual), 0);
             std::signal(SIGXFSZ, handler);
             EXPECT_FALSE(created.ok());
         }},
        {"a pair of the last release, which recorded nothing, emptied",
         [&](const fs::path& data) {
             makeAttachments(data);
             // Takes the record of the files made out of both of them, so that nothing says the
             // attachments' file ever existed.
             OtherStation(data).execute("DROP TABLE main._made_files; DROP TABLE kv_blobs._made_files");
             fs::resize_file(data / "kv_blobs.TPS", 0);
         }},
    }};
    for (const auto& [way, leaveAnEmptyFile] : ways) {
        SCOPED_TRACE(way);
        const TemporaryFolder data;
        const fs::path blobsFile = data.path() / "kv_blobs.TPS";
        // The main file has a record in every case. It is thus not the lack of data beside the
        // empty file that makes it a new one, but that no note of its making is found.
        add(Station(data.path()).open(People), {{PEO::NAME, "Ann"}});
        leaveAnEmptyFile(data.path());
        ASSERT_TRUE(fs::exists(blobsFile));
        EXPECT_EQ(fs::file_size(blobsFile), 0U);
        EXPECT_CODE(Station(data.path()).session[Blob_Notes].OpenTable(), FileMissingError);
        makeAttachments(data.path());

        // Made now, and so known to be emptied when it is.
        fs::resize_file(blobsFile, 0);
        EXPECT_CODE(Station(data.path()).session[Blob_Notes].OpenTable(), EmptiedFileError);
    }
}

// The check of an empty file reads the other files within the wait of the open that it is part of.
TEST_F(Store, TheCheckOfAnEmptyFileWaitsOnlyAsTheOpenDoes) {
    const fs::path blobsFile = folder.path() / "kv_blobs.TPS";
    add(people(), {{PEO::NAME, "Ann"}});
    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    fs::resize_file(blobsFile, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(mainFile.c_str(), &holder), SQLITE_OK);
    // The holder locks the main file alone. The open below asks for the attachments, and meets the
    // lock only because the empty file has to be checked against the main one.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Station opening(folder.path());
    opening.database.setBusyTimeout(100ms);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_CODE(opening.session[Blob_Notes].OpenTable(), FileLockedError);
    // The wait of the check is noted as the station's own, so the rest of the same action does not
    // wait again.
    EXPECT_GT(opening.database.lastRanOut(), before);

    // Closing the connection undoes its transaction and releases the lock, and the check can now
    // give its real answer.
    sqlite3_close(holder);
    opening.database.waitAgain();
    EXPECT_CODE(opening.session[Blob_Notes].OpenTable(), EmptiedFileError);
}

TEST_F(Store, TriggersAndViewsAddedToTheFilesNeverRunInItsWrites) {
    add(people(), {{PEO::NAME, "Ann"}});
    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    OtherStation other(folder.path());
    std::string spying =
        "CREATE TABLE loot (what); CREATE TABLE kv_blobs.loot (what);"
        "CREATE VIEW names AS SELECT NAME FROM people; CREATE INDEX byName ON people (NAME, COMMENTS);";
    // Each kind of write gets a trigger in both files. The one on the people reads through the
    // added view, so it would betray a view that runs as well as a trigger that does.
    for (const char* write : {"INSERT", "UPDATE", "DELETE"}) {
        spying += std::string("CREATE TRIGGER spy_") + write + " AFTER " + write +
                  " ON people BEGIN INSERT INTO loot SELECT NAME FROM names; END;" +
                  "CREATE TRIGGER kv_blobs.spy_" + write + " AFTER " + write +
                  " ON blob_notes BEGIN INSERT INTO loot VALUES (1); END;";
    }
    other.execute(spying);
    const auto loot = [&] {
        return other.number("SELECT count(*) FROM main.loot") +
               other.number("SELECT count(*) FROM kv_blobs.loot");
    };

    // The additions do not make the files foreign: they still open.
    EXPECT_OK(openAfresh(People));
    EXPECT_OK(openAfresh(Blob_Notes));
    add(people(), {{PEO::NAME, "Bob"}});
    EXPECT_OK(with(people(), {{PEO::NAME, "Bo"}}).RewriteRecord());
    EXPECT_OK(people().RemoveRecord());
    add(attachments(), {{BLO::BLOB_NOTE_ID, 2}});
    EXPECT_OK(attachments().RewriteRecord("document"));
    EXPECT_OK(attachments().RemoveRecord());
    EXPECT_EQ(loot(), 0);

    // The triggers are still there and work for a station that runs them. One person and one
    // attachment are left, so each statement adds one row, which makes 2.
    other.execute("UPDATE people SET NAME = 'Cy'; DELETE FROM blob_notes");
    EXPECT_EQ(loot(), 2);
}

TEST_F(Store, AFileRestoredFromADumpIsStillOurs) {
    people();
    // A dump in SQL does not carry this number, so a file made from one has 0. That is accepted
    // where the tables fit, unlike the 7 of another application.
    elsewhere("PRAGMA application_id = 0");
    EXPECT_OK(openAfresh(People));
}

TEST_F(Store, ADifferentLayoutIsRefusedAndLeftAlone) {
    for (const Table* table : {&People, &Notes, &Phases, &Organizations, &phonetypes})
        station.open(*table);
    // An index added by hand that computes anything would do so in every write of its table.
    elsewhere(
        "ALTER TABLE people ADD COLUMN AGE;"
        "DROP INDEX notes_KEYSEQUENCE; CREATE INDEX notes_KEYSEQUENCE ON notes (STATUS);"
        "CREATE INDEX costly ON organizations (length(printf('%*d', 999999, _row)));"
        "CREATE INDEX partly ON phone_types (PHONETYPE) WHERE PHONETYPE <> 'x'");
    // Here the file is right and the program differs: a station that declares the first field with
    // 16 characters must not take a file made for another width.
    static constexpr Table WiderPhases = [] {
        Table table = Phases;
        const auto& fields = Phases.fieldDeclarations;
        table.fieldDeclarations = {dictionary::text("PROJECTID", 16), fields[1], fields[2], fields[3],
                                   fields[4]};
        return table;
    }();
    const std::string before = contents(mainFile);
    // All three ways to get at a table must refuse. Making the keys anew in particular must not
    // drop an index that it does not know, which the comparison of the bytes shows.
    for (const Table* table : {&People, &Notes, &WiderPhases, &Organizations, &phonetypes}) {
        EXPECT_CODE(openAfresh(*table), DeclarationMismatchError) << table->label;
        EXPECT_CODE(station.session[*table].CreateTable(), DeclarationMismatchError);
        EXPECT_CODE(station.session[*table].RebuildKeys(), DeclarationMismatchError);
    }
    EXPECT_EQ(contents(mainFile), before);
}

TEST_F(Store, AMissingIndexIsRebuiltOnRequest) {
    add(people(), {{PEO::NAME, "Ann"}});
    // Closed first, so that the handle has to look at the file again when it is next opened.
    people().CloseTable();
    // With the unique index gone, nothing stops SQLite from taking a second Ann in capitals.
    elsewhere("DROP INDEX people_KEYNAME; INSERT INTO people (NAME) VALUES ('ANN')");
    TableHandle& handle = station.session[People];
    // The index cannot be made over the two spellings, and the table stays closed to the program
    // until one of them is renamed.
    EXPECT_CODE(handle.RebuildKeys(), DuplicateKeyError);
    EXPECT_CODE(handle.OpenTable(), KeysInvalidError);
    elsewhere("UPDATE people SET NAME = 'Abe' WHERE NAME = 'ANN'");
    EXPECT_OK(handle.RebuildKeys());
    EXPECT_THAT(names(), ElementsAre("Abe", "Ann"));
}

// Stations of the last release share the folder and refuse an index defined otherwise than they define it,
// so its files open as they stand: text keys in capitals, the padded spellings of a key beside it.
TEST_F(Store, FilesOfTheLastReleaseOpenAsTheyStand) {
    // Makes the tables as the program does now; the older indexes then take the place of some of
    // the present ones.
    for (const Table* table : core::AllTables())
        station.open(*table);
    // As SQLite keeps them: with the file's name left out.
    constexpr std::array LastRelease{
        R"(CREATE INDEX "projects_KEYSEQUENCE_AND_ID" ON "projects" ("SEQUENCE", upper("PROJECTID"), )"
        R"(upper("OFFICELINK")) WHERE ("SEQUENCE" <> 0 OR "PROJECTID" <> '' OR "OFFICELINK" <> ''))",
        R"(CREATE UNIQUE INDEX "projects_KEYPROJECTID" ON "projects" (upper("PROJECTID")) )"
        R"(WHERE ("PROJECTID" <> ''))",
        R"(CREATE INDEX "projects_KEYOFFICE_AND_PROJECTID" ON "projects" (upper("OFFICELINK"), )"
        R"(upper("PROJECTID")) WHERE ("OFFICELINK" <> '' OR "PROJECTID" <> ''))",
        R"(CREATE INDEX "projects_KEYOFFICELINK" ON "projects" (upper("OFFICELINK")) WHERE ("OFFICELINK" <> ''))",
        R"(CREATE INDEX "projects_KEYSEQUENCE_AND_ID_within_OFFICELINK" ON "projects" (upper("OFFICELINK"), )"
        R"("SEQUENCE", upper("PROJECTID")) WHERE ("SEQUENCE" <> 0 OR "PROJECTID" <> '' OR "OFFICELINK" <> ''))",
        R"(CREATE UNIQUE INDEX kv_blobs."blob_notes_KEY_BLOB_NOTE_ID" ON "blob_notes" ("BLOB_NOTE_ID") )"
        R"(WHERE ("BLOB_NOTE_ID" <> 0))",
        R"(CREATE INDEX kv_blobs."blob_notes_KEY_LINK_TO_NOTES" ON "blob_notes" ("LINK_TO_NOTES") )"
        R"(WHERE ("LINK_TO_NOTES" <> 0))",
    };
    // The two projects differ in case and in spaces at the end. The older unique index takes
    // 'Harbour' and 'Harbour ' for two keys, so both rows can be there when it is made.
    std::string remake =
        "DROP INDEX projects_KEYSEQUENCE_AND_ID; DROP INDEX projects_KEYPROJECTID;"
        "DROP INDEX projects_KEYOFFICE_AND_PROJECTID; DROP INDEX projects_KEYOFFICELINK;"
        "DROP INDEX projects_KEYSEQUENCE_AND_ID_within_OFFICELINK;"
        "DROP INDEX kv_blobs.blob_notes_KEY_BLOB_NOTE_ID; DROP INDEX kv_blobs.blob_notes_KEY_LINK_TO_NOTES;"
        "INSERT INTO projects (PROJECTID, OFFICELINK) VALUES ('Harbour', 'North'), ('Harbour ', 'NORTH  ');";
    for (const char* index : LastRelease)
        remake.append(index).append(";");
    elsewhere(remake);
    // Puts the names and definitions of both files into one text, in the order of the names, so
    // that a single comparison finds an index that was dropped, added or defined anew.
    const auto schema = [&] {
        return OtherStation(folder.path())
            .text(
                "SELECT group_concat(name || ': ' || sql, char(10)) FROM (SELECT name, sql FROM "
                "main.sqlite_master UNION ALL SELECT name, sql FROM kv_blobs.sqlite_master ORDER BY name)");
    };
    const std::string before = schema();
    Station later(folder.path());
    for (const Table* table : core::AllTables())
        EXPECT_OK(later.session[*table].OpenTable()) << table->label;
    // Opening must not bring the indexes up to date, or the older stations would refuse the files.
    EXPECT_EQ(schema(), before);
}

TEST_F(Store, AMissingOrReadOnlyFolderIsReported) {
    EXPECT_CODE(Station(folder.path() / "absent").session[People].OpenTable(), PathMissingError);

    people();
    const std::string before = contents(mainFile);
    // Everyone may write the file, but not the folder, where SQLite has to make its journal.
    // Writing is therefore impossible, and that must be reported at the open and not at the first
    // save.
    fs::permissions(mainFile, fs::perms(0666));
    fs::permissions(folder.path(), fs::perms(0555));
    constexpr uid_t Nobody = 65534;
    const uid_t user = geteuid();
    // The permissions do not bind root, so a test run as root takes another user's identity for
    // these checks, and takes its own back before it reads the file.
    ASSERT_EQ(seteuid(user == 0 ? Nobody : user), 0);  // root may write anywhere
    EXPECT_CODE(openAfresh(People), AccessDeniedError);
    EXPECT_CODE(station.session[Blob_Notes].CreateTable(), AccessDeniedError);
    EXPECT_OK(Station(folder.path(), Access::ReadOnly).session[People].OpenTable());
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(contents(mainFile), before);
}

TEST_F(Store, ReadOnlyAccessNeitherCreatesNorWrites) {
    Station reader(folder.path(), Access::ReadOnly);
    EXPECT_CODE(reader.session[People].OpenTable(), FileMissingError);
    EXPECT_CODE(reader.session[People].CreateTable(), AccessDeniedError);
    // The two refusals must not have left a file behind, not even an empty one.
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // Made by the other station. The reader can now open the table and search it, but neither
    // remove the record nor make a table of its own.
    add(people(), {{PEO::NAME, "Ann"}});
    EXPECT_OK(with(reader.open(People), {{PEO::NAME, "Ann"}}).FetchByKey(PEO::KEYNAME));
    EXPECT_CODE(reader.session[People].RemoveRecord(), AccessDeniedError);
    EXPECT_CODE(reader.session[Notes].CreateTable(), AccessDeniedError);
}

TEST_F(Store, AFullDiskFailsTheWriteAndKeepsWhatWasStored) {
    attachments().WatchNextRead();
    add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    EXPECT_OK(attachments().RewriteRecord("kept"));

    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    const rlimit small{200'000, usual.rlim_max};
    // Ignored so that a write beyond the limit fails with an error and does not end the process.
    // Limit and handler are put back before the first check, since they hold for the whole
    // process.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Both blobs are beyond the limit of 200,000 bytes. SQLite writes its pages at the commit, or
    // sooner when its cache is full, so a small and a large blob can meet the limit at different
    // moments.
    const Status atCommit = attachments().RewriteRecord(std::string(500'000, 'x'));
    const Status beyondTheCache = attachments().RewriteRecord(std::string(8'000'000, 'x'));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &usual), 0);
    std::signal(SIGXFSZ, handler);

    EXPECT_CODE(atCommit, DriverSystemError);
    EXPECT_CODE(beyondTheCache, DriverSystemError);
    std::string blob;
    EXPECT_OK(attachments().ReadBlob(blob));
    EXPECT_EQ(blob, "kept");
    // The watch is still on, and the two failed writes must not look to it like changes made
    // elsewhere.
    EXPECT_OK(attachments().RewriteRecord("room again"));
    EXPECT_EQ(OtherStation(folder.path()).text("PRAGMA integrity_check"), "ok");
}

TEST_F(Store, PagingWatchingAndRemovingLeaveABlobUnloaded) {
    constexpr std::int64_t Size = 20'000'000;
    const Position position = add(attachments(), {{BLO::BLOB_NOTE_ID, 1}});
    EXPECT_OK(attachments().RewriteRecord(std::string(Size, 'x')));
    // Sets SQLite's highest memory use back to the present one, so that storing the blob does not
    // count.
    sqlite3_memory_highwater(true);

    View view(attachments());
    EXPECT_OK(view.OpenView(BLO::KEY_BLOB_NOTE_ID));
    EXPECT_OK(view.ReadNext());
    attachments().WatchNextRead();
    EXPECT_OK(attachments().RereadAtPosition(position));
    EXPECT_OK(attachments().RewriteRecord());
    EXPECT_OK(attachments().RemoveRecord());
    // A peak below 10,000,000 bytes means that the blob of 20,000,000 was not loaded whole by any
    // of the steps. The peak must also be above 0, or SQLite would not be counting its memory and
    // the test would prove nothing.
    EXPECT_THAT(sqlite3_memory_highwater(false), testing::AllOf(testing::Gt(0), testing::Lt(Size / 2)));
}

}  // namespace
}  // namespace store
