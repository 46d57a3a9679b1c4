// The forms of the eight kinds of item, and of an action item's time entries.
#pragma once

#include "platform/ui/definition.h"

namespace windows {

[[nodiscard]] ui::WindowDefinition actionForm();
[[nodiscard]] ui::WindowDefinition noteForm();
[[nodiscard]] ui::WindowDefinition ideaForm();
[[nodiscard]] ui::WindowDefinition issueForm();
[[nodiscard]] ui::WindowDefinition documentationForm();
[[nodiscard]] ui::WindowDefinition scopeChangeForm();
[[nodiscard]] ui::WindowDefinition developmentLogForm();
[[nodiscard]] ui::WindowDefinition statusReportForm();
[[nodiscard]] ui::WindowDefinition timeEntryForm();

}  // namespace windows
