/*
 * Holds the page of rows and answers the view's questions about it by role: text through the
 * column's picture, the row's colour, and the list's icon. New rows replace the old ones as a
 * whole, but the view is told of it as rows added or removed at the end plus a change to those
 * that remain. The column format is fixed at construction.
 */
#include "platform/ui/list_model.h"

#include <QColor>

namespace ui {

ListModel::ListModel(ListFormat format, QObject* parent)
    : QAbstractTableModel(parent), format_(std::move(format)) {}

const ListColumn& ListModel::column(int index) const {
    return format_.columns.at(static_cast<std::size_t>(index));
}

void ListModel::setRows(std::vector<ListLine> rows) {
    if (rows == rows_)
        return;
    // A model reset would be shorter, but makes the view lay out its header afresh.
    const int before = rowCount();
    const int after = static_cast<int>(rows.size());
    // The swap must lie between the begin and end calls, because rowCount() reads `rows_` and the
    // view expects the count to change just there. Going from 10 rows to 7 removes rows 7 to 9 and
    // then reports 0 to 6 as changed.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows_.swap(rows);
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_.swap(rows);
        endRemoveRows();
    } else {
        rows_.swap(rows);
    }
    // The rows kept may hold new values too. With none kept there is no valid index to report.
    if (const int kept = std::min(before, after); kept > 0)
        Q_EMIT dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // In a table the cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(format_.columns.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const ListLine& line = rows_.at(static_cast<std::size_t>(index.row()));
    const ListColumn& shown = column(index.column());
    // A line may have fewer cells than there are columns; the cells beyond its end have no text.
    if (role == Qt::DisplayRole && index.column() < std::ssize(line.cells)) {
        const ListCell& cell = line.cells[static_cast<std::size_t>(index.column())];
        return QString::fromStdString(shown.picture.format(cell.value, cell.places));
    }
    // The colour needs both the column's mark and a colour on the row; otherwise the delegate
    // falls back on the palette.
    if (role == Qt::ForegroundRole && shown.coloured && line.colour)
        return QColor(line.colour->red, line.colour->green, line.colour->blue);
    if (role == Qt::DecorationRole && shown.icon && !icon_.isNull())
        return icon_;
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(column(section).header);
    if (role == Qt::TextAlignmentRole)
        return toQt(column(section).headerJustification.alignment).toInt();
    return {};
}

// Decimal becomes right-aligned here; the delegate brings the points into line through the right
// margin.
Qt::Alignment toQt(Alignment alignment) {
    if (alignment == Alignment::Centre)
        return Qt::AlignCenter;
    return Qt::AlignVCenter | (alignment == Alignment::Left ? Qt::AlignLeft : Qt::AlignRight);
}

}  // namespace ui
