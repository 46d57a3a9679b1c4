#include "platform/store/sql.h"

namespace store::sql {
namespace {

constexpr std::string_view NameSeparator = "\\!";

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
    return field.isText() ? "upper(rtrim(" + operand + "))" : operand;
}

std::string sortValue(Field field) {
    return sortValue(field, column(field));
}

std::string compare(Field field, std::string_view relation) {
    return sortValue(field).append(" ").append(relation).append(" ").append(sortValue(field, "?"));
}

std::string hasEntry(Key key) {
    if (!key->optional)
        return {};
    std::string anyFilled;
    for (const KeyComponent& component : key.components())
        append(anyFilled, " OR ",
               component.field.isText() ? "rtrim(" + column(component.field) + ") <> ''"
                                        : column(component.field) + " <> 0");
    return "(" + anyFilled + ")";
}

std::string where(const std::string& conditions) {
    return conditions.empty() ? conditions : " WHERE " + conditions;
}

}  // namespace store::sql
