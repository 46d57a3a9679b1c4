// Records linked through the relations, written and inspected from another station.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/relations/relations.h"
#include "platform/store/record.h"
#include "support/other_station.h"

struct StoredRecord {
    const store::Table* table;
    store::Value key;
};

[[nodiscard]] std::string sqlName(const store::Table& table);
[[nodiscard]] std::string sqlLiteral(const store::Value& value);
[[nodiscard]] std::string isRecord(const StoredRecord& record);  // a condition on a row of its table

// Makes `folder` the data folder and creates every table in it.
[[nodiscard]] std::filesystem::path withAllTables(const std::filesystem::path& folder);

// Reads a record as a list does before it calls the form. Its table must be in use.
void loadForForm(const StoredRecord& record);

class LinkedRecords : public OtherStation {
public:
    using OtherStation::OtherStation;

    // Without `key`, the record gets one that no other has.
    StoredRecord add(const store::Table& table);
    StoredRecord add(const store::Table& table, const store::Value& key);
    StoredRecord addChild(store::Field link, const store::Value& parentKey);

    // Gives `parent` children through each relation that cascades by the system's rules, and so on down.
    // Answers them all.
    std::vector<StoredRecord> addDescendants(const StoredRecord& parent, int childrenEach = 1);

    void set(const StoredRecord& record, store::Field field, const store::Value& value);
    void remove(const StoredRecord& record);
    [[nodiscard]] bool has(const StoredRecord& record);
    [[nodiscard]] std::string literalOf(const StoredRecord& record, store::Field field);

    // Every field of every record, by table.
    [[nodiscard]] std::map<std::string_view, std::string> contents();

private:
    std::int64_t lastNumber_ = 0;
};
