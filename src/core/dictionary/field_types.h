// The kinds of field and key that the tables are made of.
#pragma once

#include "platform/store/schema.h"

namespace dictionary {

using store::FieldDeclaration;
using store::FieldType;

constexpr FieldDeclaration text(std::string_view name, int width) {
    return {name, FieldType::String, width};
}

constexpr FieldDeclaration memo(std::string_view name, int size) {
    return {name, FieldType::Memo, size};
}

constexpr FieldDeclaration blob(std::string_view name) {
    return {name, FieldType::Blob};
}

constexpr FieldDeclaration decimal(std::string_view name, int digits, int places) {
    return {name, FieldType::Decimal, digits, places};
}

constexpr FieldDeclaration shortNumber(std::string_view name) {
    return {name, FieldType::Short};
}

constexpr FieldDeclaration longNumber(std::string_view name) {
    return {name, FieldType::Long};
}

// The number that a record is given, or a link to one.
constexpr FieldDeclaration recordNumber(std::string_view name) {
    return {name, FieldType::ULong};
}

// 1 when active, else 0.
constexpr FieldDeclaration activeFlag(std::string_view name) {
    return {name, FieldType::Byte};
}

// The digits of a day number; blank for no date.
constexpr FieldDeclaration date(std::string_view name) {
    return text(name, 20);
}

// A record's place among its siblings.
constexpr FieldDeclaration sequence(std::string_view name) {
    return decimal(name, 7, 2);
}

constexpr FieldDeclaration projectId(std::string_view name) {
    return text(name, 30);
}

constexpr FieldDeclaration phaseId(std::string_view name) {
    return text(name, 15);
}

constexpr FieldDeclaration personName(std::string_view name) {
    return text(name, 50);
}

// A team member's name, in fewer characters than the name itself may have.
constexpr FieldDeclaration owner(std::string_view name) {
    return text(name, 40);
}

constexpr FieldDeclaration summary(std::string_view name) {
    return text(name, 80);
}

constexpr FieldDeclaration itemDetails(std::string_view name) {
    return memo(name, 64000);
}

constexpr store::KeyDeclaration primaryKey(std::string_view name, store::ComponentDeclaration field) {
    return {.name = name, .components = {field}, .primary = true};
}

// A key that also lists the records whose field is blank.
constexpr store::KeyDeclaration keyWithBlanks(std::string_view name, store::ComponentDeclaration field) {
    return {.name = name, .components = {field}, .optional = false};
}

}  // namespace dictionary
