// The eight kinds of item that a phase holds, and the time booked on action items.
#pragma once

#include "core/dictionary/field_types.h"

// PROJECTLINK is a phase's text id of 15 characters, despite the name. KEYPROJECTLINK_AND_SEQUENCE
// sorts STATUS downwards so that active notes (1) come before inactive ones (0): within a phase,
// active notes at 1 and 2 precede an inactive one at 0.5. NOTEID comes last to settle equal
// sequences, which no other item table does. KEYPROJECTLINK is made with keyWithBlanks, so it also
// lists notes without a phase.
inline constexpr store::Table Notes{
    .label = "Notes",
    .prefix = "NOT",
    .storedAs = "krovanta\\!notes",
    .fieldDeclarations =
        {
            dictionary::recordNumber("NOTEID"),
            dictionary::phaseId("PROJECTLINK"),
            dictionary::owner("OWNERLINK"),
            dictionary::summary("NOTESUMMARY"),
            dictionary::sequence("SEQUENCE"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("NOTEDETAILS"),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYNOTEID", "NOTEID"),
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEYPROJECTLINK_AND_SEQUENCE",
             {"PROJECTLINK", store::descending("STATUS"), "SEQUENCE", "NOTEID"}},
            {"KEYSEQUENCE", {"SEQUENCE"}},
            {"KEYPROJECTLINK_AND_SUMMARY", {"PROJECTLINK", "NOTESUMMARY"}},
            {"KEYOWNERLINK", {"OWNERLINK", store::descending("STATUS"), "SEQUENCE"}},
            dictionary::keyWithBlanks("KEYPROJECTLINK", "PROJECTLINK"),
        },
};

// Each constant is found by name at compile time, so the order of declarations in the table may
// change without touching this struct, but a renamed field or key must change in both.
struct NOT {
    static constexpr store::Field NOTEID = Notes.field("NOTEID");
    static constexpr store::Field PROJECTLINK = Notes.field("PROJECTLINK");
    static constexpr store::Field OWNERLINK = Notes.field("OWNERLINK");
    static constexpr store::Field NOTESUMMARY = Notes.field("NOTESUMMARY");
    // Two decimal places leave room between neighbours: 1.5 sorts between 1 and 2 without
    // renumbering.
    static constexpr store::Field SEQUENCE = Notes.field("SEQUENCE");
    // The second component of the phase and owner keys, so changing it moves the note to the other
    // part of those lists.
    static constexpr store::Field STATUS = Notes.field("STATUS");
    // Text holding a day number, blank when there is no date; it has to be turned into a number
    // before any reckoning.
    static constexpr store::Field CREATE_DATE = Notes.field("CREATE_DATE");
    static constexpr store::Field NOTEDETAILS = Notes.field("NOTEDETAILS");
    static constexpr store::Key KEYNOTEID = Notes.key("KEYNOTEID");
    static constexpr store::Key KEYCREATEDATE = Notes.key("KEYCREATEDATE");
    static constexpr store::Key KEYPROJECTLINK_AND_SEQUENCE = Notes.key("KEYPROJECTLINK_AND_SEQUENCE");
    static constexpr store::Key KEYSEQUENCE = Notes.key("KEYSEQUENCE");
    // Sorts by summary within a phase; notes have no key on the summary alone, unlike ideas and
    // actions.
    static constexpr store::Key KEYPROJECTLINK_AND_SUMMARY = Notes.key("KEYPROJECTLINK_AND_SUMMARY");
    // Lists one owner's notes across all phases, active ones first and then by sequence.
    static constexpr store::Key KEYOWNERLINK = Notes.key("KEYOWNERLINK");
    static constexpr store::Key KEYPROJECTLINK = Notes.key("KEYPROJECTLINK");
};

// Laid out like Notes, except that the sequence field is SEQUENCE_ID and the summary has a key of
// its own. The phase and sequence key stops at the sequence: two ideas of one phase with the same
// status and sequence have no further component to put them in order.
inline constexpr store::Table Ideas{
    .label = "Ideas",
    .prefix = "IDE",
    .storedAs = "krovanta\\!ideas",
    .fieldDeclarations =
        {
            dictionary::recordNumber("IDEAID"),
            dictionary::phaseId("PROJECTLINK"),
            dictionary::owner("OWNERLINK"),
            dictionary::summary("IDEASUMMARY"),
            dictionary::sequence("SEQUENCE_ID"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("IDEADETAILS"),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYIDEAID", "IDEAID"),
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEYPROJECTLINK_AND_SEQUENCE", {"PROJECTLINK", store::descending("STATUS"), "SEQUENCE_ID"}},
            {"KEY_SEQUENCE", {"SEQUENCE_ID"}},
            {"KEYPROJECTLINK_AND_SUMMARY", {"PROJECTLINK", "IDEASUMMARY"}},
            {"KEYIDEASUMMARY", {"IDEASUMMARY"}},
            {"KEYOWNERLINK", {"OWNERLINK", store::descending("STATUS"), "SEQUENCE_ID"}},
            dictionary::keyWithBlanks("KEYPROJECTLINK", "PROJECTLINK"),
        },
};

// The key names mix two styles, KEYCREATEDATE beside KEY_SEQUENCE, and must be written exactly as
// in the table for the lookup to find them.
struct IDE {
    static constexpr store::Field IDEAID = Ideas.field("IDEAID");
    static constexpr store::Field PROJECTLINK = Ideas.field("PROJECTLINK");
    static constexpr store::Field OWNERLINK = Ideas.field("OWNERLINK");
    static constexpr store::Field IDEASUMMARY = Ideas.field("IDEASUMMARY");
    // Plays the part that SEQUENCE does in notes; kinds::idea maps it to the shared `sequence`
    // role.
    static constexpr store::Field SEQUENCE_ID = Ideas.field("SEQUENCE_ID");
    static constexpr store::Field STATUS = Ideas.field("STATUS");
    static constexpr store::Field CREATE_DATE = Ideas.field("CREATE_DATE");
    static constexpr store::Field IDEADETAILS = Ideas.field("IDEADETAILS");
    static constexpr store::Key KEYIDEAID = Ideas.key("KEYIDEAID");
    static constexpr store::Key KEYCREATEDATE = Ideas.key("KEYCREATEDATE");
    // For one phase with ideas at 3 and 5 active and 1 inactive, the order is 3, 5, 1.
    static constexpr store::Key KEYPROJECTLINK_AND_SEQUENCE = Ideas.key("KEYPROJECTLINK_AND_SEQUENCE");
    static constexpr store::Key KEY_SEQUENCE = Ideas.key("KEY_SEQUENCE");
    static constexpr store::Key KEYPROJECTLINK_AND_SUMMARY = Ideas.key("KEYPROJECTLINK_AND_SUMMARY");
    // Lists ideas of all phases together by summary, where KEYPROJECTLINK_AND_SUMMARY keeps them
    // within their phase.
    static constexpr store::Key KEYIDEASUMMARY = Ideas.key("KEYIDEASUMMARY");
    static constexpr store::Key KEYOWNERLINK = Ideas.key("KEYOWNERLINK");
    static constexpr store::Key KEYPROJECTLINK = Ideas.key("KEYPROJECTLINK");
};

inline constexpr store::Table Action{
    .label = "Action",
    .prefix = "TOD",
    .storedAs = "krovanta\\!todo",
    .fieldDeclarations =
        {
            dictionary::recordNumber("TODOID"),
            dictionary::phaseId("PROJECTLINK"),
            dictionary::sequence("SEQUENCE"),
            dictionary::owner("ASSIGNEDTOLINK"),
            dictionary::summary("PROJECTSUMMARY"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::date("TARGET_DATE"),
            dictionary::shortNumber("PERCENT_COMPLETE"),
            dictionary::itemDetails("TODODETAILS"),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYTODOID", "TODOID"),
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEYPROJECTLINK_AND_SEQUENCE", {"PROJECTLINK", store::descending("STATUS"), "SEQUENCE"}},
            {"KEYSEQUENCE", {"SEQUENCE"}},
            {"KEYTARGETDATE", {"TARGET_DATE"}},
            {"KEYTODOSUMMARY", {"PROJECTSUMMARY"}},
            {"KEYPROJECTLINK_AND_SUMMARY", {"PROJECTLINK", "PROJECTSUMMARY"}},
            dictionary::keyWithBlanks("KEYPROJECTLINK", "PROJECTLINK"),
            {"KEYASSIGNEDTOLINK", {"ASSIGNEDTOLINK", store::descending("STATUS"), "SEQUENCE"}},
        },
};

// families.h maps most of these to the common roles; TARGET_DATE and PERCENT_COMPLETE have no role
// there, so shared code cannot reach them through an ItemKind.
struct TOD {
    static constexpr store::Field TODOID = Action.field("TODOID");
    static constexpr store::Field PROJECTLINK = Action.field("PROJECTLINK");
    static constexpr store::Field SEQUENCE = Action.field("SEQUENCE");
    static constexpr store::Field ASSIGNEDTOLINK = Action.field("ASSIGNEDTOLINK");
    // The summary of the action itself, in spite of the word project.
    static constexpr store::Field PROJECTSUMMARY = Action.field("PROJECTSUMMARY");
    static constexpr store::Field STATUS = Action.field("STATUS");
    static constexpr store::Field CREATE_DATE = Action.field("CREATE_DATE");
    // Blank when no date is set, as for CREATE_DATE; KEYTARGETDATE sorts actions by it across
    // phases.
    static constexpr store::Field TARGET_DATE = Action.field("TARGET_DATE");
    // A short integer, so it takes whole numbers only.
    static constexpr store::Field PERCENT_COMPLETE = Action.field("PERCENT_COMPLETE");
    static constexpr store::Field TODODETAILS = Action.field("TODODETAILS");
    static constexpr store::Key KEYTODOID = Action.key("KEYTODOID");
    static constexpr store::Key KEYCREATEDATE = Action.key("KEYCREATEDATE");
    // Has no id at the end, so actions with equal phase, status and sequence are not ordered
    // further by it; report_bench gives every action its own sequence.
    static constexpr store::Key KEYPROJECTLINK_AND_SEQUENCE = Action.key("KEYPROJECTLINK_AND_SEQUENCE");
    static constexpr store::Key KEYSEQUENCE = Action.key("KEYSEQUENCE");
    static constexpr store::Key KEYTARGETDATE = Action.key("KEYTARGETDATE");
    static constexpr store::Key KEYTODOSUMMARY = Action.key("KEYTODOSUMMARY");
    static constexpr store::Key KEYPROJECTLINK_AND_SUMMARY = Action.key("KEYPROJECTLINK_AND_SUMMARY");
    static constexpr store::Key KEYPROJECTLINK = Action.key("KEYPROJECTLINK");
    static constexpr store::Key KEYASSIGNEDTOLINK = Action.key("KEYASSIGNEDTOLINK");
};

// The first of five tables that name their fields PROJECT_LINK, OWNER_ID and SEQUENCE_NUMBER and
// have no key on phase and summary together. KEY_PROJECT_LINK is declared plainly here instead of
// with keyWithBlanks, which Notes, Ideas and Action use, so do not count on it to list entries
// without a phase.
inline constexpr store::Table Development_log{
    .label = "Development_log",
    .prefix = "DVP",
    .storedAs = "krovanta\\!development_log",
    .fieldDeclarations =
        {
            dictionary::recordNumber("DEVELOPMENT_ID"),
            dictionary::phaseId("PROJECT_LINK"),
            dictionary::owner("OWNER_ID"),
            dictionary::summary("DEVELOPMENT_SUMMARY"),
            dictionary::sequence("SEQUENCE_NUMBER"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("DEVELOPMENT_DETAILS"),
        },
    .keyDeclarations =
        {
            {"KEY_PROJECT_LINK", {"PROJECT_LINK"}},
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEYOWNER_LINK", {"OWNER_ID", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            dictionary::primaryKey("KEY_DEVELOPMENT_ID", "DEVELOPMENT_ID"),
            {"KEY_SEQUENCE", {"SEQUENCE_NUMBER"}},
            {"KEY_DEVELOPMENT_SUMMARY", {"DEVELOPMENT_SUMMARY"}},
            {"KEY_PROJECTLINK_AND_SEQUENCE",
             {"PROJECT_LINK", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
        },
};

struct DVP {
    static constexpr store::Field DEVELOPMENT_ID = Development_log.field("DEVELOPMENT_ID");
    static constexpr store::Field PROJECT_LINK = Development_log.field("PROJECT_LINK");
    static constexpr store::Field OWNER_ID = Development_log.field("OWNER_ID");
    static constexpr store::Field DEVELOPMENT_SUMMARY = Development_log.field("DEVELOPMENT_SUMMARY");
    static constexpr store::Field SEQUENCE_NUMBER = Development_log.field("SEQUENCE_NUMBER");
    static constexpr store::Field STATUS = Development_log.field("STATUS");
    static constexpr store::Field CREATE_DATE = Development_log.field("CREATE_DATE");
    static constexpr store::Field DEVELOPMENT_DETAILS = Development_log.field("DEVELOPMENT_DETAILS");
    // The phase alone; KEY_PROJECTLINK_AND_SEQUENCE is the one that also sorts by status and
    // sequence.
    static constexpr store::Key KEY_PROJECT_LINK = Development_log.key("KEY_PROJECT_LINK");
    static constexpr store::Key KEYCREATEDATE = Development_log.key("KEYCREATEDATE");
    static constexpr store::Key KEYOWNER_LINK = Development_log.key("KEYOWNER_LINK");
    // The primary key is marked by primaryKey, not by its place: it comes fourth in the table's
    // list.
    static constexpr store::Key KEY_DEVELOPMENT_ID = Development_log.key("KEY_DEVELOPMENT_ID");
    static constexpr store::Key KEY_SEQUENCE = Development_log.key("KEY_SEQUENCE");
    static constexpr store::Key KEY_DEVELOPMENT_SUMMARY = Development_log.key("KEY_DEVELOPMENT_SUMMARY");
    // PROJECTLINK has no underscore in the key's name but does in the field's, PROJECT_LINK, and
    // both spellings must be kept.
    static constexpr store::Key KEY_PROJECTLINK_AND_SEQUENCE =
        Development_log.key("KEY_PROJECTLINK_AND_SEQUENCE");
};

// Has the same kinds of field and key as Development_log, but declares the sequence before the
// summary.
inline constexpr store::Table Status_Reports{
    .label = "Status_Reports",
    .prefix = "STR",
    .storedAs = "krovanta\\!status_reports",
    .fieldDeclarations =
        {
            dictionary::recordNumber("STATUS_REPORT_ID"),
            dictionary::phaseId("PROJECT_LINK"),
            dictionary::owner("OWNER_ID"),
            dictionary::sequence("SEQUENCE_NUMBER"),
            dictionary::summary("STATUS_REPORT_SUMMARY"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("STATUS_REPORT_DETAILS"),
        },
    .keyDeclarations =
        {
            {"KEY_PROJECT_LINK", {"PROJECT_LINK"}},
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEYOWNER_LINK", {"OWNER_ID", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            dictionary::primaryKey("KEY_STATUS_REPORT_ID", "STATUS_REPORT_ID"),
            {"KEY_SEQUENCE", {"SEQUENCE_NUMBER"}},
            {"KEY_STATUS_REPORT_SUMMARY", {"STATUS_REPORT_SUMMARY"}},
            {"KEY_PROJECTLINK_AND_SEQUENCE",
             {"PROJECT_LINK", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
        },
};

struct STR {
    static constexpr store::Field STATUS_REPORT_ID = Status_Reports.field("STATUS_REPORT_ID");
    static constexpr store::Field PROJECT_LINK = Status_Reports.field("PROJECT_LINK");
    static constexpr store::Field OWNER_ID = Status_Reports.field("OWNER_ID");
    static constexpr store::Field SEQUENCE_NUMBER = Status_Reports.field("SEQUENCE_NUMBER");
    static constexpr store::Field STATUS_REPORT_SUMMARY = Status_Reports.field("STATUS_REPORT_SUMMARY");
    // The active flag, 1 or 0; the report's own text is in STATUS_REPORT_DETAILS.
    static constexpr store::Field STATUS = Status_Reports.field("STATUS");
    static constexpr store::Field CREATE_DATE = Status_Reports.field("CREATE_DATE");
    static constexpr store::Field STATUS_REPORT_DETAILS = Status_Reports.field("STATUS_REPORT_DETAILS");
    static constexpr store::Key KEY_PROJECT_LINK = Status_Reports.key("KEY_PROJECT_LINK");
    static constexpr store::Key KEYCREATEDATE = Status_Reports.key("KEYCREATEDATE");
    // Gives one owner's reports in all phases, the active ones first: an active report at 4 comes
    // before an inactive one at 2.
    static constexpr store::Key KEYOWNER_LINK = Status_Reports.key("KEYOWNER_LINK");
    static constexpr store::Key KEY_STATUS_REPORT_ID = Status_Reports.key("KEY_STATUS_REPORT_ID");
    static constexpr store::Key KEY_SEQUENCE = Status_Reports.key("KEY_SEQUENCE");
    // Sorts by the summary across all phases, as there is no key that combines it with the phase.
    static constexpr store::Key KEY_STATUS_REPORT_SUMMARY = Status_Reports.key("KEY_STATUS_REPORT_SUMMARY");
    static constexpr store::Key KEY_PROJECTLINK_AND_SEQUENCE =
        Status_Reports.key("KEY_PROJECTLINK_AND_SEQUENCE");
};

// The owner key and the phase and sequence key share their last two components, STATUS downwards
// and SEQUENCE_NUMBER, so one change of status moves a document in both lists. The eight fields
// stand in the same order as in Development_log.
inline constexpr store::Table Documentation{
    .label = "Documentation",
    .prefix = "DOC",
    .storedAs = "krovanta\\!documentation",
    .fieldDeclarations =
        {
            dictionary::recordNumber("DOCUMENTATION_ID"),
            dictionary::phaseId("PROJECT_LINK"),
            dictionary::owner("OWNER_ID"),
            dictionary::summary("DOCUMENTATION_SUMMARY"),
            dictionary::sequence("SEQUENCE_NUMBER"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("DOCUMENTATION_DETAILS"),
        },
    .keyDeclarations =
        {
            {"KEY_PROJECT_LINK", {"PROJECT_LINK"}},
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            dictionary::primaryKey("KEY_DOCUMENTATION_ID", "DOCUMENTATION_ID"),
            {"KEY_SEQUENCE", {"SEQUENCE_NUMBER"}},
            {"KEY_DOCUMENTATION_SUMMARY", {"DOCUMENTATION_SUMMARY"}},
            {"KEYOWNER_LINK", {"OWNER_ID", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            {"KEY_PROJECTLINK_AND_SEQUENCE",
             {"PROJECT_LINK", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
        },
};

struct DOC {
    static constexpr store::Field DOCUMENTATION_ID = Documentation.field("DOCUMENTATION_ID");
    static constexpr store::Field PROJECT_LINK = Documentation.field("PROJECT_LINK");
    static constexpr store::Field OWNER_ID = Documentation.field("OWNER_ID");
    static constexpr store::Field DOCUMENTATION_SUMMARY = Documentation.field("DOCUMENTATION_SUMMARY");
    static constexpr store::Field SEQUENCE_NUMBER = Documentation.field("SEQUENCE_NUMBER");
    static constexpr store::Field STATUS = Documentation.field("STATUS");
    static constexpr store::Field CREATE_DATE = Documentation.field("CREATE_DATE");
    static constexpr store::Field DOCUMENTATION_DETAILS = Documentation.field("DOCUMENTATION_DETAILS");
    static constexpr store::Key KEY_PROJECT_LINK = Documentation.key("KEY_PROJECT_LINK");
    static constexpr store::Key KEYCREATEDATE = Documentation.key("KEYCREATEDATE");
    static constexpr store::Key KEY_DOCUMENTATION_ID = Documentation.key("KEY_DOCUMENTATION_ID");
    // Puts documents of all phases in one order, so documents from different phases with the same
    // sequence lie side by side.
    static constexpr store::Key KEY_SEQUENCE = Documentation.key("KEY_SEQUENCE");
    static constexpr store::Key KEY_DOCUMENTATION_SUMMARY = Documentation.key("KEY_DOCUMENTATION_SUMMARY");
    static constexpr store::Key KEYOWNER_LINK = Documentation.key("KEYOWNER_LINK");
    static constexpr store::Key KEY_PROJECTLINK_AND_SEQUENCE =
        Documentation.key("KEY_PROJECTLINK_AND_SEQUENCE");
};

// The id's key is called KEY_CHANGE_ID and the summary's KEY_CHANGE_SUMMARY, the same names as in
// Scope_Changes, though the fields are ISSUE_ID and ISSUE_SUMMARY. store_bench depends on this
// table by text: its SQL names the issues table and its columns, and its view filter uses the
// prefix ISS, so a rename here has to be carried over there, where the compiler will not notice.
inline constexpr store::Table Issues{
    .label = "Issues",
    .prefix = "ISS",
    .storedAs = "krovanta\\!issues",
    .fieldDeclarations =
        {
            dictionary::recordNumber("ISSUE_ID"),
            dictionary::phaseId("PROJECT_LINK"),
            dictionary::summary("ISSUE_SUMMARY"),
            dictionary::owner("OWNER_ID"),
            dictionary::sequence("SEQUENCE_NUMBER"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("ISSUE_DETAILS"),
        },
    .keyDeclarations =
        {
            {"KEY_PROJECT_LINK", {"PROJECT_LINK"}},
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            dictionary::primaryKey("KEY_CHANGE_ID", "ISSUE_ID"),
            {"KEY_SEQUENCE", {"SEQUENCE_NUMBER"}},
            {"KEY_CHANGE_SUMMARY", {"ISSUE_SUMMARY"}},
            {"KEYOWNER_LINK", {"OWNER_ID", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            {"KEY_PROJECTLINK_AND_SEQUENCE",
             {"PROJECT_LINK", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
        },
};

struct ISS {
    static constexpr store::Field ISSUE_ID = Issues.field("ISSUE_ID");
    static constexpr store::Field PROJECT_LINK = Issues.field("PROJECT_LINK");
    static constexpr store::Field ISSUE_SUMMARY = Issues.field("ISSUE_SUMMARY");
    static constexpr store::Field OWNER_ID = Issues.field("OWNER_ID");
    static constexpr store::Field SEQUENCE_NUMBER = Issues.field("SEQUENCE_NUMBER");
    static constexpr store::Field STATUS = Issues.field("STATUS");
    static constexpr store::Field CREATE_DATE = Issues.field("CREATE_DATE");
    static constexpr store::Field ISSUE_DETAILS = Issues.field("ISSUE_DETAILS");
    static constexpr store::Key KEY_PROJECT_LINK = Issues.key("KEY_PROJECT_LINK");
    static constexpr store::Key KEYCREATEDATE = Issues.key("KEYCREATEDATE");
    // The primary key, on ISSUE_ID; store_bench sets that field in the record buffer and then
    // fetches by this key.
    static constexpr store::Key KEY_CHANGE_ID = Issues.key("KEY_CHANGE_ID");
    static constexpr store::Key KEY_SEQUENCE = Issues.key("KEY_SEQUENCE");
    static constexpr store::Key KEY_CHANGE_SUMMARY = Issues.key("KEY_CHANGE_SUMMARY");
    static constexpr store::Key KEYOWNER_LINK = Issues.key("KEYOWNER_LINK");
    // The SQL index is called issues_KEY_PROJECTLINK_AND_SEQUENCE, the table's stored name
    // followed by this key's, and store_bench names it in an INDEXED BY clause. PROJECT_LINK comes
    // first so that one phase's issues lie together, and a page can begin at any sequence by one
    // seek.
    static constexpr store::Key KEY_PROJECTLINK_AND_SEQUENCE = Issues.key("KEY_PROJECTLINK_AND_SEQUENCE");
};

// Here the phase and sequence key is declared first and the primary key fifth, which makes no
// difference to the constants below, since they are looked up by name. Otherwise it matches
// Status_Reports in its kinds of field and key.
inline constexpr store::Table Scope_Changes{
    .label = "Scope_Changes",
    .prefix = "SCO",
    .storedAs = "krovanta\\!scope_changes",
    .fieldDeclarations =
        {
            dictionary::recordNumber("CHANGE_ID"),
            dictionary::phaseId("PROJECT_LINK"),
            dictionary::owner("OWNER_ID"),
            dictionary::sequence("SEQUENCE_NUMBER"),
            dictionary::summary("CHANGE_SUMMARY"),
            dictionary::activeFlag("STATUS"),
            dictionary::date("CREATE_DATE"),
            dictionary::itemDetails("CHANGE_DETAILS"),
        },
    .keyDeclarations =
        {
            {"KEY_PROJECTLINK_AND_SEQUENCE",
             {"PROJECT_LINK", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            {"KEYCREATEDATE", {"CREATE_DATE"}},
            {"KEY_PROJECT_LINK", {"PROJECT_LINK"}},
            {"KEYOWNER_LINK", {"OWNER_ID", store::descending("STATUS"), "SEQUENCE_NUMBER"}},
            dictionary::primaryKey("KEY_CHANGE_ID", "CHANGE_ID"),
            {"KEY_SEQUENCE", {"SEQUENCE_NUMBER"}},
            {"KEY_CHANGE_SUMMARY", {"CHANGE_SUMMARY"}},
        },
};

struct SCO {
    static constexpr store::Field CHANGE_ID = Scope_Changes.field("CHANGE_ID");
    static constexpr store::Field PROJECT_LINK = Scope_Changes.field("PROJECT_LINK");
    static constexpr store::Field OWNER_ID = Scope_Changes.field("OWNER_ID");
    static constexpr store::Field SEQUENCE_NUMBER = Scope_Changes.field("SEQUENCE_NUMBER");
    static constexpr store::Field CHANGE_SUMMARY = Scope_Changes.field("CHANGE_SUMMARY");
    static constexpr store::Field STATUS = Scope_Changes.field("STATUS");
    static constexpr store::Field CREATE_DATE = Scope_Changes.field("CREATE_DATE");
    static constexpr store::Field CHANGE_DETAILS = Scope_Changes.field("CHANGE_DETAILS");
    static constexpr store::Key KEY_PROJECTLINK_AND_SEQUENCE =
        Scope_Changes.key("KEY_PROJECTLINK_AND_SEQUENCE");
    static constexpr store::Key KEYCREATEDATE = Scope_Changes.key("KEYCREATEDATE");
    // Only the phase is a component, so the order within a phase is not set by it.
    static constexpr store::Key KEY_PROJECT_LINK = Scope_Changes.key("KEY_PROJECT_LINK");
    static constexpr store::Key KEYOWNER_LINK = Scope_Changes.key("KEYOWNER_LINK");
    static constexpr store::Key KEY_CHANGE_ID = Scope_Changes.key("KEY_CHANGE_ID");
    static constexpr store::Key KEY_SEQUENCE = Scope_Changes.key("KEY_SEQUENCE");
    static constexpr store::Key KEY_CHANGE_SUMMARY = Scope_Changes.key("KEY_CHANGE_SUMMARY");
};

inline constexpr store::Table TodoTime{
    .label = "TodoTime",
    .prefix = "TOD1",
    .storedAs = "krovanta\\!todo_time",
    .fieldDeclarations =
        {
            dictionary::recordNumber("TIMEID"),
            dictionary::recordNumber("LINK_TO_TODO"),
            dictionary::text("TIME_TYPE", 15),
            dictionary::personName("TEAM_MEMBER"),
            dictionary::decimal("TIME", 3, 1),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYTIMEID", "TIMEID"),
            {"KEYTEAMMEMBER", {"TEAM_MEMBER"}},
            {"KEY_LINK_TO_TODO", {"LINK_TO_TODO"}},
            {"KEY_TIME_TYPE", {"TIME_TYPE"}},
        },
};

struct TOD1 {
    static constexpr store::Field TIMEID = TodoTime.field("TIMEID");
    static constexpr store::Field LINK_TO_TODO = TodoTime.field("LINK_TO_TODO");
    static constexpr store::Field TIME_TYPE = TodoTime.field("TIME_TYPE");
    // Wide enough for a full name of 50 characters, 10 more than ASSIGNEDTOLINK in the action.
    static constexpr store::Field TEAM_MEMBER = TodoTime.field("TEAM_MEMBER");
    // Declared with 3 digits and 1 decimal place: 7.5 fits, while 1.25 would need a second place.
    static constexpr store::Field TIME = TodoTime.field("TIME");
    static constexpr store::Key KEYTIMEID = TodoTime.key("KEYTIMEID");
    static constexpr store::Key KEYTEAMMEMBER = TodoTime.key("KEYTEAMMEMBER");
    // Leads from an action to the time booked on it.
    static constexpr store::Key KEY_LINK_TO_TODO = TodoTime.key("KEY_LINK_TO_TODO");
    static constexpr store::Key KEY_TIME_TYPE = TodoTime.key("KEY_TIME_TYPE");
};
