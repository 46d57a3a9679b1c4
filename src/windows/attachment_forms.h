// The window of the ten attachment forms.
#pragma once

#include <string_view>

#include "platform/ui/definition.h"

namespace windows {

inline constexpr std::string_view DocumentName = "Document";
inline constexpr const char* PasteButton = "Paste";
inline constexpr const char* CopyButton = "Copy";
inline constexpr const char* LaunchButton = "Launch!";

// `table` is one of the attachment tables.
[[nodiscard]] ui::WindowDefinition attachmentWindow(const store::Table& table);

}  // namespace windows
