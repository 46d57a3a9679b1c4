// Rewriting a record and carrying a changed key into its children.
#include "core/relations/operation.h"
#include "core/thread_globals.h"

namespace core {
namespace {

using namespace relations;
using store::ErrorCode;

// A link that cannot hold the whole of a key would no longer find its parent.
store::Status checkLinkCanHold(store::Field link, const store::Value& key) {
    if (store::isBlank(key))
        return {ErrorCode::LinkedKeyBlankError};
    if (!store::fits(link, key))
        return {ErrorCode::LinkedKeyTooLongError};
    return {};
}

StepResult CascadeLinkChange(const Relation& relation, const store::Value& oldKey,
                             const store::Value& newKey) {
    // All are found before any is rewritten, as a rewrite moves the child within the link key.
    std::vector<Child> children;
    if (StepResult failure = findChildren(relation, oldKey, children); failure || children.empty())
        return failure;

    const store::Table& table = relation.child();
    const store::Field link = relation.link();
    if (StepResult failure = check(checkLinkCanHold(link, newKey), Warning::UpdateFailed, table))
        return failure;

    store::TableHandle& handle = Handle(table);
    for (const Child& child : children) {
        if (StepResult failure = check(handle.RereadAtPosition(child.position), Warning::ReadFailed, table))
            return failure;
        handle.RecordBuffer().set(link, newKey);
        if (StepResult failure = check(handle.RewriteRecord(), Warning::UpdateFailed, table))
            return failure;
    }
    return std::nullopt;
}

// The children follow the key that is stored, not the one a form remembered: a form opened from it may
// have remembered another record's since, or renamed this one.
store::Status readStoredKey(const store::Table& table, store::Value& key) {
    const store::BorrowedBuffer borrowed(Handle(table));
    store::Status read = rereadCurrent(Handle(table));
    key = RecordBuffer(table)[table.primaryField()];
    return read;
}

StepResult rewriteCurrent(const store::Table& table) {
    store::Value oldKey;
    if (StepResult failure = check(readStoredKey(table, oldKey), Warning::UpdateFailed, table))
        return failure;

    store::TableHandle& handle = Handle(table);
    const store::Status written = handle.RewriteRecord();
    if (written.is(ErrorCode::ChangedElsewhereError))
        return Failure{Warning::ChangedElsewhere, written};
    if (StepResult failure = check(written, Warning::UpdateFailed, table))
        return failure;

    const store::Value& newKey = handle.RecordBuffer()[table.primaryField()];
    if (newKey == oldKey)
        return std::nullopt;
    for (const Relation& relation : RelationsOf(table)) {
        if (StepResult failure = CascadeLinkChange(relation, oldKey, newKey))
            return failure;
    }
    return std::nullopt;
}

// The record may have gone while the user read about its change.
Outcome reload(const store::Table& table) {
    Handle(table).WatchNextRead();
    if (const StepResult failure = check(rereadCurrent(Handle(table)), Warning::UpdateFailed, table))
        return report(failure);
    return Outcome::Reloaded;
}

}  // namespace

Outcome UpdateWithRelations(const store::Table& table) {
    const Operation operation(table, Reach::Update);
    const StepResult failure =
        operation.transact(Warning::UpdateFailed, [&] { return rewriteCurrent(table); });
    Outcome outcome = report(failure);
    if (failure && failure->warning == Warning::ChangedElsewhere)
        outcome = reload(table);
    if (outcome != Outcome::Failed)
        RememberLinkValues(table);
    return outcome;
}

}  // namespace core
