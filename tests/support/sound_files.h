// What any use of the program must leave in the data files, read from another station once it has ended.
#pragma once

#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/relations/relations.h"
#include "support/other_station.h"

// Both files' integrity check, and each relation's children without their parent, one line for each fault.
// A link that is blank names no parent.
inline std::vector<std::string> faultsInDataFiles(OtherStation& station) {
    std::vector<std::string> faults;
    for (const std::string file : {"main", "kv_blobs"}) {
        if (const std::string verdict = station.text("PRAGMA " + file + ".integrity_check"); verdict != "ok")
            faults.push_back(file + ": " + verdict);
    }
    const auto sqlName = [](const store::Table& table) {
        return std::string(table.storedAs.substr(table.storedAs.find('!') + 1));
    };
    // A text link finds its parent whatever the letter case, as lists find children.
    const auto column = [](store::Field field) {
        const std::string name = '"' + std::string(field->name) + '"';
        return field.isText() ? "upper(" + name + ")" : name;
    };
    for (const store::Table* parent : core::AllTables()) {
        for (const core::Relation& relation : core::RelationsOf(*parent)) {
            const std::string link = column(relation.link());
            const std::int64_t orphans =
                station.number("SELECT count(*) FROM " + sqlName(relation.child()) + " WHERE coalesce(" +
                               link + ", '') NOT IN ('', 0) AND " + link + " NOT IN (SELECT " +
                               column(parent->primaryField()) + " FROM " + sqlName(*parent) + ")");
            if (orphans > 0)
                faults.push_back(std::to_string(orphans) + " of " + std::string(relation.child().label) +
                                 " without their " + std::string(parent->label));
        }
    }
    return faults;
}
