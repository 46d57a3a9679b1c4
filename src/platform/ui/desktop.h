// What the widgets of this layer share. Only the platform includes this.
#pragma once

#include <QString>

class QMdiArea;

namespace ui {

// The frame's work area, or null when no frame is open.
[[nodiscard]] QMdiArea* workArea();

// Shows a control's message in the frame's status bar; an empty one clears it.
void showStatusMessage(const QString& message);

// Shows the help for a keyword.
void showHelp(const QString& keyword);

}  // namespace ui
