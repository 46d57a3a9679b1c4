#include "masterview/browselist/page.h"

#include <algorithm>

namespace masterview {

using enum Direction;

namespace {

Direction opposite(Direction direction) {
    return direction == ReadForward ? ReadBackward : ReadForward;
}

}  // namespace

store::Status OpenSelection(store::View& view, const Selection& selection) {
    view.CloseView();
    if (!selection.link)
        return view.OpenView(selection.order);
    const std::string link = selection.link->label();
    const std::string filter =
        selection.link->isText() ? "UPPER(" + link + ") = UPPER(RangeValue)" : link + " = RangeValue";
    return view.OpenView(selection.order, filter, {{"RangeValue", selection.RangeValue}});
}

void Page::ScrollToEnd(Direction towards) {
    PageRows_.clear();
    ReopenView();
    ReadRows(opposite(towards), VisibleRows_);
    highlight(towards == ReadForward ? RowCount() : 1);
}

void Page::GoToRecord(const store::Record& keyValues) {
    ReopenView();
    BrowseView_.SetKeyOrderFrom(keyValues);
    fillFromView(std::nullopt);
}

void Page::GoToRecord(const store::Position& position) {
    ReopenView();
    BrowseView_.ResetToPosition(position);
    fillFromView(std::nullopt);
}

void Page::RebuildPage() {
    if (empty()) {
        ScrollToEnd(ReadBackward);
        return;
    }
    const store::Position TargetPosition = highlighted().RowPosition;
    BrowseView_.ResetToPosition(PageRows_.front().RowPosition);
    fillFromView(TargetPosition);
}

// Fills the page from where the view stands, and completes a short one with the records before.
// Without a target, the record that the view stood on is highlighted.
void Page::fillFromView(const std::optional<store::Position>& TargetPosition) {
    PageRows_.clear();
    const int missing = ReadRows(ReadForward, VisibleRows_);
    if (empty())
        ReopenView();
    const int readBefore = missing - ReadRows(ReadBackward, missing);

    if (TargetPosition) {
        const auto target = std::ranges::find(PageRows_, *TargetPosition, &ListRow::RowPosition);
        highlight(static_cast<int>(target - PageRows_.begin()) + 1);
    } else {
        highlight(readBefore + 1);
    }
}

std::optional<int> Page::ScrollByLine(Direction direction) {
    const int next = SelectedRow_ + (direction == ReadForward ? 1 : -1);
    if (next >= 1 && next <= RowCount()) {
        highlight(next);
        return std::nullopt;
    }
    const int missing = ReadRows(direction, 1);
    highlight(next);
    RebuildPage();
    return missing;
}

int Page::ScrollByPage(Direction direction) {
    const int missing = ReadRows(direction, VisibleRows_);
    highlight(SelectedRow_ + (direction == ReadForward ? missing : -missing));
    RebuildPage();
    return missing;
}

void Page::highlight(int row) {
    SelectedRow_ = empty() ? 0 : std::clamp(row, 1, RowCount());
}

void Page::dropHighlighted() {
    PageRows_.erase(PageRows_.begin() + (SelectedRow_ - 1));
    highlight(SelectedRow_);
}

const ListRow& Page::highlighted() const {
    return PageRows_.at(static_cast<std::size_t>(SelectedRow_ - 1));
}

std::optional<store::Record> Page::readEnd(Direction towards) {
    ReopenView();
    return read(opposite(towards)) ? std::optional(BrowseView_.record()) : std::nullopt;
}

void Page::ReopenView() {
    if (readFailed_ || busy_)
        return;
    store::Status status = OpenSelection(BrowseView_, selection_);
    if (status.is(store::ErrorCode::FileLockedError))
        busy_ = true;
    else if (!status.ok())
        failures_.push_back({core::Warning::ViewFailed, std::move(status)});
}

bool Page::read(Direction direction) {
    if (readFailed_ || busy_)
        return false;
    const store::Status status =
        direction == ReadForward ? BrowseView_.ReadNext() : BrowseView_.ReadPrevious();
    // A damaged record is a row like any other, which says so, so that it keeps its place and can be
    // deleted: one record that cannot be read takes no other with it.
    const bool damaged = status.is(store::ErrorCode::DamagedRecordError);
    if (status.is(store::ErrorCode::FileLockedError)) {
        busy_ = true;
    } else if (!status.ok() && !damaged && !status.is(store::ErrorCode::RecordUnavailableError)) {
        failures_.push_back({core::Warning::ReadFailed, status});
        readFailed_ = true;
    }
    return status.ok() || damaged;
}

// Reads on from the page's edge, or from where the view stands if the page is empty, and slides a full
// page. Answers the number of rows not read.
int Page::ReadRows(Direction direction, int RowsToRead) {
    const bool forward = direction == ReadForward;
    std::optional<store::Position> anchor;
    if (!empty() && !readFailed_ && !busy_) {
        anchor = (forward ? PageRows_.back() : PageRows_.front()).RowPosition;
        BrowseView_.ResetToPosition(*anchor);
    }
    while (RowsToRead > 0 && read(direction)) {
        ListRow row{BrowseView_.record(), BrowseView_.GetCurrentPosition()};
        // The anchor is read again first, unless another station has removed it.
        if (std::exchange(anchor, std::nullopt) == row.RowPosition)
            continue;
        while (full())
            forward ? PageRows_.pop_front() : PageRows_.pop_back();
        forward ? PageRows_.push_back(std::move(row)) : PageRows_.push_front(std::move(row));
        --RowsToRead;
    }
    return RowsToRead;
}

}  // namespace masterview
