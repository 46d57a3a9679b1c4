#include "platform/store/ordering.h"

#include <algorithm>
#include <limits>

#include "platform/store/sql.h"

namespace store {
namespace {

constexpr std::string_view And = " AND ";

// The index that holds the records of one value of `link` side by side, in the order of `key`.
std::optional<std::string> linkFirstIndex(Key key, Field link) {
    if (key.firstField() == link)
        return sql::indexName(key);
    for (const LinkOrder& order : key.table->linkOrders()) {
        if (order.key == key && order.link == link)
            return sql::indexName(order);
    }
    return std::nullopt;
}

}  // namespace

Ordering::Ordering(const Table& table, std::optional<Key> key, std::optional<Filter> filter)
    : filter_(std::move(filter)), select_("SELECT " + placeColumns(table) + " FROM " + sql::table(table)) {
    if (key) {
        terms_ = key->components();
        const auto linkFirst = filter_ ? linkFirstIndex(*key, filter_->field) : std::nullopt;
        if (linkFirst)
            std::erase_if(terms_, [&](const KeyComponent& term) { return term.field == filter_->field; });
        select_ += " INDEXED BY " + sql::quoted(linkFirst ? *linkFirst : sql::indexName(*key));
        conditions_ = sql::hasEntry(*key);
    }
    if (filter_)
        sql::append(conditions_, And, sql::compare(filter_->field, "="));
    if (filtersExactText())
        sql::append(conditions_, And, sql::column(filter_->field) + " = ?");
}

bool Ordering::filtersExactText() const {
    return filter_ && filter_->field.isText() && !filter_->ignoresCase;
}

bool Ordering::matchesNothing() const {
    return filter_ && !fits(filter_->field, filter_->value);
}

Place Ordering::placeBefore(const Record& record) const {
    Place place{.table = &record.table(), .row = std::numeric_limits<std::int64_t>::min()};
    for (Field field{place.table, 0}; field.index < cellCount(record.table()); ++field.index)
        place.cells.push_back(toCell(filter_ && filter_->field == field ? filter_->value : record[field]));
    return place;
}

Statement Ordering::range(Connection& connection, bool forward, const Place* origin, std::size_t depth,
                          bool inclusive) const {
    const bool byRow = depth == terms_.size();
    std::string conditions = conditions_;
    if (origin) {
        for (std::size_t index = 0; index < depth; ++index)
            sql::append(conditions, And, sql::compare(terms_[index].field, "="));
        if (byRow)
            sql::append(conditions, And, sql::Row + (forward ? " >" : " <") + (inclusive ? "= ?" : " ?"));
        else
            sql::append(conditions, And,
                        sql::compare(terms_[depth].field, forward != terms_[depth].descending ? ">" : "<"));
    }
    std::string order = " ORDER BY ";
    for (const auto& [field, descending] : std::span(terms_).subspan(depth))
        order += sql::sortValue(field) + (forward != descending ? ", " : " DESC, ");
    order += forward ? sql::Row : sql::Row + " DESC";

    Statement statement = connection.prepare(select_ + sql::where(conditions) + order);
    if (filter_)
        statement.bind(toCell(filter_->value));
    if (filtersExactText())
        statement.bind(toCell(filter_->value));
    if (origin) {
        for (std::size_t index = 0; index < depth; ++index)
            statement.bind(origin->cells[terms_[index].field.index]);
        statement.bind(byRow ? Cell(origin->row) : origin->cells[terms_[depth].field.index]);
    }
    return statement;
}

}  // namespace store
