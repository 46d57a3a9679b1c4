// What any use of the program must leave in the data files, read from another station once it has ended.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/expected_dictionary.h"
#include "core/linked_records.h"
#include "support/other_station.h"

// Both files' integrity check, one line for each fault.
inline std::vector<std::string> integrityFaults(OtherStation& station) {
    std::vector<std::string> faults;
    for (const std::string file : {"main", "kv_blobs"}) {
        if (const std::string verdict = station.text("PRAGMA " + file + ".integrity_check"); verdict != "ok")
            faults.push_back(file + ": " + verdict);
    }
    return faults;
}

// Finds the children that lose their parent. A child added under a key that names no record never had one:
// a list on a new record's form adds under the key typed so far, and what it added stays when the form is
// cancelled or saved under another key. So a child counts only if it had its parent at an earlier look.
class ParentWatch {
public:
    // One line for each relation whose children have lost their parent since the last look.
    [[nodiscard]] std::vector<std::string> look(OtherStation& station) {
        std::vector<std::string> lost;
        std::map<std::string, std::int64_t> lastRows;
        std::set<std::string> withoutParent;
        for (const expected::Relation& relation : expected::relations) {
            const store::Table& parent = expected::parentOf(relation);
            const store::Field linkField = expected::linkOf(relation);
            const std::string child = sqlName(*linkField.table);
            const std::int64_t lastRow = station.number("SELECT coalesce(max(_row), 0) FROM " + child);
            lastRows[child] = lastRow;
            const std::string link = column(linkField);
            OtherStation::Statement rows = station.prepare(
                "SELECT _row FROM " + child + " WHERE coalesce(" + link + ", '') NOT IN ('', 0) AND " + link +
                " NOT IN (SELECT " + column(expected::fieldLabelled(relation.parentKey)) + " FROM " +
                sqlName(parent) + ")");
            int count = 0;
            while (sqlite3_step(rows.get()) == SQLITE_ROW) {
                const std::int64_t row = sqlite3_column_int64(rows.get(), 0);
                const std::string name = child + "." + link + " " + std::to_string(row);
                withoutParent.insert(name);
                count += row <= lastRows_[child] && !withoutParent_.contains(name);
            }
            if (count > 0)
                lost.push_back(std::to_string(count) + " of " + std::string(relation.child) + " lost their " +
                               std::string(relation.parent));
        }
        lastRows_ = std::move(lastRows);
        withoutParent_ = std::move(withoutParent);
        return lost;
    }

private:
    // A text link finds its parent whatever the letter case, as lists find children.
    static std::string column(store::Field field) {
        const std::string name = '"' + std::string(field->name) + '"';
        return field.isText() ? "upper(" + name + ")" : name;
    }

    std::map<std::string, std::int64_t> lastRows_;  // each child table's highest row at the last look
    std::set<std::string> withoutParent_;           // "table.link row"
};
