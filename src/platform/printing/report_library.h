// Reports as their library defines them. docs/reports-and-help.md describes the format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>

#include "platform/printing/document.h"
#include "platform/store/schema.h"
#include "platform/ui/picture.h"

namespace printing {

// The tables that a library may name.
using Tables = std::span<const store::Table* const>;

// A field of the section's record, or the total of a field over the records under that record.
struct Placeholder {
    store::Field field;
    std::optional<ui::Picture> picture;  // without one, a text stands as it is and a number is Yes or No
};

using CellDefinition = std::vector<std::variant<std::string, Placeholder>>;

struct LineDefinition {
    LineStyle style;
    std::vector<CellDefinition> cells;
};

// The records of one table, each followed by its records of the sections within.
struct Section {
    store::Key order;
    std::optional<store::Field> link;  // holds the primary field of the enclosing section's record
    bool onlyAsGroup = false;          // leaves out a record with nothing under it
    std::string missingText;           // heads the records within whose link leads nowhere
    std::vector<LineDefinition> lines;
    std::vector<Section> sections;

    [[nodiscard]] const store::Table& table() const { return *order.table; }
};

struct Report {
    std::string title;
    std::vector<Column> columns;
    std::vector<Section> sections;
};

// Some three hundred times the shipped library. A longer one is refused before it is read, so that the time
// and memory of reading it stay within a few times this.
inline constexpr std::int64_t LongestLibrary = std::int64_t{2} << 20;

// Finds `name` in any letter case. Throws ReportError.
[[nodiscard]] Report loadReport(const std::filesystem::path& library, std::string_view name, Tables tables);

}  // namespace printing
