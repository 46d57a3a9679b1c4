/*
 * Cuts a filter text at its first equals sign, reads both halves alike, then looks the left one up
 * among the table's field labels and the right one among the scope's names. The operands are views
 * into the caller's text and are gone when parsing ends. The filter's field points at the table,
 * which must outlive it.
 */
#include "platform/store/filter.h"

#include <algorithm>

#include "platform/store/text.h"

namespace store {
namespace {

struct Operand {
    std::string_view name;
    bool inUpper = false;
};

std::string_view trimmed(std::string_view text) {
    // Blank text finds npos, which the minimum turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return withoutTrailingSpaces(text);
}

Operand parseOperand(std::string_view text) {
    constexpr std::string_view Opening = "UPPER(";
    const std::string_view operand = trimmed(text);
    if (operand.size() <= Opening.size() || !equalIgnoringCase(operand.substr(0, Opening.size()), Opening) ||
        !operand.ends_with(')'))
        return {operand};
    // "UPPER( Name )" has 13 characters: less 6 and 1, " Name " remains and gives "Name".
    return {trimmed(operand.substr(Opening.size(), operand.size() - Opening.size() - 1)), true};
}

// Whether `name` is the field's label, "PRE:NAME", in any letter case.
bool isLabelOf(std::string_view name, Field field) {
    const std::string_view prefix = field.table->prefix;
    // The length is compared first, so that the index and both cuts stay in range.
    return name.size() == prefix.size() + 1 + field->name.size() && name[prefix.size()] == ':' &&
           equalIgnoringCase(name.substr(0, prefix.size()), prefix) &&
           equalIgnoringCase(name.substr(prefix.size() + 1), field->name);
}

}  // namespace

std::optional<Filter> parseFilter(const Table& table, std::string_view text, const BindingScope& scope) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const Operand left = parseOperand(text.substr(0, equals));
    const Operand right = parseOperand(text.substr(equals + 1));

    std::optional<Field> field;
    for (Field each{&table, 0}; each.index < table.fieldDeclarations.size() && !field; ++each.index) {
        if (isLabelOf(left.name, each))
            field = each;
    }
    const auto bound = std::ranges::find_if(
        scope, [&](const auto& each) { return equalIgnoringCase(right.name, each.first); });
    // UPPER on one side only is refused.
    if (!field || bound == scope.end() || left.inUpper != right.inUpper)
        return std::nullopt;

    Filter filter{*field, bound->second, left.inUpper};
    if (auto* value = std::get_if<std::string>(&filter.value))
        value->resize(withoutTrailingSpaces(*value).size());
    return filter;
}

}  // namespace store
