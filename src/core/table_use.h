// Opening tables for shared use, and counting their users.
#pragma once

#include <vector>

#include "platform/store/schema.h"
#include "platform/store/status.h"

namespace core {

// Creates a missing table and offers to rebuild its keys. Returns with the table open, or with
// FileLockedError when another station's write kept the files busy for longer than an open waits;
// a table that cannot be opened otherwise is reported, and ends the program.
[[nodiscard]] store::Status OpenTableForUse(const store::Table& table);

// Keeps tables open on this thread: counts each in TableUseCount, in the byte order of their labels,
// and closes those whose last user it was. Stops at the first table that the files' being busy kept
// closed, and keeps the others it opened until it ends.
class TablesInUse {
public:
    explicit TablesInUse(std::vector<const store::Table*> tables);
    ~TablesInUse();
    TablesInUse(const TablesInUse&) = delete;
    TablesInUse& operator=(const TablesInUse&) = delete;

    // The lock that kept `busyTable()` closed, if one did.
    [[nodiscard]] const store::Status& status() const { return status_; }
    [[nodiscard]] const store::Table* busyTable() const { return busy_; }

private:
    std::vector<const store::Table*> tables_;
    store::Status status_;
    const store::Table* busy_ = nullptr;
};

}  // namespace core
