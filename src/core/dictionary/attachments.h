// Attached documents: one layout, and a table for each kind of record that can have them.
#pragma once

#include "core/dictionary/field_types.h"

namespace dictionary {

// What differs between the attachment tables.
struct AttachmentTable {
    std::string_view label;
    std::string_view prefix;
    std::string_view storedAs;
    // Used twice: it names the record number field and the primary key's only component.
    const char* id;
    const char* link;
    // Only the type and width are taken from this, as the name comes from `link`; that is why an
    // empty name will do. The default fits owners with a numeric id.
    FieldDeclaration linkType = recordNumber({});
    // AttachmentNames looks keys up under these two default names, so a table that changes them
    // needs its own key constants, as Blob_Notes does.
    std::string_view idKey = "KEY_ID";
    std::string_view linkKey = "KEY_LINK";
    bool listedById = false;  // its list shows one owner's attachments in the order of their ids
};

// Every table gets the same four fields in the same order: id, link, description and document. Of
// the link type only the type and width are copied, so one with decimal places would lose them.
constexpr store::Table attachmentTable(const AttachmentTable& its) {
    store::Table table{
        .label = its.label,
        .prefix = its.prefix,
        .storedAs = its.storedAs,
        .fieldDeclarations =
            {
                recordNumber(its.id),
                {its.link, its.linkType.type, its.linkType.width},
                summary("DESCRIPTION"),
                blob("BLOB"),
            },
        .keyDeclarations = {primaryKey(its.idKey, its.id), {its.linkKey, {its.link}}},
    };
    // The order pairs the link with the primary key, so one owner's attachments come by id; other
    // tables get no link order from here.
    if (its.listedById)
        table.linkOrderDeclarations = {{.link = its.link, .key = its.idKey}};
    return table;
}

// The table is a template parameter by reference, which needs an object with static storage such
// as the inline constants below. The names are looked up at compile time.
template <const store::Table& table>
struct AttachmentFields {
    static constexpr store::Field DESCRIPTION = table.field("DESCRIPTION");
    static constexpr store::Field BLOB = table.field("BLOB");
};

// Fits only tables that keep the default key names, since it asks for KEY_ID and KEY_LINK.
template <const store::Table& table>
struct AttachmentNames : AttachmentFields<table> {
    static constexpr store::Key KEY_ID = table.key("KEY_ID");
    static constexpr store::Key KEY_LINK = table.key("KEY_LINK");
};

}  // namespace dictionary

// The only table here that gives its own key names; its id and link are declared in the same way
// as the others'.
inline constexpr store::Table Blob_Notes = dictionary::attachmentTable({
    .label = "Blob_Notes",
    .prefix = "BLO",
    .storedAs = "kv_blobs\\!blob_notes",
    .id = "BLOB_NOTE_ID",
    .link = "LINK_TO_NOTES",
    .idKey = "KEY_BLOB_NOTE_ID",
    .linkKey = "KEY_LINK_TO_NOTES",
});

// Derives from AttachmentFields, not AttachmentNames, because this table has no KEY_ID or KEY_LINK
// to look up.
struct BLO : dictionary::AttachmentFields<Blob_Notes> {
    static constexpr store::Field BLOB_NOTE_ID = Blob_Notes.field("BLOB_NOTE_ID");
    static constexpr store::Field LINK_TO_NOTES = Blob_Notes.field("LINK_TO_NOTES");
    static constexpr store::Key KEY_BLOB_NOTE_ID = Blob_Notes.key("KEY_BLOB_NOTE_ID");
    static constexpr store::Key KEY_LINK_TO_NOTES = Blob_Notes.key("KEY_LINK_TO_NOTES");
};

// From here on the two keys keep their default names, so each prefix struct adds only the id and
// link fields.
inline constexpr store::Table Blob_status = dictionary::attachmentTable({
    .label = "Blob_status",
    .prefix = "BLO411",
    .storedAs = "kv_blobs\\!blob_status",
    .id = "BLOB_STATUS_ID",
    .link = "LINK_TO_STATUS",
});

struct BLO411 : dictionary::AttachmentNames<Blob_status> {
    static constexpr store::Field BLOB_STATUS_ID = Blob_status.field("BLOB_STATUS_ID");
    static constexpr store::Field LINK_TO_STATUS = Blob_status.field("LINK_TO_STATUS");
};

inline constexpr store::Table Blob_doc = dictionary::attachmentTable({
    .label = "Blob_doc",
    .prefix = "BLO41",
    .storedAs = "kv_blobs\\!blob_doc",
    .id = "BLOB_DOC_ID",
    .link = "LINK_TO_DOC",
});

struct BLO41 : dictionary::AttachmentNames<Blob_doc> {
    static constexpr store::Field BLOB_DOC_ID = Blob_doc.field("BLOB_DOC_ID");
    static constexpr store::Field LINK_TO_DOC = Blob_doc.field("LINK_TO_DOC");
};

// Its id field is called BLOB_ISSUES_ID, the same as in Blob_issues; they are separate fields,
// told apart by BLO4 and BLO31.
inline constexpr store::Table Blob_devl = dictionary::attachmentTable({
    .label = "Blob_devl",
    .prefix = "BLO4",
    .storedAs = "kv_blobs\\!blob_devl",
    .id = "BLOB_ISSUES_ID",
    .link = "LINK_TO_DEVL",
});

struct BLO4 : dictionary::AttachmentNames<Blob_devl> {
    static constexpr store::Field BLOB_ISSUES_ID = Blob_devl.field("BLOB_ISSUES_ID");
    static constexpr store::Field LINK_TO_DEVL = Blob_devl.field("LINK_TO_DEVL");
};

inline constexpr store::Table Blob_scope = dictionary::attachmentTable({
    .label = "Blob_scope",
    .prefix = "BLO5",
    .storedAs = "kv_blobs\\!blob_scope",
    .id = "BLOB_SCOPE_ID",
    .link = "LINK_TO_SCOPE",
});

struct BLO5 : dictionary::AttachmentNames<Blob_scope> {
    static constexpr store::Field BLOB_SCOPE_ID = Blob_scope.field("BLOB_SCOPE_ID");
    static constexpr store::Field LINK_TO_SCOPE = Blob_scope.field("LINK_TO_SCOPE");
};

inline constexpr store::Table Blob_issues = dictionary::attachmentTable({
    .label = "Blob_issues",
    .prefix = "BLO31",
    .storedAs = "kv_blobs\\!blob_issues",
    .id = "BLOB_ISSUES_ID",
    .link = "LINK_TO_ISSUES",
});

struct BLO31 : dictionary::AttachmentNames<Blob_issues> {
    static constexpr store::Field BLOB_ISSUES_ID = Blob_issues.field("BLOB_ISSUES_ID");
    static constexpr store::Field LINK_TO_ISSUES = Blob_issues.field("LINK_TO_ISSUES");
};

inline constexpr store::Table Blob_ideas = dictionary::attachmentTable({
    .label = "Blob_ideas",
    .prefix = "BLO3",
    .storedAs = "kv_blobs\\!blob_ideas",
    .id = "BLOB_IDEAS_ID",
    .link = "LINK_TO_IDEAS",
});

struct BLO3 : dictionary::AttachmentNames<Blob_ideas> {
    static constexpr store::Field BLOB_IDEAS_ID = Blob_ideas.field("BLOB_IDEAS_ID");
    static constexpr store::Field LINK_TO_IDEAS = Blob_ideas.field("LINK_TO_IDEAS");
};

inline constexpr store::Table Blob_action = dictionary::attachmentTable({
    .label = "Blob_action",
    .prefix = "BLO21",
    .storedAs = "kv_blobs\\!blob_action",
    .id = "BLOB_ACTION_ID",
    .link = "LINK_TO_ACTION",
});

struct BLO21 : dictionary::AttachmentNames<Blob_action> {
    static constexpr store::Field BLOB_ACTION_ID = Blob_action.field("BLOB_ACTION_ID");
    static constexpr store::Field LINK_TO_ACTION = Blob_action.field("LINK_TO_ACTION");
};

// Phases are known by a text id of up to 15 characters, so the link is text of that width instead
// of a number. This is the only table that sets listedById, which adds the link order.
inline constexpr store::Table Blob_Phase = dictionary::attachmentTable({
    .label = "Blob_Phase",
    .prefix = "BLO2",
    .storedAs = "kv_blobs\\!blob_phase",
    .id = "BLOB_PHASE_ID",
    .link = "LINK_TO_PHASE",
    .linkType = dictionary::phaseId({}),
    .listedById = true,
});

struct BLO2 : dictionary::AttachmentNames<Blob_Phase> {
    static constexpr store::Field BLOB_PHASE_ID = Blob_Phase.field("BLOB_PHASE_ID");
    static constexpr store::Field LINK_TO_PHASE = Blob_Phase.field("LINK_TO_PHASE");
};

// Links by the project's text id, 30 characters wide. Without listedById it gets no link order,
// unlike Blob_Phase.
inline constexpr store::Table Blob_Project = dictionary::attachmentTable({
    .label = "Blob_Project",
    .prefix = "BLO1",
    .storedAs = "kv_blobs\\!blob_project",
    .id = "BLOB_PROJECT_ID",
    .link = "LINK_TO_PROJECT",
    .linkType = dictionary::projectId({}),
});

struct BLO1 : dictionary::AttachmentNames<Blob_Project> {
    static constexpr store::Field BLOB_PROJECT_ID = Blob_Project.field("BLOB_PROJECT_ID");
    static constexpr store::Field LINK_TO_PROJECT = Blob_Project.field("LINK_TO_PROJECT");
};
