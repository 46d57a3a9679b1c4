#include "core/relations/operation.h"

#include <string>
#include <utility>

#include "core/thread_globals.h"

namespace core::relations {
namespace {

// The filter that lists use, so that a record's children are those that its window shows.
std::string childFilter(store::Field link) {
    return link.isText() ? "UPPER(" + link.label() + ") = UPPER(ParentKey)" : link.label() + " = ParentKey";
}

// Opens `view` on the records that link to `parentKey`. A key that is blank, or too long for the link, has
// none.
std::optional<store::Status> openChildren(store::View& view, const Relation& relation,
                                          const store::Value& parentKey) {
    const store::Field link = relation.link();
    if (store::isBlank(parentKey) || !store::fits(link, parentKey))
        return std::nullopt;
    return view.OpenView(relation.linkKey, childFilter(link), {{"ParentKey", parentKey}});
}

}  // namespace

StepResult check(store::Status status, Warning warning, const store::Table& table) {
    if (status.ok())
        return std::nullopt;
    // A change by another station is its own cause, whatever table it met.
    const bool changedElsewhere =
        warning == Warning::UpdateFailed && status.is(store::ErrorCode::ChangedElsewhereError);
    return Failure{warning, std::move(status),
                   changedElsewhere ? "Record Changed by Another Station" : table.label};
}

Outcome report(const StepResult& failure) {
    if (!failure)
        return Outcome::Done;
    ShowWarning(failure->warning, failure->error, failure->text1, failure->text2);
    return Outcome::Failed;
}

Operation::Operation(const store::Table& table, Reach reach)
    : table_(table), kind_(reach), reach_(ReachOf(table, reach)), inUse_(reach_) {}

FramedTransaction::FramedTransaction(const store::Table& table,
                                     const std::vector<const store::Table*>& others)
    : frame_{&table}, transaction_(ThisThread().tables) {
    for (const store::Table* other : others) {
        frame_.push_back(other);
        borrowed_.emplace_back(Handle(*other));
    }
}

store::Status FramedTransaction::begin() {
    return transaction_.BeginTransaction(frame_, LockTimeout);
}

StepResult Operation::transact(Warning commitWarning, const std::function<StepResult()>& work) const {
    const std::string_view kind = kind_ == Reach::Delete ? "Delete" : "Update";
    if (!inUse_.status().ok())  // the files were busy: nothing is begun
        return Failure{Warning::FramingFailed, inUse_.status(), kind, table_.label};
    FramedTransaction transaction(table_, reach_);
    if (store::Status begun = transaction.begin(); !begun.ok())
        return Failure{Warning::FramingFailed, begun, kind, table_.label};
    if (StepResult failure = work())
        return failure;
    return check(transaction.commit(), commitWarning, table_);
}

store::Status rereadCurrent(store::TableHandle& handle) {
    const std::optional<store::Position> position = handle.GetCurrentPosition();
    return position ? handle.RereadAtPosition(*position)
                    : store::Status{store::ErrorCode::RecordNotFoundError};
}

StepResult findChildren(const Relation& relation, const store::Value& parentKey, std::vector<Child>& children,
                        std::size_t limit) {
    store::View view(Handle(relation.child()));
    const std::optional<store::Status> opened = openChildren(view, relation, parentKey);
    if (!opened)
        return std::nullopt;

    const store::Field childKey = relation.child().primaryField();
    store::Status status = *opened;
    while (status.ok() && children.size() < limit) {
        status = view.ReadNext();
        if (status.is(store::ErrorCode::RecordUnavailableError))
            return std::nullopt;
        // A damaged child is one all the same: a delete takes it with its parent, and a key change
        // meets it when it reads it again, and stops.
        if (status.is(store::ErrorCode::DamagedRecordError))
            status = {};
        if (status.ok())
            children.push_back({view.GetCurrentPosition(), view.record()[childKey]});
    }
    return check(status, Warning::ReadFailed, relation.child());
}

StepResult removeChildren(const Relation& relation, const store::Value& parentKey) {
    store::View view(Handle(relation.child()));
    const std::optional<store::Status> opened = openChildren(view, relation, parentKey);
    if (!opened)
        return std::nullopt;
    if (StepResult failure = check(*opened, Warning::ReadFailed, relation.child()))
        return failure;
    return check(view.RemoveEveryRecord(), Warning::DeleteFailed, relation.child());
}

}  // namespace core::relations
