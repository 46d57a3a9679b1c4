// Every table of the program. A table goes by its label (People), and its fields and keys by its
// prefix (PEO::NAME, PEO::KEYNAME).
#pragma once

#include "core/dictionary/attachments.h"
#include "core/dictionary/items.h"
#include "core/dictionary/people.h"
#include "core/dictionary/projects.h"
#include "core/dictionary/reference_lists.h"
#include "core/dictionary/updates.h"

namespace core {

// In declaration order.
[[nodiscard]] std::span<const store::Table* const> AllTables();

}  // namespace core
