// The records of a report's tables, as they all stood at one moment.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/printing/report_library.h"
#include "platform/store/record.h"

namespace printing {

// In record order, with their memos.
using Snapshot = std::map<const store::Table*, std::vector<store::Record>>;

// Writes nothing, and holds no lock once it returns. A table that does not exist yet has no records.
// A damaged record, one that holds a text longer than any field, is left out, and named in `leftOut`.
// Throws ReportError.
[[nodiscard]] Snapshot takeSnapshot(const Report& report, const std::filesystem::path& dataFolder,
                                    std::vector<std::string>* leftOut = nullptr);

}  // namespace printing
