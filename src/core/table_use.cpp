#include "core/table_use.h"

#include <algorithm>
#include <utility>

#include "core/thread_globals.h"
#include "core/warnings.h"

namespace core {
namespace {

using store::ErrorCode;
using store::Status;

// For the warnings that end the program.
void haltIfFailed(const Status& status, Warning warning, const store::Table& table) {
    if (!status.ok())
        ShowWarning(warning, status, table.storedAs);
}

void CreateAndOpenTable(const store::Table& table) {
    haltIfFailed(Handle(table).CreateTable(), Warning::CreateFailed, table);
    haltIfFailed(Handle(table).OpenTable(), Warning::OpenCreatedFailed, table);
}

}  // namespace

void OpenTableForUse(const store::Table& table) {
    store::TableHandle& handle = Handle(table);
    Status opened = handle.OpenTable();
    if (opened.is(ErrorCode::FileLockedError))
        opened = handle.OpenTable();

    switch (opened.code) {
    case ErrorCode::AlreadyOpenError:
        return;
    case ErrorCode::FileMissingError:
        CreateAndOpenTable(table);
        return;
    case ErrorCode::DeclarationMismatchError:
        ShowWarning(Warning::InvalidFile, opened, table.storedAs);
        break;
    case ErrorCode::KeysInvalidError:
        ShowWarning(Warning::InvalidKey, opened, table.storedAs);  // returns only on Yes
        haltIfFailed(handle.RebuildKeys(), Warning::RebuildFailed, table);
        opened = handle.OpenTable();
        break;
    default:
        break;
    }

    if (!opened.ok()) {
        ShowWarning(Warning::OpenFailed, opened, table.storedAs);
        Halt("Disk Error");
    }
}

TablesInUse::TablesInUse(std::vector<const store::Table*> tables) : tables_(std::move(tables)) {
    std::ranges::sort(tables_, {}, &store::Table::label);
    for (const store::Table* table : tables_) {
        int& users = ThisThread().TableUseCount[table];
        if (users == 0)
            OpenTableForUse(*table);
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
