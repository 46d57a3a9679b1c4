// Every window opens where the last window of its procedure was closed.
#pragma once

#include <string_view>

#include "platform/ui/definition.h"

namespace ui {
class Frame;
class Window;
}  // namespace ui

namespace core {

// The user's folder in the configuration directory, which the program and the report engine share, and the
// file of window places in it.
inline constexpr std::string_view SettingsFolder = "palvorin";
inline constexpr std::string_view SettingsFile = "VORN5.INI";

// The window's section in the settings file is the name of its definition.
void RestoreWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition);

// For a window that is about to close: it is left restored. A minimized one saves nothing.
void SaveWindowPlacement(ui::Window& window, const ui::WindowDefinition& definition);

void RestoreWindowPlacement(ui::Frame& frame, const std::string& section);
void SaveWindowPlacement(const ui::Frame& frame, const std::string& section);

}  // namespace core
