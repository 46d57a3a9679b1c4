/*
 * Reads a table's records one at a time, in either direction, in the order and through the filter
 * that OpenView() turns into `ordering_`. A read continues from `anchor_`, the last record read or
 * a place set by hand. The running query is parked with the connection under a ticket in
 * `cursor_`, and read() seeks again from the anchor when it can't be resumed or the direction
 * turns.
 */
#include <sqlite3.h>

#include <cassert>

#include "platform/store/ordering.h"
#include "platform/store/store.h"

namespace store {

// The handle must outlive the view. Records are read into the view's own `record_`, not the
// handle's buffer.
View::View(TableHandle& table) : table_(&table), record_(table.table()) {}
View::View(View&&) noexcept = default;
View& View::operator=(View&&) noexcept = default;
View::~View() = default;

Status View::OpenView(std::optional<Key> order, std::string_view filter, const BindingScope& scope) {
    // Comes first, so a failed opening leaves the view closed.
    CloseView();
    if (!table_->open_)
        return {ErrorCode::TableNotOpenError};
    std::optional<Filter> parsed = parseFilter(table_->table(), filter, scope);
    if (!parsed && !filter.empty())
        return {ErrorCode::DriverSystemError, SQLITE_ERROR, "invalid filter: " + std::string(filter)};
    // The texts depend only on this shape, not on the value filtered by, so views with the same
    // shape share them.
    const TableHandle::OrderingShape shape{order ? std::optional(order->index) : std::nullopt,
                                           parsed ? std::optional(parsed->field.index) : std::nullopt,
                                           parsed && parsed->ignoresCase};
    std::shared_ptr<const OrderingTexts>& texts = table_->orderings_[shape];
    if (!texts)
        texts = orderingTexts(table_->table(), order, parsed);
    ordering_ = std::make_unique<const Ordering>(texts, std::move(parsed));
    return {};
}

void View::CloseView() {
    ordering_.reset();
    moveTo(nullptr);
}

void View::SetKeyOrderFrom(const Record& from) {
    if (ordering_)
        moveTo(std::make_shared<const Place>(ordering_->placeBefore(from)));
}

void View::ResetToPosition(const Position& position) {
    assert(!position.place_ || position.place_->table == &table_->table());
    moveTo(position.place_);
}

void View::moveTo(std::shared_ptr<const Place> place) {
    anchor_ = std::move(place);
    // Both directions may return the anchor itself after a move; an undone place is never met.
    nextMeetsAnchor_ = previousMeetsAnchor_ = anchor_ && !anchor_->undone();
    cursor_.reset();
}

Status View::ReadNext() {
    return read(true);
}

Status View::ReadPrevious() {
    return read(false);
}

Status View::read(bool forward) {
    if (!ordering_ || !table_->open_)
        return {ErrorCode::TableNotOpenError};
    if (ordering_->matchesNothing())
        return {ErrorCode::RecordUnavailableError};

    Connection& connection = table_->connection_;
    const ReadLock lock(connection);
    const auto seek = [&] {
        // Asked anew at each seek, since a successful read clears both flags.
        const bool inclusive = forward ? nextMeetsAnchor_ : previousMeetsAnchor_;
        cursor_->ticket = connection.park(
            ordering_->range(connection, forward, cursor_->origin.get(), cursor_->depth, inclusive));
        return connection.resume(cursor_->ticket);
    };

    Statement* rows = cursor_ && cursor_->forward == forward ? connection.resume(cursor_->ticket) : nullptr;
    if (!rows) {
        // `origin` stays fixed while `anchor_` follows each record, because the remaining depths
        // are ranges relative to where the cursor began. From a greatest depth of 2, the ranges 2,
        // 1 and 0 are read in turn; without an anchor, only 0.
        cursor_ = {.forward = forward, .depth = anchor_ ? ordering_->greatestDepth() : 0, .origin = anchor_};
        rows = seek();
    }
    while (!rows->nextRow()) {
        if (!rows->status().ok()) {
            cursor_.reset();
            return rows->status();
        }
        // The end is reached, but the anchor stays on the last record. After A, B, C and a failed
        // ReadNext(), the flag set here makes ReadPrevious() return C, not B.
        if (cursor_->depth == 0) {
            cursor_.reset();
            (forward ? previousMeetsAnchor_ : nextMeetsAnchor_) = true;
            return {ErrorCode::RecordUnavailableError};
        }
        --cursor_->depth;
        rows = seek();
    }
    std::shared_ptr<const Place> place = readPlace(connection, *rows, record_);
    const bool damaged = place->damaged;
    // A damaged record moves the anchor too, so the next read gets past it.
    position_.place_ = anchor_ = std::move(place);
    nextMeetsAnchor_ = previousMeetsAnchor_ = false;
    return {damaged ? ErrorCode::DamagedRecordError : ErrorCode::None};
}

Status View::RemoveEveryRecord() {
    if (!ordering_ || !table_->open_)
        return {ErrorCode::TableNotOpenError};
    // The next read must seek afresh after the removal.
    cursor_.reset();
    if (ordering_->matchesNothing())
        return {};
    Connection& connection = table_->connection_;
    return connection.write(&table_->table(), [&] { return ordering_->removal(connection).run(); });
}

const Record& View::record() const {
    return record_;
}

Position View::GetCurrentPosition() const {
    return position_;
}

}  // namespace store
