// The records of a view in their order, and the statements that read them from any place.
#pragma once

#include "platform/store/filter.h"
#include "platform/store/place.h"

namespace store {

// The statements' texts of an order and a filtered field, the same whatever value the filter has. A table
// handle builds them once for each, since a pass over a parent's children opens a view for every parent.
class OrderingTexts;

[[nodiscard]] std::shared_ptr<const OrderingTexts> orderingTexts(const Table& table, std::optional<Key> key,
                                                                 const std::optional<Filter>& filter);

// The order is by some terms and then by row number. What follows a place is read as a series of ranges:
// at depth d, the records that equal it in the first d terms and lie beyond it in the next, from the
// greatest depth down to 0. SQLite seeks each range in an index, where one condition for all would scan.
class Ordering {
public:
    Ordering(std::shared_ptr<const OrderingTexts> texts, std::optional<Filter> filter);

    [[nodiscard]] std::size_t greatestDepth() const;

    // The filter's value is one that its field cannot hold.
    [[nodiscard]] bool matchesNothing() const;

    // Just before the records with the key values of `record`.
    [[nodiscard]] Place placeBefore(const Record& record) const;

    // Without an origin, all the records. `inclusive` lets in the origin's own record.
    [[nodiscard]] Statement range(Connection& connection, bool forward, const Place* origin,
                                  std::size_t depth, bool inclusive) const;

    // Deletes all the records.
    [[nodiscard]] Statement removal(Connection& connection) const;

private:
    void bindFilter(Statement& statement) const;

    std::shared_ptr<const OrderingTexts> texts_;
    std::optional<Filter> filter_;
};

}  // namespace store
