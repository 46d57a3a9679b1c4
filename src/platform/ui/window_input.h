// The keys, clicks and focus changes that concern a whole window rather than one of its controls.
#pragma once

#include <QObject>
#include <functional>
#include <set>
#include <utility>

#include "platform/ui/event.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace ui {

class OpenWindow;
struct Control;

class WindowInput final : public QObject {
public:
    explicit WindowInput(OpenWindow& window);

    void addHotKey(ControlNumber control, KeyCode key) { hotKeys_.emplace(control, key); }

private:
    using Action = std::function<void()>;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void watch(QObject& object);

    void focusArrived(QWidget& widget, const QFocusEvent& event);
    void mousePressed(const QMouseEvent& event);

    // Empty when the key is left to the widget.
    [[nodiscard]] Action actionFor(const QKeyEvent& key, QWidget& widget);
    [[nodiscard]] Action enterAction(QWidget& widget);
    [[nodiscard]] Action accessKeyAction(int key);
    [[nodiscard]] Action hotKeyAction(ControlNumber control, KeyCode key);

    void useAccessKey(const Control& control);
    void stepFocus(const QWidget& from, int step);
    void stepTab(int step);
    void giveFocus(QWidget& widget);

    OpenWindow& window_;
    std::set<std::pair<ControlNumber, KeyCode>> hotKeys_;
};

}  // namespace ui
