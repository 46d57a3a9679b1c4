#include "platform/ui/frame_widget.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/presses.h"
#include "platform/ui/status_bar.h"

namespace ui {
namespace {

FrameWidget* openFrame = nullptr;

}  // namespace

FrameWidget::FrameWidget(const FrameDefinition& definition) : workArea_(new QMdiArea(this)) {
    setObjectName(QString::fromStdString(definition.name));
    setWindowTitle(QString::fromStdString(definition.title));
    addMenuItems(*menuBar(), definition.menus);
    status_ = new StatusBar(definition.statusZones, this);
    status_->setFont(dialogFont());  // whose units size its zones
    setStatusBar(status_);

    workArea_->setAccessibleName("Work area");
    workArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    workArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setCentralWidget(new QWidget(this));
    auto* column = new QVBoxLayout(centralWidget());
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(makeToolbar(definition.toolbar));
    column->addWidget(workArea_);

    const QSize size =
        dialogUnits().toPixels({.width = definition.width, .height = definition.height}).size();
    // Its design size is its smallest: one that its status bar took from the desktop's fonts would make
    // the desktop enlarge the frame after it was maximized, and so take that back. On a screen too small
    // for it, it may be as small as a maximized window there, so that none of it lies off the screen.
    const QSize room = screen()->availableSize() - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    setMinimumSize(size.boundedTo(room));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen()->availableGeometry()));
    setWindowState(Qt::WindowMaximized);

    // A window inside takes F1 before the frame, for its own help; the frame has no topic of its own.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [] { showHelp({}); });

    connect(&timer_, &QTimer::timeout, this, [this] {
        if (std::ranges::find(events_, EventKind::TimerTickEvent, &FrameEvent::kind) == events_.end())
            post({EventKind::TimerTickEvent});
    });
    openFrame = this;
}

FrameWidget::~FrameWidget() {
    openFrame = nullptr;
}

FrameWidget* FrameWidget::current() {
    return openFrame;
}

FrameEvent FrameWidget::nextEvent() {
    if (isHidden())
        show();
    threads::WaitUntil([this] { return !events_.empty(); });
    FrameEvent next = std::move(events_.front());
    events_.pop_front();
    return next;
}

void FrameWidget::post(FrameEvent event) {
    events_.push_back(std::move(event));
    threads::Wake(threads::MainThread);
}

bool FrameWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        post({EventKind::CloseRequestEvent});
        return true;
    case QEvent::StatusTip:
        status_->setMenuMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::Paint:  // only now has the window manager given the frame its size
        if (!std::exchange(painted_, true))
            post({EventKind::WindowShownEvent});
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void FrameWidget::addMenuItems(QWidget& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        const QString text = QString::fromStdString(item.text);
        QAction* action = nullptr;
        if (item.items.empty()) {
            action = new QAction(text, &menu);
            action->setSeparator(text.isEmpty());
            connect(action, &QAction::triggered, this, poster(item.command));
        } else {
            auto* submenu = new QMenu(text, &menu);
            addMenuItems(*submenu, item.items);
            action = submenu->menuAction();
        }
        action->setStatusTip(QString::fromStdString(item.message));
        menu.addAction(action);
    }
}

QWidget* FrameWidget::makeToolbar(const ToolbarDefinition& definition) {
    const DialogUnits units = dialogUnits();
    auto* toolbar = new QWidget(this);
    toolbar->setObjectName("Toolbar");
    toolbar->setAccessibleName("Toolbar");
    toolbar->setFont(dialogFont());
    toolbar->setFixedHeight(units.yToPixels(definition.height));
    QPalette colours;
    colours.setColor(QPalette::Window,
                     {definition.colour.red, definition.colour.green, definition.colour.blue});
    toolbar->setPalette(colours);
    toolbar->setAutoFillBackground(true);
    for (const ToolbarButton& each : definition.buttons) {
        auto* button = new QPushButton(QString::fromStdString(each.text), toolbar);
        button->setObjectName(button->text());
        button->setGeometry(units.toPixels(each.at));
        button->setFocusPolicy(Qt::NoFocus);  // the menus offer the same commands to the keyboard
        connect(button, &QPushButton::clicked, this, poster(each.command));
    }
    return toolbar;
}

// A choice that comes while no key or button of the user's is being delivered came through the accessibility
// bus, whose actions carry no input event.
Command FrameWidget::poster(const Command& command) {
    return [this, command] {
        DoAsPress(*this, [&] { post({EventKind::ControlActivatedEvent, command, CurrentPress()}); });
    };
}

QMdiArea* workArea() {
    return openFrame ? &openFrame->workArea() : nullptr;
}

void showStatusMessage(const QString& message) {
    if (openFrame)
        openFrame->status().setControlMessage(message);
}

}  // namespace ui
