// The rows that a list shows, and the reading that moves them through a view. Knows no widget.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "core/warnings.h"
#include "platform/store/store.h"

namespace masterview {

// Which records a view holds, and in what order.
struct Selection {
    std::optional<store::Key> order;
    std::optional<store::Field> link;  // when given, only the records whose link holds RangeValue
    store::Value RangeValue;
};

store::Status OpenSelection(store::View& view, const Selection& selection);

struct ListRow {
    store::Record record;  // without its memo
    store::Position RowPosition;
};

enum class Direction { ReadBackward, ReadForward };

struct ReadFailure {
    core::Warning warning;
    store::Status error;
};

class Page {
public:
    explicit Page(store::TableHandle& table) : BrowseView_(table) {}

    // Both take effect at the next read.
    void select(Selection selection) { selection_ = std::move(selection); }
    void setVisibleRows(int rows) { VisibleRows_ = rows; }

    // Shows the first page with its first row highlighted, or the last page with its last.
    void ScrollToEnd(Direction towards);

    // Highlights the first record at or after that place, or the last record if there is none.
    void GoToRecord(const store::Record& keyValues);
    void GoToRecord(const store::Position& position);

    // Reads the page again from its first row and keeps the highlighted record, if it is still there.
    void RebuildPage();

    // These answer how many of the rows they wanted to read were not there; nothing if they read none.
    // A move that reads reads the whole page again, so that it never shows a row that another station
    // has removed meanwhile, nor leaves out one that it has added.
    std::optional<int> ScrollByLine(Direction direction);
    int ScrollByPage(Direction direction);

    void highlight(int row);
    void dropHighlighted();

    // The record at that end of the view. The page stays as it is.
    [[nodiscard]] std::optional<store::Record> readEnd(Direction towards);

    [[nodiscard]] const std::deque<ListRow>& rows() const { return PageRows_; }
    [[nodiscard]] int RowCount() const { return static_cast<int>(PageRows_.size()); }
    [[nodiscard]] bool empty() const { return PageRows_.empty(); }
    [[nodiscard]] bool full() const { return RowCount() >= VisibleRows_; }
    [[nodiscard]] int SelectedRow() const { return SelectedRow_; }
    [[nodiscard]] const ListRow& highlighted() const;

    // What went wrong since they were last taken, which the caller does once it holds no lock. A view
    // that did not open is read all the same, and fails; after a failed read nothing more is read.
    [[nodiscard]] std::vector<ReadFailure> takeFailures() { return std::exchange(failures_, {}); }
    [[nodiscard]] bool failed() const { return !failures_.empty(); }
    [[nodiscard]] bool readFailed() const { return readFailed_; }

    // Whether a read since the last start() met another station's write that outlasted the wait.
    // Nothing more is read then; such a failure is no fault of the list, and nothing reports it.
    [[nodiscard]] bool busy() const { return busy_; }

    // The rows and the highlight, as a read that met a long write leaves them.
    struct Shown {
        std::deque<ListRow> rows;
        int selected = 0;
    };
    [[nodiscard]] Shown start() {
        busy_ = false;
        return {PageRows_, SelectedRow_};
    }
    void restore(Shown shown) {
        PageRows_ = std::move(shown.rows);
        SelectedRow_ = shown.selected;
    }

private:
    void ReopenView();
    bool read(Direction direction);
    int ReadRows(Direction direction, int RowsToRead);
    void fillFromView(const std::optional<store::Position>& TargetPosition);

    store::View BrowseView_;
    Selection selection_;
    std::deque<ListRow> PageRows_;
    int VisibleRows_ = 1;
    int SelectedRow_ = 0;  // from 1; 0 when the page is empty
    std::vector<ReadFailure> failures_;
    bool readFailed_ = false;
    bool busy_ = false;
};

}  // namespace masterview
