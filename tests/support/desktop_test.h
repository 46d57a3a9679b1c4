// The fixture of every test that drives real windows: a desktop without a display, of 1366 x 768 unless
// the test asks for another, and data files and settings of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/threads/threads.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/program.h"
#include "support/temporary_folder.h"

// What looks for something waits for it, and throws when it does not come; that fails the test.
// What gives input returns once the program has dealt with it.
class DesktopTest : public testing::Test {
protected:
    // Its size is in the pixels that windows are laid out in; at a scale of 2 the screen has twice as many.
    struct Screen {
        int width = 1366;
        int height = 768;
        int scale = 1;
    };

    DesktopTest() : DesktopTest(Screen{}) {}
    explicit DesktopTest(Screen screen);
    ~DesktopTest() override;

    // Unwinds the threads that still wait, while the members of a derived fixture are alive.
    void TearDown() override;

    [[nodiscard]] const std::filesystem::path& dataFolder() const { return data_.path(); }

    // Runs a procedure on a thread of its own until it waits. Opens an empty frame first if there is none.
    threads::ThreadNumber start(std::function<void()> procedure);

    // Runs a procedure that opens its own frame, such as ProgramMain, on the main thread.
    void startProgram(std::function<void()> mainProcedure);

    // Lets the program do all that it has to do now.
    static void settle();

    // False when the condition has not come true after a generous time.
    [[nodiscard]] static bool waitFor(const std::function<bool()>& condition);

    // Windows go by the names of their definitions. Of several, window() is the one opened last.
    [[nodiscard]] static std::vector<QWidget*> windows(const QString& name);
    [[nodiscard]] static bool isOpen(const QString& name) { return !windows(name).empty(); }
    static QWidget& window(const QString& name);

    template <class Widget = QWidget>
    static Widget& control(const QString& windowName, const QString& name) {
        return required(window(windowName).findChild<Widget*>(name), "control " + name + " in " + windowName);
    }

    static void click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton);
    static void click(const QString& windowName, const QString& name) { click(control(windowName, name)); }

    // Gives the widget the focus and types over all that it holds, without leaving it.
    static void type(QWidget& widget, const QString& text);
    static void type(const QString& windowName, const QString& name, const QString& text) {
        type(control(windowName, name), text);
    }

    // Presses a key on that widget, or on the one that has the focus.
    static void key(QWidget& widget, Qt::Key code, Qt::KeyboardModifiers modifiers = {});
    static void key(Qt::Key code, Qt::KeyboardModifiers modifiers = {});

    [[nodiscard]] static bool hasMessageBox();
    static QMessageBox& messageBox();

    // Presses a button of the message box, and answers the text that the box showed.
    static std::string answer(ui::Button button);

    static QMenu& popupMenu();

    // Chooses a pop-up menu's item by its text, without the "&".
    static void choose(const QString& item);

private:
    template <class Widget>
    static Widget& required(Widget* found, const QString& what) {
        if (!found)
            throw std::runtime_error("There is no " + what.toStdString());
        return *found;
    }

    TemporaryFolder data_;
    TemporaryFolder configuration_;
    int screensFile_ = -1;
    std::unique_ptr<ui::Program> program_;
};
