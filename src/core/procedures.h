// The window procedures. Windows call each other only through these declarations.
#pragma once

#include "platform/store/schema.h"

// The frame and its own two windows.
void Main();
void splash();
void about();

// The master view.
void NewView();

// Browse windows.
void openProjects3();
void OpenPeople3();
void org3();
void update_functions();
void updatePhone_Types();
void addr_types();
void time_cat();

// Select lists. On ResponseDone the chosen record is in its table's buffer.
void SelectPeople();
void Selectphonetypes();
void Selectaddress_types();
void SelectOrganizations();
void SelectTime_Categories();
void selectfunctions();

// Forms of projects and phases.
void UpdateProject();
void UpdatePhases();

// Forms of items and time entries.
void UpdateAction();
void UpdateNotes();
void UpdateIdeas();
void UpdateIssues();
void UpdateDocumentation();
void UpdateScope_Changes();
void UpdateDevelopment_log();
void UpdateStatus_Reports();
void UpdateTodoTime();

// Forms of dated updates.
void UpdateUpdate_Action();
void UpdateUpdate_notes();
void UpdateUpdate_ideas();
void UpdateUpdate_Issues();
void UpdateUpdate_Documentation();
void UpdateUpdate_Scope();
void UpdateUpdate_Devlp();
void UpdateUpdate_status();

// Forms of attachments.
void UpdateBlob_Project();
void UpdateBlob_Phase();
void UpdateBlob_action();
void UpdateBlob_Notes();
void UpdateBlob_ideas();
void UpdateBlob_issues();
void UpdateBlob_doc();
void UpdateBlob_scope();
void UpdateBlob_devl();
void UpdateBlob_status();

// Forms of people, organizations and reference lists.
void UpdatePeople();
void Updatepeople_phone();
void UpdateOrganizations();
void Updateorg_phones();
void Updateorg_addresses();
void Updatephonetypes();
void Updateaddress_types();
void UpdateTime_Categories();
void UpdateFunctions();

namespace core {

// A procedure takes its request from ProcedureRequest and answers in ProcedureResponse.
using ProcedureEntry = void (*)();

// The one form that adds, changes and deletes a table's records.
[[nodiscard]] ProcedureEntry FormOf(const store::Table& table);

}  // namespace core
