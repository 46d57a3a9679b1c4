#include "platform/store/filter.h"

#include <algorithm>

#include "platform/store/text.h"

namespace store {
namespace {

struct Operand {
    std::string name;  // in capitals
    bool inUpper = false;
};

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return withoutTrailingSpaces(text);
}

Operand parseOperand(std::string_view text) {
    constexpr std::string_view Opening = "UPPER(";
    const std::string operand = upperCase(trimmed(text));
    if (!operand.starts_with(Opening) || !operand.ends_with(')'))
        return {operand};
    return {std::string(trimmed(operand.substr(Opening.size(), operand.size() - Opening.size() - 1))), true};
}

}  // namespace

std::optional<Filter> parseFilter(const Table& table, std::string_view text, const BindingScope& scope) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const Operand left = parseOperand(text.substr(0, equals));
    const Operand right = parseOperand(text.substr(equals + 1));

    const std::vector<Field> fields = table.fields();
    const auto field =
        std::ranges::find(fields, left.name, [](Field each) { return upperCase(each.label()); });
    const auto bound =
        std::ranges::find(scope, right.name, [](const auto& each) { return upperCase(each.first); });
    if (field == fields.end() || bound == scope.end() || left.inUpper != right.inUpper)
        return std::nullopt;

    Filter filter{*field, bound->second, left.inUpper};
    if (auto* value = std::get_if<std::string>(&filter.value))
        value->resize(withoutTrailingSpaces(*value).size());
    return filter;
}

}  // namespace store
