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

    // Nearer the start it moves in proportion like the controls around it, which would otherwise come
    // to lie over it.
    [[nodiscard]] Extent pinToNearerEdge(Extent control) const {
        const bool nearerTheEnd = control.start > design - control.start - control.length;
        return {nearerTheEnd ? control.start + current - design : scale(control.start), control.length};
    }
};

ui::Rect rectOf(Extent across, Extent down) {
    return {across.start, down.start, across.length, down.length};
}

bool lies(ui::Rect inner, ui::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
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
    case ui::ControlKind::Prompt:  // so that it stays level with its entry
        return rectOf(horizontal.stretch(across), vertical.move(down));
    default:
        return rectOf(horizontal.stretch(across), vertical.stretch(down));
    }
}

ControlResizer::ControlResizer(ui::Window& window)
    : window_(window), design_(window.GetControlPlacement(ui::TheWindow)), last_(design_) {
    for (ui::ControlNumber control = 1; control <= window.GetLastControlNumber(); ++control) {
        designPlaces_.push_back(window.GetControlPlacement(control));
        if (window.definition(control).kind == ui::ControlKind::Sheet)
            sheet_ = control;
    }
}

// A button on the sheet keeps to the sheet's edges as one over the window keeps to the window's, so
// that it stays on the sheet.
ui::Rect ControlResizer::placeOnSheet(ui::Rect button, ui::Rect current) const {
    const ui::Rect sheetDesign = designPlaces_.at(sheet_ - 1);
    const ui::Rect sheet = resizedPlacement(ui::ControlKind::Sheet, sheetDesign, design_, current);
    const auto sized = [](ui::Rect place) { return ui::Rect{0, 0, place.width, place.height}; };
    const ui::Rect placed =
        resizedPlacement(ui::ControlKind::Button,
                         {button.x - sheetDesign.x, button.y - sheetDesign.y, button.width, button.height},
                         sized(sheetDesign), sized(sheet));
    return {sheet.x + placed.x, sheet.y + placed.y, placed.width, placed.height};
}

void ControlResizer::ApplyControlResizer() {
    const ui::Rect current = window_.GetControlPlacement(ui::TheWindow);
    if (current.width == last_.width && current.height == last_.height)
        return;
    last_ = current;
    for (ui::ControlNumber control = 1; const ui::Rect& place : designPlaces_) {
        const ui::ControlDefinition& definition = window_.definition(control);
        const bool onSheet = definition.kind == ui::ControlKind::Button && sheet_ != ui::TheWindow &&
                             !definition.overSheet && lies(place, designPlaces_.at(sheet_ - 1));
        window_.SetControlPlacement(control,
                                    onSheet ? placeOnSheet(place, current)
                                            : resizedPlacement(definition.kind, place, design_, current));
        ++control;
    }
}

}  // namespace core
