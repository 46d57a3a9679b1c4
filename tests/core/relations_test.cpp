/*
 * Runs deletes, updates and the removal of primed records against real data files and checks what
 * is stored afterwards. A test stores records through a second connection, loads one into its
 * table's buffer as a form would, and then calls the operation on that table. Two helpers carry
 * most checks: one expects silence and success, the other expects a single warning with the stored
 * data and the typed values unchanged. Both also require that the tables opened on the way have
 * been given back, so a test that holds a further table in use checks outcomes directly.
 */
#include "core/relations/relations.h"

#include <gmock/gmock.h>

#include "core/expected_dictionary.h"
#include "core/linked_records.h"
#include "core/recorded_messages.h"
#include "core/table_use.h"
#include "core/thread_globals.h"
#include "platform/store/text.h"
#include "support/failing_writes.h"
#include "support/temporary_folder.h"

namespace {

using core::DeleteWithRelations;
using core::Outcome;
using core::RecordBuffer;
using core::RemovePrimedRecord;
using core::UpdateWithRelations;
using store::Value;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Message = testing::Matcher<std::string>;

// A plain string becomes an equality matcher, so this warning is compared in full, while the two
// below leave the middle of the text free.
Message restrictedBy(const store::Table& child) {
    return "Referential Integrity Delete Error: This record is referenced from the file " +
           std::string(child.label) + ".  This record cannot be deleted while these references exist.";
}

Message deleteFailed(const store::Table& table, const std::string& error) {
    return AllOf(StartsWith("Delete Operation Error: An error (" + error),
                 EndsWith("from the file " + std::string(table.label) + "."));
}

// The table is the one whose write failed, which may be a child: a rename in Phases that fails at
// a report names Status_Reports.
Message updateFailed(const store::Table& table, const std::string& error) {
    return AllOf(StartsWith("Update Operation Error: An error (" + error),
                 EndsWith("Probable Cause: " + std::string(table.label) + "."));
}

const Message changedElsewhere = StartsWith("Record Was Not Updated: ");

// Numbers have no letter case and come back unchanged.
Value inCapitals(const Value& key) {
    const auto* text = std::get_if<std::string>(&key);
    return text ? Value(store::upperCase(*text)) : key;
}

// As another writer may have linked to the key: in capitals, with spaces after it.
Value inCapitalsAndPadded(const Value& key) {
    // The capitals need a variable of their own, because the pointer taken from them must stay
    // valid until the padded text is built. "Ann" becomes "ANN  ".
    const Value capitals = inCapitals(key);
    const auto* text = std::get_if<std::string>(&capitals);
    return text ? Value(*text + "  ") : key;
}

// "Ann" becomes "Annb" and 5 becomes 10005, so the result never equals the key it came from.
Value renamed(const Value& key) {
    const auto* text = std::get_if<std::string>(&key);
    return text ? Value(*text + "b") : Value(std::get<std::int64_t>(key) + 10'000);
}

// Another key that begins with this one and a space, and so lies among its padded spellings in a key.
Value lengthened(const Value& key) {
    // "Ann" becomes "Ann b". A number has no such neighbour, so it is renamed twice, 5 giving
    // 20005, which keeps it apart from the single renaming that is used beside it.
    const auto* text = std::get_if<std::string>(&key);
    return text ? Value(*text + " b") : renamed(renamed(key));
}

// Lets a test refuse the commits of every connection that is opened while it lives.
class CommitSwitch {
public:
    // SQLite runs an automatic extension when a connection opens, so connections that are open
    // already do not get the hook. The cast is needed because the registration takes a function
    // without parameters, though SQLite calls it with the three that watch declares.
    CommitSwitch() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch)); }
    // The reset drops every automatic extension of the process, not just this one. Clearing the
    // flag keeps a test that stopped early from refusing the commits of the next.
    ~CommitSwitch() {
        sqlite3_reset_auto_extension();
        refusing = false;
    }

    // The hook reads this at each commit, so a test can turn it on and off while connections stay
    // open.
    static inline bool refusing = false;

private:
    static int watch(sqlite3* connection, char**, const sqlite3_api_routines*) {
        // A result other than zero makes SQLite roll the transaction back and report "constraint
        // failed" for the commit.
        sqlite3_commit_hook(
            connection, [](void*) -> int { return refusing; }, nullptr);
        return SQLITE_OK;
    }
};

class Relations : public testing::Test {
protected:
    using Operation = Outcome (*)(const store::Table&);

    // Spares the test the waits for the disk. The setting belongs to a connection and to each
    // attached file, hence the two statements.
    Relations() { other_.execute("PRAGMA synchronous = OFF; PRAGMA kv_blobs.synchronous = OFF"); }

    // As a form has it: its own table in use, and the record loaded.
    void open(const StoredRecord& record) {
        // A second call first destroys the earlier TablesInUse, so the previous table is given up
        // before the next is taken and the counts stay right in tests that loop.
        inUse_.emplace(std::vector{record.table});
        table_ = record.table;
        loadForForm(record);
    }

    // Changes the key in the buffer alone; the stored record and its children keep the old one
    // until an update runs.
    void openAndRekey(const StoredRecord& record, const Value& key) {
        open(record);
        RecordBuffer(*table_).set(table_->primaryField(), key);
    }

    void expectDone(Operation operation) {
        EXPECT_EQ(operation(*table_), Outcome::Done);
        EXPECT_THAT(messages_.take(), IsEmpty());
        expectReachReleased();
    }

    // One warning, shown with no lock held, and nothing changed: neither what is stored nor what was typed.
    void expectRefused(Operation operation, const Message& warning) {
        // Both copies must be taken before the operation runs, since they are what the results are
        // compared with.
        const auto stored = other_.contents();
        const store::Record typed = RecordBuffer(*table_);
        messages_.answer = [this](const ui::Message&) {
            // SQLite grants an exclusive lock only while no other connection holds one, so this
            // succeeds only if the operation ended its transaction before showing the box. The
            // answer stays installed after the call and also serves later boxes of the test.
            other_.execute("BEGIN EXCLUSIVE; ROLLBACK");
            return ui::Button::Ok;
        };
        EXPECT_EQ(operation(*table_), Outcome::Failed);
        EXPECT_THAT(messages_.take(), ElementsAre(warning));
        EXPECT_EQ(other_.contents(), stored);
        EXPECT_TRUE(RecordBuffer(*table_) == typed);
        expectReachReleased();
    }

    void expectReachReleased() {
        // The form's own table must be left with one user and every other table with none. A test
        // that keeps another table in use therefore cannot call expectDone or expectRefused.
        for (const auto& [table, users] : core::ThisThread().TableUseCount)
            EXPECT_EQ(users, table == table_ ? 1 : 0) << table->label;
    }

    // Until allowWrites, `statement` ("DELETE" or "UPDATE") fails on that record with "disk trouble".
    void failOn(const std::string& statement, const StoredRecord& record) {
        // OLD refers to the row as it was before the write, so the record is still recognised when
        // the failing UPDATE would change its key.
        writes_.failOn(statement, *record.table, "OLD." + isRecord(record), "ABORT, 'disk trouble'");
    }

    // The order of the members matters. The switch comes first so that the connections opened
    // after it get its hook, and the folder precedes the connection that works in it. Destruction
    // runs backwards, so the tables are given up while the messages are still recorded and the
    // folder still exists.
    CommitSwitch commits_;
    FailingWrites writes_;
    TemporaryFolder folder_;
    RecordedMessages messages_;
    LinkedRecords other_{withAllTables(folder_.path())};

private:
    std::optional<core::TablesInUse> inUse_;
    const store::Table* table_ = nullptr;
};

// Takes each expected relation in turn with one child spelled differently from the parent's key
// and two strangers whose links merely resemble it. For "Ann" the child links to "ANN  " and the
// strangers to "Annb" and "Ann b".
TEST_F(Relations, EachRelationCascadesOrRefusesADelete) {
    for (const expected::Relation& relation : expected::relations) {
        const store::Field link = expected::linkOf(relation);
        SCOPED_TRACE(relation.link);
        const StoredRecord parent = other_.add(expected::parentOf(relation));
        const StoredRecord child = other_.addChild(link, inCapitalsAndPadded(parent.key));
        const StoredRecord strangers[] = {other_.addChild(link, renamed(parent.key)),
                                          other_.addChild(link, lengthened(parent.key))};
        open(parent);

        // A restricting relation is tried twice: refused while the child exists, then carried out
        // once it is gone. With the other rules the child is still there and has to go with its
        // parent.
        if (relation.onDelete == core::DeleteRule::Restrict) {
            expectRefused(DeleteWithRelations, restrictedBy(*link.table));
            other_.remove(child);
        }
        expectDone(DeleteWithRelations);
        EXPECT_FALSE(other_.has(parent));
        EXPECT_FALSE(other_.has(child));
        for (const StoredRecord& stranger : strangers)
            EXPECT_TRUE(other_.has(stranger));
    }
}

// A damaged record, one with a text longer than any field, is deleted with what belongs to it and nothing
// more. Its key cut to its field's width may be another record's: no child of that one goes with it.
TEST_F(Relations, ADamagedRecordIsDeletedWithItsChildrenAndCannotBeRewritten) {
    // Yields 300,000 letters: the hex form of that many zero bytes is 600,000 zeros, and each pair
    // of them is replaced by one A.
    const std::string tooLong = "replace(hex(zeroblob(300000)), '00', 'A')";
    // One row has the overlong text in its key, the other in its name, so damage is tried both in
    // and outside the key.
    other_.execute("INSERT INTO organizations (ORGANIZATION_ID, ORGANIZATION_NAME) VALUES (" + tooLong +
                   ", 'Long key'), ('Acme', " + tooLong + ")");
    const StoredRecord longName{&Organizations, "Acme"};
    const StoredRecord longKey{&Organizations, std::string(15, 'A')};  // as its field cuts it
    const StoredRecord cutKey = other_.add(Organizations, std::string(15, 'A'));
    const StoredRecord address = other_.addChild(ORG1::LINK_TO_ORG, "Acme");
    const StoredRecord strangersAddress = other_.addChild(ORG1::LINK_TO_ORG, cutKey.key);

    open(longName);
    RecordBuffer(Organizations).set(ORG::ORGANIZATION_NAME, "Acme Ltd");
    expectRefused(UpdateWithRelations, updateFailed(Organizations, "Damaged Record (102)"));
    expectDone(DeleteWithRelations);
    EXPECT_FALSE(other_.has(longName));
    EXPECT_FALSE(other_.has(address));

    open(longKey);
    expectDone(DeleteWithRelations);
    // longKey and cutKey hold the same fifteen letters, so has() could not tell which of the two
    // was deleted; the stored length can.
    EXPECT_EQ(other_.number("SELECT count(*) FROM organizations WHERE length(ORGANIZATION_ID) > 15"), 0);
    EXPECT_TRUE(other_.has(cutKey));
    EXPECT_TRUE(other_.has(strangersAddress));
}

// Another writer's key that equals a record's as keys compare, or that is longer than its field, makes a
// damaged record: it is deleted alone, the children staying with the record that they belong to, and
// nothing rewrites its key.
TEST_F(Relations, ARecordWhoseKeyIsAnothersOrTooLongIsDeletedAloneAndNotRewritten) {
    const std::string longKey(31, 'L');
    const StoredRecord padded = other_.add(Project, "Harbour ");
    const StoredRecord harbour = other_.add(Project, "Harbour");
    const StoredRecord tooLong = other_.add(Project, longKey);
    const StoredRecord cut = other_.add(Project, longKey.substr(0, 30));
    // Three links, one for each case: another spelling of the sound record's key, the key that the
    // long one would be cut to, and the long key itself.
    const std::vector<StoredRecord> phases = {other_.addChild(PRO::OFFICELINK, "harbour"),
                                              other_.addChild(PRO::OFFICELINK, cut.key),
                                              other_.addChild(PRO::OFFICELINK, longKey)};
    for (const StoredRecord& damaged : {padded, tooLong}) {
        SCOPED_TRACE(sqlLiteral(damaged.key));
        // The damaged record is reached through the key of its sound neighbour, with which it
        // collides: "Harbour " through "Harbour", and the 31 letters through the first 30.
        open({&Project, (damaged.key == padded.key ? harbour : cut).key});  // the first with that key
        RecordBuffer(Project).set(OFF::SEQUENCE, 500);
        expectRefused(UpdateWithRelations, updateFailed(Project, "Damaged Record (102)"));
        expectDone(DeleteWithRelations);
        EXPECT_FALSE(other_.has(damaged));
    }
    // The third phase stays as well, although its link repeats the overlong key of a record that
    // was deleted.
    for (const StoredRecord& record : {harbour, cut, phases[0], phases[1], phases[2]})
        EXPECT_TRUE(other_.has(record)) << sqlLiteral(record.key);

    open(harbour);  // its key is its own once more
    expectDone(DeleteWithRelations);
    EXPECT_FALSE(other_.has(phases[0]));
    EXPECT_TRUE(other_.has(phases[1]));
}

// Each parent is renamed twice, for instance from "Ann" to "Annb" and then to "ANNB", so that a
// change of letter case alone is seen to reach the children too. A numeric key is the same in both
// rounds. The stranger links to "Annbb", which neither round produces.
TEST_F(Relations, EachRelationCarriesANewKeyAndANewLetterCase) {
    for (const expected::Relation& relation : expected::relations) {
        const store::Field link = expected::linkOf(relation);
        SCOPED_TRACE(relation.link);
        StoredRecord parent = other_.add(expected::parentOf(relation));
        const StoredRecord children[] = {other_.addChild(link, parent.key),
                                         other_.addChild(link, inCapitalsAndPadded(parent.key))};
        const Value strangersKey = renamed(renamed(parent.key));
        const StoredRecord stranger = other_.addChild(link, strangersKey);

        // Both keys are worked out before the loop starts, so the assignment to parent.key in its
        // body does not affect the second one.
        for (const Value& key : {renamed(parent.key), inCapitals(renamed(parent.key))}) {
            openAndRekey(parent, key);
            expectDone(UpdateWithRelations);
            parent.key = key;
            EXPECT_EQ(other_.literalOf(parent, parent.table->primaryField()), sqlLiteral(key));
            // Both children end with the exact spelling of the new key, including the one that was
            // linked in padded capitals.
            for (const StoredRecord& child : children)
                EXPECT_EQ(other_.literalOf(child, link), sqlLiteral(key));
        }
        EXPECT_EQ(other_.literalOf(stranger, link), sqlLiteral(strangersKey));
    }
}

TEST_F(Relations, AProjectDeleteThatFailsAtAnyWriteLeavesEveryRecord) {
    // A second project with descendants of its own stays throughout, so the last comparison also
    // shows that the delete took nothing from a neighbour.
    other_.addDescendants(other_.add(Project));
    const auto withoutProject = other_.contents();
    const StoredRecord project = other_.add(Project);
    std::vector<StoredRecord> doomed = other_.addDescendants(project);
    doomed.push_back(project);
    ASSERT_EQ(doomed.size(), 28U);  // one in each table of the frame but the time entries

    open(project);
    // Fails the delete at one record after another. Whichever write it is, the warning names that
    // record's table and expectRefused finds all earlier deletes of the attempt undone.
    for (const StoredRecord& record : doomed) {
        failOn("DELETE", record);
        expectRefused(DeleteWithRelations, deleteFailed(*record.table, "disk trouble"));
        writes_.allowWrites();
    }
    expectDone(DeleteWithRelations);
    EXPECT_EQ(other_.contents(), withoutProject);
}

TEST_F(Relations, ATimeEntryFarDownRefusesAProjectDelete) {
    const StoredRecord project = other_.add(Project);
    other_.addDescendants(project, 2);
    // The time entry hangs from a to-do item below the project, not from the project itself, and
    // the warning must name the table that restricts rather than one on the way to it.
    other_.addChild(TOD1::LINK_TO_TODO, other_.number("SELECT max(TODOID) FROM todo"));
    open(project);
    expectRefused(DeleteWithRelations, restrictedBy(TodoTime));
}

TEST_F(Relations, TheFirstRestrictingChildInHandlingOrderIsNamed) {
    const StoredRecord person = other_.add(People);
    other_.addChild(PEO1::PERSON_LINK, person.key);
    // The note is added last and yet is the one named, so the order in which the children were
    // stored does not decide.
    other_.addChild(NOT::OWNERLINK, person.key);
    open(person);
    expectRefused(DeleteWithRelations, restrictedBy(Notes));
}

TEST_F(Relations, ARenameThatFailsAtAChildCanBeRetriedAndIsStillWatched) {
    const StoredRecord phase = other_.add(Phases);
    other_.addDescendants(phase);
    const StoredRecord report = other_.addChild(STR::PROJECT_LINK, phase.key);
    openAndRekey(phase, "Design");
    failOn("UPDATE", report);
    expectRefused(UpdateWithRelations, updateFailed(Status_Reports, "disk trouble"));
    // The second attempt must fail at the same child with the same text: the typed key is still in
    // the buffer, and the failure has not made the rename look done.
    expectRefused(UpdateWithRelations, updateFailed(Status_Reports, "disk trouble"));
    writes_.allowWrites();

    // After two failures the record must still be compared with what was first loaded, or this
    // change by the other connection would be overwritten unnoticed.
    other_.set(phase, PRO::PROJECTDESCRIPTION, "theirs");
    EXPECT_EQ(UpdateWithRelations(Phases), Outcome::Reloaded);
    EXPECT_THAT(messages_.take(), ElementsAre(changedElsewhere));
}

TEST_F(Relations, ARenameToATakenKeyIsRefused) {
    other_.add(People, "Ann");
    // "ANN" collides with the stored "Ann" because keys compare without regard to letter case.
    openAndRekey(other_.add(People), "ANN");
    expectRefused(UpdateWithRelations, updateFailed(People, "Creates Duplicate Key (40)"));
}

TEST_F(Relations, AChildTableThatCannotBeReadIsNotTakenForEmpty) {
    const StoredRecord project = other_.add(Project);
    other_.addDescendants(project);
    openAndRekey(project, "Renamed");
    // Keeping Phases in use means that the operations do not have to open it, so they fail at
    // reading it, after its stored table is renamed below. It also leaves Phases with a user,
    // which is why expectRefused is not used here.
    const core::TablesInUse alreadyOpen({&Phases});
    other_.execute("ALTER TABLE projects RENAME TO mislaid");

    EXPECT_EQ(UpdateWithRelations(Project), Outcome::Failed);
    EXPECT_EQ(DeleteWithRelations(Project), Outcome::Failed);
    const Message readFailed = AllOf(StartsWith("Record Retrieval Error"), HasSubstr("from the Phases file"));
    EXPECT_THAT(messages_.take(), ElementsAre(readFailed, readFailed));
    EXPECT_TRUE(other_.has(project));
}

TEST_F(Relations, ACommitThatFailsIsAFailure) {
    const StoredRecord project = other_.add(Project);
    other_.addDescendants(project);
    openAndRekey(project, "Renamed");

    CommitSwitch::refusing = true;
    // The refusal comes after all the writes have succeeded, so the warning names the parent's
    // table and not a child's.
    expectRefused(UpdateWithRelations, updateFailed(Project, "constraint failed"));
    expectRefused(DeleteWithRelations, deleteFailed(Project, "constraint failed"));
    CommitSwitch::refusing = false;
    // The typed key has survived both refusals, so the same rename now goes through without being
    // entered again.
    expectDone(UpdateWithRelations);
}

TEST_F(Relations, ALockHeldElsewhereCancelsTheTransaction) {
    const StoredRecord issue = other_.add(Issues);
    open(issue);
    // Takes the write lock, so the delete cannot begin its transaction. The helper for refusals
    // does not fit here: its answer begins a transaction on this same connection, and SQLite does
    // not nest them.
    other_.execute("BEGIN IMMEDIATE");
    EXPECT_EQ(DeleteWithRelations(Issues), Outcome::Failed);
    EXPECT_THAT(messages_.take(),
                ElementsAre("Transaction Framing Error: Error: (Unable To Log Transaction (48)) attempting "
                            "to frame the delete transaction on Issues.  Delete transaction cancelled."));
    expectReachReleased();
    other_.execute("ROLLBACK");
    EXPECT_TRUE(other_.has(issue));
}

TEST_F(Relations, ARecordRemovedElsewhereIsNotMistakenForItsSuccessor) {
    const StoredRecord note = other_.add(Notes);
    open(note);
    RecordBuffer(Notes).set(NOT::NOTESUMMARY, "mine");
    other_.remove(note);
    // The successor has the same key and children of its own. Both operations must notice that it
    // is not the record that was loaded, and leave it and its children alone.
    other_.addDescendants(other_.add(Notes, note.key));

    expectRefused(UpdateWithRelations, updateFailed(Notes, "Record Not Found (35)"));
    expectRefused(DeleteWithRelations, deleteFailed(Notes, "Record Not Found (35)"));
}

TEST_F(Relations, ARecordRekeyedElsewhereIsNotDeleted) {
    const StoredRecord project = other_.add(Project);
    other_.addDescendants(project);
    open(project);
    other_.set(project, OFF::OFFICEID, "Theirs");
    // The second attempt shows that the first refusal did not quietly take over the new key and so
    // clear the way for the delete.
    for (int attempt = 0; attempt < 2; ++attempt)
        expectRefused(DeleteWithRelations, deleteFailed(Project, "Record Changed By Another Station (89)"));
}

TEST_F(Relations, AChangeElsewhereIsReloadedAndTheNextRenameStartsFromIt) {
    const StoredRecord person = other_.add(People, "Ann");
    // The phone links to "Anna", a key that the person gets only from the other connection. It
    // tells later which old key the rename started from.
    const StoredRecord phone = other_.addChild(PEO1::PERSON_LINK, "Anna");
    openAndRekey(person, "Annie");
    other_.set(person, PEO::NAME, "Anna");
    EXPECT_EQ(UpdateWithRelations(People), Outcome::Reloaded);
    // The reload has replaced the typed "Annie" with the stored name, so the user has to enter the
    // change again.
    EXPECT_EQ(RecordBuffer(People).text(PEO::NAME), "Anna");

    other_.set({&People, "Anna"}, PEO::COMMENTS, "once more");
    EXPECT_EQ(UpdateWithRelations(People), Outcome::Reloaded);
    EXPECT_THAT(messages_.take(), ElementsAre(changedElsewhere, changedElsewhere));

    RecordBuffer(People).set(PEO::NAME, "Annie");
    expectDone(UpdateWithRelations);
    // The phone follows only if the old key was taken from the reloaded record, "Anna", and not
    // from the first load, "Ann".
    EXPECT_EQ(other_.literalOf(phone, PEO1::PERSON_LINK), "'Annie'");
}

TEST_F(Relations, ARecordThatGoesWhileItsChangeIsReportedKeepsTheUsersValues) {
    const StoredRecord person = other_.add(People);
    openAndRekey(person, "Annie");
    other_.set(person, PEO::COMMENTS, "theirs");
    // Removes the record while the box is up, which is after the change was noticed and before the
    // reload, so the reload finds nothing. The answer runs for the second box too, when the record
    // is gone already.
    messages_.answer = [&](const ui::Message&) {
        other_.remove(person);
        return ui::Button::Ok;
    };
    EXPECT_EQ(UpdateWithRelations(People), Outcome::Failed);
    EXPECT_THAT(messages_.take(), ElementsAre(changedElsewhere, updateFailed(People, "Record Not Found")));
    EXPECT_EQ(RecordBuffer(People).text(PEO::NAME), "Annie");
}

TEST_F(Relations, ARenameIsNotMisledByAFormOpenedMeanwhileOnAnotherRecord) {
    const StoredRecord annsNote = other_.addChild(NOT::OWNERLINK, "Ann");
    const StoredRecord bobsNote = other_.addChild(NOT::OWNERLINK, "Bob");
    openAndRekey(other_.add(People, "Ann"), "Annie");
    {
        // Loads Bob into the same table's buffer within a scope, as a lookup opened over the form
        // would. Afterwards the rename must still start from "Ann"; if it started from Bob, his
        // note would be relinked.
        const store::BorrowedBuffer lookup(core::Handle(People));
        loadForForm(other_.add(People, "Bob"));
    }
    expectDone(UpdateWithRelations);
    EXPECT_EQ(other_.literalOf(annsNote, NOT::OWNERLINK), "'Annie'");
    EXPECT_EQ(other_.literalOf(bobsNote, NOT::OWNERLINK), "'Bob'");
}

TEST_F(Relations, TheBuffersOfOtherTablesAreLeftAsTheyWere) {
    const StoredRecord person = other_.add(People);
    other_.addChild(NOT::OWNERLINK, person.key);
    const StoredRecord edited = other_.add(Notes);
    // Stands for a form on Notes below the one on People. The rename has to relink a note while
    // the buffer of Notes holds values that are not saved yet.
    const core::TablesInUse outerForm({&Notes});
    loadForForm(edited);
    RecordBuffer(Notes).set(NOT::NOTESUMMARY, "typed");

    openAndRekey(person, "Annie");
    // Outcomes are checked directly because Notes rightly keeps a user here, which expectDone
    // would report as not released.
    EXPECT_EQ(UpdateWithRelations(People), Outcome::Done);
    EXPECT_EQ(UpdateWithRelations(Notes), Outcome::Done);
    EXPECT_EQ(other_.literalOf(edited, NOT::NOTESUMMARY), "'typed'");
}

// In each case a record's link holds what the parent's key would be if it were blank or cut to the
// link's width, such as "Switchboar" for "Switchboard". That is no reference, so neither a delete
// nor a rename of the parent may touch it.
TEST_F(Relations, ABlankKeyOrOneTooLongForTheLinkHasNoChildren) {
    const std::string fortyCharacters(40, 'n');
    const struct {
        StoredRecord parent;
        store::Field link;
        Value linkValue, newKey;
    } cases[] = {
        {{&Phases, ""}, NOT::PROJECTLINK, "", "Design"},
        {{&Notes, 0}, UPD1::LINK_TO_ACTION, 0, 500},
        {{&People, fortyCharacters + "x"}, ISS::OWNER_ID, fortyCharacters, "Ann"},
        {{&phonetypes, "Switchboard"}, PEO1::PHONE_TYPE, "Switchboar", "Desk"},
    };
    for (const auto& [parent, link, linkValue, newKey] : cases) {
        SCOPED_TRACE(link.label());
        const StoredRecord unrelated = other_.addChild(link, linkValue);
        if (link == UPD1::LINK_TO_ACTION)
            other_.set(unrelated, UPD1::UPDATE_DATE, "80000");  // so that it is in the link key

        open(other_.add(*parent.table, parent.key));
        expectDone(DeleteWithRelations);
        openAndRekey(other_.add(*parent.table, parent.key), newKey);
        expectDone(UpdateWithRelations);
        EXPECT_EQ(other_.literalOf(unrelated, link), sqlLiteral(linkValue));
    }
}

// Each new key is blank or too wide for the link, so the child could no longer point to its
// parent. The refusal names the child's table, since the parent could hold the key itself.
TEST_F(Relations, AKeyChangeThatWouldCutChildrenOffIsRefused) {
    const struct {
        const store::Table& parent;
        store::Field link;
        Value newKey;
        const char* error;
    } cases[] = {
        {Project, PRO::OFFICELINK, "", "Key Cannot Be Blank"},
        {Ideas, BLO3::LINK_TO_IDEAS, 0, "Key Cannot Be Blank"},
        {People, PRO::OWNERLINK, std::string(41, 'n'), "Key Too Long"},
        {phonetypes, OPH::PHONE_TYPE, "Switchboard", "Key Too Long"},
    };
    for (const auto& [table, link, newKey, error] : cases) {
        SCOPED_TRACE(link.label());
        const StoredRecord parent = other_.add(table);
        const StoredRecord child = other_.addChild(link, parent.key);
        openAndRekey(parent, newKey);
        expectRefused(UpdateWithRelations, updateFailed(*link.table, error));
        // With the child gone the same typed key is accepted, so the limit comes from existing
        // children and not from the parent's table.
        other_.remove(child);
        expectDone(UpdateWithRelations);
    }
}

TEST_F(Relations, ALongNameIsCarriedIntoTheLinksThatCanHoldIt) {
    const StoredRecord person = other_.add(People);
    const StoredRecord phone = other_.addChild(PEO1::PERSON_LINK, person.key);
    // Longer than the 41 letters refused above for a person who owns a phase. This person has only
    // a phone, whose link can hold all 50, so narrower links without children do not matter.
    const std::string name(50, 'n');
    openAndRekey(person, name);
    expectDone(UpdateWithRelations);
    EXPECT_EQ(other_.literalOf(phone, PEO1::PERSON_LINK), sqlLiteral(name));
}

TEST_F(Relations, APrimedRecordGoesWithAllThatLinksToItsStoredKey) {
    const StoredRecord existing = other_.add(Action);
    other_.addDescendants(existing);
    const auto beforeInsert = other_.contents();
    const StoredRecord primed = other_.add(Action);
    other_.addDescendants(primed);
    const StoredRecord time = other_.addChild(TOD1::LINK_TO_TODO, primed.key);
    // The buffer now shows the key of another record. Removal has to go by the stored key, or it
    // would take the existing record and its descendants instead.
    openAndRekey(primed, existing.key);

    // This time entry would refuse an ordinary delete. Here it is removed with the rest, and a
    // failure at it must bring everything back.
    failOn("DELETE", time);
    expectRefused(RemovePrimedRecord, deleteFailed(Action, "disk trouble"));
    writes_.allowWrites();

    expectDone(RemovePrimedRecord);
    EXPECT_EQ(other_.contents(), beforeInsert);
    expectDone(RemovePrimedRecord);  // gone already
    EXPECT_EQ(other_.contents(), beforeInsert);
}

TEST_F(Relations, ARenameKeepsADocumentAndADeleteNeverLoadsIt) {
    // 32 MiB, or 33,554,432 bytes, large enough to stand out from SQLite's other memory.
    constexpr std::int64_t documentBytes = 32 << 20;
    const StoredRecord project = other_.add(Project);
    const StoredRecord attachment = other_.addChild(BLO1::LINK_TO_PROJECT, project.key);
    other_.execute("UPDATE blob_project SET BLOB = zeroblob(" + std::to_string(documentBytes) + ")");
    openAndRekey(project, "Renamed");
    expectDone(UpdateWithRelations);
    EXPECT_EQ(other_.number("SELECT length(BLOB) FROM blob_project"), documentBytes);

    const std::int64_t usedBefore = sqlite3_memory_used();
    // Resets the peak to the present use, so the later reading covers the delete alone. A peak
    // less than 8 MiB above the starting point shows that the document was not read into memory.
    sqlite3_memory_highwater(true);
    expectDone(DeleteWithRelations);
    EXPECT_LT(sqlite3_memory_highwater(false) - usedBefore, documentBytes / 4);
    EXPECT_FALSE(other_.has(attachment));
}

}  // namespace
