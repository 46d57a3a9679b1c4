/*
 * Turns a window definition into child widgets and keeps them placed, shown and enabled. The
 * constructor makes all the widgets before it names and lays out any, because a control may depend
 * on one defined after it. A place travels from dialog units through naturalGeometry and, in a
 * stretched window, through stretched to the widget. User actions leave through the listener,
 * while the setters change the stored Control first and then bring its widget into line. A
 * control's number is its position in controls_ plus one, so the order there must not change.
 */
#include "platform/ui/control_panel.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/decorations.h"
#include "platform/ui/field_editor.h"
#include "platform/ui/list_widget.h"
#include "platform/ui/sheet.h"

namespace ui {
namespace {

// In dialog units.
constexpr int TabRowHeight = 12;
constexpr int LineHeight = 10;
constexpr int ButtonHeight = 14;
constexpr int UnstretchedTop = 18;  // the tab row and the margin below it
constexpr int EdgeMargin = 4;       // what the usual sheet leaves at the window's edges

// Drops the mnemonic mark and the colon, so "&Name:" is spoken as "Name".
QString spoken(const std::string& text) {
    return QString::fromStdString(text).remove('&').remove(':').trimmed();
}

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

// The definition is held by reference, and each Control refers to its entry in it, so it must
// outlive the panel and its list of controls must not change meanwhile.
ControlPanel::ControlPanel(const WindowDefinition& definition, Listener listener)
    : definition_(definition), listener_(std::move(listener)) {
    setFont(dialogFont());
    setAutoFillBackground(true);
    resize(units_.xToPixels(definition.width), units_.yToPixels(definition.height));
    controls_.reserve(definition.controls.size());
    for (const ControlDefinition& control : definition.controls)
        add(control);
    // Qt stacks later siblings above earlier ones, so without this the sheet would cover controls
    // defined before it.
    if (sheet_)
        sheet_->lower();
    // Needs the complete list: the prompt that names an entry may be defined after it.
    for (const Control& control : controls_) {
        describe(control);
        layOut(control);
        control.widget->setDisabled(control.disabled);
        control.widget->setVisible(isShown(control));
    }
    if (definition.kind != WindowKind::Stretched)
        makeRoomForControls();
}

// A window is at least as large as its controls with the usual margin to its right and below them,
// so that neither a wider font nor rounding cuts one off. Panels may frame the whole window. It grows by
// whole units, as a placement is stored in them.
void ControlPanel::makeRoomForControls() {
    int width = definition_.width;
    int height = definition_.height;
    for (const Control& control : controls_) {
        if (control.is(ControlKind::Tab) || control.is(ControlKind::Panel))
            continue;
        const QRect place = control.widget->geometry();
        // Rounds up to whole units before adding the margin. At 1.75 pixels a unit, a right edge
        // at 205 pixels is 117.14 units, so the width becomes at least 118 + 4 = 122.
        width = std::max(
            width, static_cast<int>(std::ceil((place.x() + place.width()) / units_.horizontal)) + EdgeMargin);
        height = std::max(
            height, static_cast<int>(std::ceil((place.y() + place.height()) / units_.vertical)) + EdgeMargin);
    }
    resize(units_.xToPixels(width), units_.yToPixels(height));
}

void ControlPanel::add(const ControlDefinition& definition) {
    // The number is taken before the control joins the list, so it equals its later index plus
    // one. The hidden and disabled flags are copied because they change at run time, while the
    // definition stays as it was.
    Control control{.number = static_cast<ControlNumber>(controls_.size()) + 1,
                    .definition = definition,
                    .place = definition.at,
                    .hidden = definition.hidden,
                    .disabled = definition.disabled};
    control.widget = makeWidget(control);
    control.editor = dynamic_cast<FieldEditor*>(control.widget);
    // Counted after the widget is made, so a tab counts itself: the first tab and the controls
    // after it get 1, until the next tab begins 2. Controls before any tab get 0.
    control.tab = definition.overSheet ? 0 : tabCount();
    // The lambda keeps the number and not a reference, as this local Control is gone once it has
    // been copied into the list.
    if (control.is(ControlKind::Button) || control.is(ControlKind::CheckBox))
        connect(static_cast<QAbstractButton*>(control.widget), &QAbstractButton::clicked, this,
                [this, number = control.number] { listener_.clicked((*this)[number]); });
    controls_.push_back(control);
}

QWidget* ControlPanel::makeWidget(const Control& control) {
    const ControlDefinition& definition = control.definition;
    switch (definition.kind) {
    case ControlKind::Sheet:
        // A second sheet, like a tab without a sheet below, leaves the switch and reaches the
        // throw at the end, which abandons the construction of the panel.
        if (sheet_)
            break;
        // The sheet counts its tabs from 0, the panel and its listener from 1.
        return sheet_ = new Sheet(
                   units_.yToPixels(TabRowHeight), [this](int index) { listener_.tabClicked(index + 1); },
                   this);
    case ControlKind::Tab:
        if (!sheet_)
            break;
        return sheet_->addTab(QString::fromStdString(definition.text));
    case ControlKind::Prompt:
    case ControlKind::String:
        return makeLabel(definition, this);
    case ControlKind::Entry:
        return makeEntry(definition, this);
    case ControlKind::Text:
        return makeText(definition, this);
    case ControlKind::CheckBox:
        return makeCheckBox(definition, this);
    case ControlKind::Button:
        return new QPushButton(QString::fromStdString(definition.text), this);
    case ControlKind::List:
        return new ListWidget(
            definition,
            [this, number = control.number](Event event) {
                event.control = number;
                listener_.listEvent(std::move(event));
            },
            this);
    case ControlKind::Panel:
        return makePanel(definition, this);
    case ControlKind::Container:
        return new QWidget(this);
    }
    throw std::logic_error(definition_.name + " needs one sheet, defined before its tabs");
}

void ControlPanel::describe(const Control& control) {
    const ControlDefinition& definition = control.definition;
    QWidget& widget = *control.widget;
    const bool namedByField = definition.name.empty() && definition.field;
    widget.setObjectName(QString::fromStdString(namedByField ? definition.field->label() : definition.name));
    widget.setToolTip(QString::fromStdString(definition.tip));
    widget.setAccessibleDescription(QString::fromStdString(definition.message));

    if (const Control* prompt = promptOf(control)) {
        auto* label = static_cast<QLabel*>(prompt->widget);
        // A label has one buddy, so the first entry to claim the prompt gets its mnemonic; a later
        // one still takes its spoken name. With a buddy the label stops drawing the "&" literally,
        // which changes its natural width, hence the new layout.
        if (!label->buddy()) {
            label->setBuddy(&widget);
            layOut(*prompt);
        }
        widget.setAccessibleName(spoken(prompt->definition.text));
    } else if (!definition.text.empty()) {
        widget.setAccessibleName(spoken(definition.text));
    } else if (widget.accessibleName().isEmpty()) {
        widget.setAccessibleName(control.editor && !definition.message.empty() ? spoken(definition.message)
                                                                               : widget.objectName());
    }
}

// The nearest prompt to the left on the same line, else the one defined just before.
const Control* ControlPanel::promptOf(const Control& control) const {
    if (!control.is(ControlKind::Entry) && !control.is(ControlKind::Text))
        return nullptr;
    // Lines match when their tops differ by less than 5 units. For an entry at x 60, y 20, prompts
    // at 4, 22 and 40, 20 both qualify, and the one at 40 wins.
    const Control* nearest = nullptr;
    for (const Control& other : controls_) {
        const bool beside = other.is(ControlKind::Prompt) && other.tab == control.tab &&
                            other.place.x < control.place.x &&
                            std::abs(other.place.y - control.place.y) < LineHeight / 2;
        if (beside && (!nearest || other.place.x > nearest->place.x))
            nearest = &other;
    }
    // The test for a number above 1 keeps the first control from asking for number 0, for which
    // the lookup throws.
    if (!nearest && control.number > 1 && (*this)[control.number - 1].is(ControlKind::Prompt))
        return &(*this)[control.number - 1];
    return nearest;
}

ControlNumber ControlPanel::controlOf(const QWidget* widget) const {
    // Climbs to the panel's direct child. A null widget, the panel itself or a widget elsewhere
    // ends as null, which matches no control and so gives TheWindow.
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    const auto found = std::ranges::find(controls_, widget, &Control::widget);
    return found == controls_.end() ? TheWindow : found->number;
}

bool ControlPanel::isShown(const Control& control) const {
    // Tabs show whichever page is current, and so do controls with tab 0; the rest follow the
    // current tab.
    return !control.hidden &&
           (control.is(ControlKind::Tab) || control.tab == 0 || control.tab == currentTab());
}

bool ControlPanel::isReachable(const Control& control) const {
    return isShown(control) && !control.disabled;
}

std::vector<QWidget*> ControlPanel::focusStops(ControlNumber first) const {
    std::vector<QWidget*> stops;
    for (std::size_t step = 0; step < controls_.size(); ++step) {
        // Goes once round the list: with 5 controls and `first` 4, the order is 4, 5, 1, 2, 3. An
        // empty list never reaches the modulo.
        const Control& control = controls_[(first - 1 + step) % controls_.size()];
        if (!isReachable(control) || control.is(ControlKind::Tab))
            continue;
        // The sheet contributes one stop, the widget of its current tab, which is the control just
        // before the first one on the page. The tabs themselves are skipped above, so the other
        // pages add no stops.
        if (control.is(ControlKind::Sheet) && tabCount() > 0) {
            stops.push_back((*this)[firstControlAfterTab(currentTab()) - 1].widget);
        } else if (control.is(ControlKind::List) || takesTabFocus(control.widget)) {
            // A list counts as a stop whatever its own focus policy says.
            stops.push_back(control.widget);
        } else if (control.is(ControlKind::Container)) {
            // A container's widgets are not controls, so they are searched at any depth.
            // Visibility and enabling are judged only up to this panel, so the answer holds even
            // while the window is not yet shown.
            for (QWidget* inner : control.widget->findChildren<QWidget*>())
                if (takesTabFocus(inner) && inner->isVisibleTo(this) && inner->isEnabledTo(this))
                    stops.push_back(inner);
        }
    }
    return stops;
}

// The flag is kept apart from what is visible: unhiding a control on another tab changes nothing
// on screen until that tab becomes current. An invalid number, TheWindow included, throws.
void ControlPanel::setControlHidden(ControlNumber number, bool hidden) {
    Control& control = controls_.at(number - 1);
    control.hidden = hidden;
    control.widget->setVisible(isShown(control));
}

void ControlPanel::setControlDisabled(ControlNumber number, bool disabled) {
    Control& control = controls_.at(number - 1);
    control.disabled = disabled;
    control.widget->setDisabled(disabled);
}

ControlNumber ControlPanel::sheetNumber() const {
    return controlOf(sheet_);
}

int ControlPanel::tabCount() const {
    return sheet_ ? sheet_->count() : 0;
}

int ControlPanel::currentTab() const {
    return sheet_ ? sheet_->current() + 1 : 0;
}

// The first control carrying this tab number is the tab itself, as it is counted before those that
// follow it. `tab` must exist, since the result of the search is used unchecked. For a tab that
// ends the list, the answer lies one past the last control.
ControlNumber ControlPanel::firstControlAfterTab(int tab) const {
    return std::ranges::find(controls_, tab, &Control::tab)->number + 1;
}

// Needs a sheet. The sheet switches first because isShown reads the current tab from it.
void ControlPanel::setCurrentTab(int tab) {
    sheet_->setCurrent(tab - 1);
    for (const Control& control : controls_)
        control.widget->setVisible(isShown(control));
}

// Gives the place in unstretched units, with sizes left at 0 filled in from the natural size.
// Sizes that were given come back exactly, without a round trip through pixels.
Rect ControlPanel::placeOf(ControlNumber number) const {
    const Control& control = (*this)[number];
    if (control.is(ControlKind::Tab))
        return control.place;
    const Rect natural = units_.toUnits(naturalGeometry(control));
    const Rect& place = control.place;
    return {place.x, place.y, place.width != 0 ? place.width : natural.width,
            place.height != 0 ? place.height : natural.height};
}

void ControlPanel::setPlace(ControlNumber number, Rect place) {
    Control& control = controls_.at(number - 1);
    control.place = place;
    layOut(control);
}

// Sizes given in the definition are kept, and only those of 0 are replaced: the width by the
// widget's size hint, the height by 14 units for a button and 10 for others.
QRect ControlPanel::naturalGeometry(const Control& control) const {
    QRect geometry = units_.toPixels(control.place);
    const bool isText = control.is(ControlKind::Prompt) || control.is(ControlKind::String) ||
                        control.is(ControlKind::CheckBox);
    if (control.place.width == 0)
        geometry.setWidth(control.widget->sizeHint().width());
    if (control.place.height == 0)
        geometry.setHeight(units_.yToPixels(control.is(ControlKind::Button) ? ButtonHeight : LineHeight));
    if (isText)  // never clipped, whatever the font
        geometry.setSize(geometry.size().expandedTo(control.widget->sizeHint()));
    return geometry;
}

// Scales a natural place by the ratio of the panel's size to the defined size. Down to `top`
// heights are left alone, so the tab row does not stretch. With `top` at 36, a defined height of
// 400 and an actual one of 764, the factor is 728 / 364 = 2, and a point at 100 moves to 36 + 64 *
// 2 = 164.
QRect ControlPanel::stretched(const Control& control, QRect geometry) const {
    const int top = units_.yToPixels(UnstretchedTop);
    const double across = width() / static_cast<double>(units_.xToPixels(definition_.width));
    const double down = (height() - top) / static_cast<double>(units_.yToPixels(definition_.height) - top);
    const auto moved = [&](QPoint point) {
        return QPoint(qRound(point.x() * across),
                      point.y() <= top ? point.y() : top + qRound((point.y() - top) * down));
    };
    const QPoint corner = moved(geometry.topLeft());
    // Buttons keep their size around a moved centre and labels keep theirs from a moved corner;
    // others stretch. QRect's bottom right lies one pixel inside the true edge, so 1 is added
    // before scaling and taken off after: x 10 with width 20, doubled, becomes x 20 with width 40.
    if (control.is(ControlKind::Button))
        geometry.moveCenter(moved(geometry.center()));
    else if (control.is(ControlKind::Prompt) || control.is(ControlKind::String))
        geometry.moveTopLeft(corner);
    else
        geometry = QRect(corner, moved(geometry.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    return geometry;
}

void ControlPanel::layOut(const Control& control) {
    // Tabs are left to the sheet that made them.
    if (control.is(ControlKind::Tab))
        return;
    const QRect geometry = naturalGeometry(control);
    control.widget->setGeometry(definition_.kind == WindowKind::Stretched ? stretched(control, geometry)
                                                                          : geometry);
}

void ControlPanel::resizeEvent(QResizeEvent*) {
    if (definition_.kind == WindowKind::Stretched)
        for (const Control& control : controls_)
            layOut(control);
    // Told last, so that the listener finds the controls already in their new places.
    listener_.resized();
}

}  // namespace ui
