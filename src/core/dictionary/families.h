// The members of each family of tables, by the roles of their fields and keys, so that one piece of
// code can serve the whole family.
#pragma once

#include "core/dictionary/dictionary.h"

namespace core {

// Filled by attachmentsBy from the link key alone, so the link field and the key cannot disagree.
struct Attachments {
    const store::Table* table;
    store::Field id, link, description;
    store::Key linkKey;
};

// `link` holds the id of the item that was updated, as when report_bench sets LINK_TO_ACTION to
// the action's id.
struct DatedUpdates {
    const store::Table* table;
    store::Field id, date, link, summary, details;
    store::Key linkAndDateKey;
};

// Shared code reads a role such as `sequence` and need not know that the field is SEQUENCE,
// SEQUENCE_ID or SEQUENCE_NUMBER in its table. Every field and key here must belong to `table`,
// except those inside updates and attachments, which have tables of their own.
struct ItemKind {
    const store::Table* table;
    store::Field id, phaseLink, owner, summary, sequence, active, createDate, details;
    store::Key sequenceKey;
    // Phase, then active items first, then the sequence; notes add the id as a last component.
    store::Key phaseAndSequenceKey;
    store::Key phaseKey;  // the link alone
    // Owner first, then status and sequence in the same manner.
    store::Key ownerKey;
    DatedUpdates updates;
    Attachments attachments;
};

// Runs only at compile time. The table comes from the key itself, the id from the table's primary
// field, and the link from the key's first component, so a key that starts with another field
// would give the wrong link. BLO1::KEY_LINK gives BLOB_PROJECT_ID as the id and LINK_TO_PROJECT as
// the link.
consteval Attachments attachmentsBy(store::Key linkKey) {
    const store::Table& table = *linkKey.table;
    return {&table, table.primaryField(), linkKey.firstField(), table.field("DESCRIPTION"), linkKey};
}

// One constant for each prefix struct, which must offer these six names. The link is
// LINK_TO_ACTION for every kind, even for notes or issues.
template <class Prefix>
inline constexpr DatedUpdates datedUpdates{
    .table = Prefix::UPDATE_ID.table,
    .id = Prefix::UPDATE_ID,
    .date = Prefix::UPDATE_DATE,
    .link = Prefix::LINK_TO_ACTION,
    .summary = Prefix::UPDATE_SUMMARY,
    .details = Prefix::UPDATE_DETAILS,
    .linkAndDateKey = Prefix::KEY_LINK_AND_DATE,
};

// Projects and phases have attachments but no ItemKind here, so their entries stand alone.
inline constexpr Attachments projectAttachments = attachmentsBy(BLO1::KEY_LINK);
inline constexpr Attachments phaseAttachments = attachmentsBy(BLO2::KEY_LINK);

namespace kinds {

// The owner is ASSIGNEDTOLINK and the summary PROJECTSUMMARY, names that no other kind uses for
// these roles.
inline constexpr ItemKind action{
    .table = &Action,
    .id = TOD::TODOID,
    .phaseLink = TOD::PROJECTLINK,
    .owner = TOD::ASSIGNEDTOLINK,
    .summary = TOD::PROJECTSUMMARY,
    .sequence = TOD::SEQUENCE,
    .active = TOD::STATUS,
    .createDate = TOD::CREATE_DATE,
    .details = TOD::TODODETAILS,
    .sequenceKey = TOD::KEYSEQUENCE,
    .phaseAndSequenceKey = TOD::KEYPROJECTLINK_AND_SEQUENCE,
    .phaseKey = TOD::KEYPROJECTLINK,
    .ownerKey = TOD::KEYASSIGNEDTOLINK,
    .updates = datedUpdates<UPD>,
    .attachments = attachmentsBy(BLO21::KEY_LINK),
};

// Its attachments go through KEY_LINK_TO_NOTES, since BLO has no KEY_LINK.
inline constexpr ItemKind note{
    .table = &Notes,
    .id = NOT::NOTEID,
    .phaseLink = NOT::PROJECTLINK,
    .owner = NOT::OWNERLINK,
    .summary = NOT::NOTESUMMARY,
    .sequence = NOT::SEQUENCE,
    .active = NOT::STATUS,
    .createDate = NOT::CREATE_DATE,
    .details = NOT::NOTEDETAILS,
    .sequenceKey = NOT::KEYSEQUENCE,
    .phaseAndSequenceKey = NOT::KEYPROJECTLINK_AND_SEQUENCE,
    .phaseKey = NOT::KEYPROJECTLINK,
    .ownerKey = NOT::KEYOWNERLINK,
    .updates = datedUpdates<UPD1>,
    .attachments = attachmentsBy(BLO::KEY_LINK_TO_NOTES),
};

// The sequence field is SEQUENCE_ID and its key KEY_SEQUENCE, where notes and actions have
// SEQUENCE and KEYSEQUENCE.
inline constexpr ItemKind idea{
    .table = &Ideas,
    .id = IDE::IDEAID,
    .phaseLink = IDE::PROJECTLINK,
    .owner = IDE::OWNERLINK,
    .summary = IDE::IDEASUMMARY,
    .sequence = IDE::SEQUENCE_ID,
    .active = IDE::STATUS,
    .createDate = IDE::CREATE_DATE,
    .details = IDE::IDEADETAILS,
    .sequenceKey = IDE::KEY_SEQUENCE,
    .phaseAndSequenceKey = IDE::KEYPROJECTLINK_AND_SEQUENCE,
    .phaseKey = IDE::KEYPROJECTLINK,
    .ownerKey = IDE::KEYOWNERLINK,
    .updates = datedUpdates<UPD2>,
    .attachments = attachmentsBy(BLO3::KEY_LINK),
};

// From here to the last kind, the prefix structs share names such as PROJECT_LINK, OWNER_ID and
// STATUS. A line copied with the wrong prefix would therefore still compile, so check that each
// entry keeps to one.
inline constexpr ItemKind issue{
    .table = &Issues,
    .id = ISS::ISSUE_ID,
    .phaseLink = ISS::PROJECT_LINK,
    .owner = ISS::OWNER_ID,
    .summary = ISS::ISSUE_SUMMARY,
    .sequence = ISS::SEQUENCE_NUMBER,
    .active = ISS::STATUS,
    .createDate = ISS::CREATE_DATE,
    .details = ISS::ISSUE_DETAILS,
    .sequenceKey = ISS::KEY_SEQUENCE,
    .phaseAndSequenceKey = ISS::KEY_PROJECTLINK_AND_SEQUENCE,
    .phaseKey = ISS::KEY_PROJECT_LINK,
    .ownerKey = ISS::KEYOWNER_LINK,
    .updates = datedUpdates<UPD6>,
    .attachments = attachmentsBy(BLO31::KEY_LINK),
};

inline constexpr ItemKind documentation{
    .table = &Documentation,
    .id = DOC::DOCUMENTATION_ID,
    .phaseLink = DOC::PROJECT_LINK,
    .owner = DOC::OWNER_ID,
    .summary = DOC::DOCUMENTATION_SUMMARY,
    .sequence = DOC::SEQUENCE_NUMBER,
    .active = DOC::STATUS,
    .createDate = DOC::CREATE_DATE,
    .details = DOC::DOCUMENTATION_DETAILS,
    .sequenceKey = DOC::KEY_SEQUENCE,
    .phaseAndSequenceKey = DOC::KEY_PROJECTLINK_AND_SEQUENCE,
    .phaseKey = DOC::KEY_PROJECT_LINK,
    .ownerKey = DOC::KEYOWNER_LINK,
    .updates = datedUpdates<UPD5>,
    .attachments = attachmentsBy(BLO41::KEY_LINK),
};

inline constexpr ItemKind scopeChange{
    .table = &Scope_Changes,
    .id = SCO::CHANGE_ID,
    .phaseLink = SCO::PROJECT_LINK,
    .owner = SCO::OWNER_ID,
    .summary = SCO::CHANGE_SUMMARY,
    .sequence = SCO::SEQUENCE_NUMBER,
    .active = SCO::STATUS,
    .createDate = SCO::CREATE_DATE,
    .details = SCO::CHANGE_DETAILS,
    .sequenceKey = SCO::KEY_SEQUENCE,
    .phaseAndSequenceKey = SCO::KEY_PROJECTLINK_AND_SEQUENCE,
    .phaseKey = SCO::KEY_PROJECT_LINK,
    .ownerKey = SCO::KEYOWNER_LINK,
    .updates = datedUpdates<UPD7>,
    .attachments = attachmentsBy(BLO5::KEY_LINK),
};

// The number in an update or attachment prefix does not follow the order here: this kind takes
// UPD3 and BLO4.
inline constexpr ItemKind developmentLog{
    .table = &Development_log,
    .id = DVP::DEVELOPMENT_ID,
    .phaseLink = DVP::PROJECT_LINK,
    .owner = DVP::OWNER_ID,
    .summary = DVP::DEVELOPMENT_SUMMARY,
    .sequence = DVP::SEQUENCE_NUMBER,
    .active = DVP::STATUS,
    .createDate = DVP::CREATE_DATE,
    .details = DVP::DEVELOPMENT_DETAILS,
    .sequenceKey = DVP::KEY_SEQUENCE,
    .phaseAndSequenceKey = DVP::KEY_PROJECTLINK_AND_SEQUENCE,
    .phaseKey = DVP::KEY_PROJECT_LINK,
    .ownerKey = DVP::KEYOWNER_LINK,
    .updates = datedUpdates<UPD3>,
    .attachments = attachmentsBy(BLO4::KEY_LINK),
};

// Its attachments are BLO411, easily mixed up with BLO41, which belongs to documentation.
inline constexpr ItemKind statusReport{
    .table = &Status_Reports,
    .id = STR::STATUS_REPORT_ID,
    .phaseLink = STR::PROJECT_LINK,
    .owner = STR::OWNER_ID,
    .summary = STR::STATUS_REPORT_SUMMARY,
    .sequence = STR::SEQUENCE_NUMBER,
    .active = STR::STATUS,
    .createDate = STR::CREATE_DATE,
    .details = STR::STATUS_REPORT_DETAILS,
    .sequenceKey = STR::KEY_SEQUENCE,
    .phaseAndSequenceKey = STR::KEY_PROJECTLINK_AND_SEQUENCE,
    .phaseKey = STR::KEY_PROJECT_LINK,
    .ownerKey = STR::KEYOWNER_LINK,
    .updates = datedUpdates<UPD4>,
    .attachments = attachmentsBy(BLO411::KEY_LINK),
};

}  // namespace kinds
}  // namespace core
