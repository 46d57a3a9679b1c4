// The user's settings files. Sections and entries are found whatever their letter case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ui/definition.h"

namespace ui {

// A longer file is not one that this program wrote.
inline constexpr std::int64_t LongestSettingsFile = std::int64_t{256} * 1024;

// Where the file of that name lies: in the user's configuration directory, since the data folder is shared.
[[nodiscard]] std::filesystem::path SettingsPath(std::string_view file);

// The value without blanks around it; empty when the file, the section or the entry is missing.
[[nodiscard]] std::string ReadIniEntry(std::string_view section, std::string_view entry,
                                       std::string_view file);

// Whether `path` is missing or holds a file that the program may have written. Whatever else is in its place,
// a pipe, a folder, a device or a file too long, is neither read nor written, so that its reader neither
// waits nor reads without end.
[[nodiscard]] bool IsSettingsFile(const std::filesystem::path& path);

struct IniEntry {
    std::string_view entry;
    std::string_view value;
};

// Keeps all other lines, those that another program writes meanwhile among them. Settings are a
// convenience, so a failed write is not reported, and a file that is not a settings file is left as it is.
void WriteIniEntries(std::string_view section, std::span<const IniEntry> entries, std::string_view file);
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
