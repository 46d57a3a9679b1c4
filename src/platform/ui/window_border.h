// What surrounds a window's controls: a child window of the work area, or a window of the desktop.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/definition.h"
#include "platform/ui/dialog_units.h"

class QMdiSubWindow;

namespace ui {

class WindowBorder {
public:
    // Takes over `inside`. Lies centred over `caller`, if there is one, until it is placed.
    WindowBorder(const WindowDefinition& definition, QWidget* inside, const WindowBorder* caller,
                 std::function<void()> activated);
    ~WindowBorder();
    WindowBorder(const WindowBorder&) = delete;
    WindowBorder& operator=(const WindowBorder&) = delete;

    // False once the work area has been destroyed, and the widgets with it.
    [[nodiscard]] bool exists() const { return !widget_.isNull(); }
    [[nodiscard]] QWidget& widget() const { return *widget_; }

    void show();
    void activate();

    // Scrolls the work area so that a control taking the focus shows, in a window larger than the area.
    void reveal(const QWidget& inner) const;

    // Whether the focus belongs in this window while the program is active.
    [[nodiscard]] bool isCurrent() const;

    // The outer corner and the inner size.
    [[nodiscard]] Rect placement() const;
    void setPlacement(Rect place);

    [[nodiscard]] bool isMaximized() const;
    void setMaximized(bool maximized);

private:
    [[nodiscard]] QMdiSubWindow* child() const;
    [[nodiscard]] QRect room() const;
    [[nodiscard]] QRect defaultSurroundings() const;
    [[nodiscard]] QSize outerSize(QSize inner) const;
    void place(QPoint corner, QSize inner);
    void putOnGrid();
    [[nodiscard]] QRect innerPlace() const;
    void setInnerPlace(QRect place);
    void keepCallersBehind();

    const WindowDefinition& definition_;
    const WindowBorder* caller_;
    DialogUnits units_ = dialogUnits();
    QSize designSize_;
    QWidget* inside_;
    QPointer<QWidget> widget_;
    bool shown_ = false;
    bool opensMaximized_;
};

}  // namespace ui
