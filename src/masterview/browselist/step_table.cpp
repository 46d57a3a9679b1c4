/*
 * Builds a ladder of key values between a view's first and last record, one for each thumb
 * position, and converts both ways: thumbOf searches the ladder for a record's key, and atThumb
 * writes a rung's value into a record.
 */
#include "masterview/browselist/step_table.h"

#include "core/steps.h"
#include "platform/store/text.h"

namespace masterview {

namespace {

store::KeyComponent stepKeyOf(store::Key key, std::optional<store::Field> link) {
    const auto components = key.components();
    // With a key of link and date, ranged on that link, the steps run over the date, since the
    // link is the same in each row. A key of one component is stepped on even if it is the link.
    return components.size() > 1 && components[0].field == link ? components[1] : components[0];
}

bool reaches(const store::Value& entry, const store::Value& key) {
    // The key is put in upper case before comparing and the entry is taken as it stands. An entry
    // must hold text whenever the key does, or std::get throws.
    if (const auto* text = std::get_if<std::string>(&key))
        return std::is_gteq(store::comparePadded(std::get<std::string>(entry), store::upperCase(*text)));
    return entry >= key;
}

}  // namespace

StepTable::StepTable(store::Key key, std::optional<store::Field> link, const store::Record& first,
                     const store::Record& last)
    : stepKey_(stepKeyOf(key, link)) {
    const store::Field field = stepKey_.field;
    entries_ = field.isText() ? core::StringSteps(field->width, first.text(field), last.text(field))
                              : core::NumericSteps(first.number(field), last.number(field),
                                                   field->places > 0 ? core::StepRounding::HalfUp
                                                                     : core::StepRounding::TowardZero);
}

// Finds the first rung at or above the key, walking from the end with the smallest values.
// Ascending entries 10, 20, 30 give thumb 3 for key 25. With descending entries 1000, 990 down to
// 10, the walk starts at 100 and stops at 98, which holds 30. If no rung reaches the key, the far
// end is the answer.
int StepTable::thumbOf(const store::Record& record) const {
    const store::Value& key = record[stepKey_.field];
    int thumb = stepKey_.descending ? ThumbBottom : 1;
    const int limit = stepKey_.descending ? 1 : ThumbBottom;
    while (thumb != limit && !reaches(entry(thumb), key))
        thumb += stepKey_.descending ? -1 : 1;
    // The first rung is reported as ThumbTop, so 1 is not an answer; atThumb, in contrast, needs
    // at least 1.
    return thumb == 1 ? ThumbTop : thumb;
}

store::Record StepTable::atThumb(int thumb, store::Record record) const {
    record.set(stepKey_.field, entry(thumb));
    return record;
}

const store::Value& StepTable::entry(int thumb) const {
    return entries_.at(static_cast<std::size_t>(thumb - 1));
}

}  // namespace masterview
