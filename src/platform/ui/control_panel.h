// The inside of a window: its controls as widgets, where they lie and which of them show.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/definition.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/event.h"

namespace ui {

class FieldEditor;
class Sheet;

struct Control {
    ControlNumber number;
    const ControlDefinition& definition;
    QWidget* widget = nullptr;
    FieldEditor* editor = nullptr;  // of a control with a field
    int tab = 0;                    // the one it lies on or is, counted from 1; 0 for none
    Rect place;
    bool hidden = false;
    bool disabled = false;

    [[nodiscard]] bool is(ControlKind kind) const { return definition.kind == kind; }

    // Cancel and Help work whatever an entry holds.
    [[nodiscard]] bool skipsEntries() const {
        return definition.role == ButtonRole::Cancel || definition.role == ButtonRole::Help;
    }
};

// A window has at most one sheet.
class ControlPanel final : public QWidget {
public:
    struct Listener {
        std::function<void(const Control&)> clicked;  // a button or a check box
        std::function<void(int tab)> tabClicked;
        std::function<void(Event)> listEvent;
        std::function<void()> resized;
    };

    ControlPanel(const WindowDefinition& definition, Listener listener);

    [[nodiscard]] const std::vector<Control>& controls() const { return controls_; }
    [[nodiscard]] const Control& operator[](ControlNumber number) const { return controls_.at(number - 1); }

    // The control that `widget` is or lies in, a tab counting as its sheet; TheWindow for none.
    [[nodiscard]] ControlNumber controlOf(const QWidget* widget) const;

    // Enabled, and neither hidden nor on another tab.
    [[nodiscard]] bool isReachable(const Control& control) const;

    // The widgets that can take the focus now, in control order, going round from `first`.
    [[nodiscard]] std::vector<QWidget*> focusStops(ControlNumber first = 1) const;

    void setControlHidden(ControlNumber number, bool hidden);
    void setControlDisabled(ControlNumber number, bool disabled);

    [[nodiscard]] Rect placeOf(ControlNumber number) const;
    void setPlace(ControlNumber number, Rect place);

    [[nodiscard]] ControlNumber sheetNumber() const;
    [[nodiscard]] int tabCount() const;
    [[nodiscard]] int currentTab() const;
    [[nodiscard]] ControlNumber firstControlAfterTab(int tab) const;
    void setCurrentTab(int tab);

private:
    void resizeEvent(QResizeEvent* event) override;

    // Qt calls this whenever the focused widget is hidden or disabled; the window decides instead.
    bool focusNextPrevChild(bool) override { return true; }

    void add(const ControlDefinition& definition);
    void makeRoomForControls();
    [[nodiscard]] QWidget* makeWidget(const Control& control);
    void describe(const Control& control);
    [[nodiscard]] const Control* promptOf(const Control& control) const;
    [[nodiscard]] bool isShown(const Control& control) const;
    [[nodiscard]] QRect naturalGeometry(const Control& control) const;
    [[nodiscard]] QRect stretched(const Control& control, QRect geometry) const;
    void layOut(const Control& control);

    const WindowDefinition& definition_;
    Listener listener_;
    DialogUnits units_ = dialogUnits();
    std::vector<Control> controls_;
    Sheet* sheet_ = nullptr;
};

}  // namespace ui
