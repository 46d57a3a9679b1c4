// The product's name and slogan, shown for a moment while the program starts.
#include "core/frame/app_frame.h"
#include "core/procedure.h"

namespace {

using enum ui::ControlKind;

// Counts as a single wait, since the first tick already closes the window.
constexpr std::chrono::seconds TimeShown{5};
constexpr ui::Colour Blue{0, 0, 255};
constexpr ui::Colour Red{255, 0, 0};

}  // namespace

ui::WindowDefinition core::splashWindow() {
    // The border fills the whole window of 204 by 94. The inner one starts at 7, 6 and ends at
    // 198, 89, which leaves a margin of 5 to 7 on each side; a change of the window's size must be
    // carried into both.
    return {
        .name = "splash",
        .width = 204,
        .height = 94,
        .kind = ui::WindowKind::Frameless,
        .controls =
            {
                {.kind = Panel, .name = "Border", .at = {0, 0, 204, 94}, .bevel = ui::Bevel::Raised},
                {.kind = Panel, .name = "Inner border", .at = {7, 6, 191, 83}, .bevel = ui::Bevel::Sunken},
                {.kind = String,
                 .text = "Palvorin 1.1",
                 .at = {13, 12, 182, 22},
                 .centred = true,
                 .font = {.family = "Arial", .points = 24, .bold = true, .colour = Blue}},
                {.kind = Panel, .name = "Rule", .at = {12, 33, 182, 12}, .bevel = ui::Bevel::Sunken},
                {.kind = String,
                 .text = "Unlocking",
                 .at = {12, 50, 182, 18},
                 .centred = true,
                 .font = {.family = "Arial", .points = 18, .bold = true, .italic = true, .colour = Red}},
                {.kind = String,
                 .text = "The Power of Team Management",
                 .at = {12, 70, 182, 10},
                 .centred = true,
                 .font = {.points = 10, .bold = true, .italic = true, .colour = Red}},
            },
    };
}

namespace {

// Names no tables and keeps the default prepare, so run goes straight on to the window.
class Splash : public core::Procedure {
public:
    using Procedure::Procedure;

private:
    void opened() override {
        window().setTimerInterval(TimeShown);
        // The window has no button to close it, so clicks are registered as hot keys of the whole
        // window and arrive as HotKeyEvent wherever they fall.
        for (const auto click : {ui::KeyCode::LeftClick, ui::KeyCode::DoubleClick, ui::KeyCode::RightClick})
            window().addHotKey(ui::TheWindow, click);
    }

    // A close request from the frame does not come through here, as dispatch deals with it first.
    void handle(const ui::Event& event) override {
        if (event.kind == ui::EventKind::HotKeyEvent || event.kind == ui::EventKind::TimerTickEvent)
            LeaveProcedure();
    }
};

}  // namespace

void splash() {
    const ui::WindowDefinition definition = core::splashWindow();
    // The procedure keeps a reference to the definition and reads it until the window has closed.
    Splash(definition).run();
}
