// The widgets of the frame, and the queue of its events. Only the platform includes this.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <deque>

#include "platform/ui/frame.h"

class QMdiArea;

namespace ui {

class StatusBar;

class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(const FrameDefinition& definition);
    ~FrameWidget() override;

    // The open frame, or null.
    [[nodiscard]] static FrameWidget* current();

    [[nodiscard]] FrameEvent nextEvent();
    void post(FrameEvent event);

    [[nodiscard]] QMdiArea& workArea() const { return *workArea_; }
    [[nodiscard]] StatusBar& status() const { return *status_; }
    [[nodiscard]] QTimer& timer() { return timer_; }

protected:
    bool event(QEvent* event) override;

private:
    void addMenuItems(QWidget& menu, const std::vector<MenuItem>& items);
    [[nodiscard]] QWidget* makeToolbar(const ToolbarDefinition& definition);
    [[nodiscard]] Command poster(const Command& command);

    QMdiArea* workArea_;
    StatusBar* status_;
    QTimer timer_;
    std::deque<FrameEvent> events_;
    bool painted_ = false;
};

}  // namespace ui
