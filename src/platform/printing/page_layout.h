// Breaks a document into pages. Lengths are in tenths of a point, whatever the device.
#pragma once

#include <QFont>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <vector>

#include "platform/printing/document.h"

namespace printing {

inline constexpr int UnitsPerPoint = 10;

// One printed line of one cell.
struct PlacedText {
    QString text;
    QFont font;
    QPointF start;  // the left end of its baseline
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// A rule or a shaded band.
struct Fill {
    QRectF area;
    QRgb colour;
};

struct Page {
    std::vector<Fill> fills;
    std::vector<PlacedText> texts;
};

// `size` is the area within the margins. Each page has the title, the date, the column headings and
// its number.
[[nodiscard]] std::vector<Page> layOutPages(const Document& document, QSizeF size);

}  // namespace printing
