// The product's name and version.
#include "core/frame/app_frame.h"
#include "core/procedure.h"

namespace {

using enum ui::ControlKind;

constexpr ui::Colour Blue{0, 0, 255};

}  // namespace

ui::WindowDefinition core::aboutWindow() {
    return {
        .name = "about",
        .title = "About Palvorin",
        .width = 100,
        .height = 152,
        .kind = ui::WindowKind::Modal,
        .controls =
            {
                {.kind = String,
                 .text = "Palvorin",
                 .at = {24, 5},
                 .font = {.family = "Times New Roman", .points = 14, .bold = true, .colour = Blue}},
                {.kind = String,
                 .text = "Version 1.1",
                 .at = {28, 22},
                 .font = {.family = "Times New Roman", .points = 12, .bold = true}},
                {.kind = Panel, .name = "Border", .at = {6, 59, 91, 66}},
                {.kind = Button,
                 .name = "OK",
                 .text = "OK",
                 .at = {31, 132},
                 .role = ui::ButtonRole::Default},
            },
    };
}

namespace {

class About : public core::Procedure {
public:
    using Procedure::Procedure;

private:
    void handle(const ui::Event& event) override {
        if (pressedButton(event))
            LeaveProcedure();
    }
};

}  // namespace

void about() {
    const ui::WindowDefinition definition = core::aboutWindow();
    About(definition).run();
}
