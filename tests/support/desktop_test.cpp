/*
 * Drives a real Qt program from inside a test, on the offscreen platform. The constructor writes a
 * screen description and sets the environment before it creates the program, because Qt reads
 * these as it starts. Input helpers send synthetic events and then call settle(), which pumps
 * events until the program is idle. Lookups search the live widgets afresh, mostly after waiting,
 * and throw through required() when nothing is found.
 */
#include "support/desktop_test.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <map>

#include "core/thread_globals.h"
#include "platform/ui/desktop.h"
#include "platform/ui/frame.h"

namespace {

constexpr int PatienceMilliseconds = 15000;

// Without the real toolbar's buttons, but with its height, so that the work area has its real size.
void runEmptyFrame() {
    ui::Frame frame({.name = "Main",
                     .menus = {{.text = "Frame"}},
                     .toolbar = {.height = 25},
                     .statusZones = {ui::StretchingZone}});
    // The loop has no exit of its own, so the frame and its work area stay until TearDown unwinds
    // the thread.
    while (true)
        std::ignore = frame.NextEvent();
}

template <class Widget>
Widget* shownTopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Top-level widgets include hidden ones, such as a closed menu that still exists.
        if (auto* wanted = qobject_cast<Widget*>(widget); wanted && wanted->isVisible())
            return wanted;
    }
    return nullptr;
}

}  // namespace

DesktopTest::DesktopTest(Screen screen) {
    const std::filesystem::path screens = configuration_.path() / "screens.json";
    // The file holds physical pixels: 1366 x 768 at scale 2 is written as 2732 x 1536, and
    // QT_SCALE_FACTOR brings the layout back to 1366 x 768. The stream is a temporary, so the file
    // is flushed and closed before open() below.
    std::ofstream(screens) << R"({"windowFrameMargins": false, "screens": [{"name": "Test", "x": 0, "y": 0, )"
                           << R"("width": )" << screen.width * screen.scale << R"(, "height": )"
                           << screen.height * screen.scale
                           << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    // Qt reads the platform's options as Latin-1 and splits them at colons, so the file is named by a path
    // that holds neither, whatever the temporary folder's path holds.
    screensFile_ = open(screens.c_str(), O_RDONLY | O_CLOEXEC);
    if (screensFile_ < 0)
        throw std::system_error(errno, std::generic_category(), screens);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=/proc/self/fd/" + QByteArray::number(screensFile_));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(screen.scale));
    qputenv("XDG_CONFIG_HOME", configuration_.path().c_str());
    qputenv("XDG_RUNTIME_DIR", configuration_.path().c_str());
    core::UseDataFolder(data_.path());

    // Qt's application object keeps references to the argument count and array, so they must
    // outlive it.
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    program_ = std::make_unique<ui::Program>("palvorin", count, arguments);
}

DesktopTest::~DesktopTest() {
    close(screensFile_);
}

void DesktopTest::TearDown() {
    threads::UnwindAllThreads();
    settle();
}

threads::ThreadNumber DesktopTest::start(std::function<void()> procedure) {
    // Later calls find the work area and share its frame.
    if (!ui::workArea())
        startProgram(runEmptyFrame);
    const threads::ThreadNumber thread = threads::StartProcedureThread(std::move(procedure));
    settle();
    return thread;
}

void DesktopTest::startProgram(std::function<void()> mainProcedure) {
    threads::StartMainThread(std::move(mainProcedure));
    settle();
}

void DesktopTest::settle() {
    // A round that did nothing can still have left a layout request or a zero timer for the next.
    constexpr int QuietRounds = 3;
    constexpr int MostRounds = 1000;
    // Only consecutive quiet rounds count: quiet, quiet, busy takes three more, six in all. The
    // upper limit ends the loop for a program that never comes to rest, without reporting it.
    for (int round = 0, quiet = 0; quiet < QuietRounds && round < MostRounds; ++round) {
        const bool busy = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        // Outside a running event loop, processEvents() does not carry out deleteLater(), so
        // closed windows would linger.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quiet = busy || !threads::AllThreadsWait() ? 0 : quiet + 1;
    }
}

bool DesktopTest::waitFor(const std::function<bool()>& condition) {
    settle();
    // The result is taken before the last settle(), which may still change what the condition saw.
    const bool met = QTest::qWaitFor(condition, PatienceMilliseconds);
    settle();
    return met;
}

std::vector<QWidget*> DesktopTest::windows(const QString& name) {
    QWidgetList candidates = QApplication::topLevelWidgets();
    if (const QMdiArea* area = ui::workArea()) {
        for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder))
            candidates << child << child->widget();
    }
    std::vector<QWidget*> found;
    for (QWidget* each : candidates) {
        // A subwindow and its content can bear the same name. The content follows its parent
        // directly in the list and is dropped, so one window counts once. A subwindow without
        // content contributes a null.
        if (each && each->objectName() == name && each->isVisible() &&
            (found.empty() || found.back() != each->parentWidget()))
            found.push_back(each);
    }
    return found;
}

QWidget& DesktopTest::window(const QString& name) {
    const bool open = isOpen(name) || waitFor([&] { return isOpen(name); });
    return required(open ? windows(name).back() : nullptr, "window " + name);
}

void DesktopTest::click(QWidget& widget, Qt::MouseButton button) {
    // A check box takes clicks only on its mark and its text.
    const bool checkBox = qobject_cast<QCheckBox*>(&widget) != nullptr;
    const int middle = widget.height() / 2;
    // In a check box 200 wide and 20 high this clicks at (10, 10), on the mark, instead of (100,
    // 10).
    QTest::mouseClick(&widget, button, {}, QPoint(checkBox ? middle : widget.width() / 2, middle));
    settle();
}

void DesktopTest::type(QWidget& widget, const QString& text) {
    widget.setFocus(Qt::MouseFocusReason);
    settle();
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Backspace);
    for (const QChar character : text) {
        // Qt's codes for Latin letters are those of the capitals: "q" is sent as Key_Q, while the
        // text passed along keeps its case.
        const auto code = character == '\n' ? Qt::Key_Return : Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &widget, code, QString(character), {});
    }
    settle();
}

void DesktopTest::key(QWidget& widget, Qt::Key code, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&widget, code, modifiers);
    settle();
}

void DesktopTest::key(Qt::Key code, Qt::KeyboardModifiers modifiers) {
    key(required(QApplication::focusWidget(), "widget with the focus"), code, modifiers);
}

bool DesktopTest::hasMessageBox() {
    return shownTopLevel<QMessageBox>() != nullptr;
}

QMessageBox& DesktopTest::messageBox() {
    // The outcome can be ignored, since the lookup below throws if no box came.
    std::ignore = waitFor(hasMessageBox);
    return required(shownTopLevel<QMessageBox>(), "message box");
}

std::string DesktopTest::answer(ui::Button button) {
    static const std::map<ui::Button, QMessageBox::StandardButton> standard = {
        {ui::Button::Ok, QMessageBox::Ok},         {ui::Button::Yes, QMessageBox::Yes},
        {ui::Button::No, QMessageBox::No},         {ui::Button::Retry, QMessageBox::Retry},
        {ui::Button::Cancel, QMessageBox::Cancel},
    };
    const QMessageBox& box = messageBox();
    // Copied before the click, which may destroy the box.
    const QString text = box.text();
    click(required(box.button(standard.at(button)), "such button below: " + text));
    return text.toStdString();
}

QMenu& DesktopTest::popupMenu() {
    std::ignore = waitFor(shownTopLevel<QMenu>);
    return required(shownTopLevel<QMenu>(), "pop-up menu");
}

void DesktopTest::choose(const QString& item) {
    QMenu& menu = popupMenu();
    QAction* wanted = nullptr;
    for (QAction* action : menu.actions()) {
        // "&Open" matches "Open"; text() returns a copy, so the menu keeps its mnemonic. Of
        // several enabled matches the last is taken.
        if (action->text().remove('&') == item && action->isEnabled())
            wanted = action;
    }
    menu.setActiveAction(&required(wanted, "enabled item " + item));
    key(menu, Qt::Key_Return);
}
