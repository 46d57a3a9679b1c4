#include "platform/printing/snapshot.h"

#include <algorithm>

#include "platform/printing/report_error.h"
#include "platform/store/store.h"
#include "platform/store/text.h"

namespace printing {
namespace {

// In the order in which the report names them, each once.
void addTablesOf(const std::vector<Section>& sections, std::vector<const store::Table*>& tables) {
    for (const Section& section : sections) {
        if (std::ranges::find(tables, &section.table()) == tables.end())
            tables.push_back(&section.table());
        addTablesOf(section.sections, tables);
    }
}

void require(const store::Status& status, const store::Table& table) {
    if (status.ok())
        return;
    if (status.is(store::ErrorCode::EmptiedFileError))
        throw ReportError(store::emptiedFileAdvice(status.file));
    if (!status.file.empty())
        throw ReportError("The data of " + std::string(table.label) + " cannot be read: " + status.file +
                          " is in the place of its journal, and is not a file.");
    const std::string detail = status.driverText.empty() ? "" : " (" + status.driverText + ")";
    throw ReportError("The data of " + std::string(table.label) + " cannot be read: " + status.text() +
                      detail + ".");
}

bool isDamaged(const store::Status& status) {
    return status.is(store::ErrorCode::DamagedRecordError);
}

// How the report names a record that it leaves out: by its table, its key as far as its field holds it, and
// its place in record order.
DamagedRecord damagedRecord(const store::Table& table, const store::View& view, std::size_t number) {
    constexpr std::size_t Shown = 20;
    const store::Field primary = table.primaryField();
    const store::Value& key = view.record()[primary];
    const auto* text = std::get_if<std::string>(&key);
    std::string name = text ? std::string(store::firstCharacters(*text, Shown))
                            : std::to_string(std::get<std::int64_t>(key));
    if (text && store::characterCount(*text) > Shown)
        name += "...";
    return {&table, std::string(table.label) + " " + name + " (record " + std::to_string(number) + ")",
            view.GetCurrentPosition().holdsWhole(primary) ? std::optional(key) : std::nullopt};
}

// Record order, because a key leaves out the records whose key fields are blank. A damaged record is left
// out alone.
std::vector<store::Record> readAll(store::TableHandle& handle, const store::Table& table,
                                   std::vector<DamagedRecord>& damaged) {
    std::vector<store::Record> records;
    store::View view(handle);
    require(view.OpenView(std::nullopt), table);
    // A read that fails fails the report; one of a damaged record leaves that record out.
    const auto whole = [&](const store::Status& read) {
        if (!isDamaged(read))
            require(read, table);
        return !isDamaged(read);
    };
    for (std::size_t number = 1;; ++number) {
        const store::Status status = view.ReadNext();
        if (status.is(store::ErrorCode::RecordUnavailableError))
            return records;
        if (whole(status) && (!table.memo() || whole(handle.RereadAtPosition(view.GetCurrentPosition()))))
            records.push_back(table.memo() ? handle.RecordBuffer() : view.record());
        else
            damaged.push_back(damagedRecord(table, view, number));
    }
}

}  // namespace

Snapshot takeSnapshot(const Report& report, const std::filesystem::path& dataFolder) {
    std::vector<const store::Table*> tables;
    addTablesOf(report.sections, tables);
    Snapshot snapshot;
    for (const store::Table* table : tables)
        snapshot.records[table];

    store::Database database(dataFolder, store::Access::ReadOnly);
    store::Session session(database);
    std::vector<const store::Table*> existing;
    for (const store::Table* table : tables) {
        const store::Status status = session[*table].OpenTable();
        if (status.is(store::ErrorCode::FileMissingError))
            continue;
        require(status, *table);
        existing.push_back(table);
    }

    const store::ReadLock lock(database);
    for (const store::Table* table : existing)
        snapshot.records[table] = readAll(session[*table], *table, snapshot.damaged);
    return snapshot;
}

}  // namespace printing
