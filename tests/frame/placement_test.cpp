#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMdiArea>
#include <QScreen>
#include <fstream>
#include <functional>

#include "core/procedure.h"
#include "platform/help/help.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/settings.h"
#include "support/desktop_test.h"

namespace {

using namespace std::string_literals;

constexpr std::string_view File = "VORN5.INI";
const ui::WindowDefinition Sample = {
    .name = "Sample",
    .width = 200,
    .height = 100,
    .controls = {{.kind = ui::ControlKind::Button, .name = "Go", .text = "Go", .at = {4, 4, 45, 14}}},
};

class Placement : public DesktopTest {
protected:
    static void writeSettings(const std::string& text) {
        create_directories(ui::SettingsPath(File).parent_path());
        std::ofstream(ui::SettingsPath(File)) << text;
    }

    static std::string saved() {
        std::string values;
        for (const char* entry : {"Maximize", "XPosit", "YPosit", "Width", "Height"})
            values += ui::ReadIniEntry("Sample", entry, File) + ';';
        return values;
    }

    QWidget& open() {
        start([] { core::Procedure(Sample).run(); });
        return window("Sample");
    }

    static void close() {
        window("Sample").close();
        settle();
    }

    static QRect showHelp() {
        help::showContents();
        return window("Help").geometry();
    }

    static void closeHelp() {
        window("Help").close();
        settle();
    }
};

TEST_F(Placement, SurvivesClosingAlsoWhenMaximizedButNotWhenMinimized) {
    writeSettings("[Other]\r\nWidth=7\r\n[SAMPLE]\r\n xposit = 30 \r\nYPosit=20\r\nWidth=250\r\nHeight=150");
    open().showMaximized();
    close();
    EXPECT_EQ(saved(), "Yes;30;20;250;150;");

    EXPECT_TRUE(open().isMaximized());
    window("Sample").showNormal();
    close();
    EXPECT_EQ(saved(), "No;30;20;250;150;");

    open().move(300, 300);
    window("Sample").showMinimized();
    close();
    EXPECT_EQ(saved(), "No;30;20;250;150;");
    EXPECT_EQ(ui::ReadIniEntry("Other", "Width", File), "7");
}

TEST_F(Placement, GarbledSettingsStillGiveAWindowWithinReach) {
    const QSize designed = open().size();
    close();
    for (const std::string& text : {
             "\0\xff[[=\n]\n=\n[Sample\nXPosit"s,
             "[Sample]\nXPosit=abc\nYPosit=5\nWidth=300\nHeight=200\nMaximize=Yes"s,
             "[Sample]\nXPosit=9\nYPosit=9\nWidth=99999999999999\nHeight=-4\nMaximize=yes"s,
             "[Sample]\nXPosit=30000\nYPosit=30000\nWidth=1\nHeight=1"s,
             "[Sample]\nXPosit=-30000\nYPosit=-30000\nWidth=200\nHeight=100"s,
         }) {
        SCOPED_TRACE(text);
        writeSettings(text);
        const QWidget& shown = open();
        EXPECT_EQ(shown.size(), designed);
        EXPECT_TRUE(ui::workArea()->rect().contains(shown.geometry()));
        close();
        EXPECT_TRUE(saved().starts_with("No;"));
    }
}

// As the program's other windows are kept within the frame.
TEST_F(Placement, HelpComesBackOnTheScreenWithItsTitleBarAndSavesThatPlace) {
    help::KeepPlacementIn(std::string(File));
    writeSettings("[Help]\nXPosit=40\nYPosit=40\nWidth=300\nHeight=200");
    EXPECT_EQ(showHelp(), ui::dialogUnits().toPixels({40, 40, 300, 200}));
    closeHelp();

    for (const std::string& text : {
             "[Help]\nXPosit=30000\nYPosit=30000\nWidth=300\nHeight=200"s,
             "[Help]\nXPosit=-30000\nYPosit=-30000\nWidth=300\nHeight=200"s,
             "[Help]\nXPosit=20\nYPosit=20\nWidth=32767\nHeight=32767"s,
             "[Help]\nXPosit=-5000\nYPosit=30000\nWidth=32767\nHeight=50"s,
         }) {
        SCOPED_TRACE(text);
        writeSettings(text);
        // Saved where it was shown, it comes back there, or where it first opens when that is the very edge.
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "first" : "again after closing");
            const QRect shown = showHelp();
            const QRect screen = window("Help").screen()->availableGeometry();
            EXPECT_LE(shown.width(), screen.width());
            EXPECT_LE(shown.height(), screen.height());
            EXPECT_TRUE(screen.contains(window("Help").frameGeometry().topLeft()))
                << shown.x() << ", " << shown.y();
            EXPECT_TRUE(screen.contains(shown.center())) << shown.width() << " x " << shown.height();
            // Placed before the desktop gives it its title bar, it leaves room for one above.
            if (first) {
                EXPECT_GE(shown.top() - window("Help").fontMetrics().height(), screen.top());
            }
            closeHelp();
        }
    }
    help::KeepPlacementIn({});
}

// Closed and opened again, a window comes back to the pixel, however often: where the program put it, where
// the file says it was, where it had to be kept on the screen, and, from its first return on, where the user
// left it between two dialog units.
TEST_F(Placement, AWindowComesBackToThePixelTimeAfterTime) {
    const std::function<void()> places[] = {
        [] {},
        [] { writeSettings("[Sample]\nXPosit=37\nYPosit=29\nWidth=211\nHeight=123\nMaximize=No"); },
        [] { writeSettings("[Sample]\nXPosit=30000\nYPosit=30000\nWidth=211\nHeight=123"); },
        [] { writeSettings("[Sample]\nXPosit=9\nYPosit=9\nWidth=30000\nHeight=30000"); },
    };
    for (const auto& place : places) {
        remove(ui::SettingsPath(File));
        place();
        const QRect first = open().geometry();
        close();
        for (int time = 1; time <= 3; ++time)
            EXPECT_EQ(open().geometry(), first) << "time " << time << ", first " << saved();
        close();
    }

    remove(ui::SettingsPath(File));
    const QRect designed = open().geometry();
    window("Sample").move(designed.topLeft() + QPoint(101, 77));
    window("Sample").resize(designed.size() + QSize(33, 19));
    const QRect left = window("Sample").geometry();
    close();
    const QRect back = open().geometry();
    close();
    EXPECT_LE((back.topLeft() - left.topLeft()).manhattanLength(), 2);
    EXPECT_LE(std::abs(back.width() - left.width()) + std::abs(back.height() - left.height()), 2);
    for (int time = 1; time <= 3; ++time) {
        EXPECT_EQ(open().geometry(), back) << "time " << time;
        close();
    }
}

// Whatever the size of a unit, as fonts make it: a place in units comes back from its pixels, and the place
// on the grid that the program gives a window is no larger and no further right or down than asked.
TEST(PlacementUnits, APlaceInUnitsComesBackFromItsPixels) {
    for (const double unit : {1.125, 1.5, 1.625, 1.75, 1.875, 2.0, 2.125, 2.375, 3.25}) {
        SCOPED_TRACE(unit);
        const ui::DialogUnits units{unit, unit + 0.25};
        for (int value = -40; value <= 1500; ++value) {
            const ui::Rect place{value, value, value + 40, value + 40};
            const QRect pixels = units.placeToPixels(place);
            ASSERT_EQ(units.toUnits(pixels), place) << value;
            ASSERT_EQ(units.onGrid(pixels), pixels) << value;
            const QRect asked(value, value, value + 40, value + 40);
            const QRect placed = units.onGrid(asked);
            ASSERT_EQ(units.placeToPixels(units.toUnits(placed)), placed) << value;
            ASSERT_TRUE(placed.x() <= asked.x() && placed.y() <= asked.y() &&
                        placed.width() <= asked.width() && placed.height() <= asked.height())
                << value;
            ASSERT_GT(placed.x() + unit + 0.5, asked.x()) << value;
        }
    }
}

// The help opens whole within the screen, and comes back to the pixel from where it first opened. With no
// window in front, it opens at the screen's top right, with room for its title bar above it once.
TEST_F(Placement, TheHelpOpensWithinTheScreenAndComesBackToThePixel) {
    help::KeepPlacementIn(std::string(File));
    const QRect first = showHelp();
    const QRect screen = window("Help").screen()->availableGeometry();
    EXPECT_EQ(screen.size(), QSize(1366, 768));
    // With room for a frame around it.
    const int line = window("Help").fontMetrics().height();
    EXPECT_TRUE(screen.adjusted(1, line, -1, -1).contains(first)) << first.x() << " + " << first.width();
    EXPECT_LE(first.top() - screen.top(), 2 * line);
    EXPECT_LE(screen.right() - first.right(), 2 * line);
    closeHelp();
    for (int time = 1; time <= 3; ++time) {
        EXPECT_EQ(showHelp(), first) << "time " << time;
        closeHelp();
    }
    help::KeepPlacementIn({});
}

// Kept in a folder of the user's own, such as one that holds all their settings, the file is written there
// and the link stays a link; a link to a file that is not there yet makes it there.
TEST_F(Placement, ASettingsFileThatIsALinkStaysOneAndItsFileIsWritten) {
    const std::filesystem::path path = ui::SettingsPath(File);
    const std::filesystem::path kept =
        path.parent_path().parent_path() / "dotfiles" / "palvorin" / "places.ini";
    for (const std::filesystem::path& target : {kept.lexically_relative(path.parent_path()), kept}) {
        SCOPED_TRACE(target);
        remove_all(kept.parent_path());
        remove_all(path);
        create_directories(path.parent_path());
        create_symlink(target, path);
        if (target.is_relative()) {
            create_directories(kept.parent_path());
            std::ofstream(kept) << "[Other]\nWidth=7\n";
        }
        open().move(60, 40);
        close();
        ASSERT_TRUE(is_symlink(path));
        EXPECT_EQ(read_symlink(path), target);
        EXPECT_EQ(ui::ReadIniEntry("Sample", "Maximize", File), "No");
        std::ifstream file(kept);
        EXPECT_THAT(std::string(std::istreambuf_iterator<char>(file), {}),
                    testing::HasSubstr("[Sample]\nMaximize=No\nXPosit="));
        EXPECT_EQ(ui::ReadIniEntry("Other", "Width", File), target.is_relative() ? "7" : "");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.parent_path()), {}), 1);
    }
}

// The program and the report engine write the one file at once, each the places of its own windows: neither
// loses what the other wrote.
TEST_F(Placement, TwoProgramsThatWriteTheFileAtOnceKeepEachOthersEntries) {
    constexpr int Entries = 150;
    const auto write = [](const char* section) {
        for (int entry = 0; entry < Entries; ++entry)
            ui::WriteIniEntry(section, "Entry" + std::to_string(entry), "1", File);
    };
    const pid_t reports = fork();
    ASSERT_GE(reports, 0);
    if (reports == 0) {
        write("Reports");
        _exit(EXIT_SUCCESS);
    }
    write("Frame");
    int status = 0;
    ASSERT_EQ(waitpid(reports, &status, 0), reports);
    int lost = 0;
    for (const char* section : {"Reports", "Frame"}) {
        for (int entry = 0; entry < Entries; ++entry)
            lost += ui::ReadIniEntry(section, "Entry" + std::to_string(entry), File) == "1" ? 0 : 1;
    }
    EXPECT_EQ(lost, 0);
}

// A folder, a pipe or a file longer than any the program writes: each is neither read, nor waited on, nor
// written over.
TEST_F(Placement, WhatIsNoSettingsFileDoesNoHarmAndIsLeftAsItIs) {
    const std::filesystem::path path = ui::SettingsPath(File);
    const std::string tooLong =
        "[Sample]\nXPosit=30\nYPosit=20\n" + std::string(ui::LongestSettingsFile, '#') + '\n';
    const std::function<void()> makers[] = {
        [&] { create_directories(path); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { writeSettings(tooLong); },
    };
    for (const auto& make : makers) {
        create_directories(path.parent_path());
        remove_all(path);
        make();
        const std::filesystem::file_status made = status(path);
        open();
        close();
        EXPECT_FALSE(isOpen("Sample"));
        EXPECT_EQ(saved(), ";;;;;");
        EXPECT_EQ(status(path).type(), made.type());
    }
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(file), {}) == tooLong) << "written over";
}

}  // namespace
