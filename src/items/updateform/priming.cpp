#include "items/updateform/priming.h"

#include <algorithm>

#include "core/relations/relations.h"
#include "core/thread_globals.h"
#include "core/warnings.h"
#include "masterview/browselist/page.h"
#include "platform/ui/picture.h"

namespace items {

using core::Warning;
using store::ErrorCode;
using store::Status;

namespace {

// Another station may take a number between our reading and our adding.
constexpr int TriesBeforeAsking = 3;

// Leaves the last record of the selection in the view; RecordUnavailableError if there is none.
Status readLast(store::View& view, const masterview::Selection& selection) {
    const Status opened = masterview::OpenSelection(view, selection);
    return opened.ok() ? view.ReadPrevious() : opened;
}

// A damaged record holds its number whole, unless that is what is damaged.
bool readWhole(const Status& status, const store::View& view, store::Field field) {
    return status.ok() ||
           (status.is(ErrorCode::DamagedRecordError) && view.GetCurrentPosition().holdsWhole(field));
}

// Another writer's number that the field cannot hold is no number of the table's.
Status numberBy(store::Key key, store::Record& record) {
    std::optional<std::int64_t> highest;
    if (Status status = core::Handle(*key.table).HighestNumber(key, highest); !status.ok())
        return status;
    const store::Field field = key.firstField();
    record.set(field, std::min(highest.value_or(0) + store::unitOf(field), store::highestValue(field)));
    return {};
}

// Success if a record has that id or any record still links to it; RecordUnavailableError if it is free.
Status findUseOf(const store::Table& table, const std::string& id) {
    const auto findIn = [&](store::Key key) {
        store::View view(core::Handle(*key.table));
        const Status status = readLast(view, {key, key.firstField(), id});
        return readWhole(status, view, key.firstField()) ? Status{} : status;  // a damaged record uses it too
    };
    Status status = findIn(table.primaryKey());
    for (const core::Relation& relation : core::RelationsOf(table)) {
        if (status.is(ErrorCode::RecordUnavailableError))
            status = findIn(relation.linkKey);
    }
    return status;
}

// The search starts at the record's own number, which is free unless users have renumbered.
Status giveTextId(store::Record& record, store::Field numbered) {
    const store::Table& table = record.table();
    std::int64_t id = std::max<std::int64_t>(record.number(numbered) / store::unitOf(numbered), 1);
    Status status;
    while ((status = findUseOf(table, std::to_string(id))).ok())
        ++id;
    record.set(table.primaryField(), std::to_string(id));
    return status.is(ErrorCode::RecordUnavailableError) ? Status{} : status;
}

Status number(store::Record& record, const Priming& priming) {
    const store::ReadLock lock(core::DataFiles());
    for (const store::Key key : priming.numbered) {
        if (Status status = numberBy(key, record); !status.ok())
            return status;
    }
    return priming.textId ? giveTextId(record, priming.numbered.front().firstField()) : Status{};
}

}  // namespace

bool PrimeNewRecord(const store::Table& table, const Priming& priming) {
    store::TableHandle& handle = core::Handle(table);
    store::Record& record = handle.RecordBuffer();
    if (priming.activeFlag)
        record.set(*priming.activeFlag, 1);
    for (const auto& [field, daysFromToday] : priming.dates)
        record.set(field, std::to_string(ui::Today() + daysFromToday));

    for (int tries = 1;; ++tries) {
        Status added = number(record, priming);
        if (!added.ok() && !added.is(ErrorCode::FileLockedError)) {
            core::ShowWarning(Warning::ReadFailed, added, table.label);
            return false;
        }
        const core::Relation* missing = nullptr;
        if (added.ok()) {
            handle.WatchNextRead();
            added = core::AddWithRelations(table, &missing);
        }
        if (added.ok())
            return true;
        if (missing) {  // what the record belongs to is gone
            core::ShowWarning(Warning::NotInFile, {}, missing->link().label(), missing->parent->label);
            return false;
        }
        // Another station's long write has been waited for already: the user decides at once.
        const bool busy = added.is(ErrorCode::FileLockedError);
        if (!busy && tries % TriesBeforeAsking != 0)
            continue;
        if (core::ShowWarning(Warning::NumberingFailed, added) != ui::Button::Retry)
            return false;
        tries = 0;
    }
}

}  // namespace items
