// A list's column headers, under a band of group headers when it has groups.
#pragma once

#include <QHeaderView>

#include "platform/ui/list_format.h"

namespace ui {

class ListHeader : public QHeaderView {
public:
    ListHeader(std::vector<ListGroup> groups, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;

    // The width in which `text` is shown whole.
    [[nodiscard]] int widthFor(const std::string& text) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;

private:
    [[nodiscard]] int bandHeight() const;
    void paintGroup(QPainter& painter, const ListGroup& group) const;

    std::vector<ListGroup> groups_;
};

}  // namespace ui
