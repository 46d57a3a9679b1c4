/*
 * Draws column headers and, above those that belong to a group, a band with the group's title. Qt
 * paints a header one column at a time, so a band that spans several columns is drawn again for
 * each of them and clipped to that column's part. The height offered to the layout and the
 * painting both rest on the same band height.
 */
#include "platform/ui/list_header.h"

#include <QPainter>
#include <algorithm>

namespace ui {
namespace {

constexpr int BandPadding = 4;

}  // namespace

ListHeader::ListHeader(std::vector<ListGroup> groups, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), groups_(std::move(groups)) {
    setTextElideMode(Qt::ElideRight);
}

QSize ListHeader::sizeHint() const {
    // With a font 16 high a band is 20, so the header is 20 high without groups and 40 with them.
    return {length(), groups_.empty() ? bandHeight() : 2 * bandHeight()};
}

int ListHeader::widthFor(const std::string& text) const {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return fontMetrics().horizontalAdvance(QString::fromStdString(text)) + 2 * (margin + BandPadding);
}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int column) const {
    const auto group = std::ranges::find_if(groups_, [column](const ListGroup& candidate) {
        return candidate.firstColumn <= column && column <= candidate.lastColumn;
    });
    // A column outside the groups uses the full height, even beside grouped ones.
    if (group == groups_.end()) {
        QHeaderView::paintSection(painter, rect, column);
        return;
    }
    painter->save();
    // Without the clip, painting one column would draw over the headers of its neighbours in the
    // group.
    painter->setClipRect(rect);
    paintGroup(*painter, *group);
    painter->restore();
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), column);
}

int ListHeader::bandHeight() const {
    return fontMetrics().height() + BandPadding;
}

void ListHeader::paintGroup(QPainter& painter, const ListGroup& group) const {
    // The band is laid out over the whole group, so that its title is centred across all columns.
    // Sections at 100 and 150 with widths 50 and 30 give a band from 100 to 180.
    const int left = sectionViewportPosition(group.firstColumn);
    const int right = sectionViewportPosition(group.lastColumn) + sectionSize(group.lastColumn);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);

    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.rect = QRect(left, 0, right - left, bandHeight());
    // Makes the style draw the band as a single header, not as one of a row.
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.fontMetrics = QFontMetrics(bold);
    option.text = QString::fromStdString(group.header);
    option.textAlignment = Qt::AlignCenter;
    option.textElideMode = textElideMode();
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

}  // namespace ui
