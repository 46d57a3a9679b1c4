/*
 * Builds the frame around a window's inner widget and keeps it within reach: a QMdiSubWindow if
 * there is a work area and the kind is not Modal, otherwise a dialog. The constructor and
 * setPlacement both go through place(), which fits the outer size to the room, takes the border
 * off again and rounds to dialog units. After a mouse release putOnGrid only rounds. When a child
 * window becomes active, its chain of callers is stacked behind it before the `activated` callback
 * runs. The free functions load and save a place through the settings file, fitting it on loading.
 */
#include "platform/ui/window_border.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/desktop.h"
#include "platform/ui/settings.h"

namespace ui {
namespace {

// Pixels. A saved place of 0 counts as none, so a window never starts at the very edge.
constexpr int EdgeGap = 4;
constexpr int CascadeStep = 24;

Qt::WindowFlags childFlags(WindowKind kind) {
    if (kind == WindowKind::Frameless)
        return Qt::SubWindow | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint;
    return flags.setFlag(Qt::MSWindowsFixedSizeDialogHint, kind == WindowKind::Stretched);
}

QWidget* makeChild(WindowKind kind, QWidget* inside, QMdiArea& area) {
    auto* child = new QMdiSubWindow;
    child->setWidget(inside);
    // By default Qt maximizes the next window activated after a maximized one; here each window
    // keeps its own state.
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area.addSubWindow(child, childFlags(kind));
    // Hidden until show(), so isTaken does not count the new window as standing in its own way.
    child->hide();
    return child;
}

QWidget* makeDialog(WindowKind kind, QWidget* inside, QMdiArea* area) {
    auto* dialog = new QWidget(area ? area->window() : nullptr, Qt::Dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins({});
    layout->addWidget(inside);
    if (kind == WindowKind::Modal) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setFixedSize(inside->size());
    }
    return dialog;
}

// Moves the bar as little as shows the span, and its start when the span is longer than what shows.
void scrollToShow(QScrollBar& bar, int start, int end, int shownStart, int shownEnd) {
    // A span from 50 to 400, with 0 to 299 showing, could move by 101 to show its end, but moves
    // by 50, where its start reaches the edge.
    if (start < shownStart)
        bar.setValue(bar.value() - (shownStart - start));
    else if (end > shownEnd)
        bar.setValue(bar.value() + std::min(end - shownEnd, start - shownStart));
}

// Runs `done` once the mouse has let go of the window, after a move or a resize by its frame.
class MouseLetGo final : public QObject {
public:
    MouseLetGo(QObject* parent, std::function<void()> done) : QObject(parent), done_(std::move(done)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The filter sees the release before the window does, so `done` waits for the event loop,
        // when the window has dealt with it. Returning false lets the event through.
        if (event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, done_);
        return false;
    }

private:
    std::function<void()> done_;
};

// The distance is the sum of both offsets: a window at (104, 104) is 8 from (100, 100) and takes
// it, but is 40 from the next step, (124, 124).
bool isTaken(QPoint corner, const QMdiArea& area) {
    return std::ranges::any_of(area.subWindowList(), [corner](const QWidget* other) {
        return other->isVisible() && (other->pos() - corner).manhattanLength() < CascadeStep;
    });
}

}  // namespace

// `smallest` wins over the room. In a room of 800 by 600 at (0, 0), a window of 900 by 500 wanted
// at (-50, 300) becomes 796 by 500 at (0, 100).
QRect keptInside(QRect wanted, const QRect& room, QSize smallest) {
    // Room for the gap too, or a window as large as the room would stick out by it.
    const QSize size = wanted.size().boundedTo(room.size() - QSize(EdgeGap, EdgeGap)).expandedTo(smallest);
    // A window larger than the room has a negative `spare`; the gap as a lower limit keeps the
    // bounds of the clamp in order.
    const auto within = [](int place, int start, int spare) {
        return std::clamp(place, start, start + std::max(spare, EdgeGap));
    };
    return {QPoint(within(wanted.x(), room.x(), room.width() - size.width()),
                   within(wanted.y(), room.y(), room.height() - size.height())),
            size};
}

std::optional<DesktopPlace> ReadDesktopPlace(std::string_view section, std::string_view file,
                                             const QRect& room, QSize smallest) {
    const std::optional<WindowPlacement> saved =
        file.empty() ? std::nullopt : ReadWindowPlacement(section, file);
    // A place without a positive size counts as none, and the caller gets nothing to restore.
    if (!saved || saved->restored.width <= 0 || saved->restored.height <= 0)
        return std::nullopt;
    return DesktopPlace{keptInside(dialogUnits().placeToPixels(saved->restored), room, smallest),
                        saved->maximized};
}

void WriteDesktopPlace(std::string_view section, const QWidget& window, std::string_view file) {
    // A minimized window leaves the saved place as it was. For a maximized one normalGeometry is
    // the place it returns to, so both that and the state are kept.
    if (!file.empty() && !window.isMinimized())
        WriteWindowPlacement(section, {dialogUnits().toUnits(window.normalGeometry()), window.isMaximized()},
                             file);
}

WindowBorder::WindowBorder(const WindowDefinition& definition, QWidget* inside, const WindowBorder* caller,
                           std::function<void()> activated)
    : definition_(definition),
      caller_(caller),
      designSize_(inside->size()),
      inside_(inside),
      opensMaximized_(definition.kind == WindowKind::Stretched) {
    inside->setMinimumSize(designSize_);
    QMdiArea* area = workArea();
    widget_ = area && definition.kind != WindowKind::Modal ? makeChild(definition.kind, inside, *area)
                                                           : makeDialog(definition.kind, inside, area);
    widget_->setObjectName(QString::fromStdString(definition.name));
    widget_->setWindowTitle(QString::fromStdString(definition.title));

    QRect centred({}, outerSize(designSize_));
    centred.moveCenter(defaultSurroundings().center());
    // Centring a window larger than its surroundings gives a corner above or left of them, which
    // is drawn back to the gap.
    QPoint corner(std::max(centred.x(), EdgeGap), std::max(centred.y(), EdgeGap));
    if (child()) {
        while (definition.kind != WindowKind::Frameless && isTaken(corner, *area))
            corner += QPoint(CascadeStep, CascadeStep);
        QObject::connect(
            child(), &QMdiSubWindow::windowStateChanged, inside,
            [this, activated = std::move(activated)](Qt::WindowStates old, Qt::WindowStates now) {
                // The signal comes for every change of state, such as maximizing; only the step
                // from inactive to active goes on.
                if (old.testFlag(Qt::WindowActive) || !now.testFlag(Qt::WindowActive))
                    return;
                keepCallersBehind();
                activated();
            });
        child()->installEventFilter(new MouseLetGo(inside, [this] { putOnGrid(); }));
    }
    place(corner, designSize_);
}

WindowBorder::~WindowBorder() {
    if (!exists())
        return;
    // The state handler uses this object, and hiding or deleting the window can still change its
    // state, so the connection is cut first.
    QObject::disconnect(widget_, nullptr, inside_, nullptr);
    if (child() && child()->isMaximized())
        child()->showNormal();  // or the work area would maximize the next window
    widget_->hide();
    delete widget_;
}

QMdiSubWindow* WindowBorder::child() const {
    return qobject_cast<QMdiSubWindow*>(widget_);
}

// In the coordinates that the widget's position is counted in: those of its parent for a child
// window, those of the screen for a dialog.
QRect WindowBorder::room() const {
    return child() ? widget_->parentWidget()->rect() : widget_->screen()->availableGeometry();
}

QRect WindowBorder::defaultSurroundings() const {
    if (!child())
        return widget_->parentWidget() ? widget_->parentWidget()->geometry() : room();
    // A caller that is a dialog has its geometry in screen coordinates, which mean nothing inside
    // the work area, so the room serves instead.
    return caller_ && caller_->child() ? caller_->widget().geometry() : room();
}

QSize WindowBorder::outerSize(QSize inner) const {
    return inner.grownBy(widget_->contentsMargins());
}

// The corner and the inner size on the grid of dialog units, so that the place is saved and restored to the
// pixel.
void WindowBorder::place(QPoint corner, QSize inner) {
    // The fitting needs the size with the border, the grid the size without it. With margins of 4
    // at the sides and below and 24 above, an inside of 300 by 200 is fitted as 308 by 228.
    const QRect kept = keptInside({corner, outerSize(inner)}, room(), outerSize(designSize_));
    const QMargins border = widget_->contentsMargins();
    setInnerPlace(units_.onGrid({kept.topLeft(), kept.size().shrunkBy(border)}));
}

// Where the user has left the window, to the nearest unit up and left, so that it comes back there to the
// pixel.
void WindowBorder::putOnGrid() {
    // Such a place is not one the user gave the window, and resizing it would spoil the state.
    if (widget_->isMaximized() || widget_->isMinimized())
        return;
    const QRect placed = units_.onGrid(innerPlace());
    if (placed != innerPlace())
        setInnerPlace(placed);
}

// The window's corner, and the size of its inside: what its placement keeps.
QRect WindowBorder::innerPlace() const {
    return {widget_->pos(), widget_->contentsRect().size()};
}

void WindowBorder::setInnerPlace(QRect place) {
    widget_->resize(outerSize(place.size()));
    widget_->move(place.topLeft());
}

void WindowBorder::show() {
    // From here on isMaximized asks the widget; until then `opensMaximized_` holds the answer.
    shown_ = true;
    widget_->show();
    if (opensMaximized_)
        widget_->showMaximized();
    activate();
}

void WindowBorder::activate() {
    widget_->raise();
    if (child())
        child()->mdiArea()->setActiveSubWindow(child());
    else
        widget_->activateWindow();
}

// Does nothing for a dialog, which does not scroll. `inner` must lie inside this window, as mapTo
// works only towards an ancestor.
void WindowBorder::reveal(const QWidget& inner) const {
    if (!child() || !child()->mdiArea())
        return;
    QMdiArea& area = *child()->mdiArea();
    const QRect wanted(inner.mapTo(area.viewport(), QPoint()), inner.size());
    const QRect shown = area.viewport()->rect();
    scrollToShow(*area.horizontalScrollBar(), wanted.left(), wanted.right(), shown.left(), shown.right());
    scrollToShow(*area.verticalScrollBar(), wanted.top(), wanted.bottom(), shown.top(), shown.bottom());
}

void WindowBorder::keepCallersBehind() {
    widget_->raise();
    // If A opened B and B opened C, activating C raises it, puts B right under C and then A right
    // under B. The walk follows plain pointers, so a caller's border must outlive those opened
    // from it.
    for (const WindowBorder* front = this; front->caller_; front = front->caller_)
        front->caller_->widget().stackUnder(front->widget_);
}

bool WindowBorder::isCurrent() const {
    return !child() || child()->mdiArea()->currentSubWindow() == child();
}

Rect WindowBorder::placement() const {
    return units_.toUnits(innerPlace());
}

void WindowBorder::setPlacement(Rect wanted) {
    // Far beyond any screen, and small enough not to overflow as pixels.
    constexpr int Limit = 100'000;
    const auto sane = [](int units) { return std::clamp(units, -int{Limit}, int{Limit}); };
    const QRect pixels =
        units_.placeToPixels({sane(wanted.x), sane(wanted.y), sane(wanted.width), sane(wanted.height)});
    // Only a resizable window takes the wanted size; the others move and keep their design size.
    place(pixels.topLeft(), definition_.kind == WindowKind::Resizable ? pixels.size() : designSize_);
}

bool WindowBorder::isMaximized() const {
    return shown_ ? widget_->isMaximized() : opensMaximized_;
}

void WindowBorder::setMaximized(bool maximized) {
    // These two kinds have no maximized state, so the call is ignored. For the others a call
    // before show() is only noted, and show() acts on it. A minimized window is not set back to
    // normal, since that would also open it.
    if (definition_.kind == WindowKind::Frameless || definition_.kind == WindowKind::Modal)
        return;
    if (!shown_)
        opensMaximized_ = maximized;
    else if (maximized)
        widget_->showMaximized();
    else if (widget_->isMaximized() && !widget_->isMinimized())
        widget_->showNormal();
}

}  // namespace ui
