#include "core/table_use.h"

#include <algorithm>
#include <utility>

#include "core/thread_globals.h"
#include "core/warnings.h"

namespace core {
namespace {

using store::ErrorCode;
using store::Status;

// Another station's write outlasted the wait: the file is sound, and may be opened in a moment.
bool busy(const Status& status) {
    return status.is(ErrorCode::FileLockedError);
}

// For the warnings that end the program. Answers whether the step succeeded.
bool haltIfFailed(const Status& status, Warning warning, const store::Table& table) {
    if (!status.ok() && !busy(status))
        ShowWarning(warning, status, table.storedAs);
    return status.ok();
}

Status CreateAndOpenTable(const store::Table& table) {
    if (Status created = Handle(table).CreateTable(); !haltIfFailed(created, Warning::CreateFailed, table))
        return created;
    Status opened = Handle(table).OpenTable();
    haltIfFailed(opened, Warning::OpenCreatedFailed, table);
    return opened;
}

}  // namespace

// The store's open already waits for other stations as long as a transaction does, so a lock that
// outlasts it is given no second attempt.
Status OpenTableForUse(const store::Table& table) {
    store::TableHandle& handle = Handle(table);
    Status opened = handle.OpenTable();

    switch (opened.code) {
    case ErrorCode::AlreadyOpenError:
        return {};
    case ErrorCode::FileMissingError:
        return CreateAndOpenTable(table);
    case ErrorCode::DeclarationMismatchError:
        ShowWarning(Warning::InvalidFile, opened, table.storedAs);
        break;
    case ErrorCode::KeysInvalidError:
        ShowWarning(Warning::InvalidKey, opened, table.storedAs);  // returns only on Yes
        if (Status rebuilt = handle.RebuildKeys(); !haltIfFailed(rebuilt, Warning::RebuildFailed, table))
            return rebuilt;
        opened = handle.OpenTable();
        break;
    default:
        break;
    }

    if (opened.is(ErrorCode::EmptiedFileError))
        ShowWarning(Warning::FileEmptied, opened, opened.file);  // ends the program
    if (!opened.ok() && !busy(opened)) {
        // A journal that is not a file is named, not the data file, which is sound.
        ShowWarning(Warning::OpenFailed, opened, opened.file.empty() ? table.storedAs : opened.file);
        Halt("Disk Error");
    }
    return opened;
}

TablesInUse::TablesInUse(std::vector<const store::Table*> tables) : tables_(std::move(tables)) {
    std::ranges::sort(tables_, {}, &store::Table::label);
    for (auto table = tables_.begin(); table != tables_.end(); ++table) {
        int& users = ThisThread().TableUseCount[*table];
        if (users == 0)
            status_ = OpenTableForUse(**table);
        if (!status_.ok()) {
            busy_ = *table;
            tables_.erase(table, tables_.end());
            return;
        }
        ++users;
    }
}

TablesInUse::~TablesInUse() {
    for (const store::Table* table : tables_) {
        if (--ThisThread().TableUseCount[table] == 0)
            Handle(*table).CloseTable();
    }
}

}  // namespace core
