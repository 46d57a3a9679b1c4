#pragma once

#include "platform/ui/definition.h"

namespace windows {

// Projects and phases on the left; on nine tabs, what belongs to the highlighted ones.
[[nodiscard]] ui::WindowDefinition masterView();

}  // namespace windows
