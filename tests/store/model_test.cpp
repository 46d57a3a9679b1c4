// Random writes and passes, checked against a list in memory that is searched afresh for every read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/store/store.h"
#include "platform/store/text.h"
#include "support/temporary_folder.h"

namespace {

using namespace store;

// A small table with the cases that reading has to get right: a unique key, descending parts, keys
// that leave out blank records and one that does not, and a link with an order declared for it.
constexpr Table Things{
    .label = "Things",
    .prefix = "THI",
    .storedAs = "krovanta\\!things",
    .fieldDeclarations = {{"ID", FieldType::ULong},
                          {"LINK", FieldType::String, 5},
                          {"ACTIVE", FieldType::Byte},
                          {"RANK", FieldType::Decimal, 7, 2},
                          {"NAME", FieldType::String, 5}},
    .keyDeclarations = {{.name = "BY_ID", .components = {"ID"}, .primary = true},
                        {"BY_LINK_AND_RANK", {"LINK", descending("ACTIVE"), "RANK"}},
                        {"BY_RANK", {"RANK", descending("NAME")}},
                        {"BY_NAME", {descending("NAME")}},
                        {.name = "BY_LINK", .components = {"LINK"}, .optional = false}},
    .linkOrderDeclarations = {{"LINK", "BY_RANK"}},
};
constexpr Field Id = Things.field("ID");
constexpr Field Link = Things.field("LINK");
constexpr Field Active = Things.field("ACTIVE");
constexpr Field Rank = Things.field("RANK");
constexpr Field Name = Things.field("NAME");

struct Row {
    int serial;  // orders equal keys; the first row's is 1
    Record record;
    Position position;
};

// Keys and filters in any case compare texts in capitals; a number comes back as it is.
Value folded(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? Value(upperCase(*text)) : value;
}

// What a view should answer.
struct ModelView {
    // Empty when the view has no key, which leaves the serial alone to decide the order.
    std::vector<KeyComponent> order;
    bool optional = false;
    std::optional<Field> filtered;
    Value wanted;
    bool anyCase = false;

    std::optional<Row> anchor;  // as it was when it was read
    // Set when the view has just been placed: the next read may then answer the anchor itself.
    // After a read it is false, and the next one must go beyond the anchor.
    bool meetsAnchor = false;

    [[nodiscard]] bool shows(const Record& record) const {
        // A key declared optional leaves out a record only when all its parts are blank; one part
        // that is filled in is enough to show it.
        if (optional &&
            std::ranges::all_of(order, [&](KeyComponent part) { return isBlank(record[part.field]); }))
            return false;
        return !filtered ||
               (anyCase ? folded(record[*filtered]) == folded(wanted) : record[*filtered] == wanted);
    }

    // A descending part turns the comparison round: for ACTIVE, 1 < 0 is false, which differs from
    // true, so 1 comes first. Rows with equal keys stay in the order of their serials, whatever
    // the direction of the parts.
    [[nodiscard]] bool before(const Row& a, const Row& b) const {
        for (const auto& [field, descending] : order) {
            // A position from outside the filter stands at the filter's value.
            if (field != filtered && folded(a.record[field]) != folded(b.record[field]))
                return (folded(a.record[field]) < folded(b.record[field])) != descending;
        }
        return a.serial < b.serial;
    }

    // Searches all rows for the nearest one beyond the anchor. Reading backwards swaps the
    // arguments of the comparison, so one loop serves both directions. The rows may have changed
    // since the last read, as the anchor is a copy and not a reference into them.
    std::optional<Row> read(const std::vector<Row>& rows, bool forward) {
        const auto precedes = [&](const Row& a, const Row& b) {
            return forward ? before(a, b) : before(b, a);
        };
        const Row* nearest = nullptr;
        for (const Row& row : rows) {
            const bool ahead = !anchor || (meetsAnchor ? !precedes(row, *anchor) : precedes(*anchor, row));
            if (ahead && shows(row.record) && (!nearest || precedes(row, *nearest)))
                nearest = &row;
        }
        if (!nearest)
            return std::nullopt;
        meetsAnchor = false;
        return anchor = *nearest;
    }
};

class StoreModel : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.CreateTable().ok());
        ASSERT_TRUE(table.OpenTable().ok());
    }

    // Takes the plain remainder of the generator's number, which is the same with every standard
    // library, where the results of the library's distributions may differ. The limit must not be
    // 0.
    int below(std::size_t limit) { return static_cast<int>(random() % limit); }
    bool oneIn(std::size_t count) { return below(count) == 0; }

    // Few values, so that blank, equal and nearly equal keys are common.
    Record randomRecord() {
        // LINK draws from the first five, of which two are blank and two differ only in case; NAME
        // draws from all ten.
        static constexpr std::array Texts{"", "", "a", "A", "ab", "a b", "B", "_", "é", "É"};
        Record record(Things);
        record.set(Id, oneIn(10) ? 0 : below(200));
        record.set(Link, Texts.at(below(5)));
        record.set(Active, below(2));
        // Gives -50, 0, 50 or 100, so that a negative number and a zero occur often.
        record.set(Rank, 50 * (below(4) - 1));
        record.set(Name, Texts.at(below(Texts.size())));
        return record;
    }

    // Only the primary key can refuse a record. A blank ID is not in that key and may occur many
    // times, and a row's own serial is passed over, so that it can be rewritten with the ID it
    // has.
    [[nodiscard]] ErrorCode outcomeOfStoring(const Record& record, int serial) const {
        const bool taken = !isBlank(record[Id]) && std::ranges::any_of(rows, [&](const Row& row) {
            return row.serial != serial && row.record[Id] == record[Id];
        });
        return taken ? ErrorCode::DuplicateKeyError : ErrorCode::None;
    }

    void add() {
        const Record record = table.RecordBuffer() = randomRecord();
        const Status status = table.AddRecord();
        // The serial goes up even when the addition is refused. This leaves gaps, but later rows
        // still have higher serials.
        ASSERT_EQ(status.code, outcomeOfStoring(record, ++lastSerial));
        if (status.ok())
            rows.push_back({lastSerial, record, table.GetCurrentPosition().value()});
    }

    // The row must be the table's current record. It keeps its serial, and so its place among
    // equal keys, but takes the new position.
    void rewrite(Row& row) {
        const Record record = table.RecordBuffer() = randomRecord();
        const Status status = table.RewriteRecord();
        ASSERT_EQ(status.code, outcomeOfStoring(record, row.serial));
        if (status.ok())
            row = {row.serial, record, table.GetCurrentPosition().value()};
    }

    void write() {
        if (rows.empty() || oneIn(2))
            return add();
        const auto row = rows.begin() + below(rows.size());
        ASSERT_TRUE(table.RereadAtPosition(row->position).ok());
        ASSERT_EQ(table.RecordBuffer(), row->record);
        // Kept with its old values, so that placeViews() can later start from a position whose
        // record has changed or gone.
        former.push_back(*row);
        if (oneIn(2))
            return rewrite(*row);
        ASSERT_TRUE(table.RemoveRecord().ok());
        ASSERT_FALSE(table.RereadAtPosition(row->position).ok());
        rows.erase(row);
    }

    void openViews() {
        model = {};
        std::optional<Key> key;
        if (!oneIn(6)) {
            key = Things.keys().at(below(Things.keys().size()));
            model.order = key->components();
            model.optional = (*key)->optional;
        }

        // A filtered field is the key's first, no part of it, or one whose link order is declared.
        std::string filter;
        if (oneIn(2)) {
            // RANK can be filtered on only where it leads the key; in the other cases LINK is
            // used, whatever the key.
            const bool rankLeads = key && key->firstField() == Rank;
            model.filtered = rankLeads && oneIn(2) ? Rank : Link;
            model.wanted = randomRecord()[*model.filtered];
            model.anyCase = model.filtered->isText() && oneIn(2);
            filter =
                model.anyCase ? "UPPER(THI:link) = UPPER(Wanted)" : model.filtered->label() + " = Wanted";
        }
        ASSERT_TRUE(view.OpenView(key, filter, {{"Wanted", model.wanted}}).ok());
    }

    // Answers the direction in which to read on.
    bool placeViews() {
        if (oneIn(3))
            return oneIn(2);
        model.meetsAnchor = true;
        if (!model.order.empty() && oneIn(2)) {
            // The serial 0 stands before all real rows, so a forward read begins with the first
            // row whose key is equal to this one.
            model.anchor = {0, randomRecord(), {}};
            view.SetKeyOrderFrom(model.anchor->record);
            return true;
        }
        const std::vector<Row>& candidates = former.empty() || oneIn(2) ? rows : former;
        model.anchor = candidates.at(below(candidates.size()));
        view.ResetToPosition(model.anchor->position);
        return oneIn(2);
    }

    // Reads model and view side by side until the model has no more rows, and then expects the
    // view to report the end in the same direction.
    void pass() {
        ASSERT_NO_FATAL_FAILURE(openViews());
        bool forward = placeViews();
        std::optional<ReadLock> lock;
        if (oneIn(2))
            lock.emplace(database);

        while (const std::optional<Row> expected = model.read(rows, forward)) {
            ASSERT_TRUE((forward ? view.ReadNext() : view.ReadPrevious()).ok());
            ASSERT_EQ(view.record(), expected->record);
            ASSERT_EQ(view.GetCurrentPosition(), expected->position);
            if (oneIn(15))
                forward = !forward;
            // Writes in mid-pass, except under a read lock. The model then answers from the
            // changed rows, and the view must do the same.
            if (!lock && oneIn(25)) {
                ASSERT_NO_FATAL_FAILURE(write());
            }
        }
        ASSERT_EQ((forward ? view.ReadNext() : view.ReadPrevious()).code, ErrorCode::RecordUnavailableError);
    }

    // The members are built in this order and destroyed in reverse: the database needs the folder,
    // the session the database, and the view the table.
    std::mt19937 random{GetParam()};
    TemporaryFolder folder;
    Database database{folder.path()};
    Session session{database};
    TableHandle& table = session[Things];
    View view{table};

    ModelView model;
    std::vector<Row> rows;
    std::vector<Row> former;  // rows as they were before they were rewritten or removed
    int lastSerial = 0;
};

TEST_P(StoreModel, AgreesAfterRandomWritesAndPasses) {
    // Counts the rows and not the attempts, since an addition with an ID already taken is refused.
    while (rows.size() < 20)
        ASSERT_NO_FATAL_FAILURE(add());
    for (int step = 0; step < 300; ++step)
        ASSERT_NO_FATAL_FAILURE(oneIn(4) ? write() : pass()) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoreModel, testing::Values(1U, 2U, 3U));

}  // namespace
