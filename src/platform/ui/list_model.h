// A list's page, as its widget and screen readers see it.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "platform/ui/list_control.h"
#include "platform/ui/list_format.h"

namespace ui {

class ListModel : public QAbstractTableModel {
public:
    ListModel(ListFormat format, QObject* parent);

    [[nodiscard]] const ListFormat& format() const { return format_; }
    [[nodiscard]] const ListColumn& column(int index) const;

    // Tells the view only of what differs.
    void setRows(std::vector<ListLine> rows);
    void setIcon(QIcon icon) { icon_ = std::move(icon); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ListFormat format_;
    std::vector<ListLine> rows_;
    QIcon icon_;
};

[[nodiscard]] Qt::Alignment toQt(Alignment alignment);

}  // namespace ui
