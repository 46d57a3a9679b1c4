#include "platform/printing/snapshot.h"

#include "platform/printing/report_error.h"
#include "platform/store/store.h"

namespace printing {
namespace {

void addTablesOf(const std::vector<Section>& sections, Snapshot& snapshot) {
    for (const Section& section : sections) {
        snapshot.try_emplace(&section.table());
        addTablesOf(section.sections, snapshot);
    }
}

void require(const store::Status& status, const store::Table& table) {
    if (status.ok())
        return;
    const std::string detail = status.driverText.empty() ? "" : " (" + status.driverText + ")";
    throw ReportError("The data of " + std::string(table.label) + " cannot be read: " + status.text() +
                      detail + ".");
}

// Record order, because a key leaves out the records whose key fields are blank.
std::vector<store::Record> readAll(store::TableHandle& handle, const store::Table& table) {
    std::vector<store::Record> records;
    store::View view(handle);
    require(view.OpenView(std::nullopt), table);
    while (true) {
        const store::Status status = view.ReadNext();
        if (status.is(store::ErrorCode::RecordUnavailableError))
            return records;
        require(status, table);
        if (table.memo())
            require(handle.RereadAtPosition(view.GetCurrentPosition()), table);
        records.push_back(table.memo() ? handle.RecordBuffer() : view.record());
    }
}

}  // namespace

Snapshot takeSnapshot(const Report& report, const std::filesystem::path& dataFolder) {
    Snapshot snapshot;
    addTablesOf(report.sections, snapshot);

    store::Database database(dataFolder, store::Access::ReadOnly);
    store::Session session(database);
    std::vector<const store::Table*> existing;
    for (const auto& [table, records] : snapshot) {
        const store::Status status = session[*table].OpenTable();
        if (status.is(store::ErrorCode::FileMissingError))
            continue;
        require(status, *table);
        existing.push_back(table);
    }

    const store::ReadLock lock(database);
    for (const store::Table* table : existing)
        snapshot[table] = readAll(session[*table], *table);
    return snapshot;
}

}  // namespace printing
