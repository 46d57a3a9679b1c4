#include "core/relations/operation.h"

#include <list>
#include <string>
#include <utility>

#include "core/thread_globals.h"

namespace core::relations {
namespace {

// The filter that lists use, so that a record's children are those that its window shows.
std::string childFilter(store::Field link) {
    return link.isText() ? "UPPER(" + link.label() + ") = UPPER(ParentKey)" : link.label() + " = ParentKey";
}

}  // namespace

StepResult check(store::Status status, Warning warning, const store::Table& table) {
    if (status.ok())
        return std::nullopt;
    return Failure{warning, std::move(status), table.label};
}

Outcome report(const StepResult& failure) {
    if (!failure)
        return Outcome::Done;
    ShowWarning(failure->warning, failure->error, failure->text1, failure->text2);
    return Outcome::Failed;
}

Operation::Operation(const store::Table& table, Reach reach)
    : table_(table), kind_(reach), reach_(ReachOf(table, reach)), inUse_(reach_) {}

StepResult Operation::transact(Warning commitWarning, const std::function<StepResult()>& work) const {
    std::vector frame{&table_};
    std::list<store::BorrowedBuffer> borrowed;
    for (const store::Table* table : reach_) {
        frame.push_back(table);
        borrowed.emplace_back(Handle(*table));
    }

    store::Transaction transaction(ThisThread().tables);
    if (store::Status begun = transaction.BeginTransaction(frame, LockTimeout); !begun.ok())
        return Failure{Warning::FramingFailed, begun, kind_ == Reach::Delete ? "Delete" : "Update",
                       table_.label};
    if (StepResult failure = work())
        return failure;
    return check(transaction.CommitTransaction(), commitWarning, table_);
}

store::Status rereadCurrent(store::TableHandle& handle) {
    const std::optional<store::Position> position = handle.GetCurrentPosition();
    return position ? handle.RereadAtPosition(*position)
                    : store::Status{store::ErrorCode::RecordNotFoundError};
}

StepResult findChildren(const Relation& relation, const store::Value& parentKey, std::vector<Child>& children,
                        std::size_t limit) {
    const store::Field link = relation.link();
    if (store::isBlank(parentKey) || !store::fits(link, parentKey))
        return std::nullopt;

    const store::Field childKey = relation.child().primaryField();
    store::View view(Handle(relation.child()));
    store::Status status = view.OpenView(relation.linkKey, childFilter(link), {{"ParentKey", parentKey}});
    while (status.ok() && children.size() < limit) {
        status = view.ReadNext();
        if (status.is(store::ErrorCode::RecordUnavailableError))
            return std::nullopt;
        if (status.ok())
            children.push_back({view.GetCurrentPosition(), view.record()[childKey]});
    }
    return check(status, Warning::ReadFailed, relation.child());
}

}  // namespace core::relations
