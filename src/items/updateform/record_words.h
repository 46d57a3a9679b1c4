// A new record as its user knows it: its kind, what they typed or saw of it, and where it is listed.
#pragma once

#include <string>

#include "platform/store/record.h"

namespace items {

struct RecordInWords {
    std::string record;  // "project with no Project ID", "action item 4"
    std::string place;   // "the list of projects", "phase Survey"
};

// Of `record` of `table`, stored under `key`.
[[nodiscard]] RecordInWords inWords(const store::Table& table, const store::Record& record,
                                    const store::Value& key);

}  // namespace items
