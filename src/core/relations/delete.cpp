// Deleting a record together with its children.
#include "core/relations/operation.h"
#include "core/thread_globals.h"

namespace core {
namespace {

using namespace relations;
using store::ErrorCode;

enum class Restrictions { Refuse, Override };

StepResult deleteChildrenOf(const store::Table& parent, const store::Value& key, Restrictions restrictions);

StepResult CheckOrDeleteChildren(const Relation& relation, const store::Value& parentKey,
                                 Restrictions restrictions) {
    const store::Table& table = relation.child();
    std::vector<Child> children;

    if (relation.onDelete == DeleteRule::Restrict && restrictions == Restrictions::Refuse) {
        if (StepResult failure = findChildren(relation, parentKey, children, 1); failure || children.empty())
            return failure;
        return Failure{Warning::DeleteRestricted, {}, table.label};
    }

    // Children that are nobody's parents go together, as one by one they would go all the same.
    if (RelationsOf(table).empty())
        return removeChildren(relation, parentKey);
    if (StepResult failure = findChildren(relation, parentKey, children))
        return failure;
    store::TableHandle& handle = Handle(table);
    for (const Child& child : children) {
        // A child whose key was cut or is another's too goes alone: what links to that key is not its own.
        StepResult failure =
            child.position.ownsKey() ? deleteChildrenOf(table, child.key, restrictions) : std::nullopt;
        if (failure)
            return failure;
        if (StepResult failure = check(handle.RemoveAtPosition(child.position), Warning::DeleteFailed, table))
            return failure;
    }
    return std::nullopt;
}

StepResult deleteChildrenOf(const store::Table& parent, const store::Value& key, Restrictions restrictions) {
    for (const Relation& relation : RelationsOf(parent)) {
        if (StepResult failure = CheckOrDeleteChildren(relation, key, restrictions))
            return failure;
    }
    return std::nullopt;
}

const store::Value& keyInBuffer(const store::Table& table) {
    return RecordBuffer(table)[table.primaryField()];
}

// The buffer holds the current record as it is stored, or cut if it is damaged: a key cut so is none
// that its children hold, and it could be another record's. So could a key that another record has too,
// and its children keep that one as their parent.
StepResult deleteCurrent(const store::Table& table, Restrictions restrictions) {
    const std::optional<store::Position> current = Handle(table).GetCurrentPosition();
    const bool ownsKey = !current || current->ownsKey();
    if (StepResult failure =
            ownsKey ? deleteChildrenOf(table, keyInBuffer(table), restrictions) : std::nullopt)
        return failure;
    return check(Handle(table).RemoveRecord(), Warning::DeleteFailed, table);
}

store::Value keyKnownToUser(const store::Table& table) {
    const auto& remembered = ThisThread().OldLinkValue;
    const auto found = remembered.find(&table);
    return found == remembered.end() ? keyInBuffer(table) : found->second;
}

}  // namespace

void RememberLinkValues(const store::Table& table) {
    ThisThread().OldLinkValue[&table] = keyInBuffer(table);
}

Outcome DeleteWithRelations(const store::Table& table) {
    const store::Value knownKey = keyKnownToUser(table);
    const Operation operation(table, Reach::Delete);
    return report(operation.transact(Warning::DeleteFailed, [&]() -> StepResult {
        const store::BorrowedBuffer borrowed(Handle(table));
        // A damaged record is read cut, which is enough to remove it; nothing of it is rewritten.
        const store::Status read = rereadCurrent(Handle(table));
        if (StepResult failure = read.is(ErrorCode::DamagedRecordError)
                                     ? std::nullopt
                                     : check(read, Warning::DeleteFailed, table))
            return failure;
        if (keyInBuffer(table) != knownKey)
            return Failure{Warning::DeleteFailed, {ErrorCode::ChangedElsewhereError}, table.label};
        return deleteCurrent(table, Restrictions::Refuse);
    }));
}

Outcome RemovePrimedRecord(const store::Table& table) {
    const Operation operation(table, Reach::Update);  // restricting children do not end this reach
    const StepResult failure = operation.transact(Warning::DeleteFailed, [&]() -> StepResult {
        const store::BorrowedBuffer borrowed(Handle(table));
        const store::Status read = rereadCurrent(Handle(table));
        if (read.is(ErrorCode::RecordNotFoundError))
            return std::nullopt;
        return read.ok() ? deleteCurrent(table, Restrictions::Override)
                         : check(read, Warning::DeleteFailed, table);
    });
    if (!failure)
        return Outcome::Done;
    // A file locked by another station, or a transaction that could not lock its files in time.
    if (failure->error.is(ErrorCode::FileLockedError) || failure->error.is(ErrorCode::TransactionLogError))
        return Outcome::Busy;
    // Whichever step failed, what the user needs to hear is that the record is still there.
    return report(check(failure->error, Warning::DeleteFailed, table));
}

}  // namespace core
