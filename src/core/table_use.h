// Opening tables for shared use, and counting their users.
#pragma once

#include <vector>

#include "platform/store/schema.h"

namespace core {

// Creates a missing table and offers to rebuild its keys. Returns only with the table open;
// otherwise it says why and ends the program.
void OpenTableForUse(const store::Table& table);

// Keeps tables open on this thread: counts each in TableUseCount, in the byte order of their labels,
// and closes those whose last user it was.
class TablesInUse {
public:
    explicit TablesInUse(std::vector<const store::Table*> tables);
    ~TablesInUse();
    TablesInUse(const TablesInUse&) = delete;
    TablesInUse& operator=(const TablesInUse&) = delete;

private:
    std::vector<const store::Table*> tables_;
};

}  // namespace core
