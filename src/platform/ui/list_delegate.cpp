/*
 * Paints list cells from what the model supplies and measures the room they need. Painting first
 * picks a background and a text colour from selection, focus and the row's own colour, then draws
 * panel, border, icon and text in that order. Painting and measuring share one calculation of
 * margins, which must stay common to both, or columns sized to their text would cut it short.
 * Where a row has a colour of its own, it is shifted until its contrast suffices.
 */
#include "platform/ui/list_delegate.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/dialog_units.h"

namespace ui {
namespace {

constexpr int Margin = 3;
constexpr int RowPadding = 2;
constexpr float RestingHighlight = 0.25F;  // the strength of the highlight in a list without the focus
constexpr float BorderStrength = 0.15F;

// A share of 0 gives `from` and 1 gives `to`; black mixed with white at 0.25 is a dark grey with
// 0.25 in each channel. Transparency is not carried over.
QColor mixed(const QColor& from, const QColor& to, float share) {
    return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share),
                            std::lerp(from.greenF(), to.greenF(), share),
                            std::lerp(from.blueF(), to.blueF(), share));
}

// Luminance and contrast are those of the Web Content Accessibility Guidelines.
constexpr double ReadableContrast = 4.5;

// Runs from 0 for black to 1 for white. The channels are made linear first, since the weights hold
// for light and not for stored values.
double luminance(const QColor& colour) {
    const auto linear = [](double part) {
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the colours does not matter: black and white give 1.05 / 0.05 = 21 either way, and
// equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double ratio = (luminance(a) + 0.05) / (luminance(b) + 0.05);
    return std::max(ratio, 1 / ratio);
}

struct CellColours {
    QColor background;
    QColor text;
};

// The focused list's highlight takes the row's own colour, since red or green text is lost on a blue bar.
CellColours coloursOf(const QStyleOptionViewItem& option, const QColor& own) {
    const QPalette& palette = option.palette;
    const bool chosen = option.state.testFlag(QStyle::State_Selected);
    // Needs `option.widget` to be set, as does the drawing of the panel in paint().
    if (chosen && option.widget->hasFocus()) {
        if (own.isValid())
            return {readableOn(Qt::white, own), Qt::white};
        return {palette.highlight().color(), palette.highlightedText().color()};
    }
    const QColor base = palette.base().color();
    // The active group is named outright, so that the tint does not change with the palette's
    // current colour group.
    const QColor background =
        chosen ? mixed(base, palette.color(QPalette::Active, QPalette::Highlight), RestingHighlight) : base;
    return {background, own.isValid() ? readableOn(background, own) : palette.text().color()};
}

int iconSide(const QFontMetrics& metrics) {
    return metrics.height();
}

// The room kept free on both sides of a cell's text, the icon's included.
QMargins marginsOf(const ListColumn& column, bool withIcon, const QString& text,
                   const QFontMetrics& metrics) {
    // For decimals the part from the point onwards is taken off the indent, which puts the points
    // of all rows in line. With an indent of 30 pixels and ".25" 14 wide, the right margin is 16
    // and the point stands 30 from the edge. A text without a point keeps the full 30, so its last
    // digit ends there.
    int indent = dialogUnits().xToPixels(column.cells.indent);
    if (const qsizetype point = text.indexOf(u'.');
        column.cells.alignment == Alignment::Decimal && point >= 0)
        indent -= metrics.horizontalAdvance(text.mid(point));
    // A fraction too long for the indent would give a negative margin and run out of the cell;
    // here it loses its alignment instead.
    indent = std::max(indent, Margin);

    const bool fromLeft = column.cells.alignment == Alignment::Left;
    const int icon = withIcon ? Margin + iconSide(metrics) : 0;
    // The indent applies on the left only for left-aligned cells, otherwise on the right. The
    // extra pixel on the right is where paint() draws the border.
    return {icon + (fromLeft ? indent : Margin), 0, (fromLeft ? Margin : indent) + 1, 0};
}

}  // namespace

ListDelegate::ListDelegate(const ListModel& model, QObject* parent)
    : QAbstractItemDelegate(parent), model_(model) {}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const ListColumn& column = model_.column(index.column());
    const QFontMetrics& metrics = option.fontMetrics;
    const QRect cell = option.rect;
    const CellColours colours = coloursOf(option, index.data(Qt::ForegroundRole).value<QColor>());

    // The style draws the panel so that it keeps the platform's look, but from a copy of the
    // option whose highlight is the colour chosen above.
    if (option.state.testFlag(QStyle::State_Selected)) {
        QStyleOptionViewItem panel = option;
        panel.palette.setColor(QPalette::Highlight, colours.background);
        option.widget->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);
    }
    // The line is mixed from the cell's own two colours, so it also shows on a highlighted row.
    // The last column has no neighbour to be divided from.
    if (column.border && index.column() + 1 < model_.columnCount())
        painter->fillRect(cell.right(), cell.top(), 1, cell.height(),
                          mixed(colours.background, colours.text, BorderStrength));
    // A column marked for an icon in a list that registers none shows no room for one.
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        icon.paint(painter, QRect(cell.left() + Margin, cell.top(), iconSide(metrics), cell.height()));

    const QString text = index.data().toString();
    const QRect place = cell.marginsRemoved(marginsOf(column, !icon.isNull(), text, metrics));
    painter->setPen(colours.text);
    painter->drawText(place, toQt(column.cells.alignment).toInt() | Qt::TextSingleLine,
                      metrics.elidedText(text, Qt::ElideRight, place.width()));
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {widthFor(model_.column(index.column()), index.data().toString(), option.fontMetrics),
            rowHeight(option.fontMetrics)};
}

int ListDelegate::rowHeight(const QFontMetrics& metrics) {
    return metrics.height() + RowPadding;
}

// Counts room for an icon whenever the column is marked for one, even if none is set. A
// left-aligned text 50 wide with an indent of 4 and no icon needs 4 + 50 + 1 + 4 = 59.
int ListDelegate::widthFor(const ListColumn& column, const QString& text, const QFontMetrics& metrics) {
    const QMargins margins = marginsOf(column, column.icon, text, metrics);
    return margins.left() + metrics.horizontalAdvance(text) + 1 + margins.right();  // the advance is rounded
}

// Moves towards white or black, whichever stands out more from the background, and stops at the
// first step that is readable. Pure red on white has a contrast of about 4.0; one step towards
// black brings it to about 4.8.
QColor readableOn(const QColor& background, const QColor& colour) {
    constexpr float Step = 0.1F;
    const QColor extreme =
        contrast(background, Qt::white) > contrast(background, Qt::black) ? Qt::white : Qt::black;
    QColor result = colour;
    for (float share = Step; share < 1 && contrast(background, result) < ReadableContrast; share += Step)
        result = mixed(colour, extreme, share);
    return result;
}

}  // namespace ui
