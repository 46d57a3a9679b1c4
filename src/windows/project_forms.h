// The forms of projects and phases.
#pragma once

#include "platform/ui/definition.h"

namespace windows {

[[nodiscard]] ui::WindowDefinition projectForm();
[[nodiscard]] ui::WindowDefinition phaseForm();

}  // namespace windows
