// Numbering a new record and adding it before its form opens.
#pragma once

#include "items/updateform/form_declaration.h"

namespace items {

// Completes the record in the table's buffer and adds it; it is then current and watched.
// False, once the user knows why, when nothing was added.
[[nodiscard]] bool PrimeNewRecord(const store::Table& table, const Priming& priming);

}  // namespace items
