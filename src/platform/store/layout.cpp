/*
 * Builds the SQL texts that declare a table, its indexes and its BLOB trigger, and compares them
 * with what SQLite keeps in sqlite_schema. The same SchemaObject texts serve creating and
 * checking, so a layout made here agrees with its own check. compareWithStored sorts a table into
 * missing, mismatched, lacking derived objects, or in order. createLayout goes on to create just
 * from missing, and rebuildIndexes goes on from in order or from lacking derived objects.
 */
#include "platform/store/layout.h"

#include <set>

#include "platform/store/sql.h"

namespace store {
namespace {

// A table, an index or a trigger.
struct SchemaObject {
    std::string kind;
    std::string name;
    std::string body;
    bool unique = false;

    // Without a qualifier, this is the text that SQLite keeps.
    [[nodiscard]] std::string definition(const std::string& qualifier = {}) const {
        // compareWithStored compares this text byte for byte, so even one more space here makes
        // tables that are already stored report a mismatch.
        return (unique ? "CREATE UNIQUE " : "CREATE ") + kind + " " + qualifier + sql::quoted(name) + " " +
               body;
    }
};

// The names carry the widths, so that a change of width is a change of layout.
std::string columnType(Field field) {
    const std::string width = std::to_string(field->width);
    // SQLite takes a column's affinity from its type name. The number names contain INT and so get
    // integer affinity, while VARCHAR and TEXT get text affinity. A decimal of width 7 with 2
    // places becomes SCALED_INT(7, 2).
    switch (field->type) {
    case FieldType::Byte:
        return "UINT8";
    case FieldType::Short:
        return "INT16";
    case FieldType::Long:
        return "INT32";
    case FieldType::ULong:
        return "UINT32";
    case FieldType::Decimal:
        return "SCALED_INT(" + width + ", " + std::to_string(field->places) + ")";
    case FieldType::String:
        return "VARCHAR(" + width + ")";
    case FieldType::Memo:
        return "TEXT(" + width + ")";
    case FieldType::Blob:
        break;
    }
    return "BLOB";
}

SchemaObject tableObject(const Table& table) {
    std::string columns = sql::RowDefinition;
    // With ON CONFLICT REPLACE, SQLite stores the default when a NULL is written, instead of
    // failing the write.
    const auto add = [&](const std::string& name, const std::string& type, const std::string& blank) {
        columns += ",\n  " + name + " " + type + " NOT NULL ON CONFLICT REPLACE DEFAULT " + blank;
    };
    for (const Field field : table.fields()) {
        // In a table without a BLOB no field equals the empty optional, so neither of the two BLOB
        // columns is made.
        if (field == table.blob()) {
            add(sql::BlobRevision, "INTEGER", "0");  // first: reaching a later column walks the whole BLOB
            add(sql::column(field), columnType(field), "x''");
        } else {
            add(sql::column(field), columnType(field), field.isText() ? "''" : "0");
        }
    }
    return {"TABLE", std::string(sql::nameOf(table)), "(\n  " + columns + ")"};
}

// With a link, its term comes first and ascending, and is left out of the key's own terms. A key
// of A, B DESC gives C, A, B DESC for link C, but B, A for link B. Without a link no component
// equals the empty optional, so all of them stay.
SchemaObject indexObject(std::string name, Key key, std::optional<Field> link) {
    std::string terms = link ? sql::sortValue(*link) : "";
    for (const auto& [field, descending] : key.components()) {
        if (field != link)
            sql::append(terms, ", ", sql::sortValue(field) + (descending ? " DESC" : ""));
    }
    // Just the primary key's own index is unique. An index that starts with a link repeats the
    // key's order for reading and enforces nothing.
    return {
        "INDEX", std::move(name),
        "ON " + sql::quoted(sql::nameOf(*key.table)) + " (" + terms + ")" + sql::where(sql::hasEntry(key)),
        key->primary && !link};
}

// Counts the changes of writers that know nothing of the revision.
SchemaObject revisionTrigger(Field blob) {
    const std::string name(sql::nameOf(*blob.table));
    const std::string column = sql::column(blob);
    const std::string& revision = sql::BlobRevision;
    // A writer that leaves the revision at 4 while it changes the BLOB ends at 5; one that sets 5
    // itself stays at 5. IS NOT compares NULLs too, and an update to the same content counts
    // nothing. The trigger's own update touches the revision alone, so it does not fire the
    // trigger again.
    return {"TRIGGER", name + revision,
            "AFTER UPDATE OF " + column + " ON " + sql::quoted(name) +                                    //
                " WHEN new." + revision + " = old." + revision + " AND new." + column + " IS NOT old." +  //
                column + " BEGIN UPDATE " + sql::quoted(name) + " SET " + revision + " = " + revision +
                " + 1 WHERE " + sql::Row + " = new." + sql::Row + "; END"};
}

// All that can be made again from the table alone.
std::vector<SchemaObject> derivedObjects(const Table& table) {
    // Checking and rebuilding both walk this list, so an object added here is compared, dropped
    // and made again without further changes.
    std::vector<SchemaObject> objects;
    for (const Key key : table.keys())
        objects.push_back(indexObject(sql::indexName(key), key, std::nullopt));
    for (const LinkOrder& order : table.linkOrders())
        objects.push_back(indexObject(sql::indexName(order), order.key, order.link));
    if (const auto blob = table.blob())
        objects.push_back(revisionTrigger(*blob));
    return objects;
}

std::string qualifier(const Table& table) {
    return sql::quoted(sql::fileOf(table)) + ".";
}

// An index computes its terms and its condition in every write of the table. One added by another that
// computes anything could take any time and memory there, and so makes the layout another one.
Status checkAddedIndexes(Connection& connection, const Table& table) {
    std::set<std::string, std::less<>> ours;
    for (const SchemaObject& object : derivedObjects(table))
        ours.insert(object.name);
    Statement computing = connection.prepare(
        "SELECT name FROM pragma_index_list(?1, ?2) AS list WHERE partial OR EXISTS (SELECT 1 FROM "
        "pragma_index_xinfo(list.name, ?2) WHERE cid = -2)");
    computing.bind(std::string(sql::nameOf(table))).bind(std::string(sql::fileOf(table)));
    while (computing.nextRow()) {
        if (!ours.contains(computing.bytes(0)))
            return {ErrorCode::DeclarationMismatchError};
    }
    // The loop can end through a failure as well as after the last row, and the status tells
    // which.
    return computing.status();
}

Status compareWithStored(Connection& connection, const Table& table) {
    std::map<std::string, std::string, std::less<>> stored;
    Statement rows = connection.prepare("SELECT name, sql FROM " + qualifier(table) +
                                        "sqlite_schema WHERE tbl_name = ? COLLATE NOCASE");
    rows.bind(std::string(sql::nameOf(table)));
    while (rows.nextRow())
        stored.emplace(rows.bytes(0), rows.bytes(1));
    if (!rows.status().ok())
        return rows.status();

    // The query also returns the table itself, so no rows means that the table does not exist.
    if (stored.empty())
        return {ErrorCode::FileMissingError};
    // The query ignores letter case but this map does not. A table stored as "Abc" and declared as
    // "ABC" looks up an empty text here and counts as a mismatch.
    if (const SchemaObject declared = tableObject(table); stored[declared.name] != declared.definition())
        return {ErrorCode::DeclarationMismatchError};
    if (Status added = checkAddedIndexes(connection, table); !added.ok())
        return added;
    // A missing object is remembered and the loop goes on, because a mismatch found later outranks
    // it: a rebuild may follow the first but not the second.
    Status status;
    for (const SchemaObject& declared : derivedObjects(table)) {
        const auto found = stored.find(declared.name);
        if (found == stored.end())
            status = {ErrorCode::KeysInvalidError};
        else if (found->second != declared.definition())
            return {ErrorCode::DeclarationMismatchError};
    }
    return status;
}

Status makeDerivedObjects(Connection& connection, const Table& table) {
    for (const SchemaObject& object : derivedObjects(table)) {
        // Dropping first makes an index that exists get filled anew from the table. IF EXISTS lets
        // the same loop serve a new table, which has nothing to drop. The first failure ends the
        // loop with the earlier objects already remade.
        Status status = connection.execute("DROP " + object.kind + " IF EXISTS " + qualifier(table) +
                                           sql::quoted(object.name));
        if (status.ok())
            status = connection.execute(object.definition(qualifier(table)));
        if (!status.ok())
            return status;
    }
    return {};
}

}  // namespace

Status checkLayout(Connection& connection, const Table& table) {
    const Connection::OneWait wait(connection);
    // A check fails on a missing file, where createLayout makes it.
    const Status status = connection.useFile(sql::fileOf(table), Connection::IfMissing::Fail);
    return status.ok() ? compareWithStored(connection, table) : status;
}

Status createLayout(Connection& connection, const Table& table) {
    const Connection::OneWait wait(connection);
    if (Status usable = connection.useFile(sql::fileOf(table), Connection::IfMissing::Create); !usable.ok())
        return usable;
    return connection.makeTables(sql::fileOf(table), [&] {
        // Compared inside makeTables, just before creating. Any result but a missing table is
        // returned as it is, so a call for a table that exists changes nothing and reports whether
        // it agrees.
        Status status = compareWithStored(connection, table);
        if (!status.is(ErrorCode::FileMissingError))
            return status;
        status = connection.execute(tableObject(table).definition(qualifier(table)));
        return status.ok() ? makeDerivedObjects(connection, table) : status;
    });
}

Status rebuildIndexes(Connection& connection, const Table& table) {
    const Connection::OneWait wait(connection);
    // Missing indexes or triggers are what this call repairs. Any other failure, a differing
    // definition included, stops it before the first drop.
    if (Status layout = checkLayout(connection, table);
        !layout.ok() && !layout.is(ErrorCode::KeysInvalidError))
        return layout;
    return connection.write(&table, [&] { return makeDerivedObjects(connection, table); });
}

}  // namespace store
