// What the widgets of this layer share. Only the platform includes this.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string_view>

class QMdiArea;
class QWidget;

namespace ui {

// The frame's work area, or null when no frame is open.
[[nodiscard]] QMdiArea* workArea();

// Where a window asked for at `wanted`, its outer edges, goes in `room`: no larger than the room unless its
// smallest size is, and wholly inside the room where it fits; else with its title bar inside.
[[nodiscard]] QRect keptInside(QRect wanted, const QRect& room, QSize smallest = {});

// A window of the desktop, whose place the settings file keeps under a section of its own.
struct DesktopPlace {
    QRect place;
    bool maximized = false;
};
// Where the settings file `file` says the window was left, kept inside `room` as keptInside keeps it; none
// when the file keeps no place for it, or `file` is empty.
[[nodiscard]] std::optional<DesktopPlace> ReadDesktopPlace(std::string_view section, std::string_view file,
                                                           const QRect& room, QSize smallest);
// Notes where `window` is, unless it is minimized or `file` is empty.
void WriteDesktopPlace(std::string_view section, const QWidget& window, std::string_view file);

// Shows a control's message in the frame's status bar; an empty one clears it.
void showStatusMessage(const QString& message);

// Shows the help for a keyword; for none, the help's contents.
void showHelp(const QString& keyword);

}  // namespace ui
