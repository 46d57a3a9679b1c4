// Every window as a person sees it: on a small and a wide screen, at twice the scale, in a dark palette and
// in front of the maximized master view, at its own size and maximized. Nothing is clipped, covered or out
// of reach, every control that takes input can be reached by the keyboard, and every control has a name
// for screen readers.
//
// PALVORIN_PICTURES=<folder> writes a picture of each window in each state there.
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <set>

#include "core/frame/app_frame.h"
#include "core/procedures.h"
#include "core/thread_globals.h"
#include "platform/ui/control_panel.h"
#include "platform/ui/desktop.h"
#include "platform/ui/frame.h"
#include "platform/ui/sheet.h"
#include "support/desktop_test.h"

namespace {

using core::Request;

struct Look {
    // Becomes the first half of each test's name, so it must differ between looks and hold only
    // letters, digits and underscores: "Dark" with "People" makes "DarkPeople".
    const char* name;
    int width;
    int height;
    int scale = 1;
    bool dark = false;
    bool overMasterView = false;  // each window opens in front of the maximized master view
};

// A family of windows runs from its first procedure in the table of procedures to the next family's first.
// The frame, listed before them all, is looked at with the family of its own windows.
struct Family {
    const char* name;
    // Must match a name in the table of procedures letter for letter. A family whose first is not
    // found stays empty, and its windows fall to the family before it.
    std::string_view first;
    std::vector<core::ListedProcedure> windows;
};

// Walks the table once and hands each procedure to the family that started last, so the grouping
// rests on the order of the table.
std::vector<Family> families() {
    std::vector<Family> all{{"Frame", "splash"},
                            {"Lists", "openProjects3"},
                            {"Items", "UpdateProject"},
                            {"Updates", "UpdateUpdate_Action"},
                            {"Attachments", "UpdateBlob_Project"},
                            {"People", "UpdatePeople"}};
    // Points into `all`, which must not grow after this, or the pointer would dangle.
    Family* family = nullptr;
    for (const core::ListedProcedure& procedure : core::EveryProcedure()) {
        if (const auto starts = std::ranges::find(all, procedure.name, &Family::first); starts != all.end())
            family = &*starts;
        // Still null for what the table lists ahead of "splash", which therefore belongs to no
        // family.
        if (family)
            family->windows.push_back(procedure);
    }
    return all;
}

const Look Looks[]{{"Small", 1366, 768},
                   {"Wide", 1920, 1080},
                   {"Double", 1366, 768, 2},
                   {"Dark", 1366, 768, 1, true},
                   {"OverMasterView", 1366, 768, 1, false, true}};

// Serves both as the procedure's name in the table and as the object name of its window.
constexpr const char* MasterView = "NewView";

// googletest finds this function through the type of its argument and prints the name instead of
// the raw bytes of the parameter.
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

QPalette darkPalette() {
    QPalette palette;
    const QColor window(45, 45, 48), base(30, 30, 32), text(225, 225, 225), muted(128, 128, 128);
    // Only the first pair names its type. The element type is taken from it, and the braces after
    // it are converted to that.
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, base},
                                       {QPalette::AlternateBase, window},
                                       {QPalette::Text, text},
                                       {QPalette::Button, window},
                                       {QPalette::ButtonText, text},
                                       {QPalette::ToolTipBase, base},
                                       {QPalette::ToolTipText, text},
                                       {QPalette::Highlight, QColor(42, 130, 218)},
                                       {QPalette::HighlightedText, Qt::white},
                                       {QPalette::PlaceholderText, muted}})
        palette.setColor(role, colour);
    // The loop before set each colour for the disabled state too, so this has to come after it, or
    // disabled text would look like enabled text.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    return palette;
}

// The contrast of two colours as the guidelines for accessible web content define it, from 1 to 21.
double contrast(const QColor& one, const QColor& other) {
    // Brightness as the eye weighs it: each channel is first turned from its stored, curved value
    // into linear light, then the three are added.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so black has a luminance of 0 and white of 1.
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and the dark palette's text on its window about 10.5.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Large text is 18 points, or 14 bold.
constexpr double ReadableContrast = 4.5;
constexpr double ReadableLargeContrast = 3;
constexpr double LargePoints = 18;
constexpr double LargeBoldPoints = 14;

// A text's room and what it needs, in the widget's own pixels.
struct Room {
    // Keeps its position as well as its size, because seenPlace aligns the text inside it.
    QRect room;
    QSize needed;
};

// The flag leaves the ampersand of a shortcut out of the measure: "&Close" needs the width of
// "Close". A line break in the text adds a line.
QSize sizeOfText(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Asks the widget's own style where the text goes, so the answer follows the style and scale in
// use. Empty for a widget that is neither a label nor a button, or that has no text; callers then
// have nothing to measure.
std::optional<Room> textRoom(const QWidget& widget) {
    const QStyle& style = *widget.style();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        // Adding a number to empty margins sets it on all four sides.
        const QRect room = label->contentsRect().marginsRemoved(QMargins() + label->margin());
        if (!label->wordWrap())
            return Room{room, sizeOfText(widget, label->text())};
        const QRect wrapped = widget.fontMetrics().boundingRect(
            room, int(label->alignment()) | Qt::TextWordWrap, label->text());
        // A wrapped text gives up width for height, so its width is capped at the room's and it
        // fails the check by its height: four lines of 15 pixels in a label 45 high are clipped.
        return Room{room, {std::min(wrapped.width(), room.width()), wrapped.height()}};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    // The style works out its rectangles from an option, not from the widget, so the option must
    // first take over the widget's size, state and font.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize text = sizeOfText(widget, button->text());
    if (qobject_cast<const QPushButton*>(button)) {
        // Half the style's margin comes off the left and half off the right: a margin of 6 in
        // contents 80 wide leaves 74 for the text. The height stays whole.
        const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
        const QRect room = style.subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return Room{room.marginsRemoved(QMargins(margin, 0, margin, 0)), text};
    }
    if (qobject_cast<const QCheckBox*>(button))
        return Room{style.subElementRect(QStyle::SE_CheckBoxContents, &option, button), text};
    if (qobject_cast<const QRadioButton*>(button))
        return Room{style.subElementRect(QStyle::SE_RadioButtonContents, &option, button), text};
    // A button that none of the casts above caught is measured as a tab, so another kind of button
    // needs its own branch before this.
    QStyleOptionTab tab;  // a tab of a sheet
    tab.initFrom(button);
    tab.text = button->text();
    return Room{style.subElementRect(QStyle::SE_TabBarTabText, &tab, button), text};
}

// Where a control shows something, in its parent's pixels. A line of a label is as high as its letters.
QRect seenPlace(const QWidget& control) {
    // A label or check box is often larger than what it shows. Judging by the shown part lets the
    // empty end of one label lie under its neighbour without counting as an overlap.
    QRect seen = control.rect();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (const auto room = textRoom(control)) {
            // Places the needed size in the room as the label's alignment does, so right-aligned
            // text is looked for at the right.
            seen =
                QStyle::alignedRect(control.layoutDirection(), label->alignment(), room->needed, room->room);
            if (!label->wordWrap()) {
                // This rectangle is measured from the baseline, with the tops of letters below
                // zero. With a line that starts at 10 and an ascent of 12 the baseline is 22, and
                // letters whose top is -9 start at 13.
                const QRect letters = control.fontMetrics().tightBoundingRect(label->text());
                const int baseline = seen.top() + control.fontMetrics().ascent();
                seen.setTop(baseline + letters.top());
                seen.setBottom(baseline + letters.bottom());
            }
            // Text that needs more than its label is not drawn beyond the label's edge. checkTexts
            // reports it as clipped, so it need not count as an overlap too.
            seen &= control.rect();
        }
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        seen = control.style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    }
    // Siblings can only be compared in the pixels of their common parent.
    return seen.translated(control.pos());
}

// Sheets, group boxes and panels lie behind other controls.
bool holdsOthers(const QWidget& control) {
    // A plain panel is known by its exact class. A cast to QFrame would also accept labels and
    // lists, which derive from it, and their overlaps would go unnoticed.
    return dynamic_cast<const ui::Sheet*>(&control) || qobject_cast<const QGroupBox*>(&control) ||
           control.metaObject() == &QFrame::staticMetaObject;
}

// Item views count whatever their focus policy is, so a list that the Tab key passes over is
// reported instead of left out. Whether the control is visible is for the caller to ask.
bool takesInput(const QWidget& control) {
    return control.isEnabled() && ((control.focusPolicy() & Qt::TabFocus) != 0 ||
                                   qobject_cast<const QAbstractItemView*>(&control) != nullptr);
}

QString text(const QRect& rect) {
    return QString("%1,%2 %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A control without an object name is told by class and text instead, such as QPushButton "Close".
QString nameOf(const QWidget& widget) {
    if (!widget.objectName().isEmpty())
        return widget.objectName();
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    const QString text = button                                 ? button->text()
                         : qobject_cast<const QLabel*>(&widget) ? qobject_cast<const QLabel*>(&widget)->text()
                                                                : QString();
    return QString(widget.metaObject()->className()) + " \"" + text + '"';
}

// One test looks at one family of windows in one look. Faults are gathered instead of asserted on
// the spot, so a single run names them all. `window_` holds the window being examined, and fault,
// picture and dismissCalledWindows rely on it.
class LooksTest : public DesktopTest, public testing::WithParamInterface<std::tuple<Look, Family>> {
protected:
    // The screen has to be known before the base class is built, when this object has no members
    // yet. That works because `look()` and GetParam are static.
    LooksTest() : DesktopTest(Screen{look().width, look().height, look().scale}) {
        // Set before the program starts, so that its windows are created with the dark palette.
        if (look().dark)
            QApplication::setPalette(darkPalette());
        startProgram([] {
            ui::Frame frame(core::appFrame());
            while (true)
                std::ignore = frame.NextEvent();
        });
        // Stays open for the whole test, which is why the test itself skips this procedure.
        if (look().overMasterView)
            start(NewView);
    }

    static const Look& look() { return std::get<0>(GetParam()); }

    // Opens the window, looks at it at its own size and maximized, and closes it. A form opens to add
    // a record, and a select list to choose one.
    void examine(const core::ListedProcedure& procedure) {
        // Set before the window opens, because dismissCalledWindows spares the window of this
        // name. The length is passed along because a string_view need not end in a zero.
        window_ = QString::fromUtf8(procedure.name.data(), std::ssize(procedure.name));
        const Request request = procedure.kind == core::ProcedureKind::Form         ? Request::RequestInsert
                                : procedure.kind == core::ProcedureKind::SelectList ? Request::RequestSelect
                                                                                    : Request::None;
        // The request is set by the started code itself, right before the entry, because it
        // belongs to the thread that runs the procedure.
        start([entry = procedure.entry, request] {
            core::ThisThread().ProcedureRequest = request;
            entry();
        });
        // Must come before the window is looked at, or a list it has called would lie in front and
        // the window would be reported as opening behind another.
        dismissCalledWindows();
        QWidget& outer = window(window_);
        ui::ControlPanel* panel = nullptr;
        for (QWidget* inner : outer.findChildren<QWidget*>())
            panel = panel ? panel : dynamic_cast<ui::ControlPanel*>(inner);
        if (!panel)
            return fault(window_, "has no controls");
        auto* child = qobject_cast<QMdiSubWindow*>(&outer);
        // Opening maximized is a fault only for a window whose size is not fixed. Either way the
        // window is restored, since the "design" pass has to see its own size.
        if (child && child->isMaximized()) {
            if (!child->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))  // a stretched window
                fault(window_, "opens maximized");
            child->showNormal();
            settle();
        }
        // In stacking order the topmost window comes last.
        if (child && ui::workArea()->subWindowList(QMdiArea::StackingOrder).back() != child)
            fault(window_, "opens behind another window");
        inspect(outer, *panel, "design");
        walkByKeyboard(*panel);
        if (child && child->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) {
            child->showMaximized();
            settle();
            inspect(outer, *panel, "maximized");
        }
        outer.close();
        // Waits until the window has gone, so that it cannot lie beside or over the next one
        // examined.
        if (!waitFor([&] { return !isOpen(window_); }))
            fault(window_, "does not close");
    }

    // The frame has no control panel, so its toolbar takes the place of one and its controls go
    // through the same checks.
    void examineFrame() {
        window_ = "Main";
        QWidget& frame = window(window_);
        if (auto* toolbar = frame.findChild<QWidget*>("Toolbar"))
            inspectControls(*toolbar);
        else
            fault(window_, "has no toolbar");
        // Its zones are named by what they show.
        if (auto* status = frame.findChild<QStatusBar*>())
            checkName(*status, {});
        else
            fault(window_, "has no status bar");
        picture(frame, "frame");
    }

    [[nodiscard]] const std::vector<std::string>& faults() const { return faults_; }

private:
    // Reads like `org3 Dark: OK is partly covered or cut off`. A fault of the window as a whole
    // gives the window's name as the control.
    void fault(const QString& control, const QString& what) {
        faults_.push_back((window_ + " " + look().name + ": " + control + " " + what).toStdString());
    }

    void inspect(QWidget& outer, ui::ControlPanel& panel, const char* state) {
        const QString where = QString(" (%1)").arg(state);
        if (auto* child = qobject_cast<QMdiSubWindow*>(&outer)) {
            // A child window's geometry is in the pixels of the viewport that holds it, so the two
            // rectangles can be compared directly. A window of its own is measured on the screen,
            // title bar included.
            const QRect area = ui::workArea()->viewport()->rect();
            if (!area.contains(child->geometry()))
                fault(window_, "reaches out of the frame" + where);
        } else if (!outer.screen()->availableGeometry().contains(outer.frameGeometry())) {
            fault(window_, "reaches off the screen" + where);
        }
        inspectControls(panel, where);
        picture(outer, state);
    }

    // The controls are the shown children of `surface`.
    void inspectControls(QWidget& surface, const QString& where = {}) {
        // Hidden children are left out, so controls that share a place on different tabs do not
        // count as overlapping.
        std::vector<QWidget*> controls;
        for (QWidget* child : surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                controls.push_back(child);
        }
        for (QWidget* control : controls) {
            const QRect seen = seenPlace(*control);
            if (!surface.rect().contains(seen))
                fault(nameOf(*control),
                      "lies outside its window: " + text(seen) + " in " + text(surface.rect()) + where);
            for (QWidget* other : controls) {
                const QRect otherSeen = seenPlace(*other);
                // A group box may hold a button that lies wholly inside it. One that sticks out
                // over the edge is still an overlap.
                const bool contained = holdsOthers(*control) && seen.contains(otherSeen);
                // Comparing addresses takes each pair once and keeps a control from being compared
                // with itself.
                if (other <= control || !seen.intersects(otherSeen) || contained ||
                    (holdsOthers(*other) && otherSeen.contains(seen)))
                    continue;
                fault(nameOf(*control),
                      "overlaps " + nameOf(*other) + ": " + text(seen) + " and " + text(otherSeen) + where);
            }
            checkTexts(*control, where);
            checkName(*control, where);
        }
    }

    void checkTexts(QWidget& control, const QString& where) {
        QList<QWidget*> shown = control.findChildren<QWidget*>();
        // findChildren does not list the control itself, which may be the label or button that
        // carries the text.
        shown.prepend(&control);
        for (QWidget* widget : shown) {
            if (!widget->isVisible())
                continue;
            // Column headings are painted by the header and are no widgets of their own, so the
            // walk through the children would miss them.
            if (auto* header = qobject_cast<QHeaderView*>(widget))
                checkHeadings(*header, where);
            const auto room = textRoom(*widget);
            if (!room)
                continue;
            // Text that fits can still be hidden. The visible region leaves out what a parent cuts
            // off or a sibling covers, so whatever remains of the seen place after subtracting it
            // cannot be seen. The place is first moved back into the widget's own pixels.
            if (room->needed.width() > room->room.width() || room->needed.height() > room->room.height())
                fault(nameOf(*widget), QString("is clipped: its text needs %1 x %2 pixels and has %3 x %4")
                                               .arg(room->needed.width())
                                               .arg(room->needed.height())
                                               .arg(room->room.width())
                                               .arg(room->room.height()) +
                                           where);
            else if (QRegion(seenPlace(*widget).translated(-widget->pos()))
                         .subtracted(widget->visibleRegion())
                         .boundingRect()
                         .isValid())
                fault(nameOf(*widget), "is partly covered or cut off" + where);
            // Disabled labels are muted on purpose and are not held to the contrast.
            if (qobject_cast<QLabel*>(widget) && widget->isEnabled()) {
                const QColor text = widget->palette().color(QPalette::WindowText);
                // The colour behind the letters is taken from the parent, which each label has, be
                // it only the inspected surface.
                const QColor ground = widget->parentWidget()->palette().color(QPalette::Window);
                const QFont font = widget->font();
                // Bold text of 14 points may have a contrast of 3, plain text of the same size
                // needs 4.5. A font sized in pixels reports -1 points, so it is held to the
                // stricter limit.
                const bool large =
                    font.pointSizeF() >= LargePoints || (font.bold() && font.pointSizeF() >= LargeBoldPoints);
                if (contrast(text, ground) < (large ? ReadableLargeContrast : ReadableContrast))
                    fault(
                        nameOf(*widget),
                        QString("is hard to read: contrast %1 to 1").arg(contrast(text, ground), 0, 'f', 1) +
                            where);
            }
        }
    }

    void checkHeadings(const QHeaderView& header, const QString& where) {
        if (header.orientation() != Qt::Horizontal || !header.model())
            return;
        const QStyle& style = *header.style();
        const int margins = 2 * style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        const QFontMetrics metrics(header.font());
        const auto* list = qobject_cast<const QAbstractItemView*>(header.parentWidget());
        // A header that does not belong to an item view is treated as one that can scroll.
        const bool scrolls = !list || list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (int column = 0; column < header.count(); ++column) {
            const QString text = header.model()->headerData(column, Qt::Horizontal).toString();
            const int start = header.sectionViewportPosition(column);
            // Where the list can scroll, a column that starts beyond the right edge can be brought
            // into view and is not judged.
            if (text.isEmpty() || header.isSectionHidden(column) || (scrolls && start >= header.width()))
                continue;
            const int needed = metrics.horizontalAdvance(text) + margins;
            // Without scrolling, the header's edge limits a column too: one 80 wide that starts at
            // 260 in a header of 300 has room for 40. With scrolling only the column's own width
            // counts.
            const int room = std::min(header.sectionSize(column), scrolls ? needed : header.width() - start);
            if (room < needed)
                fault(nameOf(*header.parentWidget()),
                      QString("heading \"%1\" is clipped: it needs %2 pixels and has %3")
                              .arg(text)
                              .arg(needed)
                              .arg(room) +
                          where);
        }
    }

    // A name made of blanks counts as none, since a screen reader would have nothing to say.
    void checkName(const QWidget& control, const QString& where) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&control));
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            fault(nameOf(control), "has no name for screen readers" + where);
    }

    // Tabs through each tab of the sheet, which Ctrl+Tab turns to.
    void walkByKeyboard(ui::ControlPanel& panel) {
        // Both sets grow over all the tabs and are compared at the end, so a control shown on
        // several tabs has to be reached on one of them.
        std::set<const QWidget*> wanted;
        std::set<const QWidget*> reached;
        // A panel without tabs still gets one round.
        const int tabs = std::max(panel.tabCount(), 1);
        for (int tab = 0; tab < tabs; ++tab) {
            std::vector<const QWidget*> controls;
            for (const ui::Control& control : panel.controls()) {
                // Tabs are left out because Ctrl+Tab turns to them.
                if (control.widget->isVisible() && takesInput(*control.widget) &&
                    !control.is(ui::ControlKind::Tab))
                    wanted.insert(control.widget);
                controls.push_back(control.widget);
            }
            // One press more than there are controls, hidden ones included, so that the walk comes
            // full circle from whichever control has the focus at first.
            for (std::size_t press = 0; press <= controls.size(); ++press) {
                pressOnFocus(Qt::Key_Tab);
                if (const QWidget* focused = QApplication::focusWidget()) {
                    // The focus may sit on a widget inside the control, which counts as reaching
                    // the control.
                    for (const QWidget* control : controls)
                        if (control == focused || control->isAncestorOf(focused))
                            reached.insert(control);
                }
            }
            if (tabs > 1)
                pressOnFocus(Qt::Key_Tab, Qt::ControlModifier);
        }
        for (const QWidget* control : wanted) {
            if (!reached.contains(control))
                fault(nameOf(*control), "cannot be reached by Tab");
        }
    }

    // Leaves alone what the key opens, such as a list to choose from.
    void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focused = QApplication::focusWidget();
        // Closing a called window can leave nothing focused. Activating the window gives the focus
        // back, and if no control takes it the window itself gets the key.
        if (!focused) {
            window(window_).activateWindow();
            settle();
            focused = QApplication::focusWidget() ? QApplication::focusWidget() : &window(window_);
        }
        QTest::keyClick(focused, key, modifiers);
        // What the key opened shows up only once the events are handled, and it has to be gone
        // before the next key, which would otherwise go to it.
        settle();
        dismissCalledWindows();
    }

    // Such as the list of team members that a form opens for an owner it does not know.
    void dismissCalledWindows() {
        // Message boxes go before windows, and in a loop, as dismissing one may bring up another.
        while (hasMessageBox())
            QTest::keyClick(&messageBox(), Qt::Key_Escape);
        // The list is a copy, so windows may close while it is walked.
        for (QMdiSubWindow* other : ui::workArea()->subWindowList()) {
            const bool stays = other->objectName() == window_ ||
                               (look().overMasterView && other->objectName() == MasterView);
            if (other->isVisible() && !stays) {
                QTest::keyClick(other->widget(), Qt::Key_Escape);
                settle();
            }
        }
    }

    void picture(QWidget& outer, const char* state) const {
        const QString folder = qEnvironmentVariable("PALVORIN_PICTURES");
        if (folder.isEmpty())
            return;
        // A child window is pictured with the whole frame around it, so that the picture also
        // shows what lies beside it or over it.
        QWidget& shown = qobject_cast<QMdiSubWindow*>(&outer) ? *outer.window() : outer;
        QDir().mkpath(folder);
        // The file's name joins look, window and state, as in Small-org3-design.png, so windows
        // and states do not overwrite each other.
        shown.grab().save(QString("%1/%2-%3-%4.png").arg(folder, look().name, window_, state));
    }

    QString window_;
    std::vector<std::string> faults_;
};

TEST_P(LooksTest, EveryWindowIsWholeReachableAndNamed) {
    const Family& family = std::get<1>(GetParam());
    // The name is a plain character pointer. Making one side a string compares the letters and not
    // the addresses.
    if (family.name == std::string("Frame"))
        examineFrame();
    for (const core::ListedProcedure& procedure : family.windows) {
        if (!(look().overMasterView && procedure.name == MasterView))
            examine(procedure);
    }
    // All the faults go into a single failure message, one to a line.
    std::string listed;
    for (const std::string& each : faults())
        listed += "\n  " + each;
    EXPECT_TRUE(faults().empty()) << faults().size() << " faults:" << listed;
}

// Five looks with six families make thirty tests.
INSTANTIATE_TEST_SUITE_P(, LooksTest,
                         testing::Combine(testing::ValuesIn(Looks), testing::ValuesIn(families())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
