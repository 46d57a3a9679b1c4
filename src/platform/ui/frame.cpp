/*
 * Passes the calls of the frame's procedure on to the FrameWidget it owns, and handles the windows
 * inside as a group: starting their threads, asking them to close, laying them out in a cascade.
 * CloseAction and CascadeAction find the frame through FrameWidget::current, so a Frame must exist
 * when they run.
 */
#include "platform/ui/frame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "platform/ui/dialog_units.h"
#include "platform/ui/frame_widget.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/window_stack.h"

namespace ui {

Frame::Frame(const FrameDefinition& definition) : widget_(std::make_unique<FrameWidget>(definition)) {}

// Defined here, where FrameWidget is a complete type, as unique_ptr needs to delete it.
Frame::~Frame() = default;

FrameEvent Frame::NextEvent() {
    return widget_->nextEvent();
}

void Frame::setTimerInterval(std::chrono::milliseconds interval) {
    widget_->timer().start(interval);
}

void Frame::setStatusText(int zone, const std::string& text) {
    widget_->status().setZoneText(zone, QString::fromStdString(text));
}

bool Frame::IsMaximized() const {
    return widget_->isMaximized();
}

bool Frame::IsMinimized() const {
    return widget_->isMinimized();
}

void Frame::setMaximized(bool maximized) {
    // WindowNoState also brings back a minimized frame.
    widget_->setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

Rect Frame::restoredPlacement() const {
    return dialogUnits().toUnits(widget_->normalGeometry());
}

bool Frame::closeStartedWindows() {
    threads::LetOthersRun();  // a thread that was only just started has no window to ask yet
    threads::ThreadNumber previous = threads::NoThread;
    // Each turn asks one window and lets its thread act on it. The same thread twice running has
    // not gone, so the loop ends instead of asking for ever.
    while (const threads::ThreadNumber asked = askNextWindowToClose()) {
        if (asked == previous)  // it waits for something else, such as a message box
            break;
        previous = asked;
        threads::LetOthersRun();
    }
    return threads::StartedThreadCount() == 0;
}

threads::ThreadNumber StartWindowThread(std::function<void()> procedure) {
    return modalWindowOpen() ? threads::NoThread : threads::StartProcedureThread(std::move(procedure));
}

void CloseAction() {
    FrameWidget::current()->post({EventKind::CloseRequestEvent});
}

// Unlike the work area's own cascade, this keeps each window's size and every called window above its caller.
void CascadeAction() {
    QMdiArea& area = FrameWidget::current()->workArea();
    QMdiSubWindow* const active = area.activeSubWindow();
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QPoint corner;
    // From the bottom of the stack to the top, so that raising each in turn leaves their order as
    // it was.
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        // Down and across start over separately: with a step of 30, an area 600 high and windows
        // 500 high, the tops lie at 0, 30, 60, 90 and then 0 again, while x goes on to 120 if the
        // width allows.
        if (corner.y() + window->height() > area.height())
            corner.setY(0);
        if (corner.x() + window->width() > area.width())
            corner.setX(0);
        window->move(corner);
        window->raise();
        corner += QPoint(step, step);
    }
    area.setActiveSubWindow(active);
}

}  // namespace ui
