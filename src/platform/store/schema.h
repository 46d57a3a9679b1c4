// How a table is declared. Declarations are constants, so a misspelt field or key fails to compile.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// A short list that a constant can hold by value.
template <class T, std::size_t Capacity>
class BoundedList {
public:
    constexpr BoundedList() = default;
    constexpr BoundedList(std::initializer_list<T> items) {
        for (const T& item : items)
            items_[size_++] = item;
    }

    [[nodiscard]] constexpr std::size_t size() const { return size_; }
    [[nodiscard]] constexpr const T& operator[](std::size_t index) const { return items_[index]; }
    [[nodiscard]] constexpr const T* begin() const { return items_; }
    [[nodiscard]] constexpr const T* end() const { return items_ + size_; }

private:
    T items_[Capacity]{};
    std::size_t size_ = 0;
};

enum class FieldType { Byte, Short, Long, ULong, Decimal, String, Memo, Blob };

struct FieldDeclaration {
    std::string_view name;
    FieldType type;
    int width = 0;   // characters of a string or memo, digits of a decimal
    int places = 0;  // digits of a decimal that lie after its point
};

struct ComponentDeclaration {
    constexpr ComponentDeclaration() = default;
    constexpr ComponentDeclaration(const char* fieldName) : field(fieldName) {}

    std::string_view field;
    bool descending = false;
};

[[nodiscard]] constexpr ComponentDeclaration descending(ComponentDeclaration component) {
    component.descending = true;
    return component;
}

// Every key compares texts without regard to letter case or trailing spaces.
struct KeyDeclaration {
    std::string_view name;
    BoundedList<ComponentDeclaration, 4> components;
    bool primary = false;  // the table's one unique key
    bool optional = true;  // leaves out the records whose components are all blank
};

// Says that views filter on `link` in the order of a `key` that does not begin with it.
struct LinkOrderDeclaration {
    std::string_view link;
    std::string_view key;
};

struct Table;

// One field of one table.
struct Field {
    const Table* table;
    std::size_t index;

    constexpr const FieldDeclaration* operator->() const;
    [[nodiscard]] constexpr bool isText() const;  // a string or a memo
    [[nodiscard]] std::string label() const;      // "PEO:NAME"
    friend constexpr bool operator==(Field, Field) = default;
};

struct KeyComponent {
    Field field;
    bool descending = false;
};

// One key of one table.
struct Key {
    const Table* table;
    std::size_t index;

    constexpr const KeyDeclaration* operator->() const;
    [[nodiscard]] std::vector<KeyComponent> components() const;
    [[nodiscard]] constexpr Field firstField() const;
    [[nodiscard]] std::string label() const;  // "PEO:KEYNAME"
    friend constexpr bool operator==(Key, Key) = default;
};

// The records of one value of `link`, in the order of `key`. The store keeps an index for it.
struct LinkOrder {
    Field link;
    Key key;
};

// Tables are compared by address.
struct Table {
    std::string_view label;                               // "People"
    std::string_view prefix;                              // "PEO"
    std::string_view storedAs;                            // "krovanta\\!people"
    BoundedList<FieldDeclaration, 10> fieldDeclarations;  // a memo or a BLOB comes last
    BoundedList<KeyDeclaration, 9> keyDeclarations;
    BoundedList<LinkOrderDeclaration, 1> linkOrderDeclarations;

    // By name without the prefix.
    [[nodiscard]] consteval Field field(std::string_view name) const { return findField(name).value(); }
    [[nodiscard]] consteval Key key(std::string_view name) const { return findKey(name).value(); }
    [[nodiscard]] constexpr std::optional<Field> findField(std::string_view name) const;
    [[nodiscard]] constexpr std::optional<Key> findKey(std::string_view name) const;

    [[nodiscard]] std::vector<Field> fields() const;  // in record order, then the memo or the BLOB
    [[nodiscard]] std::vector<Key> keys() const;
    [[nodiscard]] std::vector<LinkOrder> linkOrders() const;
    [[nodiscard]] constexpr std::optional<Field> memo() const { return lastFieldIf(FieldType::Memo); }
    [[nodiscard]] constexpr std::optional<Field> blob() const { return lastFieldIf(FieldType::Blob); }
    [[nodiscard]] constexpr Key primaryKey() const;
    [[nodiscard]] constexpr Field primaryField() const;  // the primary key's one component

private:
    [[nodiscard]] constexpr std::optional<Field> lastFieldIf(FieldType type) const;
};

constexpr const FieldDeclaration* Field::operator->() const {
    return &table->fieldDeclarations[index];
}

constexpr bool Field::isText() const {
    return (*this)->type == FieldType::String || (*this)->type == FieldType::Memo;
}

constexpr const KeyDeclaration* Key::operator->() const {
    return &table->keyDeclarations[index];
}

constexpr Field Key::firstField() const {
    return table->findField((*this)->components[0].field).value();
}

constexpr std::optional<Field> Table::findField(std::string_view name) const {
    for (std::size_t index = 0; index < fieldDeclarations.size(); ++index) {
        if (fieldDeclarations[index].name == name)
            return Field{this, index};
    }
    return std::nullopt;
}

constexpr std::optional<Key> Table::findKey(std::string_view name) const {
    for (std::size_t index = 0; index < keyDeclarations.size(); ++index) {
        if (keyDeclarations[index].name == name)
            return Key{this, index};
    }
    return std::nullopt;
}

constexpr Key Table::primaryKey() const {
    Key key{this, 0};
    while (!key->primary)
        ++key.index;
    return key;
}

constexpr Field Table::primaryField() const {
    return primaryKey().firstField();
}

constexpr std::optional<Field> Table::lastFieldIf(FieldType type) const {
    const Field last{this, fieldDeclarations.size() - 1};
    return last->type == type ? std::optional(last) : std::nullopt;
}

}  // namespace store
