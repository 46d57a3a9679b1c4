// The records of a report's tables, as they all stood at one moment.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/printing/report_library.h"
#include "platform/store/record.h"

namespace printing {

// A damaged record, which the report leaves out: one that holds a text longer than any field, a key value
// that its field cannot hold, or a primary key that another record has too.
struct DamagedRecord {
    const store::Table* table;
    std::string name;  // for the user: its table, its key as far as its field holds it, its place
    // Its primary field, when it holds it whole: what the records under it link to. A key that was cut
    // could be another record's, and is followed to no records.
    std::optional<store::Value> key;
};

struct Snapshot {
    // In record order, with their memos.
    std::map<const store::Table*, std::vector<store::Record>> records;
    // In the order in which the report names their tables, and then in record order.
    std::vector<DamagedRecord> damaged;
};

// Writes nothing, and holds no lock once it returns. A table that does not exist yet has no records.
// Throws ReportError.
[[nodiscard]] Snapshot takeSnapshot(const Report& report, const std::filesystem::path& dataFolder);

}  // namespace printing
