// The tables' keys and the relations between them, written out by name as the system knows them, so that
// a test can hold the dictionary and the relation table to them.
#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/relations/relations.h"

namespace expected {

using enum core::DeleteRule;

// One entry per table, pairing its label with its keys written as text. Exactly one key of each
// table is marked primary, and it has a single component. It need not come first: Phases lists
// KEYSEQUENCE_AND_ID before its primary KEYPROJECTID, so look for the mark and not the position.
// Since a std::vector holds the keys, the array of these can be const but not constexpr.
struct TableKeys {
    // The label, not the prefix or the stored name. The three can be far apart: the table labelled
    // Phases has the prefix PRO and is read in SQL as projects, while the one labelled Project has
    // the prefix OFF. Case matters too, as labels are compared byte by byte.
    std::string_view table;
    // In declaration order: "name (+ascending, -descending)", then "primary" or "with blanks" for a key
    // that lists the records whose components are all blank.
    std::vector<std::string_view> keys;
};

// In declaration order.
inline const TableKeys keys[] = {
    {"Update_notes",
     {"UPD1:KEY_ID (+UPD1:UPDATE_ID) primary",
      "UPD1:KEY_LINK_AND_DATE (+UPD1:LINK_TO_ACTION, +UPD1:UPDATE_DATE)"}},
    {"Update_ideas",
     {"UPD2:KEY_ID (+UPD2:UPDATE_ID) primary",
      "UPD2:KEY_LINK_AND_DATE (+UPD2:LINK_TO_ACTION, +UPD2:UPDATE_DATE)"}},
    {"Update_Devlp",
     {"UPD3:KEY_ID (+UPD3:UPDATE_ID) primary",
      "UPD3:KEY_LINK_AND_DATE (+UPD3:LINK_TO_ACTION, +UPD3:UPDATE_DATE)"}},
    {"Update_status",
     {"UPD4:KEY_ID (+UPD4:UPDATE_ID) primary",
      "UPD4:KEY_LINK_AND_DATE (+UPD4:LINK_TO_ACTION, +UPD4:UPDATE_DATE)"}},
    {"Update_Documentation",
     {"UPD5:KEY_ID (+UPD5:UPDATE_ID) primary",
      "UPD5:KEY_LINK_AND_DATE (+UPD5:LINK_TO_ACTION, +UPD5:UPDATE_DATE)"}},
    {"Update_Issues",
     {"UPD6:KEY_ID (+UPD6:UPDATE_ID) primary",
      "UPD6:KEY_LINK_AND_DATE (+UPD6:LINK_TO_ACTION, +UPD6:UPDATE_DATE)"}},
    {"Update_Scope",
     {"UPD7:KEY_ID (+UPD7:UPDATE_ID) primary",
      "UPD7:KEY_LINK_AND_DATE (+UPD7:LINK_TO_ACTION, +UPD7:UPDATE_DATE)"}},
    {"Update_Action",
     {"UPD:KEY_ID (+UPD:UPDATE_ID) primary",
      "UPD:KEY_LINK_AND_DATE (+UPD:LINK_TO_ACTION, +UPD:UPDATE_DATE)"}},
    {"Blob_Notes",
     {"BLO:KEY_BLOB_NOTE_ID (+BLO:BLOB_NOTE_ID) primary", "BLO:KEY_LINK_TO_NOTES (+BLO:LINK_TO_NOTES)"}},
    {"Notes",
     {"NOT:KEYNOTEID (+NOT:NOTEID) primary", "NOT:KEYCREATEDATE (+NOT:CREATE_DATE)",
      "NOT:KEYPROJECTLINK_AND_SEQUENCE (+NOT:PROJECTLINK, -NOT:STATUS, +NOT:SEQUENCE, +NOT:NOTEID)",
      "NOT:KEYSEQUENCE (+NOT:SEQUENCE)",
      "NOT:KEYPROJECTLINK_AND_SUMMARY (+NOT:PROJECTLINK, +NOT:NOTESUMMARY)",
      "NOT:KEYOWNERLINK (+NOT:OWNERLINK, -NOT:STATUS, +NOT:SEQUENCE)",
      "NOT:KEYPROJECTLINK (+NOT:PROJECTLINK) with blanks"}},
    {"TodoTime",
     {"TOD1:KEYTIMEID (+TOD1:TIMEID) primary", "TOD1:KEYTEAMMEMBER (+TOD1:TEAM_MEMBER)",
      "TOD1:KEY_LINK_TO_TODO (+TOD1:LINK_TO_TODO)", "TOD1:KEY_TIME_TYPE (+TOD1:TIME_TYPE)"}},
    {"Action",
     {"TOD:KEYTODOID (+TOD:TODOID) primary", "TOD:KEYCREATEDATE (+TOD:CREATE_DATE)",
      "TOD:KEYPROJECTLINK_AND_SEQUENCE (+TOD:PROJECTLINK, -TOD:STATUS, +TOD:SEQUENCE)",
      "TOD:KEYSEQUENCE (+TOD:SEQUENCE)", "TOD:KEYTARGETDATE (+TOD:TARGET_DATE)",
      "TOD:KEYTODOSUMMARY (+TOD:PROJECTSUMMARY)",
      "TOD:KEYPROJECTLINK_AND_SUMMARY (+TOD:PROJECTLINK, +TOD:PROJECTSUMMARY)",
      "TOD:KEYPROJECTLINK (+TOD:PROJECTLINK) with blanks",
      "TOD:KEYASSIGNEDTOLINK (+TOD:ASSIGNEDTOLINK, -TOD:STATUS, +TOD:SEQUENCE)"}},
    {"Ideas",
     {"IDE:KEYIDEAID (+IDE:IDEAID) primary", "IDE:KEYCREATEDATE (+IDE:CREATE_DATE)",
      "IDE:KEYPROJECTLINK_AND_SEQUENCE (+IDE:PROJECTLINK, -IDE:STATUS, +IDE:SEQUENCE_ID)",
      "IDE:KEY_SEQUENCE (+IDE:SEQUENCE_ID)",
      "IDE:KEYPROJECTLINK_AND_SUMMARY (+IDE:PROJECTLINK, +IDE:IDEASUMMARY)",
      "IDE:KEYIDEASUMMARY (+IDE:IDEASUMMARY)",
      "IDE:KEYOWNERLINK (+IDE:OWNERLINK, -IDE:STATUS, +IDE:SEQUENCE_ID)",
      "IDE:KEYPROJECTLINK (+IDE:PROJECTLINK) with blanks"}},
    {"Time_Categories",
     {"TIM:KEY_TIME_CATEGORY_ID (+TIM:TIME_CATEGORY_ID) primary",
      "TIM:KEY_TIME_CATEGORY_DESCRIPTION (+TIM:TIME_CATEGORY_DESCRIPTION)"}},
    {"Phases",
     {"PRO:KEYSEQUENCE_AND_ID (+PRO:SEQUENCE, +PRO:PROJECTID, +PRO:OFFICELINK)",
      "PRO:KEYPROJECTID (+PRO:PROJECTID) primary", "PRO:KEYSEQUENCEONLY (+PRO:SEQUENCE)",
      "PRO:KEYOFFICE_AND_PROJECTID (+PRO:OFFICELINK, +PRO:PROJECTID)", "PRO:KEYOFFICELINK (+PRO:OFFICELINK)",
      "PRO:KEYPROJECTDESCRIPTION (+PRO:PROJECTDESCRIPTION)", "PRO:KEYOWNERLINK (+PRO:OWNERLINK)"}},
    {"Development_log",
     {"DVP:KEY_PROJECT_LINK (+DVP:PROJECT_LINK)", "DVP:KEYCREATEDATE (+DVP:CREATE_DATE)",
      "DVP:KEYOWNER_LINK (+DVP:OWNER_ID, -DVP:STATUS, +DVP:SEQUENCE_NUMBER)",
      "DVP:KEY_DEVELOPMENT_ID (+DVP:DEVELOPMENT_ID) primary", "DVP:KEY_SEQUENCE (+DVP:SEQUENCE_NUMBER)",
      "DVP:KEY_DEVELOPMENT_SUMMARY (+DVP:DEVELOPMENT_SUMMARY)",
      "DVP:KEY_PROJECTLINK_AND_SEQUENCE (+DVP:PROJECT_LINK, -DVP:STATUS, +DVP:SEQUENCE_NUMBER)"}},
    {"Project",
     {"OFF:KEYSEQUENCE (+OFF:SEQUENCE, +OFF:OFFICEID)", "OFF:KEYOFFICEID (+OFF:OFFICEID) primary",
      "OFF:KEYSEQUENCE2 (+OFF:SEQUENCE)"}},
    {"Status_Reports",
     {"STR:KEY_PROJECT_LINK (+STR:PROJECT_LINK)", "STR:KEYCREATEDATE (+STR:CREATE_DATE)",
      "STR:KEYOWNER_LINK (+STR:OWNER_ID, -STR:STATUS, +STR:SEQUENCE_NUMBER)",
      "STR:KEY_STATUS_REPORT_ID (+STR:STATUS_REPORT_ID) primary", "STR:KEY_SEQUENCE (+STR:SEQUENCE_NUMBER)",
      "STR:KEY_STATUS_REPORT_SUMMARY (+STR:STATUS_REPORT_SUMMARY)",
      "STR:KEY_PROJECTLINK_AND_SEQUENCE (+STR:PROJECT_LINK, -STR:STATUS, +STR:SEQUENCE_NUMBER)"}},
    {"phonetypes", {"PHO:KEYPHONETYPE (+PHO:PHONETYPE) primary"}},
    {"Documentation",
     {"DOC:KEY_PROJECT_LINK (+DOC:PROJECT_LINK)", "DOC:KEYCREATEDATE (+DOC:CREATE_DATE)",
      "DOC:KEY_DOCUMENTATION_ID (+DOC:DOCUMENTATION_ID) primary", "DOC:KEY_SEQUENCE (+DOC:SEQUENCE_NUMBER)",
      "DOC:KEY_DOCUMENTATION_SUMMARY (+DOC:DOCUMENTATION_SUMMARY)",
      "DOC:KEYOWNER_LINK (+DOC:OWNER_ID, -DOC:STATUS, +DOC:SEQUENCE_NUMBER)",
      "DOC:KEY_PROJECTLINK_AND_SEQUENCE (+DOC:PROJECT_LINK, -DOC:STATUS, +DOC:SEQUENCE_NUMBER)"}},
    {"Issues",
     {"ISS:KEY_PROJECT_LINK (+ISS:PROJECT_LINK)", "ISS:KEYCREATEDATE (+ISS:CREATE_DATE)",
      "ISS:KEY_CHANGE_ID (+ISS:ISSUE_ID) primary", "ISS:KEY_SEQUENCE (+ISS:SEQUENCE_NUMBER)",
      "ISS:KEY_CHANGE_SUMMARY (+ISS:ISSUE_SUMMARY)",
      "ISS:KEYOWNER_LINK (+ISS:OWNER_ID, -ISS:STATUS, +ISS:SEQUENCE_NUMBER)",
      "ISS:KEY_PROJECTLINK_AND_SEQUENCE (+ISS:PROJECT_LINK, -ISS:STATUS, +ISS:SEQUENCE_NUMBER)"}},
    {"Scope_Changes",
     {"SCO:KEY_PROJECTLINK_AND_SEQUENCE (+SCO:PROJECT_LINK, -SCO:STATUS, +SCO:SEQUENCE_NUMBER)",
      "SCO:KEYCREATEDATE (+SCO:CREATE_DATE)", "SCO:KEY_PROJECT_LINK (+SCO:PROJECT_LINK)",
      "SCO:KEYOWNER_LINK (+SCO:OWNER_ID, -SCO:STATUS, +SCO:SEQUENCE_NUMBER)",
      "SCO:KEY_CHANGE_ID (+SCO:CHANGE_ID) primary", "SCO:KEY_SEQUENCE (+SCO:SEQUENCE_NUMBER)",
      "SCO:KEY_CHANGE_SUMMARY (+SCO:CHANGE_SUMMARY)"}},
    {"people_phone",
     {"PEO1:KEY_PHONE_ID (+PEO1:PHONE_NUMBER_ID) primary", "PEO1:KEY_PERSON_LINK (+PEO1:PERSON_LINK)",
      "PEO1:KEY_PHONE_TYPE (+PEO1:PHONE_TYPE)"}},
    {"Blob_status",
     {"BLO411:KEY_ID (+BLO411:BLOB_STATUS_ID) primary", "BLO411:KEY_LINK (+BLO411:LINK_TO_STATUS)"}},
    {"Blob_doc", {"BLO41:KEY_ID (+BLO41:BLOB_DOC_ID) primary", "BLO41:KEY_LINK (+BLO41:LINK_TO_DOC)"}},
    {"Blob_devl", {"BLO4:KEY_ID (+BLO4:BLOB_ISSUES_ID) primary", "BLO4:KEY_LINK (+BLO4:LINK_TO_DEVL)"}},
    {"Blob_scope", {"BLO5:KEY_ID (+BLO5:BLOB_SCOPE_ID) primary", "BLO5:KEY_LINK (+BLO5:LINK_TO_SCOPE)"}},
    {"Blob_issues",
     {"BLO31:KEY_ID (+BLO31:BLOB_ISSUES_ID) primary", "BLO31:KEY_LINK (+BLO31:LINK_TO_ISSUES)"}},
    {"Blob_ideas", {"BLO3:KEY_ID (+BLO3:BLOB_IDEAS_ID) primary", "BLO3:KEY_LINK (+BLO3:LINK_TO_IDEAS)"}},
    {"Blob_action",
     {"BLO21:KEY_ID (+BLO21:BLOB_ACTION_ID) primary", "BLO21:KEY_LINK (+BLO21:LINK_TO_ACTION)"}},
    {"Blob_Phase", {"BLO2:KEY_ID (+BLO2:BLOB_PHASE_ID) primary", "BLO2:KEY_LINK (+BLO2:LINK_TO_PHASE)"}},
    {"Blob_Project",
     {"BLO1:KEY_ID (+BLO1:BLOB_PROJECT_ID) primary", "BLO1:KEY_LINK (+BLO1:LINK_TO_PROJECT)"}},
    {"address_types", {"ADD:KEYADDRTYPE (+ADD:ADDR_TYPE) primary"}},
    {"org_phones",
     {"OPH:KEY_PHONE_ID (+OPH:PHONE_NUMBER_ID) primary", "OPH:KEY_ORG_LINK (+OPH:ORG_LINK)",
      "OPH:KEY_PHONE_TYPE (+OPH:PHONE_TYPE)"}},
    {"org_addresses",
     {"ORG1:KEY_ORG_ID (+ORG1:ORG_ADDR_ID) primary", "ORG1:KEY_LINK_TO_ORG (+ORG1:LINK_TO_ORG)",
      "ORG1:KEY_ADDR_TYPE (+ORG1:ORG_ADDR_TYPE)"}},
    {"Organizations",
     {"ORG:KEY_ORGANIZATIONID (+ORG:ORGANIZATION_ID) primary", "ORG:KEY_ORG_NAME (+ORG:ORGANIZATION_NAME)"}},
    {"Functions", {"FUN:KEYFUNCTIONALID (+FUN:FUNCTIONAL_ID) primary"}},
    {"People",
     {"PEO:KEYNAME (+PEO:NAME) primary", "PEO:KEYFUNCTIONALROLE (+PEO:FUNCTIONAL_ROLE)",
      "PEO:KEYORGANIZATION (+PEO:ORGANIZATION)"}},
};

// One row says that a field of the child holds the primary key of a record of the parent: a row of
// Phases names its Project by that record's OFFICEID. The members are string views and an
// enumerator, so the whole array is constexpr and can be checked at compile time below. The views
// point into string literals, so copies of a row stay valid for the whole run.
struct Relation {
    // Matched with a table's label by relationsOf, so it has to be spelled as the dictionary
    // spells it. Byte order puts capitals before small letters, which is why address_types and
    // phonetypes follow Time_Categories.
    std::string_view parent;
    // The parent's primary field in each row. Its type is written out apart from the link's
    // because the two can differ in length: PEO:NAME is STRING(50), while TOD:ASSIGNEDTOLINK,
    // which refers to it, is STRING(40).
    std::string_view parentKey;  // "label TYPE"
    std::string_view child;
    // The field of the child that holds the parent's key. Its prefix is the child's, so
    // fieldLabelled finds the right table from this text alone. The type after the blank plays no
    // part in that search.
    std::string_view link;     // "label TYPE"
    // A key of the child whose first component is the link, so that the children of one parent lie
    // together in it. Further components order them: in KEYOWNER_LINK of Issues, those of one
    // owner come by descending status and then by ascending sequence number. The text leaves out
    // the marks used in TableKeys, so NOT:KEYPROJECTLINK, which is "with blanks" there, ends at
    // its bracket here.
    std::string_view linkKey;  // "name (+ascending, -descending)"
    // Belongs to the relation and not to the parent: of the two rows of phonetypes, org_phones is
    // Restrict and people_phone is Cascade. Action likewise has both, so the rule can only be told
    // row by row.
    core::DeleteRule onDelete;
};

// Parents in the byte order of their labels and, within one parent, in handling order.
inline constexpr Relation relations[] = {
    {"Action", "TOD:TODOID ULONG", "Blob_action", "BLO21:LINK_TO_ACTION ULONG",
     "BLO21:KEY_LINK (+BLO21:LINK_TO_ACTION)", Cascade},
    {"Action", "TOD:TODOID ULONG", "TodoTime", "TOD1:LINK_TO_TODO ULONG",
     "TOD1:KEY_LINK_TO_TODO (+TOD1:LINK_TO_TODO)", Restrict},
    {"Action", "TOD:TODOID ULONG", "Update_Action", "UPD:LINK_TO_ACTION ULONG",
     "UPD:KEY_LINK_AND_DATE (+UPD:LINK_TO_ACTION, +UPD:UPDATE_DATE)", Cascade},
    {"Development_log", "DVP:DEVELOPMENT_ID ULONG", "Blob_devl", "BLO4:LINK_TO_DEVL ULONG",
     "BLO4:KEY_LINK (+BLO4:LINK_TO_DEVL)", Cascade},
    {"Development_log", "DVP:DEVELOPMENT_ID ULONG", "Update_Devlp", "UPD3:LINK_TO_ACTION ULONG",
     "UPD3:KEY_LINK_AND_DATE (+UPD3:LINK_TO_ACTION, +UPD3:UPDATE_DATE)", Cascade},
    {"Documentation", "DOC:DOCUMENTATION_ID ULONG", "Blob_doc", "BLO41:LINK_TO_DOC ULONG",
     "BLO41:KEY_LINK (+BLO41:LINK_TO_DOC)", Cascade},
    {"Documentation", "DOC:DOCUMENTATION_ID ULONG", "Update_Documentation", "UPD5:LINK_TO_ACTION ULONG",
     "UPD5:KEY_LINK_AND_DATE (+UPD5:LINK_TO_ACTION, +UPD5:UPDATE_DATE)", Cascade},
    {"Functions", "FUN:FUNCTIONAL_ID STRING(15)", "People", "PEO:FUNCTIONAL_ROLE STRING(15)",
     "PEO:KEYFUNCTIONALROLE (+PEO:FUNCTIONAL_ROLE)", Restrict},
    {"Ideas", "IDE:IDEAID ULONG", "Blob_ideas", "BLO3:LINK_TO_IDEAS ULONG",
     "BLO3:KEY_LINK (+BLO3:LINK_TO_IDEAS)", Cascade},
    {"Ideas", "IDE:IDEAID ULONG", "Update_ideas", "UPD2:LINK_TO_ACTION ULONG",
     "UPD2:KEY_LINK_AND_DATE (+UPD2:LINK_TO_ACTION, +UPD2:UPDATE_DATE)", Cascade},
    {"Issues", "ISS:ISSUE_ID ULONG", "Blob_issues", "BLO31:LINK_TO_ISSUES ULONG",
     "BLO31:KEY_LINK (+BLO31:LINK_TO_ISSUES)", Cascade},
    {"Issues", "ISS:ISSUE_ID ULONG", "Update_Issues", "UPD6:LINK_TO_ACTION ULONG",
     "UPD6:KEY_LINK_AND_DATE (+UPD6:LINK_TO_ACTION, +UPD6:UPDATE_DATE)", Cascade},
    {"Notes", "NOT:NOTEID ULONG", "Blob_Notes", "BLO:LINK_TO_NOTES ULONG",
     "BLO:KEY_LINK_TO_NOTES (+BLO:LINK_TO_NOTES)", Cascade},
    {"Notes", "NOT:NOTEID ULONG", "Update_notes", "UPD1:LINK_TO_ACTION ULONG",
     "UPD1:KEY_LINK_AND_DATE (+UPD1:LINK_TO_ACTION, +UPD1:UPDATE_DATE)", Cascade},
    {"Organizations", "ORG:ORGANIZATION_ID STRING(15)", "People", "PEO:ORGANIZATION STRING(15)",
     "PEO:KEYORGANIZATION (+PEO:ORGANIZATION)", Restrict},
    {"Organizations", "ORG:ORGANIZATION_ID STRING(15)", "org_addresses", "ORG1:LINK_TO_ORG STRING(15)",
     "ORG1:KEY_LINK_TO_ORG (+ORG1:LINK_TO_ORG)", Cascade},
    {"Organizations", "ORG:ORGANIZATION_ID STRING(15)", "org_phones", "OPH:ORG_LINK STRING(15)",
     "OPH:KEY_ORG_LINK (+OPH:ORG_LINK)", Cascade},
    {"People", "PEO:NAME STRING(50)", "Action", "TOD:ASSIGNEDTOLINK STRING(40)",
     "TOD:KEYASSIGNEDTOLINK (+TOD:ASSIGNEDTOLINK, -TOD:STATUS, +TOD:SEQUENCE)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Development_log", "DVP:OWNER_ID STRING(40)",
     "DVP:KEYOWNER_LINK (+DVP:OWNER_ID, -DVP:STATUS, +DVP:SEQUENCE_NUMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Documentation", "DOC:OWNER_ID STRING(40)",
     "DOC:KEYOWNER_LINK (+DOC:OWNER_ID, -DOC:STATUS, +DOC:SEQUENCE_NUMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Ideas", "IDE:OWNERLINK STRING(40)",
     "IDE:KEYOWNERLINK (+IDE:OWNERLINK, -IDE:STATUS, +IDE:SEQUENCE_ID)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Issues", "ISS:OWNER_ID STRING(40)",
     "ISS:KEYOWNER_LINK (+ISS:OWNER_ID, -ISS:STATUS, +ISS:SEQUENCE_NUMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Notes", "NOT:OWNERLINK STRING(40)",
     "NOT:KEYOWNERLINK (+NOT:OWNERLINK, -NOT:STATUS, +NOT:SEQUENCE)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Phases", "PRO:OWNERLINK STRING(40)",
     "PRO:KEYOWNERLINK (+PRO:OWNERLINK)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Scope_Changes", "SCO:OWNER_ID STRING(40)",
     "SCO:KEYOWNER_LINK (+SCO:OWNER_ID, -SCO:STATUS, +SCO:SEQUENCE_NUMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "Status_Reports", "STR:OWNER_ID STRING(40)",
     "STR:KEYOWNER_LINK (+STR:OWNER_ID, -STR:STATUS, +STR:SEQUENCE_NUMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "TodoTime", "TOD1:TEAM_MEMBER STRING(50)",
     "TOD1:KEYTEAMMEMBER (+TOD1:TEAM_MEMBER)", Restrict},
    {"People", "PEO:NAME STRING(50)", "people_phone", "PEO1:PERSON_LINK STRING(50)",
     "PEO1:KEY_PERSON_LINK (+PEO1:PERSON_LINK)", Restrict},
    {"Phases", "PRO:PROJECTID STRING(15)", "Action", "TOD:PROJECTLINK STRING(15)",
     "TOD:KEYPROJECTLINK (+TOD:PROJECTLINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Blob_Phase", "BLO2:LINK_TO_PHASE STRING(15)",
     "BLO2:KEY_LINK (+BLO2:LINK_TO_PHASE)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Development_log", "DVP:PROJECT_LINK STRING(15)",
     "DVP:KEY_PROJECT_LINK (+DVP:PROJECT_LINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Documentation", "DOC:PROJECT_LINK STRING(15)",
     "DOC:KEY_PROJECTLINK_AND_SEQUENCE (+DOC:PROJECT_LINK, -DOC:STATUS, +DOC:SEQUENCE_NUMBER)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Ideas", "IDE:PROJECTLINK STRING(15)",
     "IDE:KEYPROJECTLINK (+IDE:PROJECTLINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Issues", "ISS:PROJECT_LINK STRING(15)",
     "ISS:KEY_PROJECT_LINK (+ISS:PROJECT_LINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Notes", "NOT:PROJECTLINK STRING(15)",
     "NOT:KEYPROJECTLINK (+NOT:PROJECTLINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Scope_Changes", "SCO:PROJECT_LINK STRING(15)",
     "SCO:KEY_PROJECT_LINK (+SCO:PROJECT_LINK)", Cascade},
    {"Phases", "PRO:PROJECTID STRING(15)", "Status_Reports", "STR:PROJECT_LINK STRING(15)",
     "STR:KEY_PROJECT_LINK (+STR:PROJECT_LINK)", Cascade},
    {"Project", "OFF:OFFICEID STRING(30)", "Blob_Project", "BLO1:LINK_TO_PROJECT STRING(30)",
     "BLO1:KEY_LINK (+BLO1:LINK_TO_PROJECT)", Cascade},
    {"Project", "OFF:OFFICEID STRING(30)", "Phases", "PRO:OFFICELINK STRING(30)",
     "PRO:KEYOFFICELINK (+PRO:OFFICELINK)", Cascade},
    {"Scope_Changes", "SCO:CHANGE_ID ULONG", "Blob_scope", "BLO5:LINK_TO_SCOPE ULONG",
     "BLO5:KEY_LINK (+BLO5:LINK_TO_SCOPE)", Cascade},
    {"Scope_Changes", "SCO:CHANGE_ID ULONG", "Update_Scope", "UPD7:LINK_TO_ACTION ULONG",
     "UPD7:KEY_LINK_AND_DATE (+UPD7:LINK_TO_ACTION, +UPD7:UPDATE_DATE)", Cascade},
    {"Status_Reports", "STR:STATUS_REPORT_ID ULONG", "Blob_status", "BLO411:LINK_TO_STATUS ULONG",
     "BLO411:KEY_LINK (+BLO411:LINK_TO_STATUS)", Cascade},
    {"Status_Reports", "STR:STATUS_REPORT_ID ULONG", "Update_status", "UPD4:LINK_TO_ACTION ULONG",
     "UPD4:KEY_LINK_AND_DATE (+UPD4:LINK_TO_ACTION, +UPD4:UPDATE_DATE)", Cascade},
    {"Time_Categories", "TIM:TIME_CATEGORY_ID STRING(15)", "TodoTime", "TOD1:TIME_TYPE STRING(15)",
     "TOD1:KEY_TIME_TYPE (+TOD1:TIME_TYPE)", Restrict},
    {"address_types", "ADD:ADDR_TYPE STRING(20)", "org_addresses", "ORG1:ORG_ADDR_TYPE STRING(20)",
     "ORG1:KEY_ADDR_TYPE (+ORG1:ORG_ADDR_TYPE)", Restrict},
    {"phonetypes", "PHO:PHONETYPE STRING(20)", "org_phones", "OPH:PHONE_TYPE STRING(10)",
     "OPH:KEY_PHONE_TYPE (+OPH:PHONE_TYPE)", Restrict},
    {"phonetypes", "PHO:PHONETYPE STRING(20)", "people_phone", "PEO1:PHONE_TYPE STRING(10)",
     "PEO1:KEY_PHONE_TYPE (+PEO1:PHONE_TYPE)", Cascade},
};

// A row lost, added or repeated by accident stops the build here. Whoever changes the number of
// relations on purpose has to change this figure and at least one of the two below with it.
static_assert(std::size(relations) == 47);
// Counts the rows by their onDelete member, which the last argument picks out of each. Turning one
// Cascade into Restrict leaves 47 rows but gives 29 and 18, so both rule counts fail where the
// first check still passes.
static_assert(std::ranges::count(relations, Cascade, &Relation::onDelete) == 30);
// With 30 and 17 making up the 47, no row can hold a rule other than these two.
static_assert(std::ranges::count(relations, Restrict, &Relation::onDelete) == 17);

// Looks through the dictionary for an exact label. The answer refers to the object that AllTables
// points to, not to a copy made here.
inline const store::Table& tableLabelled(std::string_view label) {
    for (const store::Table* table : core::AllTables()) {
        if (table->label == label)
            return *table;
    }
    // There is no null reference to answer with, so an unknown label, such as one misspelt in the
    // relations above, fails the test that asks for it, with the label in the message.
    throw std::invalid_argument("no table " + std::string(label));
}

// By "PREFIX:NAME", with or without a type after it.
inline store::Field fieldLabelled(std::string_view label) {
    label = label.substr(0, label.find(' '));
    const std::size_t colon = label.find(':');
    for (const store::Table* table : core::AllTables()) {
        if (table->prefix == label.substr(0, colon)) {
            if (const auto field = table->findField(label.substr(colon + 1)))
                return *field;
        }
    }
    // By now the label has lost its type, so the message for "TOD:NONE ULONG" would read "no field
    // TOD:NONE". A wrong prefix and a wrong name both end here and look the same.
    throw std::invalid_argument("no field " + std::string(label));
}

inline const store::Table& parentOf(const Relation& relation) {
    return tableLabelled(relation.parent);
}

// The field answered also leads to the child, through its table member, which is how
// LinkedRecords::addChild knows where to insert. The child's label need not be looked up
// separately.
inline store::Field linkOf(const Relation& relation) {
    return fieldLabelled(relation.link);
}

// Of `parent`, in handling order.
inline std::vector<Relation> relationsOf(const store::Table& parent) {
    std::vector<Relation> found;
    // copy_if goes through the array from front to back, so the rows of one parent keep their
    // handling order. Project gives two rows, Blob_Project and then Phases, and People gives
    // eleven.
    std::ranges::copy_if(relations, std::back_inserter(found),
                         [&](const Relation& relation) { return relation.parent == parent.label; });
    // Empty for a table that is nobody's parent, such as Blob_action. This is no error, and it
    // lets the recursion in LinkedRecords::addDescendants end.
    return found;
}

}  // namespace expected
