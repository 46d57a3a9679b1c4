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

// What a key holds for a field, or for `operand` in its place. Texts lose their trailing spaces and are put
// in capitals: NOCASE would sort "_" before the letters, and RTRIM alone ignores no case.
[[nodiscard]] std::string sortValue(Field field);
[[nodiscard]] std::string sortValue(Field field, const std::string& operand);

// The field's sort value against that of a parameter: `upper(rtrim("NAME")) > upper(rtrim(?))`.
[[nodiscard]] std::string compare(Field field, std::string_view relation);

// The condition for an entry in an optional key, which leaves out blank texts, padded or not, and zeros;
// empty for a key that lists every record.
[[nodiscard]] std::string hasEntry(Key key);

// " WHERE conditions", if there are any.
[[nodiscard]] std::string where(const std::string& conditions);

}  // namespace store::sql
