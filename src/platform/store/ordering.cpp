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

bool exactTextFilter(const std::optional<Filter>& filter) {
    return filter && filter->field.isText() && !filter->ignoresCase;
}

}  // namespace

class OrderingTexts {
public:
    OrderingTexts(const Table& table, std::optional<Key> key, const std::optional<Filter>& filter)
        : select_("SELECT " + placeColumns(table) + " FROM " + sql::table(table)),
          ranges_(2 * (2 * (key ? (*key)->components.size() : 0) + 3)) {
        if (key) {
            terms_ = key->components();
            const auto linkFirst = filter ? linkFirstIndex(*key, filter->field) : std::nullopt;
            if (linkFirst)
                std::erase_if(terms_, [&](const KeyComponent& term) { return term.field == filter->field; });
            select_ += " INDEXED BY " + sql::quoted(linkFirst ? *linkFirst : sql::indexName(*key));
            conditions_ = sql::hasEntry(*key);
        }
        if (filter)
            sql::append(conditions_, And, sql::compare(filter->field, "="));
        if (exactTextFilter(filter))
            sql::append(conditions_, And, sql::column(filter->field) + " = ?");
    }

    [[nodiscard]] const std::vector<KeyComponent>& terms() const { return terms_; }

    // Built when first asked for.
    [[nodiscard]] const std::string& range(bool forward, bool fromOrigin, std::size_t depth,
                                           bool inclusive) const {
        const bool byRow = depth == terms_.size();
        const std::size_t slot = fromOrigin ? 2 * depth + (byRow && inclusive ? 1 : 0) + 1 : 0;
        std::optional<std::string>& text = ranges_[2 * slot + (forward ? 1 : 0)];
        if (!text)
            text = build(forward, fromOrigin, depth, inclusive);
        return *text;
    }

private:
    [[nodiscard]] std::string build(bool forward, bool fromOrigin, std::size_t depth, bool inclusive) const {
        const bool byRow = depth == terms_.size();
        std::string conditions = conditions_;
        if (fromOrigin) {
            for (std::size_t index = 0; index < depth; ++index)
                sql::append(conditions, And, sql::compare(terms_[index].field, "="));
            if (byRow)
                sql::append(conditions, And, sql::Row + (forward ? " >" : " <") + (inclusive ? "= ?" : " ?"));
            else
                sql::append(
                    conditions, And,
                    sql::compare(terms_[depth].field, forward != terms_[depth].descending ? ">" : "<"));
        }
        std::string order = " ORDER BY ";
        for (const auto& [field, descending] : std::span(terms_).subspan(depth))
            order += sql::sortValue(field) + (forward != descending ? ", " : " DESC, ");
        order += forward ? sql::Row : sql::Row + " DESC";
        return select_ + sql::where(conditions) + order;
    }

    std::vector<KeyComponent> terms_;
    std::string select_;
    std::string conditions_;
    mutable std::vector<std::optional<std::string>> ranges_;
};

std::shared_ptr<const OrderingTexts> orderingTexts(const Table& table, std::optional<Key> key,
                                                   const std::optional<Filter>& filter) {
    return std::make_shared<const OrderingTexts>(table, key, filter);
}

Ordering::Ordering(std::shared_ptr<const OrderingTexts> texts, std::optional<Filter> filter)
    : texts_(std::move(texts)), filter_(std::move(filter)) {}

std::size_t Ordering::greatestDepth() const {
    return texts_->terms().size();
}

bool Ordering::filtersExactText() const {
    return exactTextFilter(filter_);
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
    const std::vector<KeyComponent>& terms = texts_->terms();
    const bool byRow = depth == terms.size();
    Statement statement = connection.prepare(texts_->range(forward, origin != nullptr, depth, inclusive));
    if (filter_)
        statement.bind(toCell(filter_->value));
    if (filtersExactText())
        statement.bind(toCell(filter_->value));
    if (origin) {
        for (std::size_t index = 0; index < depth; ++index)
            statement.bind(origin->cells[terms[index].field.index]);
        statement.bind(byRow ? Cell(origin->row) : origin->cells[terms[depth].field.index]);
    }
    return statement;
}

}  // namespace store
