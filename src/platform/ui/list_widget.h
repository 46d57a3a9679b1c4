// The widget of a list control. Only the platform includes this.
#pragma once

#include <QTableView>
#include <functional>
#include <set>

#include "platform/ui/event.h"
#include "platform/ui/list_control.h"

namespace ui {

class ListHeader;
class ListModel;

// A table view whose vertical scroll bar is cut loose from its rows: input only raises events.
class ListWidget : public QTableView, public ListControl {
public:
    // The events given to `raise` name no control.
    ListWidget(const ControlDefinition& definition, std::function<void(Event)> raise, QWidget* parent);

    void addHotKey(KeyCode key);

    void setRows(std::vector<ListLine> rows) override;
    void setIcon(const std::string& name) override;
    [[nodiscard]] int VisibleRows() const override;
    [[nodiscard]] int ChosenRow() const override;
    void setChosenRow(int row) override;
    [[nodiscard]] int ScrollThumbPos() const override;
    void setScrollThumbPos(int position) override;
    void setHasScrollBar(bool shown) override;

    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpHeaders();
    void setUpScrollBars();
    void fitColumns();
    void keepDraggedWidths(int lastColumn);
    [[nodiscard]] int leastWidth(int column) const;
    void showChosenRow();
    void takeScrollBarAction(int action);
    void raise(EventKind kind, KeyCode key = KeyCode::None);

    std::function<void(Event)> raise_;
    ListModel* model_;    // a child
    ListHeader* header_;  // a child
    bool scrollsVertically_;
    bool scrollsHorizontally_;
    std::set<KeyCode> hotKeys_;
    std::vector<int> draggedWidths_;  // of the first columns, up to the last that the user resized
    int chosenRow_ = 0;
    int wheelRest_ = 0;  // the part of a line that the wheel has turned
    bool layingOut_ = false;
    bool showingChosenRow_ = false;  // while the program changes the selection itself
};

}  // namespace ui
