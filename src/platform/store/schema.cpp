/*
 * Turns a table's declarations, which refer to fields and keys by name, into handles of a table
 * pointer and an index. The handles point at the Table they came from, so it must outlive them and
 * stay where it is.
 */
#include "platform/store/schema.h"

namespace store {
namespace {

// Prefix CUS and name Id give CUS:Id.
std::string prefixed(const Table& table, std::string_view name) {
    return std::string(table.prefix).append(":").append(name);
}

}  // namespace

std::string Field::label() const {
    return prefixed(*table, (*this)->name);
}

std::string Key::label() const {
    return prefixed(*table, (*this)->name);
}

std::vector<KeyComponent> Key::components() const {
    std::vector<KeyComponent> all;
    all.reserve((*this)->components.size());
    // A component that names no field of the table makes value() throw.
    for (const ComponentDeclaration& component : (*this)->components)
        all.push_back({table->findField(component.field).value(), component.descending});
    return all;
}

std::vector<Field> Table::fields() const {
    std::vector<Field> all;
    all.reserve(fieldDeclarations.size());
    // The index is the position in the declarations, by which Record finds its values, so the
    // order here must be kept.
    for (std::size_t index = 0; index < fieldDeclarations.size(); ++index)
        all.push_back({this, index});
    return all;
}

std::vector<Key> Table::keys() const {
    std::vector<Key> all;
    all.reserve(keyDeclarations.size());
    for (std::size_t index = 0; index < keyDeclarations.size(); ++index)
        all.push_back({this, index});
    return all;
}

std::vector<LinkOrder> Table::linkOrders() const {
    std::vector<LinkOrder> all;
    for (const LinkOrderDeclaration& order : linkOrderDeclarations)
        all.push_back({findField(order.link).value(), findKey(order.key).value()});
    return all;
}

}  // namespace store
