// The controls that only show something.
#pragma once

#include "platform/ui/definition.h"

class QWidget;

namespace ui {

// A prompt or a string. Like the panel, it is owned by `parent`.
[[nodiscard]] QWidget* makeLabel(const ControlDefinition& definition, QWidget* parent);
[[nodiscard]] QWidget* makePanel(const ControlDefinition& definition, QWidget* parent);

}  // namespace ui
