// Keeps a window's controls in proportion to its size.
#pragma once

#include <vector>

#include "platform/ui/window.h"

namespace core {

// Where a control that lies at `control` in a window of the size of `design` belongs in one of the size
// of `current`. Buttons keep their size, and their distance from the right or bottom edge when they lie
// nearer it; check boxes keep their size, and entries and their prompts their height.
[[nodiscard]] ui::Rect resizedPlacement(ui::ControlKind kind, ui::Rect control, ui::Rect design,
                                        ui::Rect current);

class ControlResizer {
public:
    // `window` must still have its design size, and outlive the resizer.
    explicit ControlResizer(ui::Window& window);

    // Works from the design places each time, so that rounding never adds up.
    void ApplyControlResizer();

private:
    [[nodiscard]] ui::Rect placeOnSheet(ui::Rect button, ui::Rect current) const;

    ui::Window& window_;
    ui::Rect design_;
    ui::Rect last_;
    std::vector<ui::Rect> designPlaces_;  // in control order
    ui::ControlNumber sheet_ = ui::TheWindow;
};

}  // namespace core
