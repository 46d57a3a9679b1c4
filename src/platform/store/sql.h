// How tables, fields and keys are spelt in SQL. Only declarations become SQL text; values are bound.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/schema.h"

namespace store::sql {

// A record's identity: a row number that is never given again.
inline const std::string Row = "_row";
inline const std::string RowDefinition = Row + " INTEGER PRIMARY KEY AUTOINCREMENT";

// Changes whenever the record's BLOB does, so that a watch need not load it.
inline const std::string BlobRevision = "_revision";

[[nodiscard]] std::string quoted(std::string_view name);

// Appends `item` to a list.
void append(std::string& list, std::string_view separator, std::string_view item);

// The two halves of a stored name. A data file is attached under its own name.
[[nodiscard]] std::string_view fileOf(const Table& table);
[[nodiscard]] std::string_view nameOf(const Table& table);

[[nodiscard]] std::string table(const Table& table);
[[nodiscard]] std::string column(Field field);

[[nodiscard]] std::string indexName(Key key);
[[nodiscard]] std::string indexName(const LinkOrder& order);

// What a key holds for a field, or for `operand` in its place. Texts are put in capitals: NOCASE would sort
// "_" before the letters.
[[nodiscard]] std::string sortValue(Field field);
[[nodiscard]] std::string sortValue(Field field, const std::string& operand);

// What a text sort value is compared with, of `operand`: its capitals without trailing spaces.
[[nodiscard]] std::string comparedText(const std::string& operand);

// Whether a text's sort value, `upper(...)`, stands for `compared`, a comparedText.
[[nodiscard]] std::string holdsText(const std::string& sortValue, const std::string& compared);

// The field equal to `operand`, or to the field's own parameter, as the program compares values: texts
// without regard to letter case or trailing spaces. A text's condition is a range of the key's order, so
// that an index on the field's sort value finds it. The one place that says how keys and links compare.
[[nodiscard]] std::string equals(Field field, const std::string& operand);
[[nodiscard]] std::string equals(Field field);

// The field's own parameter, named so that all its uses in one statement take one binding.
[[nodiscard]] std::string parameter(Field field);

// The condition under which an index of an optional key holds a record; empty for a key that lists every
// record.
[[nodiscard]] std::string hasEntry(Key key);

// The condition for an entry in a key as the program sees it, which also leaves out texts of spaces alone;
// it holds the index's own condition, so that SQLite can use the index.
[[nodiscard]] std::string isEntry(Key key);

// " WHERE conditions", if there are any.
[[nodiscard]] std::string where(const std::string& conditions);

}  // namespace store::sql
