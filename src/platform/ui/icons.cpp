/*
 * Paints the program's icon and the pictures asked for by name in code, so that no image file is
 * loaded. Each draw function works on the same grid of 16 by 16 units, and drawn runs it once for
 * each scale and gathers the pixmaps in one icon.
 */
#include "platform/ui/icons.h"

#include <QPainter>
#include <QPixmap>
#include <initializer_list>

namespace ui {
namespace {

constexpr int Grid = 16;  // the drawings' coordinates run from 0 to this

void drawPlan(QPainter& painter) {
    painter.setPen(QColor(0x1f, 0x3f, 0x73));
    painter.setBrush(QColor(0x3f, 0x74, 0xc4));
    // The pen is one unit wide and centred on its path, so edges at 0.5 and 15.5 fill the
    // outermost units whole and stay sharp at scale 1.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf5, 0xc5, 0x42));
    painter.drawRect(QRectF(3, 3.5, 6, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(6, 7, 7, 2));
    painter.drawRect(QRectF(4, 10.5, 6, 2));
}

void drawDisk(QPainter& painter) {
    painter.setPen(QColor(0x1f, 0x3f, 0x73));
    painter.setBrush(QColor(0x3f, 0x74, 0xc4));
    painter.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    painter.fillRect(QRectF(4, 2, 7, 4), QColor(0xd5, 0xdb, 0xe3));
    painter.fillRect(QRectF(8, 2.5, 2, 3), QColor(0x1f, 0x3f, 0x73));
    painter.fillRect(QRectF(4, 8, 8, 6), Qt::white);
    for (const double y : {10, 12})
        painter.fillRect(QRectF(5, y, 6, 1), QColor(0x9a, 0xa7, 0xb8));
}

void drawSheet(QPainter& painter) {
    painter.setPen(QColor(0x5c, 0x66, 0x73));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{2.5, 1.5}, {9.5, 1.5}, {13.5, 5.5}, {13.5, 14.5}, {2.5, 14.5}}));
    painter.setBrush(QColor(0xf5, 0xc5, 0x42));
    painter.drawPolygon(QPolygonF({{9.5, 1.5}, {13.5, 5.5}, {9.5, 5.5}}));
    for (const double y : {7, 9, 11})
        painter.fillRect(QRectF(5, y, 6, 1), QColor(0x9a, 0xa7, 0xb8));
}

// One pixmap a scale, so that a screen of two or more pixels a point gets sharp lines.
QIcon drawn(void (*draw)(QPainter&), std::initializer_list<int> scales) {
    QIcon icon;
    for (const int scale : scales) {
        QPixmap pixmap(Grid * scale, Grid * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing keeps its grid coordinates: at scale 3 the pixmap is 48 pixels wide, and a
        // line one unit wide covers 3 of them.
        painter.scale(scale, scale);
        draw(painter);
        // The painter lets go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon programIcon() {
    return drawn(drawPlan, {1, 2, 4});
}

// Names must match exactly, the tilde included; any other gets a null icon, which draws nothing.
QIcon listIcon(std::string_view name) {
    if (name == "~diskcopy.ico")
        return drawn(drawDisk, {1, 3});
    if (name == "~new.ico")
        return drawn(drawSheet, {1, 3});
    return {};
}

}  // namespace ui
