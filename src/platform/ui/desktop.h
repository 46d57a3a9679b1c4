// What the widgets of this layer share. Only the platform includes this.
#pragma once

#include <QRect>
#include <QString>

class QMdiArea;

namespace ui {

// The frame's work area, or null when no frame is open.
[[nodiscard]] QMdiArea* workArea();

// Where a window asked for at `wanted`, its outer edges, goes in `room`: no larger than the room unless its
// smallest size is, and wholly inside the room where it fits; else with its title bar inside.
[[nodiscard]] QRect keptInside(QRect wanted, const QRect& room, QSize smallest = {});

// Shows a control's message in the frame's status bar; an empty one clears it.
void showStatusMessage(const QString& message);

// Shows the help for a keyword; for none, the help's contents.
void showHelp(const QString& keyword);

}  // namespace ui
