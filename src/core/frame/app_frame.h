// The frame's menus, toolbar and status bar, and what each command does; the frame's own two windows.
#pragma once

#include "platform/ui/frame_definition.h"

namespace core {

inline constexpr int DateZone = 1;
inline constexpr int TimeZone = 2;

[[nodiscard]] ui::FrameDefinition appFrame();
[[nodiscard]] ui::WindowDefinition splashWindow();
[[nodiscard]] ui::WindowDefinition aboutWindow();

}  // namespace core
