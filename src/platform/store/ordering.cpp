/*
 * Composes and binds the statements that read or delete a table's records in key order, narrowed
 * to one filter value if there is one. OrderingTexts holds SQL with placeholders, so it can be
 * shared by several Ordering objects, each of which adds its own filter value. Binding goes by
 * position: the filter's value, then the origin's terms before the depth, then the term at the
 * depth or, past the last term, the row number. A change to the text in build therefore needs the
 * same change in Ordering::range.
 */
#include "platform/store/ordering.h"

#include <algorithm>
#include <limits>

#include "platform/store/sql.h"

namespace store {
namespace {

constexpr std::string_view And = " AND ";

// The index that holds the records of one value of `link` side by side, in the order of `key`.
std::optional<std::string> linkFirstIndex(Key key, Field link) {
    // A key that starts with the link needs no index of its own for it. If no declared link order
    // matches either, the caller reads the key's plain index and the filter's condition passes
    // over the other records.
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
        : table_(sql::table(table)) {
        std::string source = table_;
        // Without a key there are no terms, and the order is by row number alone.
        if (key) {
            terms_ = key->components();
            const auto linkFirst = filter ? linkFirstIndex(*key, filter->field) : std::nullopt;
            if (linkFirst)
                takeLinkFirst(filter->field);
            // With INDEXED BY, SQLite refuses to prepare the statement when the index is missing,
            // instead of scanning the table.
            source += " INDEXED BY " + sql::quoted(linkFirst ? *linkFirst : sql::indexName(*key));
            // SQLite uses a partial index just when the statement's conditions imply the index's
            // own, so the key's condition goes into reads and removal alike.
            conditions_ = sql::isEntry(*key);
        }
        if (filter)
            sql::append(conditions_, And, sql::equals(filter->field));
        // Compares letter case too, and still ignores trailing spaces: "abc" matches "abc  " but
        // not "ABC".
        if (exactTextFilter(filter))
            sql::append(
                conditions_, And,
                "rtrim(" + sql::column(filter->field) + ") = rtrim(" + sql::parameter(filter->field) + ")");
        // Sized after takeLinkFirst has settled the terms. Two terms give 7 slots of two
        // directions, 14 texts: slot 0 without an origin, 1 and 3 for depths 0 and 1, 5 and 6 for
        // the row number without and with the origin's own record.
        ranges_.resize(2 * (2 * terms_.size() + 3));
        damagedRanges_.resize(ranges_.size());
        select_ = "SELECT " + placeColumns(table) + " FROM " + source;
        removal_ = "DELETE FROM " + source + sql::where(conditions_);
    }

    [[nodiscard]] const std::vector<KeyComponent>& terms() const { return terms_; }
    [[nodiscard]] const std::string& removal() const { return removal_; }

    // How often an origin's value of `term` is bound.
    [[nodiscard]] int bindings(const KeyComponent& term) const { return term.field == textLink_ ? 2 : 1; }

    // Built when first asked for.
    // From a damaged origin, each of its key values is read from its row, and only while that is gone
    // are the cut ones bound instead: each use of a term binds the row and then the value.
    [[nodiscard]] const std::string& range(bool forward, bool fromOrigin, std::size_t depth, bool inclusive,
                                           bool damagedOrigin) const {
        const bool byRow = depth == terms_.size();
        const std::size_t slot = fromOrigin ? 2 * depth + (byRow && inclusive ? 1 : 0) + 1 : 0;
        auto& texts = fromOrigin && damagedOrigin ? damagedRanges_ : ranges_;
        // The vectors keep their size after construction and a built text is not replaced, so the
        // returned reference lasts as long as this object.
        std::optional<std::string>& text = texts[2 * slot + (forward ? 1 : 0)];
        if (!text)
            text = build(forward, fromOrigin, depth, inclusive, fromOrigin && damagedOrigin);
        return *text;
    }

private:
    // The records of one link value are side by side in the index. A text link's differ still in its
    // spellings, letter case and trailing spaces, which then order them first.
    void takeLinkFirst(Field link) {
        if (link.isText())
            textLink_ = link;
        // Already in front, the link keeps the key's direction. Otherwise it is inserted below, to
        // match the term that indexObject puts first.
        if (link.isText() && terms_.front().field == link)
            return;
        // A number link has one value throughout the filter and so orders nothing: a key of link
        // and date leaves the date as its one term.
        std::erase_if(terms_, [&](const KeyComponent& term) { return term.field == link; });
        if (link.isText())
            terms_.insert(terms_.begin(), KeyComponent{link});
    }

    // The origin's sort value for `field`. An origin outside the filter stands at the filter's value.
    [[nodiscard]] std::string originValue(Field field, bool damagedOrigin) const {
        std::string origin = sql::sortValue(field, "?");
        // The row's placeholder comes before the value's, which is the order in which
        // Ordering::range binds them. When the row is gone the subquery gives NULL, and coalesce
        // takes the bound value.
        if (damagedOrigin)
            origin = "coalesce((SELECT " + sql::sortValue(field) + " FROM " + table_ + " WHERE " + sql::Row +
                     " = ?), " + origin + ")";
        if (field != textLink_)
            return origin;
        // The origin's text stands twice in this CASE, hence the 2 from bindings. For a damaged
        // origin that makes four binds: row, value, row, value.
        const std::string wanted = sql::comparedText(sql::parameter(field));
        return "CASE WHEN " + sql::holdsText(origin, wanted) + " THEN " + origin + " ELSE " + wanted + " END";
    }

    [[nodiscard]] std::string compare(Field field, std::string_view relation, bool damagedOrigin) const {
        // The left side is the expression that indexObject puts in the index. SQLite can seek an
        // index on an expression just when the two match.
        return sql::sortValue(field) + " " + std::string(relation) + " " + originValue(field, damagedOrigin);
    }

    [[nodiscard]] std::string build(bool forward, bool fromOrigin, std::size_t depth, bool inclusive,
                                    bool damagedOrigin) const {
        // With terms A and B DESC, reading forward, depth 2 asks for A and B equal and a greater
        // row number. Depth 1 asks for A equal and B less, ordered by B DESC and row. Depth 0 asks
        // for A greater, ordered by A, B DESC and row. Reading backward turns each comparison and
        // direction round.
        const bool byRow = depth == terms_.size();
        std::string conditions = conditions_;
        if (fromOrigin) {
            for (std::size_t index = 0; index < depth; ++index)
                sql::append(conditions, And, compare(terms_[index].field, "=", damagedOrigin));
            if (byRow)
                sql::append(conditions, And, sql::Row + (forward ? " >" : " <") + (inclusive ? "= ?" : " ?"));
            else
                sql::append(conditions, And,
                            compare(terms_[depth].field, forward != terms_[depth].descending ? ">" : "<",
                                    damagedOrigin));
        }
        std::string order = " ORDER BY ";
        // The terms before the depth are equal throughout the range, so they are left out of the
        // order.
        for (const auto& [field, descending] : std::span(terms_).subspan(depth))
            order += sql::sortValue(field) + (forward != descending ? ", " : " DESC, ");
        // The row number decides between records with equal terms, so a pass can go on from one
        // definite record.
        order += forward ? sql::Row : sql::Row + " DESC";
        return select_ + sql::where(conditions) + order;
    }

    std::vector<KeyComponent> terms_;
    std::optional<Field> textLink_;  // a filter's text field that orders the records first
    std::string select_;
    std::string removal_;
    std::string conditions_;
    std::string table_;
    mutable std::vector<std::optional<std::string>> ranges_;
    mutable std::vector<std::optional<std::string>> damagedRanges_;
};

std::shared_ptr<const OrderingTexts> orderingTexts(const Table& table, std::optional<Key> key,
                                                   const std::optional<Filter>& filter) {
    return std::make_shared<const OrderingTexts>(table, key, filter);
}

Ordering::Ordering(std::shared_ptr<const OrderingTexts> texts, std::optional<Filter> filter)
    : texts_(std::move(texts)), filter_(std::move(filter)) {}

// Counts the terms after takeLinkFirst, so a filter can make it one less than the key's
// components, or one more for a text link outside the key.
std::size_t Ordering::greatestDepth() const {
    return texts_->terms().size();
}

// A filter of 300 on a Byte field matches nothing, as fits allows 0 to 255.
bool Ordering::matchesNothing() const {
    return filter_ && !fits(filter_->field, filter_->value);
}

Place Ordering::placeBefore(const Record& record) const {
    // No row number is lower, so records with equal terms lie beyond this place when read forward.
    Place place{.table = &record.table(), .row = std::numeric_limits<std::int64_t>::min()};
    for (Field field{place.table, 0}; field.index < cellCount(record.table()); ++field.index)
        place.cells.push_back(toCell(filter_ && filter_->field == field ? filter_->value : record[field]));
    return place;
}

void Ordering::bindFilter(Statement& statement) const {
    // Bound once, however often the text repeats the field's parameter.
    if (filter_)
        statement.bind(toCell(filter_->value));
}

Statement Ordering::removal(Connection& connection) const {
    Statement statement = connection.prepare(texts_->removal());
    bindFilter(statement);
    return statement;
}

Statement Ordering::range(Connection& connection, bool forward, const Place* origin, std::size_t depth,
                          bool inclusive) const {
    const std::vector<KeyComponent>& terms = texts_->terms();
    const bool byRow = depth == terms.size();
    // The same flag picks the text and the extra row binds, so the number of placeholders and of
    // bound values stays equal.
    const bool damaged = origin && origin->damaged;
    Statement statement =
        connection.prepare(texts_->range(forward, origin != nullptr, depth, inclusive, damaged));
    bindFilter(statement);
    if (origin) {
        // For a damaged origin at depth 1, with terms A and B and no text link, the calls bind
        // row, A, row, B.
        const auto bindTerm = [&](std::size_t index) {
            for (int count = 0; count < texts_->bindings(terms[index]); ++count) {
                if (damaged)
                    statement.bind(Cell(origin->row));
                statement.bind(origin->cells[terms[index].field.index]);
            }
        };
        for (std::size_t index = 0; index < depth; ++index)
            bindTerm(index);
        if (byRow)
            statement.bind(Cell(origin->row));
        else
            bindTerm(depth);
    }
    return statement;
}

}  // namespace store
