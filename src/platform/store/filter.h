// A view's filter text, parsed.
#pragma once

#include "platform/store/store.h"

namespace store {

struct Filter {
    Field field;
    Value value;
    bool ignoresCase = false;
};

// "FIELD = NAME" or "UPPER(FIELD) = UPPER(NAME)". Nothing for any other text, or an unknown field or name.
[[nodiscard]] std::optional<Filter> parseFilter(const Table& table, std::string_view text,
                                                const BindingScope& scope);

}  // namespace store
