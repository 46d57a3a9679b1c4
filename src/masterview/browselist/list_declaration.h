// A list as plain data. Its control and buttons are found in the window by the table's label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/schema.h"

namespace masterview {

struct SortOrder {
    std::optional<store::Key> key;        // none: record order
    std::optional<store::Field> locator;  // the key field on which a typed character locates
};

// Ties a list to the record in its parent's buffer.
struct Range {
    store::Field parentKey;
    store::Field link;
    bool limitsRows = true;       // false: only new records are linked, and every record is shown
    bool formEntersLink = false;  // the table's form has an entry for the link, so it may start blank
};

enum class Buttons {
    Edit,  // Insert, Change and Delete
    Select,
    EditAndSelect,
};

struct ListDeclaration {
    const store::Table* table;
    std::vector<SortOrder> orders;  // of several, the sheet's current tab chooses one
    std::optional<Range> range;
    std::vector<store::Field> columns;
    std::optional<store::Field> colouredBy;  // an active flag: green when set, red otherwise
    std::string icon;
    bool stepped = true;  // the scroll thumb stands for key values, not just for the two ends
    Buttons buttons = Buttons::Edit;
};

inline constexpr const char* AttachmentIcon = "~diskcopy.ico";
inline constexpr const char* UpdateIcon = "~new.ico";

}  // namespace masterview
