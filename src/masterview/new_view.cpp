// The master view: the project workspace.
#include "core/dictionary/families.h"
#include "core/procedures.h"
#include "masterview/browselist/list_procedure.h"
#include "windows/master_view.h"

namespace masterview {

namespace {

// Limits the rows to items whose phase link holds PRO::PROJECTID, and colours them by the same
// field that the sort order names beside its key.
ListDeclaration itemList(const core::ItemKind& kind) {
    return {.table = kind.table,
            .orders = {{kind.phaseAndSequenceKey, kind.active}},
            .range = Range{PRO::PROJECTID, kind.phaseLink},
            .columns = {kind.summary, kind.owner},
            .colouredBy = kind.active};
}

ListDeclaration attachmentList(const core::Attachments& attachments, store::Field parentKey,
                               SortOrder order) {
    // Attachments of ideas and issues get no icon; those of the other tables get AttachmentIcon.
    const bool plain = attachments.table == &Blob_ideas || attachments.table == &Blob_issues;
    return {.table = attachments.table,
            .orders = {order},
            .range = Range{parentKey, attachments.link},
            .columns = {attachments.description},
            .icon = plain ? "" : AttachmentIcon};
}

ListDeclaration attachmentList(const core::Attachments& attachments, store::Field parentKey) {
    // Sorts by the link's own key, which suits parents whose attachments have one. The phase
    // attachments in masterLists use the longer overload to name another key.
    return attachmentList(attachments, parentKey, {attachments.linkKey, attachments.link});
}

// The updates of one item, whose link holds the item's ID, sorted by a key that joins link and
// date.
ListDeclaration updateList(const core::ItemKind& kind) {
    const core::DatedUpdates& updates = kind.updates;
    return {.table = updates.table,
            .orders = {{updates.linkAndDateKey, updates.date}},
            .range = Range{kind.id, updates.link},
            .columns = {updates.date, updates.summary},
            .icon = UpdateIcon};
}

// Every record of the table in record order; only what is inserted belongs to the highlighted parent.
ListDeclaration ofAllParents(ListDeclaration list) {
    // A SortOrder without a key stands for record order. The range itself is kept, because it
    // still ties an inserted record to its parent; clearing it would lose that tie. The list is a
    // copy, so the declaration passed in is unchanged.
    list.orders = {SortOrder{}};
    if (list.range)
        list.range->limitsRows = false;
    return list;
}

std::vector<ListDeclaration> masterLists() {
    using namespace core::kinds;
    // The table Project holds the OFF fields and Phases the PRO fields, so PRO::PROJECTID
    // identifies a record of Phases, not of Project. Status reports are spelled out here because
    // their updates and attachments are listed for all parents at once.
    std::vector<ListDeclaration> lists{
        {.table = &Project, .orders = {{OFF::KEYSEQUENCE, OFF::SEQUENCE}}, .columns = {OFF::OFFICEID}},
        {.table = &Phases,
         .orders = {{PRO::KEYSEQUENCE_AND_ID, PRO::OFFICELINK}},
         .range = Range{OFF::OFFICEID, PRO::OFFICELINK},
         .columns = {PRO::PROJECTDESCRIPTION}},
        attachmentList(core::projectAttachments, OFF::OFFICEID),
        attachmentList(core::phaseAttachments, PRO::PROJECTID, {BLO2::KEY_ID, BLO2::BLOB_PHASE_ID}),
        itemList(statusReport),
        ofAllParents(updateList(statusReport)),
        ofAllParents(attachmentList(statusReport.attachments, statusReport.id)),
    };
    // Each of the seven kinds adds its items, attachments and updates in that order, so the 7
    // lists above grow to 28.
    for (const core::ItemKind& kind : {action, note, idea, issue, documentation, scopeChange, developmentLog})
        lists.insert(lists.end(),
                     {itemList(kind), attachmentList(kind.attachments, kind.id), updateList(kind)});
    // Runs after the last insertion so that it reaches all the lists; one added below this loop
    // would keep its default.
    for (ListDeclaration& list : lists)
        list.stepped = false;
    return lists;
}

}  // namespace

}  // namespace masterview

void NewView() {
    masterview::RunListWindow(windows::masterView(), masterview::masterLists());
}
