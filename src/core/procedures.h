// The window procedures. Windows call each other only through these declarations.
#pragma once

#include <span>
#include <string_view>

#include "platform/store/schema.h"
#include "platform/ui/definition.h"

// Every procedure, once, as PROCEDURE(name, kind, table, window):
//   name    its function, its window's name and the keyword of its help topic
//   kind    Window; SelectList, which on ResponseDone leaves the chosen record in its table's buffer; or
//           Form, the one that adds, changes and deletes its table's records
//   table   what a select list chooses from or a form edits; nullptr for a window
//   window  the call that gives its window's definition, made only where the table is built
//           (src/procedures.cpp); the frame has none, its window being the program's frame
// Each entry declares its procedure here and lists it in core::EveryProcedure().
// clang-format off
#define PALVORIN_PROCEDURES(PROCEDURE)                                                                       \
    /* The frame and its own two windows. */                                                                 \
    PROCEDURE(Main, Window, nullptr)                                                                         \
    PROCEDURE(splash, Window, nullptr, core::splashWindow())                                                 \
    PROCEDURE(about, Window, nullptr, core::aboutWindow())                                                   \
    /* The master view. */                                                                                   \
    PROCEDURE(NewView, Window, nullptr, windows::masterView())                                               \
    /* Browse windows. */                                                                                    \
    PROCEDURE(openProjects3, Window, nullptr, windows::browseProjects())                                     \
    PROCEDURE(OpenPeople3, Window, nullptr, windows::browsePeople())                                         \
    PROCEDURE(org3, Window, nullptr, windows::browseOrganizations())                                         \
    PROCEDURE(update_functions, Window, nullptr, windows::browseFunctions())                                 \
    PROCEDURE(updatePhone_Types, Window, nullptr, windows::browsePhoneTypes())                               \
    PROCEDURE(addr_types, Window, nullptr, windows::browseAddressTypes())                                    \
    PROCEDURE(time_cat, Window, nullptr, windows::browseTimeCategories())                                    \
    /* Select lists. */                                                                                      \
    PROCEDURE(SelectPeople, SelectList, &People, windows::selectPeople())                                    \
    PROCEDURE(Selectphonetypes, SelectList, &phonetypes, windows::selectPhoneTypes())                        \
    PROCEDURE(Selectaddress_types, SelectList, &address_types, windows::selectAddressTypes())                \
    PROCEDURE(SelectOrganizations, SelectList, &Organizations, windows::selectOrganizations())               \
    PROCEDURE(SelectTime_Categories, SelectList, &Time_Categories, windows::selectTimeCategories())          \
    PROCEDURE(selectfunctions, SelectList, &Functions, windows::selectFunctions())                           \
    /* Forms of projects and phases. */                                                                      \
    PROCEDURE(UpdateProject, Form, &Project, windows::projectForm())                                         \
    PROCEDURE(UpdatePhases, Form, &Phases, windows::phaseForm())                                             \
    /* Forms of items and time entries. */                                                                   \
    PROCEDURE(UpdateAction, Form, &Action, windows::actionForm())                                            \
    PROCEDURE(UpdateNotes, Form, &Notes, windows::noteForm())                                                \
    PROCEDURE(UpdateIdeas, Form, &Ideas, windows::ideaForm())                                                \
    PROCEDURE(UpdateIssues, Form, &Issues, windows::issueForm())                                             \
    PROCEDURE(UpdateDocumentation, Form, &Documentation, windows::documentationForm())                       \
    PROCEDURE(UpdateScope_Changes, Form, &Scope_Changes, windows::scopeChangeForm())                         \
    PROCEDURE(UpdateDevelopment_log, Form, &Development_log, windows::developmentLogForm())                  \
    PROCEDURE(UpdateStatus_Reports, Form, &Status_Reports, windows::statusReportForm())                      \
    PROCEDURE(UpdateTodoTime, Form, &TodoTime, windows::timeEntryForm())                                     \
    /* Forms of dated updates. */                                                                            \
    PROCEDURE(UpdateUpdate_Action, Form, &Update_Action, windows::datedUpdateForm(kinds::action.updates))    \
    PROCEDURE(UpdateUpdate_notes, Form, &Update_notes, windows::datedUpdateForm(kinds::note.updates))        \
    PROCEDURE(UpdateUpdate_ideas, Form, &Update_ideas, windows::datedUpdateForm(kinds::idea.updates))        \
    PROCEDURE(UpdateUpdate_Issues, Form, &Update_Issues, windows::datedUpdateForm(kinds::issue.updates))     \
    PROCEDURE(UpdateUpdate_Documentation, Form, &Update_Documentation,                                       \
              windows::datedUpdateForm(kinds::documentation.updates))                                        \
    PROCEDURE(UpdateUpdate_Scope, Form, &Update_Scope, windows::datedUpdateForm(kinds::scopeChange.updates)) \
    PROCEDURE(UpdateUpdate_Devlp, Form, &Update_Devlp,                                                       \
              windows::datedUpdateForm(kinds::developmentLog.updates))                                       \
    PROCEDURE(UpdateUpdate_status, Form, &Update_status,                                                     \
              windows::datedUpdateForm(kinds::statusReport.updates))                                         \
    /* Forms of attachments. */                                                                              \
    PROCEDURE(UpdateBlob_Project, Form, &Blob_Project, windows::attachmentWindow(Blob_Project))              \
    PROCEDURE(UpdateBlob_Phase, Form, &Blob_Phase, windows::attachmentWindow(Blob_Phase))                    \
    PROCEDURE(UpdateBlob_action, Form, &Blob_action, windows::attachmentWindow(Blob_action))                 \
    PROCEDURE(UpdateBlob_Notes, Form, &Blob_Notes, windows::attachmentWindow(Blob_Notes))                    \
    PROCEDURE(UpdateBlob_ideas, Form, &Blob_ideas, windows::attachmentWindow(Blob_ideas))                    \
    PROCEDURE(UpdateBlob_issues, Form, &Blob_issues, windows::attachmentWindow(Blob_issues))                 \
    PROCEDURE(UpdateBlob_doc, Form, &Blob_doc, windows::attachmentWindow(Blob_doc))                          \
    PROCEDURE(UpdateBlob_scope, Form, &Blob_scope, windows::attachmentWindow(Blob_scope))                    \
    PROCEDURE(UpdateBlob_devl, Form, &Blob_devl, windows::attachmentWindow(Blob_devl))                       \
    PROCEDURE(UpdateBlob_status, Form, &Blob_status, windows::attachmentWindow(Blob_status))                 \
    /* Forms of people, organizations and reference lists. */                                                \
    PROCEDURE(UpdatePeople, Form, &People, windows::teamMemberForm())                                        \
    PROCEDURE(Updatepeople_phone, Form, &people_phone, windows::teamMemberPhoneForm())                       \
    PROCEDURE(UpdateOrganizations, Form, &Organizations, windows::organizationForm())                        \
    PROCEDURE(Updateorg_phones, Form, &org_phones, windows::organizationPhoneForm())                         \
    PROCEDURE(Updateorg_addresses, Form, &org_addresses, windows::addressForm())                             \
    PROCEDURE(Updatephonetypes, Form, &phonetypes, windows::phoneTypeForm())                                 \
    PROCEDURE(Updateaddress_types, Form, &address_types, windows::addressTypeForm())                         \
    PROCEDURE(UpdateTime_Categories, Form, &Time_Categories, windows::timeCategoryForm())                    \
    PROCEDURE(UpdateFunctions, Form, &Functions, windows::functionForm())
// clang-format on

#define PALVORIN_DECLARE_PROCEDURE(name, ...) void name();
PALVORIN_PROCEDURES(PALVORIN_DECLARE_PROCEDURE)
#undef PALVORIN_DECLARE_PROCEDURE

namespace core {

// A procedure takes its request from ProcedureRequest and answers in ProcedureResponse.
using ProcedureEntry = void (*)();

enum class ProcedureKind { Window, SelectList, Form };

// A line of PALVORIN_PROCEDURES.
struct ListedProcedure {
    std::string_view name;
    ProcedureEntry entry = nullptr;
    ProcedureKind kind = ProcedureKind::Window;
    const store::Table* table = nullptr;
    ui::WindowDefinition (*window)() = nullptr;  // null for the frame
};

// In the order of the list.
[[nodiscard]] std::span<const ListedProcedure> EveryProcedure();

// The one form that adds, changes and deletes a table's records.
[[nodiscard]] ProcedureEntry FormOf(const store::Table& table);

}  // namespace core
