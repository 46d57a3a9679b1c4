// Paints the cells of a list.
#pragma once

#include <QAbstractItemDelegate>

#include "platform/ui/list_model.h"

namespace ui {

class ListDelegate : public QAbstractItemDelegate {
public:
    ListDelegate(const ListModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    [[nodiscard]] static int rowHeight(const QFontMetrics& metrics);

    // The width in which a cell of `column` shows `text` whole.
    [[nodiscard]] static int widthFor(const ListColumn& column, const QString& text,
                                      const QFontMetrics& metrics);

private:
    const ListModel& model_;
};

// `colour`, made just so much lighter or darker that text in it can be read on `background`.
[[nodiscard]] QColor readableOn(const QColor& background, const QColor& colour);

}  // namespace ui
