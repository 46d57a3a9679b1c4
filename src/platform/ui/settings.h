// The user's settings files. Sections and entries are found whatever their letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/definition.h"

namespace ui {

// Where the file of that name lies: in the user's configuration directory, since the data folder is shared.
[[nodiscard]] std::filesystem::path SettingsPath(std::string_view file);

// The value without blanks around it; empty when the file, the section or the entry is missing.
[[nodiscard]] std::string ReadIniEntry(std::string_view section, std::string_view entry,
                                       std::string_view file);

// Keeps all other lines. Settings are a convenience, so a failed write is not reported.
void WriteIniEntry(std::string_view section, std::string_view entry, std::string_view value,
                   std::string_view file);

// Where a window was, in dialog units, kept under the section of its name.
struct WindowPlacement {
    Rect restored;
    bool maximized = false;
};

// None when the section has no place: its left edge is missing, 0 or not a number.
[[nodiscard]] std::optional<WindowPlacement> ReadWindowPlacement(std::string_view section,
                                                                 std::string_view file);
void WriteWindowPlacement(std::string_view section, const WindowPlacement& placement, std::string_view file);

}  // namespace ui
