#include "platform/store/sql.h"

#include <algorithm>

namespace store::sql {
namespace {

constexpr std::string_view NameSeparator = "\\!";

// Whether any field of `key` holds a value: a text other than empty, or other than spaces if `padded`.
std::string anyFilled(Key key, bool padded) {
    std::string conditions;
    for (const KeyComponent& component : key.components()) {
        const std::string name = column(component.field);
        const std::string value = padded ? "rtrim(" + name + ")" : name;
        append(conditions, " OR ", component.field.isText() ? value + " <> ''" : name + " <> 0");
    }
    return "(" + conditions + ")";
}

}  // namespace

std::string quoted(std::string_view name) {
    std::string text = "\"";
    for (const char letter : name)
        text.append(letter == '"' ? 2 : 1, letter);
    return text.append("\"");
}

void append(std::string& list, std::string_view separator, std::string_view item) {
    if (!list.empty() && !item.empty())
        list += separator;
    list += item;
}

std::string_view fileOf(const Table& table) {
    return table.storedAs.substr(0, table.storedAs.find(NameSeparator));
}

std::string_view nameOf(const Table& table) {
    return table.storedAs.substr(fileOf(table).size() + NameSeparator.size());
}

std::string table(const Table& table) {
    return quoted(fileOf(table)) + "." + quoted(nameOf(table));
}

std::string column(Field field) {
    return quoted(field->name);
}

std::string indexName(Key key) {
    return std::string(nameOf(*key.table)).append("_").append(key->name);
}

std::string indexName(const LinkOrder& order) {
    return indexName(order.key).append("_within_").append(order.link->name);
}

std::string sortValue(Field field, const std::string& operand) {
    return field.isText() ? "upper(" + operand + ")" : operand;
}

std::string sortValue(Field field) {
    return sortValue(field, column(field));
}

std::string comparedText(const std::string& operand) {
    return "upper(rtrim(" + operand + "))";
}

std::string holdsText(const std::string& sortValue, const std::string& compared) {
    return "rtrim(" + sortValue + ") = " + compared;
}

std::string equals(Field field, const std::string& operand) {
    if (!field.isText())
        return column(field) + " = " + operand;
    // In the key's order every spelling of a value with trailing spaces lies between the value and the value
    // followed by "!", the character after the space. The range finds them in the index; the last test leaves
    // out what else lies there, such as control characters, or spaces followed by more.
    const std::string value = comparedText(operand);
    const std::string stored = sortValue(field);
    return "(" + stored + " >= " + value + " AND " + stored + " < " + value + " || '!' AND " +
           holdsText(stored, value) + ")";
}

std::string equals(Field field) {
    return equals(field, parameter(field));
}

std::string parameter(Field field) {
    return ":v" + std::to_string(field.index);
}

std::string hasEntry(Key key) {
    return key->optional ? anyFilled(key, false) : std::string();
}

std::string isEntry(Key key) {
    const auto text = [](const KeyComponent& component) { return component.field.isText(); };
    if (!key->optional || std::ranges::none_of(key.components(), text))
        return hasEntry(key);
    return hasEntry(key) + " AND " + anyFilled(key, true);
}

std::string where(const std::string& conditions) {
    return conditions.empty() ? conditions : " WHERE " + conditions;
}

}  // namespace store::sql
