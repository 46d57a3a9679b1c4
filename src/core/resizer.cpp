#include "core/resizer.h"

#include <cstdint>

namespace core {
namespace {

// A control's start and length along one axis.
struct Extent {
    int start;
    int length;
};

// The window's length along one axis.
struct Axis {
    int design;
    int current;

    // The ratio is rounded half up to four places, and the product cut.
    [[nodiscard]] int scale(int units) const {
        constexpr std::int64_t One = 10'000;
        const std::int64_t ratio = (2 * One * current + design) / (std::int64_t{2} * design);
        return static_cast<int>(units * ratio / One);
    }

    [[nodiscard]] Extent stretch(Extent control) const {
        return {scale(control.start), scale(control.length)};
    }
    [[nodiscard]] Extent move(Extent control) const { return {scale(control.start), control.length}; }

    [[nodiscard]] Extent pinToNearerEdge(Extent control) const {
        const bool nearerTheEnd = control.start > design - control.start - control.length;
        return {nearerTheEnd ? control.start + current - design : control.start, control.length};
    }
};

ui::Rect rectOf(Extent across, Extent down) {
    return {across.start, down.start, across.length, down.length};
}

}  // namespace

ui::Rect resizedPlacement(ui::ControlKind kind, ui::Rect control, ui::Rect design, ui::Rect current) {
    const Axis horizontal{design.width, current.width};
    const Axis vertical{design.height, current.height};
    const Extent across{control.x, control.width};
    const Extent down{control.y, control.height};
    switch (kind) {
    case ui::ControlKind::Button:
        return rectOf(horizontal.pinToNearerEdge(across), vertical.pinToNearerEdge(down));
    case ui::ControlKind::CheckBox:
        return rectOf(horizontal.move(across), vertical.move(down));
    case ui::ControlKind::Entry:
        return rectOf(horizontal.stretch(across), vertical.move(down));
    default:
        return rectOf(horizontal.stretch(across), vertical.stretch(down));
    }
}

ControlResizer::ControlResizer(ui::Window& window)
    : window_(window), design_(window.GetControlPlacement(ui::TheWindow)), last_(design_) {
    for (ui::ControlNumber control = 1; control <= window.GetLastControlNumber(); ++control)
        designPlaces_.push_back(window.GetControlPlacement(control));
}

void ControlResizer::ApplyControlResizer() {
    const ui::Rect current = window_.GetControlPlacement(ui::TheWindow);
    if (current.width == last_.width && current.height == last_.height)
        return;
    last_ = current;
    for (ui::ControlNumber control = 1; const ui::Rect& place : designPlaces_) {
        window_.SetControlPlacement(
            control, resizedPlacement(window_.definition(control).kind, place, design_, current));
        ++control;
    }
}

}  // namespace core
