/*
 * Finds the form that edits a given table, so that code holding only a table can open its form
 * without naming the procedure.
 */
#include "core/procedures.h"

#include <map>

#include "core/dictionary/dictionary.h"

namespace core {

ProcedureEntry FormOf(const store::Table& table) {
    // Keyed by address, so the argument must be the dictionary's own table object and not a copy:
    // &Phases finds UpdatePhases. The map is built at the first call, which the language guards
    // when several window threads arrive together, and is only read from then on.
    static const std::map<const store::Table*, ProcedureEntry> forms{
        {&Project, UpdateProject},
        {&Phases, UpdatePhases},
        {&Action, UpdateAction},
        {&Notes, UpdateNotes},
        {&Ideas, UpdateIdeas},
        {&Issues, UpdateIssues},
        {&Documentation, UpdateDocumentation},
        {&Scope_Changes, UpdateScope_Changes},
        {&Development_log, UpdateDevelopment_log},
        {&Status_Reports, UpdateStatus_Reports},
        {&TodoTime, UpdateTodoTime},
        {&Update_Action, UpdateUpdate_Action},
        {&Update_notes, UpdateUpdate_notes},
        {&Update_ideas, UpdateUpdate_ideas},
        {&Update_Issues, UpdateUpdate_Issues},
        {&Update_Documentation, UpdateUpdate_Documentation},
        {&Update_Scope, UpdateUpdate_Scope},
        {&Update_Devlp, UpdateUpdate_Devlp},
        {&Update_status, UpdateUpdate_status},
        {&Blob_Project, UpdateBlob_Project},
        {&Blob_Phase, UpdateBlob_Phase},
        {&Blob_action, UpdateBlob_action},
        {&Blob_Notes, UpdateBlob_Notes},
        {&Blob_ideas, UpdateBlob_ideas},
        {&Blob_issues, UpdateBlob_issues},
        {&Blob_doc, UpdateBlob_doc},
        {&Blob_scope, UpdateBlob_scope},
        {&Blob_devl, UpdateBlob_devl},
        {&Blob_status, UpdateBlob_status},
        {&People, UpdatePeople},
        {&people_phone, Updatepeople_phone},
        {&Organizations, UpdateOrganizations},
        {&org_phones, Updateorg_phones},
        {&org_addresses, Updateorg_addresses},
        {&phonetypes, Updatephonetypes},
        {&address_types, Updateaddress_types},
        {&Time_Categories, UpdateTime_Categories},
        {&Functions, UpdateFunctions},
    };
    // A table without an entry makes at throw std::out_of_range. A new form therefore needs its
    // line above as well as its entry in PALVORIN_PROCEDURES, which declares the function.
    return forms.at(&table);
}

}  // namespace core
