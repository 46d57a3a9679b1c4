/*
 * Draws the icon in code on a grid of 16 units, once for each pixmap size, so that larger sizes
 * are drawn afresh and not stretched.
 */
#include "platform/ui/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ui {
namespace {

constexpr int Grid = 16;  // the drawing's coordinates run from 0 to this

void drawPlan(QPainter& painter) {
    painter.setPen(QColor(0x1f, 0x3f, 0x73));
    painter.setBrush(QColor(0x3f, 0x74, 0xc4));
    // The inset of half a unit keeps the outline, one unit wide, inside the grid.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf5, 0xc5, 0x42));
    painter.drawRect(QRectF(3, 3.5, 6, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(6, 7, 7, 2));
    painter.drawRect(QRectF(4, 10.5, 6, 2));
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    // Gives pixmaps of 16, 32 and 64 pixels.
    for (const int scale : {1, 2, 4}) {
        QPixmap pixmap(Grid * scale, Grid * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        drawPlan(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace ui
