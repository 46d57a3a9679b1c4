/*
 * Derives the size of a dialog unit from the dialog font and converts places between units and
 * pixels. The two axes have separate scales, so layouts follow the width and height of the
 * letters.
 */
#include "platform/ui/dialog_units.h"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>

namespace ui {
namespace {

constexpr int FontPoints = 9;
constexpr double UnitsPerLetter = 4;
constexpr double UnitsPerEntry = 10;
constexpr double EntryFramePixels = 6;
constexpr double StepsPerPixel = 8;

// The most units whose pixels are no more than `pixels`.
int unitsWithin(int pixels, double unit) {
    // The division is only a first guess, because pixels are rounded to the nearest. At 1.625
    // pixels a unit, 3 pixels give 1, yet 2 units round to 3 pixels as well, so the answer is 2.
    auto units = static_cast<int>(std::floor(pixels / unit));
    while (qRound((units + 1) * unit) <= pixels)
        ++units;
    while (qRound(units * unit) > pixels)
        --units;
    return units;
}

// Goes up to the next eighth of a pixel: 1.55 becomes 1.625.
double roundedUp(double pixels) {
    return std::ceil(pixels * StepsPerPixel) / StepsPerPixel;
}

}  // namespace

QFont dialogFont() {
    QFont font = QApplication::font();
    font.setPointSize(FontPoints);
    return font;
}

// Edges are converted, not sizes, so that what is aligned in units stays aligned in pixels.
QRect DialogUnits::toPixels(Rect units) const {
    const QPoint corner(xToPixels(units.x), yToPixels(units.y));
    return {corner, QSize(xToPixels(units.x + units.width) - corner.x(),
                          yToPixels(units.y + units.height) - corner.y())};
}

Rect DialogUnits::toUnits(QRect pixels) const {
    return {qRound(pixels.x() / horizontal), qRound(pixels.y() / vertical),
            qRound(pixels.width() / horizontal), qRound(pixels.height() / vertical)};
}

// Converts the size by itself, so that it does not vary with the position as it can in toPixels.
QRect DialogUnits::placeToPixels(Rect units) const {
    return {xToPixels(units.x), yToPixels(units.y), xToPixels(units.width), yToPixels(units.height)};
}

// Moves each value down to a whole number of units, so the result is no larger than what was
// given.
QRect DialogUnits::onGrid(QRect pixels) const {
    return placeToPixels({unitsWithin(pixels.x(), horizontal), unitsWithin(pixels.y(), vertical),
                          unitsWithin(pixels.width(), horizontal), unitsWithin(pixels.height(), vertical)});
}

DialogUnits dialogUnits() {
    const QFontMetricsF metrics(dialogFont());
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Averages over 52 letters. A height of 15.4 gives (15 + 6) / 10 = 2.1, rounded up to 2.125
    // pixels a unit.
    const double letterWidth = metrics.horizontalAdvance(letters) / static_cast<double>(letters.size());
    return {roundedUp(letterWidth / UnitsPerLetter),
            roundedUp((std::floor(metrics.height()) + EntryFramePixels) / UnitsPerEntry)};
}

}  // namespace ui
