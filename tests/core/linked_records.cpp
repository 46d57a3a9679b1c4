/*
 * Writes and reads test records by building SQL text from the dictionary's names and running it
 * through OtherStation, while loadForForm goes through the application's own table handles. A
 * StoredRecord, which is a table and a primary key value, is what the parts pass around, and
 * isRecord turns it into the condition that updates, deletes and queries share. addDescendants
 * follows the expected relations, building on addChild and add. withAllTables has to run first, so
 * that the statements find their tables.
 */
#include "core/linked_records.h"

#include <stdexcept>

#include "core/expected_dictionary.h"
#include "core/table_use.h"
#include "core/thread_globals.h"

namespace {

std::string column(store::Field field) {
    return '"' + std::string(field->name) + '"';
}

}  // namespace

// Keeps what follows the '!'. Without one, npos + 1 wraps to 0 and the whole name is kept.
std::string sqlName(const store::Table& table) {
    return std::string(table.storedAs.substr(table.storedAs.find('!') + 1));
}

std::string sqlLiteral(const store::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? "'" + *text + "'" : std::to_string(std::get<std::int64_t>(value));
}

std::string isRecord(const StoredRecord& record) {
    return column(record.table->primaryField()) + " = " + sqlLiteral(record.key);
}

std::filesystem::path withAllTables(const std::filesystem::path& folder) {
    core::UseDataFolder(folder);
    const core::TablesInUse created({core::AllTables().begin(), core::AllTables().end()});
    return folder;
}

void loadForForm(const StoredRecord& record) {
    const store::Table& table = *record.table;
    store::View view(core::Handle(table));
    // A damaged record is a row of its list too, known by its key as its field cuts it.
    const auto readable = [](const store::Status& status) {
        return status.is(store::ErrorCode::DamagedRecordError) ? store::Status{} : status;
    };
    store::Status status = view.OpenView(std::nullopt);  // a blank key is in no key's order
    // Runs through the list until the key matches. A failed read ends the loop as well and is
    // thrown below.
    while (status.ok() && (status = readable(view.ReadNext())).ok()) {
        if (view.record()[table.primaryField()] == record.key) {
            // Has to come before the reread, which is the read it applies to.
            core::Handle(table).WatchNextRead();
            status = readable(core::Handle(table).RereadAtPosition(view.GetCurrentPosition()));
            break;
        }
    }
    if (!status.ok())
        throw std::runtime_error("loading " + isRecord(record) + ": " + status.text());
    core::RememberLinkValues(table);
}

StoredRecord LinkedRecords::add(const store::Table& table) {
    // One counter serves all tables, so a number is not repeated: "key 1" in one table may be
    // followed by 2 in another.
    ++lastNumber_;
    return table.primaryField().isText() ? add(table, "key " + std::to_string(lastNumber_))
                                         : add(table, lastNumber_);
}

StoredRecord LinkedRecords::add(const store::Table& table, const store::Value& key) {
    execute("INSERT INTO " + sqlName(table) + " (" + column(table.primaryField()) + ") VALUES (" +
            sqlLiteral(key) + ")");
    return {&table, key};
}

StoredRecord LinkedRecords::addChild(store::Field link, const store::Value& parentKey) {
    const StoredRecord child = add(*link.table);
    set(child, link, parentKey);
    return child;
}

std::vector<StoredRecord> LinkedRecords::addDescendants(const StoredRecord& parent, int childrenEach) {
    std::vector<StoredRecord> added;
    // Recursive calls nest savepoints of the same name, and RELEASE ends the innermost. Opened
    // outside a transaction, the outermost one commits the whole family at once.
    execute("SAVEPOINT family");
    for (const expected::Relation& relation : expected::relationsOf(*parent.table)) {
        for (int count = 0; relation.onDelete == core::DeleteRule::Cascade && count < childrenEach; ++count) {
            added.push_back(addChild(expected::linkOf(relation), parent.key));
            for (const StoredRecord& descendant : addDescendants(added.back(), childrenEach))
                added.push_back(descendant);
        }
    }
    execute("RELEASE family");
    return added;
}

void LinkedRecords::set(const StoredRecord& record, store::Field field, const store::Value& value) {
    execute("UPDATE " + sqlName(*record.table) + " SET " + column(field) + " = " + sqlLiteral(value) +
            " WHERE " + isRecord(record));
}

void LinkedRecords::remove(const StoredRecord& record) {
    execute("DELETE FROM " + sqlName(*record.table) + " WHERE " + isRecord(record));
}

bool LinkedRecords::has(const StoredRecord& record) {
    return number("SELECT count(*) FROM " + sqlName(*record.table) + " WHERE " + isRecord(record)) > 0;
}

std::string LinkedRecords::literalOf(const StoredRecord& record, store::Field field) {
    return text("SELECT quote(" + column(field) + ") FROM " + sqlName(*record.table) + " WHERE " +
                isRecord(record));
}

std::map<std::string_view, std::string> LinkedRecords::contents() {
    std::map<std::string_view, std::string> all;
    for (const store::Table* table : core::AllTables()) {
        // Starting from an empty literal lets each field be appended alike. quote turns NULL into
        // text, which would otherwise make the whole row NULL.
        std::string row = "''";
        for (const store::Field field : table->fields())
            row += " || ' ' || quote(" + column(field) + ")";
        // NOT INDEXED keeps SQLite from reading through an index, so the row order does not hang
        // on its choice of one and two contents can be compared as text.
        all[table->label] =
            text("SELECT group_concat(" + row + ", ';') FROM " + sqlName(*table) + " NOT INDEXED");
    }
    return all;
}
