// What adding, deleting and updating with relations share. Only this folder includes it.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/relations/relations.h"
#include "core/table_use.h"
#include "core/warnings.h"
#include "platform/store/store.h"

namespace core::relations {

// How long a change with relations waits for the locks that other stations hold.
inline constexpr std::chrono::seconds LockTimeout{2};

// One transaction over a table and the others that its work reaches, whose buffers the work may use:
// they are put back once the transaction, unless committed, has been rolled back.
class FramedTransaction {
public:
    FramedTransaction(const store::Table& table, const std::vector<const store::Table*>& others);

    // Waits at most LockTimeout for the locks.
    [[nodiscard]] store::Status begin();
    [[nodiscard]] store::Status commit() { return transaction_.CommitTransaction(); }

private:
    std::vector<const store::Table*> frame_;
    std::list<store::BorrowedBuffer> borrowed_;
    store::Transaction transaction_;
};

// A warning that has to wait until the transaction is rolled back.
struct Failure {
    Warning warning;
    store::Status error;
    std::string_view text1;
    std::string_view text2;
};

// Empty when a step succeeded.
using StepResult = std::optional<Failure>;

// `warning` about `table`, unless `status` is a success.
[[nodiscard]] StepResult check(store::Status status, Warning warning, const store::Table& table);

// Shows the warning of a failure.
[[nodiscard]] Outcome report(const StepResult& failure);

// Keeps the reach of one delete or update in use.
class Operation {
public:
    Operation(const store::Table& table, Reach reach);

    // Runs `work` in one transaction, which is over when this returns. The work may use the buffers of
    // the reach: they are put back. A commit that fails is answered as `commitWarning`.
    [[nodiscard]] StepResult transact(Warning commitWarning, const std::function<StepResult()>& work) const;

private:
    const store::Table& table_;
    Reach kind_;
    std::vector<const store::Table*> reach_;
    TablesInUse inUse_;
};

// Reads the table's current record into its buffer as it is stored now.
store::Status rereadCurrent(store::TableHandle& handle);

struct Child {
    store::Position position;
    store::Value key;
};

// Adds the first `limit` records that link to `parentKey` to `children`, in the order of the link key.
// A key that is blank, or too long for the link, has none.
[[nodiscard]] StepResult findChildren(const Relation& relation, const store::Value& parentKey,
                                      std::vector<Child>& children,
                                      std::size_t limit = std::numeric_limits<std::size_t>::max());

// Removes every record that links to `parentKey`, in one statement.
[[nodiscard]] StepResult removeChildren(const Relation& relation, const store::Value& parentKey);

}  // namespace core::relations
