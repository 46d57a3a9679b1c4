// The real frame, splash and About window, with plain windows in place of those that the menus start.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <fstream>
#include <iostream>

#include "core/dictionary/dictionary.h"
#include "core/frame/program_main.h"
#include "core/procedure.h"
#include "core/table_use.h"
#include "platform/help/help.h"
#include "platform/ui/settings.h"
#include "support/desktop_test.h"

namespace {

// Its button calls a window named "Form".
class PlainWindow : public core::Procedure {
public:
    using Procedure::Procedure;

    // The definition is a local and the window a temporary, so both live just as long as run()
    // does.
    static void show(const std::string& name) {
        const ui::WindowDefinition definition = {
            .name = name,
            .width = 200,
            .height = 100,
            .controls =
                {{.kind = ui::ControlKind::Button, .name = "Call", .text = "Call", .at = {4, 4, 45, 14}}},
        };
        PlainWindow(definition).run();
    }

private:
    // Form runs inside this call, so the window whose button was pressed is still busy with the
    // event until Form closes.
    void handle(const ui::Event& event) override {
        if (pressedButton(event))
            show("Form");
    }
};

}  // namespace

// clang-format off
void NewView() { PlainWindow::show(__func__); }
// __func__ is the enclosing function's own name, so each window is named after the procedure that
// a menu item or button starts, and the tests find it by that name. These functions stand outside
// the unnamed namespace because the frame has to link to them.
void openProjects3() { PlainWindow::show(__func__); }
void OpenPeople3() { PlainWindow::show(__func__); }
void org3() { PlainWindow::show(__func__); }
void update_functions() { PlainWindow::show(__func__); }
void updatePhone_Types() { PlainWindow::show(__func__); }
void addr_types() { PlainWindow::show(__func__); }
void time_cat() { PlainWindow::show(__func__); }
// clang-format on

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Frame : public DesktopTest {
protected:
    void SetUp() override { startProgram(ProgramMain); }

    // Triggers the first action whose text matches exactly, ampersand included: "E&xit" is found,
    // "Exit" is not. FAIL leaves just this helper, so a test carries on after a missing item.
    static void command(const QString& text) {
        for (QAction* action : window("Main").findChildren<QAction*>()) {
            if (action->text() == text) {
                action->trigger();
                return settle();
            }
        }
        FAIL() << "No menu item " << text.toStdString();
    }
};

TEST_F(Frame, OpensMaximizedWithItsClockAndRemembersBeingRestored) {
    EXPECT_TRUE(window("Main").isMaximized());
    // The clock may be filled in after the frame opens, hence the wait. The date is taken anew at
    // each try, so midnight passing meanwhile does no harm.
    EXPECT_TRUE(waitFor([] {
        return control<QLabel>("Main", "StatusZone1").text() ==
               QDate::currentDate().toString("dddd, MMMM d, yyyy");
    }));
    // Twelve-hour time without a leading zero: "9:05 AM" and "12:30PM" match, "09:05 AM" does not.
    EXPECT_THAT(control<QLabel>("Main", "StatusZone2").text().toStdString(),
                testing::MatchesRegex("1?[0-9]:[0-5][0-9] ?[AP]M"));

    window("Main").showNormal();
    settle();
    command("E&xit");
    // The first run must have ended before the program is started again, as the second run shows
    // whether the restored state was saved.
    ASSERT_FALSE(threads::IsAlive(threads::MainThread));
    EXPECT_EQ(ui::ReadIniEntry("Main", "Width", "VORN5.INI"), "362");
    startProgram(ProgramMain);
    EXPECT_FALSE(window("Main").isMaximized());
}

TEST_F(Frame, EveryCommandStartsOneMoreWindowAndTheFirstClosesTheSplash) {
    EXPECT_TRUE(isOpen("splash"));
    // A map runs in the order of its keys, so "&Address Types" is the first command and the one
    // that has to close the splash. Each window is counted by its own name, so the order does not
    // matter to the counts.
    for (const auto& [item, name] : std::map<QString, QString>{{"&Master View", "NewView"},
                                                               {"&People View", "OpenPeople3"},
                                                               {"P&roject View", "openProjects3"},
                                                               {"&Organizations", "org3"},
                                                               {"&Functional Areas", "update_functions"},
                                                               {"&Phone Types", "updatePhone_Types"},
                                                               {"&Address Types", "addr_types"},
                                                               {"&Time Categories", "time_cat"}}) {
        command(item);
        EXPECT_EQ(windows(name).size(), 1) << name.toStdString();
        EXPECT_FALSE(isOpen("splash"));
    }
    for (const auto& [button, name] : std::map<QString, QString>{{"Master View", "NewView"},
                                                                 {"Projects", "openProjects3"},
                                                                 {"People", "OpenPeople3"},
                                                                 {"Orgs", "org3"}}) {
        click("Main", button);
        // The window from the menu is still open, so the button's makes two.
        EXPECT_EQ(windows(name).size(), 2) << name.toStdString();
    }
    command("Cascade Windows");
    // Two org3 windows are open by now, one from the menu and one from the button; cascading must
    // set them apart sideways.
    EXPECT_LT(windows("org3").front()->x(), windows("org3").back()->x());
}

TEST_F(Frame, SplashClosesByItself) {
    EXPECT_TRUE(isOpen("splash"));
    EXPECT_TRUE(waitFor([] { return !isOpen("splash"); }));
}

TEST_F(Frame, FirstCommandSparesAWindowThatTookOverTheThreadOfAClickedSplash) {
    QWidget& shown = window("splash");
    click(*shown.childAt(shown.rect().center()), Qt::RightButton);
    EXPECT_FALSE(isOpen("splash"));
    // Started directly and not from the menu, org3 leaves "&Master View" as the first command, the
    // one that would close the splash. With the splash already gone, that command must not close
    // org3 in its place.
    start(org3);
    command("&Master View");
    EXPECT_TRUE(isOpen("org3"));
}

TEST_F(Frame, NothingStartsWhileAboutIsOpen) {
    command("&About Palvorin");
    command("&About Palvorin");
    command("&Master View");
    // One thread stands for About alone: neither the second About nor the Master View asked for
    // meanwhile has started. Once About is closed, the same command works again.
    EXPECT_EQ(threads::StartedThreadCount(), 1);
    click("about", "OK");
    command("&Master View");
    EXPECT_FALSE(isOpen("about"));
    EXPECT_TRUE(isOpen("NewView"));
}

TEST_F(Frame, F1ShowsTheHelpOfTheWindowInFrontAndOnTheFrameAloneTheContents) {
    // One topic has the keyword Main, so the test can tell that F1 on the bare frame shows
    // Contents although a topic for the frame's own name exists.
    const fs::path file = dataFolder() / "FRAME.HLP";
    std::ofstream(file) << "@topic Contents\n@keywords Contents\n@topic The main window\n@keywords Main\n"
                           "@topic Organizations\n@keywords org3\n";
    help::SetHelpFile(file);
    // The splash has to go first, or the frame would not be alone when F1 is pressed.
    QWidget& splash = window("splash");
    click(*splash.childAt(splash.rect().center()));
    ASSERT_FALSE(isOpen("splash"));

    key(window("Main"), Qt::Key_F1);
    EXPECT_EQ(window("Help").windowTitle().toStdString(), "Contents - Help");
    window("Help").close();
    window("Main").activateWindow();
    command("&Organizations");
    key(Qt::Key_F1);
    EXPECT_EQ(window("Help").windowTitle().toStdString(), "Organizations - Help");
}

// What window managers are told of About and of a message box, so that they offer only a close button.
TEST_F(Frame, AboutAndMessageBoxesAreDialogsOfOneSize) {
    const auto expectFixedDialog = [](const QWidget& window) {
        SCOPED_TRACE(window.windowTitle().toStdString());
        EXPECT_EQ(window.windowType(), Qt::Dialog);
        EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes leave the user nothing to resize.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
    };
    command("&About Palvorin");
    expectFixedDialog(window("about"));
    click("about", "OK");
    start([] { ui::ShowMessageBox({.caption = "Halt", .text = "Disk Error"}); });
    expectFixedDialog(messageBox());
    // Beside the caption, room for the icon and three buttons that some window managers draw there anyway,
    // and for the margins between them.
    QFont bold = messageBox().font();
    bold.setBold(true);
    const int titleBarButton = messageBox().style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Five title bar heights: one for the icon, three for the buttons and one for the margins.
    // With a title bar of 20 pixels, the box must be at least 100 wider than its bold caption.
    EXPECT_GE(messageBox().width(), QFontMetrics(bold).horizontalAdvance("Halt") + 5 * titleBarButton);
    answer(ui::Button::Ok);
}

TEST_F(Frame, ShutdownPassesOverAWindowWithAnOpenForm) {
    command("&Master View");
    command("&Organizations");
    click("org3", "Call");
    // Opened after org3, this window shows that the shutdown goes on past the one it cannot close:
    // NewView before it and OpenPeople3 after it both close, while org3, its Form and the frame
    // stay.
    command("&People View");
    window("Main").close();
    settle();
    EXPECT_FALSE(isOpen("NewView") || isOpen("OpenPeople3"));
    EXPECT_TRUE(isOpen("Main") && isOpen("org3") && isOpen("Form"));

    // With Form gone, org3 is free to close, so Exit now ends every thread, the main one included.
    window("Form").close();
    settle();
    click("Main", "Exit");
    EXPECT_EQ(threads::StartedThreadCount(), 0);
    EXPECT_FALSE(threads::IsAlive(threads::MainThread));
}

TEST_F(Frame, ReportEngineComesFromTheProgramsFolderOrIsReportedMissing) {
    const auto writeEngine = [](const fs::path& folder) {
        std::ofstream(folder / "cwprint") << "#!/bin/sh\necho \"$@\" > draft && mv draft arguments\n";
        permissions(folder / "cwprint", fs::perms::owner_all);
    };
    const fs::path before = fs::current_path();
    const fs::path engine = ui::ProgramFolder() / "cwprint";
    // An engine in the working folder but none in the program's folder must still be reported as
    // not found. The working folder belongs to the whole process, so it is put back at the end.
    current_path(dataFolder());
    remove(engine);
    writeEngine(dataFolder());
    command("Note Details");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("cwprint was not found"));

    // A new file has no execute permission, and its text is no program either, so the engine is
    // found but cannot be started.
    std::ofstream(engine) << "not a program";
    command("Note Details");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("could not be started"));

    writeEngine(ui::ProgramFolder());
    command("Note Details");
    EXPECT_TRUE(waitFor([] { return fs::exists("arguments"); }));
    std::string arguments;
    std::getline(std::ifstream("arguments"), arguments);
    EXPECT_EQ(arguments, "krovanta.txr report15 /w");
    // The program's folder outlasts the test, unlike its data folder, so the engine is taken out
    // again.
    remove(engine);
    current_path(before);
}

using FatalErrorDeathTest = DesktopTest;

// Built on DesktopTest and not on Frame, so no frame or splash is running when the table fails to
// open.
TEST_F(FatalErrorDeathTest, TableThatCannotBeOpenedEndsTheProgramWithCode1) {
    core::UseDataFolder(dataFolder() / "missing");
    const auto openAndGiveUp = [this] {
        start([] { std::ignore = core::OpenTableForUse(People); });
        // EXPECT_EXIT runs this in a child process and matches only what that writes to stderr, so
        // the captions are printed there for "Halt" to be found. Closing the boxes one by one lets
        // the program go on to its exit; if it never exits, the loop ends, the call returns and
        // the test fails.
        while (hasMessageBox()) {
            std::cerr << messageBox().windowTitle().toStdString() << '\n';
            messageBox().close();
            settle();
        }
    };
    EXPECT_EXIT(openAndGiveUp(), testing::ExitedWithCode(1), "Halt");
}

}  // namespace
