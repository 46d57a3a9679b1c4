// The windows' font, and the dialog units that come from it. Only the platform includes this.
#pragma once

#include <QFont>
#include <QRect>

#include "platform/ui/definition.h"

namespace ui {

// The desktop's font at the size for which the windows are laid out.
[[nodiscard]] QFont dialogFont();

// The size of a dialog unit in pixels.
struct DialogUnits {
    double horizontal = 1;
    double vertical = 1;

    [[nodiscard]] int xToPixels(int units) const { return qRound(units * horizontal); }
    [[nodiscard]] int yToPixels(int units) const { return qRound(units * vertical); }
    [[nodiscard]] QRect toPixels(Rect units) const;
    // The corner and the size each on its own: the way back from toPixels and from placeToPixels alike.
    [[nodiscard]] Rect toUnits(QRect pixels) const;

    // A window's place, as the settings file keeps it: the corner and the size each on its own, so that a
    // window's size does not change with where it lies. A place in units comes back to them exactly by
    // toUnits.
    [[nodiscard]] QRect placeToPixels(Rect units) const;
    // The place of whole units nearest to `pixels` that is neither larger nor further right or down: where
    // the program puts a window, so that it is saved and restored to the pixel.
    [[nodiscard]] QRect onGrid(QRect pixels) const;
};

// Those of dialogFont().
[[nodiscard]] DialogUnits dialogUnits();

}  // namespace ui
