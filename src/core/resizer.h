// Keeps a window's controls in proportion to its size.
#pragma once

#include <vector>

#include "platform/ui/window.h"

namespace core {

// What a control is kept in proportion to: its window, or the page of the sheet that it lies on.
enum class Area { Window, Page };

// Where a control that lies at `control` in an area of the size of `design` belongs in one of the size
// of `current`. Check boxes keep their size, and entries, prompts and strings their height. Buttons keep
// their size too: in a window also their distance from the right or bottom edge when they lie nearer it,
// while on a page they move in proportion as check boxes do, so that they stay under the list that grows
// above them.
[[nodiscard]] ui::Rect resizedPlacement(ui::ControlKind kind, ui::Rect control, ui::Rect design,
                                        ui::Rect current, Area area = Area::Window);

class ControlResizer {
public:
    // `window` must still have its design size, and outlive the resizer.
    explicit ControlResizer(ui::Window& window);

    // Works from the design places each time, so that rounding never adds up.
    void ApplyControlResizer();

private:
    // A control on the sheet is kept in proportion to the sheet's page, the part of the sheet below the
    // strip of its tabs, whose height does not change; any other to the window.
    struct Entry {
        ui::Rect design;
        bool onPage;
    };

    // An area's place at the design size, and now.
    struct Frame {
        ui::Rect design;
        ui::Rect current;
        Area area;
    };

    void findPage();
    [[nodiscard]] ui::Rect pageWithin(ui::Rect sheet) const;
    [[nodiscard]] ui::Rect placed(ui::ControlNumber control, ui::Rect design, const Frame& frame) const;

    ui::Window& window_;
    ui::Rect design_;
    ui::Rect last_;
    std::vector<Entry> entries_;               // in control order
    ui::ControlNumber sheet_ = ui::TheWindow;  // none without a page
    int tabStrip_ = 0;                         // from the sheet's top to its page
};

}  // namespace core
