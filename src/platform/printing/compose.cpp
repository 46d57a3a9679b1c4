/*
 * Turns a report's nested sections and a snapshot of records into a flat list of lines. For each
 * outermost section a tree of branches is built first: each branch groups its section's records by
 * the record they link to, sorts the groups and hands its keys down to the sections inside. Only
 * then is the tree walked from the null parent, writing a record's lines and straight after them
 * those of the records under it. Branches point into the report and the snapshot, which must
 * outlive them.
 */
#include "platform/printing/compose.h"

#include <algorithm>
#include <set>

#include "platform/store/text.h"

namespace printing {
namespace {

using store::Record;
using store::Value;
using Records = std::vector<const Record*>;
using Keys = std::set<Value>;
// Each record left out under a damaged one counts once, however many sections it would stand in.
using LeftOutUnder = std::set<const Record*>;

constexpr char EmptyReportText[] = "This report is empty: there are no records to show.";

// Keys and links disregard letter case.
Value folded(const Value& value) {
    // Numbers pass unchanged. Both sides of a lookup must be folded, so that a link "ab12" finds
    // the id "AB12".
    const auto* text = std::get_if<std::string>(&value);
    return text ? store::upperCase(*text) : value;
}

std::strong_ordering compareField(const Record& a, const Record& b, store::Field field) {
    if (field.isText())
        return store::comparePadded(store::upperCase(a.text(field)), store::upperCase(b.text(field)));
    return a.number(field) <=> b.number(field);
}

void sortByKey(Records& records, store::Key key) {
    const std::vector<store::KeyComponent> components = key.components();
    std::ranges::stable_sort(records, [&](const Record* a, const Record* b) {
        // The first component that differs decides: by city ascending, then amount descending,
        // Oslo 9 comes before Oslo 5.
        for (const auto& [field, descending] : components) {
            if (const auto order = compareField(*a, *b, field); std::is_neq(order))
                return descending ? std::is_gt(order) : std::is_lt(order);
        }
        // Records equal in every component keep the snapshot's order, since the sort is stable.
        return false;
    });
}

// The keys of the table's damaged records that the records under them can link to.
Keys damagedKeys(const Snapshot& snapshot, const store::Table& table) {
    Keys keys;
    for (const DamagedRecord& damaged : snapshot.damaged) {
        // With a blank key let in, records whose link is merely blank would be left out as if they
        // stood under the damaged one.
        if (damaged.table == &table && damaged.key && !store::isBlank(*damaged.key))
            keys.insert(folded(*damaged.key));
    }
    return keys;
}

// A section's records, by the record they stand under. Those that stand under none are under null; those
// under a record that the report leaves out are left out with it.
class Branch {
public:
    Branch(const Section& section, const Snapshot& snapshot, const std::map<Value, const Record*>& parents,
           const Keys& parentsLeftOut, LeftOutUnder& leftOutUnder)
        : section_(&section) {
        std::map<Value, const Record*> byId;
        Keys leftOut = damagedKeys(snapshot, section.table());
        for (const Record& record : snapshot.records.at(&section.table())) {
            const Value link = section.link ? folded(record[*section.link]) : Value();
            const auto parent = section.link ? parents.find(link) : parents.end();
            const Value& id = record[section.table().primaryField()];
            // A parent that can be shown wins over a damaged one with the same key. A link that
            // matches neither goes on to the group under null.
            if (parent == parents.end() && parentsLeftOut.contains(link)) {
                leftOutUnder.insert(&record);
                // Passing the id on carries the omission down: if customer C1 is damaged, its
                // invoice 7 is left out here, and the lines of invoice 7 in the section inside.
                if (!store::isBlank(id))
                    leftOut.insert(folded(id));
                continue;
            }
            byParent_[parent == parents.end() ? nullptr : parent->second].push_back(&record);
            // Of ids that are equal once folded, the first record keeps the place, and the later
            // ones get nothing under them.
            if (!store::isBlank(id))
                byId.emplace(folded(id), &record);
        }
        for (auto& [parent, records] : byParent_)
            sortByKey(records, section.order);
        // After the loop, since the inner sections need all the ids of this one, shown or left
        // out.
        for (const Section& inner : section.sections)
            branches_.emplace_back(inner, snapshot, byId, leftOut, leftOutUnder);
    }

    void write(const Record* parent, std::vector<Line>& lines) const {
        for (const Record* record : under(parent))
            writeRecord(record, lines);
        // The missing record's group comes last, and passes null on to the sections inside, where
        // it gathers the records without a parent.
        if (!parent)
            writeRecord(nullptr, lines);
    }

private:
    [[nodiscard]] std::span<const Record* const> under(const Record* parent) const {
        const auto found = byParent_.find(parent);
        return found == byParent_.end() ? std::span<const Record* const>() : found->second;
    }

    // A null `record` stands for the missing one, so that the records that lack it have a group.
    void writeRecord(const Record* record, std::vector<Line>& lines) const {
        const auto start = std::ssize(lines);
        if (record)
            writeLines(*record, lines);
        else
            lines.push_back({section_->lines.front().style, {section_->missingText}});

        const auto ownEnd = std::ssize(lines);
        for (const Branch& branch : branches_)
            branch.write(record, lines);
        // The sections inside added nothing, so the record's own lines are taken back. The missing
        // record thus never shows as a heading over nothing.
        if (std::ssize(lines) == ownEnd && (!record || section_->onlyAsGroup))
            lines.erase(lines.begin() + start, lines.end());
    }

    void writeLines(const Record& record, std::vector<Line>& lines) const {
        for (const LineDefinition& definition : section_->lines) {
            Line line{definition.style};
            for (const CellDefinition& cell : definition.cells)
                line.cells.push_back(textOf(cell, record));
            if (line.style != LineStyle::Detail || !std::ranges::all_of(line.cells, &std::string::empty))
                lines.push_back(std::move(line));
        }
    }

    [[nodiscard]] std::string textOf(const CellDefinition& cell, const Record& record) const {
        std::string text;
        // A lone space is skipped while the text is empty, so that an empty first name before " "
        // and "Smith" gives "Smith" without a gap.
        for (const auto& piece : cell) {
            if (const auto* placeholder = std::get_if<Placeholder>(&piece))
                text += textOf(*placeholder, record);
            else if (const auto& literal = std::get<std::string>(piece); literal != " " || !text.empty())
                text += literal;
        }
        // If all is blank, npos + 1 wraps to 0 and the whole text goes.
        text.erase(text.find_last_not_of(" \t\r\n") + 1);
        return text;
    }

    [[nodiscard]] std::string textOf(const Placeholder& placeholder, const Record& record) const {
        const store::Field field = placeholder.field;
        const Value value = field.table == &record.table() ? record[field] : totalOf(field, record);
        if (placeholder.picture)
            return placeholder.picture->format(value, field->places);
        if (field.isText())
            return std::get<std::string>(value);
        return store::isBlank(value) ? "No" : "Yes";
    }

    [[nodiscard]] std::int64_t totalOf(store::Field field, const Record& record) const {
        // The field's table must belong to a section directly inside this one. Records left out
        // are not in the total, but those hidden for having nothing under them are.
        const auto branch = std::ranges::find(branches_, field.table,
                                              [](const Branch& inner) { return &inner.section_->table(); });
        std::int64_t total = 0;
        for (const Record* part : branch->under(&record))
            total += part->number(field);
        return total;
    }

    const Section* section_;
    std::map<const Record*, Records> byParent_;
    std::vector<Branch> branches_;
};

}  // namespace

Document compose(const Report& report, const Snapshot& snapshot) {
    Document document{report.title, ui::Picture("D4").format(ui::Today()), report.columns};
    // Shared by all sections, so that a record met in two of them is counted once.
    LeftOutUnder leftOutUnder;
    for (const Section& section : report.sections)
        Branch(section, snapshot, {}, {}, leftOutUnder).write(nullptr, document.lines);
    for (const DamagedRecord& damaged : snapshot.damaged)
        document.leftOut.damaged.push_back(damaged.name);
    document.leftOut.under = leftOutUnder.size();
    // Also reached when there were records but each was left out or taken back.
    if (document.lines.empty())
        document.lines.push_back({LineStyle::Remark, {EmptyReportText}});
    return document;
}

}  // namespace printing
