/*
 * Moves and sizes a window's controls in proportion when the window changes size. The constructor
 * records the placements it finds as the design, so it has to run before the window is resized,
 * and findPage then settles which controls lie on the page of a sheet. ApplyControlResizer works
 * out each new placement from that design and not from the last result, so rounding does not build
 * up over repeated resizes. Controls on the page are laid out against the resized sheet, the
 * others against the window.
 */
#include "core/resizer.h"

#include <algorithm>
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
        // From 300 to 500 the ratio is 10000300 / 600 = 16667, so 100 units become 166. The design
        // length divides and must not be zero.
        constexpr std::int64_t One = 10'000;
        const std::int64_t ratio = (2 * One * current + design) / (std::int64_t{2} * design);
        return static_cast<int>(units * ratio / One);
    }

    // Start and length are cut separately, so the end can fall one unit short: at ratio 1.5 a
    // control at 1 of length 1 stays as it is, though its end at 2 would scale to 3.
    [[nodiscard]] Extent stretch(Extent control) const {
        return {scale(control.start), scale(control.length)};
    }
    [[nodiscard]] Extent move(Extent control) const { return {scale(control.start), control.length}; }

    // Nearer the start it moves in proportion like the controls around it, which would otherwise come
    // to lie over it.
    [[nodiscard]] Extent pinToNearerEdge(Extent control) const {
        // Compares the gaps on both sides. When 200 grows to 300, a control at 150 of length 40
        // keeps its end gap of 10 and goes to 250; one at 20 goes to 30. Equal gaps count as
        // nearer the start.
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

ui::Rect offset(ui::Rect place, int x, int y) {
    return {place.x + x, place.y + y, place.width, place.height};
}

}  // namespace

// The control's position must already be relative to the frame, as only the sizes of the design
// and current rectangles are used.
ui::Rect resizedPlacement(ui::ControlKind kind, ui::Rect control, ui::Rect design, ui::Rect current,
                          Area area) {
    const Axis horizontal{design.width, current.width};
    const Axis vertical{design.height, current.height};
    const Extent across{control.x, control.width};
    const Extent down{control.y, control.height};
    switch (kind) {
    case ui::ControlKind::Button:
        if (area == Area::Window)
            return rectOf(horizontal.pinToNearerEdge(across), vertical.pinToNearerEdge(down));
        // On a page a button keeps its size but moves in proportion, like a check box.
        [[fallthrough]];
    case ui::ControlKind::CheckBox:
        return rectOf(horizontal.move(across), vertical.move(down));
    case ui::ControlKind::Entry:
    case ui::ControlKind::Prompt:  // so that it stays level with its entry
    case ui::ControlKind::String:
        return rectOf(horizontal.stretch(across), vertical.move(down));
    default:
        return rectOf(horizontal.stretch(across), vertical.stretch(down));
    }
}

ControlResizer::ControlResizer(ui::Window& window)
    : window_(window), design_(window.GetControlPlacement(ui::TheWindow)), last_(design_) {
    for (ui::ControlNumber control = 1; control <= window.GetLastControlNumber(); ++control) {
        entries_.push_back({window.GetControlPlacement(control), false});
        // The first sheet wins; TheWindow stands for none found yet.
        if (window.definition(control).kind == ui::ControlKind::Sheet && sheet_ == ui::TheWindow)
            sheet_ = control;
    }
    findPage();
}

// What lies on the sheet lies on its page, a tab's or one that all tabs share; the page begins where
// the highest of them does.
void ControlResizer::findPage() {
    // A sheet without height would give the page a design height that scale cannot divide by, so
    // its controls are laid out against the window.
    if (sheet_ == ui::TheWindow || entries_[sheet_ - 1].design.height <= 0) {
        sheet_ = ui::TheWindow;
        return;
    }
    const ui::Rect sheet = entries_[sheet_ - 1].design;
    tabStrip_ = sheet.height;
    for (ui::ControlNumber control = 1; Entry & entry : entries_) {
        const ui::ControlKind kind = window_.definition(control).kind;
        entry.onPage =
            kind != ui::ControlKind::Sheet && kind != ui::ControlKind::Tab && lies(entry.design, sheet);
        if (entry.onPage)
            tabStrip_ = std::min(tabStrip_, entry.design.y - sheet.y);
        ++control;
    }
    // With nothing on the page the strip would take the whole sheet. A height of 100 gives 99
    // here, which leaves the page one unit to divide by.
    tabStrip_ = std::clamp(tabStrip_, 0, std::max(sheet.height - 1, 0));
}

// The strip keeps its design height whatever the sheet's size, so only the part below it
// stretches.
ui::Rect ControlResizer::pageWithin(ui::Rect sheet) const {
    return {sheet.x, sheet.y + tabStrip_, sheet.width, sheet.height - tabStrip_};
}

// Shifts the control to the origin of the design frame, scales it there, and shifts the result to
// where the frame lies now.
ui::Rect ControlResizer::placed(ui::ControlNumber control, ui::Rect design, const Frame& frame) const {
    const ui::Rect inside = offset(design, -frame.design.x, -frame.design.y);
    const ui::Rect moved =
        resizedPlacement(window_.definition(control).kind, inside, frame.design, frame.current, frame.area);
    return offset(moved, frame.current.x, frame.current.y);
}

void ControlResizer::ApplyControlResizer() {
    const ui::Rect current = window_.GetControlPlacement(ui::TheWindow);
    if (current.width == last_.width && current.height == last_.height)
        return;
    last_ = current;
    // Both frames start at zero because controls are placed relative to the window, so its own
    // position must not enter.
    const Frame whole{
        {0, 0, design_.width, design_.height}, {0, 0, current.width, current.height}, Area::Window};
    Frame page = whole;
    if (sheet_ != ui::TheWindow) {
        const ui::Rect sheet = entries_[sheet_ - 1].design;
        // The sheet is placed against the window first, since the page's current frame is cut from
        // the result.
        page = {pageWithin(sheet), pageWithin(placed(sheet_, sheet, whole)), Area::Page};
    }
    for (ui::ControlNumber control = 1; const Entry& entry : entries_) {
        window_.SetControlPlacement(control, placed(control, entry.design, entry.onPage ? page : whole));
        ++control;
    }
}

}  // namespace core
