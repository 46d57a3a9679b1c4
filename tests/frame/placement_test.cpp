#include <QMdiArea>
#include <fstream>

#include "core/procedure.h"
#include "platform/ui/desktop.h"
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

TEST_F(Placement, SettingsThatCannotBeWrittenDoNoHarm) {
    create_directories(ui::SettingsPath(File));
    open();
    close();
    EXPECT_FALSE(isOpen("Sample"));
    EXPECT_EQ(saved(), ";;;;;");
}

}  // namespace
