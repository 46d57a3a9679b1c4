/*
 * Shows rows that the program supplies and passes the user's actions out through raise_. The
 * chosen row is a number held here and copied into Qt's selection, and the vertical bar holds a
 * position on a fixed scale that has no tie to the rows. Geometry is worked out in
 * updateGeometries, which sizes headers, columns and the horizontal range together. Two flags,
 * layingOut_ and showingChosenRow_, mark changes made by this code, so that they are not mistaken
 * for a dragged column or a pressed row.
 */
#include "platform/ui/list_widget.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStylePainter>
#include <algorithm>
#include <numeric>

#include "platform/ui/dialog_units.h"
#include "platform/ui/icons.h"
#include "platform/ui/list_delegate.h"
#include "platform/ui/list_header.h"
#include "platform/ui/list_model.h"
#include "platform/ui/presses.h"

namespace ui {
namespace {

// The thumb moves from 0 to 100 however many rows there are. With a page step of 20 it fills 20 /
// (100 + 20), a sixth of the groove.
constexpr int ThumbRange = 100;
constexpr int ThumbSize = 20;
constexpr double NarrowestBeforeScrolling = 0.6;  // of a text column's declared width

}  // namespace

// The initializers depend on member order: model_ is declared before header_, which reads the
// parsed format from it.
ListWidget::ListWidget(const ControlDefinition& definition, std::function<void(Event)> raise, QWidget* parent)
    : QTableView(parent),
      raise_(std::move(raise)),
      model_(new ListModel(parseListFormat(definition.format), this)),
      header_(new ListHeader(model_->format().groups, this)),
      scrollsVertically_(definition.verticalScrollBar),
      scrollsHorizontally_(definition.horizontalScrollBar) {
    // Setting the header and the model makes Qt lay the view out and resize sections; until the
    // constructor ends, none of that may reach updateGeometries or count as a drag.
    const QScopedValueRollback layOutLater(layingOut_, true);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new ListDelegate(*model_, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Must follow setModel, which gives the header the sections whose modes are set here and
    // creates the selection model connected to below.
    setUpHeaders();
    setUpScrollBars();

    const ListFormat& format = model_->format();
    if (!format.groups.empty())
        setAccessibleName(QString::fromStdString(format.groups.front().header));
    // Keys and clicks choose rows through ChosenRow alone, so a row that the selection gains otherwise was
    // chosen through the accessibility bus: a press of the user's, as a click is.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = selectionModel()->selectedRows();
        // Model rows count from 0 and ChosenRow from 1, with 0 for no row, hence the + 1. Changes
        // made here, selections of no row or several, and the row already chosen raise nothing.
        if (showingChosenRow_ || rows.size() != 1 || rows.front().row() + 1 == ChosenRow())
            return;
        DoAsPress(*this, [this, row = rows.front().row() + 1] {
            setChosenRow(row);
            // The row is stored first, so that a handler reading ChosenRow gets the new one. The
            // constructor's parameter hides the method of the same name, so `this->` is needed.
            this->raise(EventKind::SelectionChangedEvent, KeyCode::LeftClick);
        });
    });
}

void ListWidget::setUpHeaders() {
    verticalHeader()->hide();
    if (auto* corner = findChild<QAbstractButton*>())
        corner->hide();
    // Lifts the style's lower bound, which could exceed the row height that updateGeometries takes
    // from the delegate.
    verticalHeader()->setMinimumSectionSize(1);
    for (int column = 0; column < model_->columnCount(); ++column)
        header_->setSectionResizeMode(
            column, model_->column(column).resizable ? QHeaderView::Interactive : QHeaderView::Fixed);

    // A press on a header would select its column.
    disconnect(header_, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header_, &QHeaderView::sectionEntered, this, nullptr);
    connect(header_, &QHeaderView::sectionResized, this, [this](int column) {
        // fitColumns resizes sections too, but under layingOut_; what is left is the user's
        // dragging.
        if (!layingOut_)
            keepDraggedWidths(column);
    });
}

void ListWidget::addHotKey(KeyCode key) {
    hotKeys_.insert(key);
}

void ListWidget::setRows(std::vector<ListLine> rows) {
    // Whatever the new rows do to the selection must not look like a press. showChosenRow sets the
    // flag again and restores it to true, so the nesting does no harm.
    const QScopedValueRollback showing(showingChosenRow_, true);
    model_->setRows(std::move(rows));
    showChosenRow();
}

void ListWidget::setIcon(const std::string& name) {
    model_->setIcon(listIcon(name));
    viewport()->update();
}

// Room for a horizontal scroll bar is always kept, so that a page stays whole when the bar appears.
int ListWidget::VisibleRows() const {
    // Font and style settle when the widget is polished, and the answer may be wanted before it is
    // first shown.
    ensurePolished();
    const int bar = scrollsHorizontally_ ? horizontalScrollBar()->sizeHint().height() : 0;
    const int room = height() - 2 * frameWidth() - header_->sizeHint().height() - bar;
    // A row that fits in part is not counted: 164 pixels of room at 18 a row give 9. Even a tiny
    // list reports one row.
    return std::max(1, room / ListDelegate::rowHeight(fontMetrics()));
}

int ListWidget::ChosenRow() const {
    // The stored number is left as it was set. If 8 is asked for and there are 5 rows, this gives
    // 5, and 8 again once there are 10.
    return std::clamp(chosenRow_, 0, model_->rowCount());
}

void ListWidget::setChosenRow(int row) {
    chosenRow_ = row;
    showChosenRow();
}

void ListWidget::showChosenRow() {
    const QScopedValueRollback showing(showingChosenRow_, true);
    const QModelIndex chosen = model_->index(ChosenRow() - 1, 0);
    QItemSelectionModel& selection = *selectionModel();
    // Row 0 asks for index -1, which is invalid and so clears the selection. Clearing leaves the
    // current index in place, which is why isSelected is tested too: choosing the same row again
    // must select it.
    if (!chosen.isValid())
        selection.clearSelection();
    else if (chosen != selection.currentIndex() || !selection.isSelected(chosen))
        selection.setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListWidget::ScrollThumbPos() const {
    return verticalScrollBar()->value();
}

void ListWidget::setScrollThumbPos(int position) {
    // While the user holds the thumb, the program's position is ignored, or the thumb would jump
    // away from the mouse.
    if (!verticalScrollBar()->isSliderDown())
        verticalScrollBar()->setValue(position);
}

void ListWidget::setHasScrollBar(bool shown) {
    const Qt::ScrollBarPolicy policy =
        shown && scrollsVertically_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (policy != verticalScrollBarPolicy())
        setVerticalScrollBarPolicy(policy);
}

// Takes the place of the table view's own, which would fit the vertical scroll bar to the rows.
void ListWidget::updateGeometries() {
    if (layingOut_ || !isVisible())
        return;
    // Changing the margins resizes the viewport, which leads back into this method.
    const QScopedValueRollback guard(layingOut_, true);
    const int headerHeight = header_->sizeHint().height();
    if (viewportMargins().top() != headerHeight)
        setViewportMargins(0, headerHeight, 0, 0);
    // Read after the margins are set, since they move the viewport; the header then fills the
    // strip above it.
    const QRect rows = viewport()->geometry();
    header_->setGeometry(rows.left(), rows.top() - headerHeight, rows.width(), headerHeight);

    // The view paints only the rows that its row header spans, and a hidden header gets no resize event.
    verticalHeader()->setGeometry(rows.left(), rows.top(), 0, rows.height());
    QMetaObject::invokeMethod(verticalHeader(), "updateGeometries");
    const int rowHeight = ListDelegate::rowHeight(fontMetrics());
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);

    // The range needs the new column widths: columns of 500 pixels in a viewport of 400 scroll
    // from 0 to 100.
    fitColumns();
    horizontalScrollBar()->setRange(0, std::max(0, header_->length() - rows.width()));
    horizontalScrollBar()->setPageStep(rows.width());
    horizontalScrollBar()->setSingleStep(rowHeight);
}

void ListWidget::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Layouts asked for while the list was hidden were skipped, so one is made up for here.
    updateGeometries();
}

// A list without a highlight to show that it has the focus gets a focus frame.
void ListWidget::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus() || ChosenRow() > 0)
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Some styles leave the frame out unless the focus appears to have come by keyboard.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = QRect(0, 0, viewport()->width(), ListDelegate::rowHeight(fontMetrics()));
    QStylePainter(viewport()).drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void ListWidget::scrollContentsBy(int dx, int /*dy*/) {
    // The vertical bar's value is a thumb position and not a row offset, so its changes move
    // nothing.
    if (dx == 0)
        return;
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void ListWidget::fitColumns() {
    std::vector<WidthClaim> claims;
    claims.reserve(std::max<std::size_t>(draggedWidths_.size(), model_->columnCount()));
    for (const int width : draggedWidths_)
        claims.push_back({.least = width});
    // Starts after the dragged columns, which claim just the width they were given. The others
    // share by declared width, with leastWidth as their lower bound.
    for (auto column = static_cast<int>(claims.size()); column < model_->columnCount(); ++column)
        claims.push_back({.weight = model_->column(column).width, .least = leastWidth(column)});

    const int available = viewport()->width();
    std::vector<int> widths = shareWidth(claims, available);
    if (!scrollsHorizontally_ && std::reduce(widths.begin(), widths.end()) > available) {
        // Nothing may lie out of reach, so all give way alike.
        for (WidthClaim& claim : claims)
            claim = {.weight = claim.least};
        widths = shareWidth(claims, available);
    }
    // resizeSection signals each change; updateGeometries holds layingOut_ meanwhile, so these
    // widths are not kept as dragged ones.
    for (int column = 0; const int width : widths)
        header_->resizeSection(column++, width);
}

// The last column always takes what the others leave.
void ListWidget::keepDraggedWidths(int lastColumn) {
    // Of 5 columns, dragging column 1 keeps the widths of 0 and 1; dragging column 0 afterwards
    // still keeps both. Dragging column 4 keeps four, leaving the last free.
    const int kept = std::min(std::max(lastColumn + 1, static_cast<int>(draggedWidths_.size())),
                              model_->columnCount() - 1);
    draggedWidths_.clear();
    for (int column = 0; column < kept; ++column)
        draggedWidths_.push_back(header_->sectionSize(column));
    updateGeometries();
}

// The header text sets the floor, unless a whole date or, in a list that scrolls sideways, 60% of
// the declared width needs more: 100 pixels declared give 60.
int ListWidget::leastWidth(int column) const {
    const ListColumn& shown = model_->column(column);
    int cells = 0;
    if (shown.picture.isDate())
        cells = ListDelegate::widthFor(shown, QStringLiteral("00/00/0000"), fontMetrics());
    else if (scrollsHorizontally_)
        cells = qRound(dialogUnits().xToPixels(shown.width) * NarrowestBeforeScrolling);
    return std::max(cells, header_->widthFor(shown.header));
}

void ListWidget::setUpScrollBars() {
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(scrollsHorizontally_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHasScrollBar(true);

    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, ThumbRange);
    bar->setPageStep(ThumbSize);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Brings wheel turns over the bar to eventFilter, which handles them like turns over the rows.
    bar->installEventFilter(this);
    connect(bar, &QScrollBar::actionTriggered, this, &ListWidget::takeScrollBarAction);
    // Dragging raises nothing on the way; the event comes when the thumb is let go.
    connect(bar, &QScrollBar::sliderReleased, this, [this] { raise(EventKind::ThumbReleasedEvent); });
}

}  // namespace ui
