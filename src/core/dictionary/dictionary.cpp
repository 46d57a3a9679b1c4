/*
 * Hands out one static list of pointers to the program's table constants, for code that must go
 * through the whole schema. The list never changes and lives as long as the program, so the span
 * stays valid.
 */
#include "core/dictionary/dictionary.h"

namespace core {

std::span<const store::Table* const> AllTables() {
    static constexpr const store::Table* tables[] = {
        &Update_notes,    &Update_ideas,  &Update_Devlp,   &Update_status,   &Update_Documentation,
        &Update_Issues,   &Update_Scope,  &Update_Action,  &Blob_Notes,      &Notes,
        &TodoTime,        &Action,        &Ideas,          &Time_Categories, &Phases,
        &Development_log, &Project,       &Status_Reports, &phonetypes,      &Documentation,
        &Issues,          &Scope_Changes, &people_phone,   &Blob_status,     &Blob_doc,
        &Blob_devl,       &Blob_scope,    &Blob_issues,    &Blob_ideas,      &Blob_action,
        &Blob_Phase,      &Blob_Project,  &address_types,  &org_phones,      &org_addresses,
        &Organizations,   &Functions,     &People,
    };
    return tables;
}

}  // namespace core
