#pragma once

#include "core/dictionary/families.h"
#include "platform/ui/definition.h"

namespace windows {

// `updates` is one of the eight families of dated updates.
[[nodiscard]] ui::WindowDefinition datedUpdateForm(const core::DatedUpdates& updates);

}  // namespace windows
