// Adding a record that belongs to another, which another station may delete or rename meanwhile.
#include <optional>

#include "core/relations/operation.h"
#include "core/thread_globals.h"

namespace core {
namespace {

using namespace relations;

// A link that is narrower than its parent's key holds only the beginning of it, and finds no parent.
bool holdsWholeKey(const Relation& relation) {
    const store::Field key = relation.parent->primaryField();
    return !key.isText() || relation.link()->width >= key->width;
}

// The record of the parent's buffer, when this thread is entering it, and what its lists add belongs to the
// key typed so far: a record added as its form opened is stored under a blank key until OK, and one that
// its form adds on OK is not stored at all.
struct ParentBeingEntered {
    store::Value key;
    std::optional<store::Position> place;
    bool addedOnOk = false;
};

ParentBeingEntered parentBeingEntered(const store::Table& parent) {
    store::TableHandle& handle = Handle(parent);
    return {handle.RecordBuffer()[parent.primaryField()], handle.GetCurrentPosition(),
            ThisThread().NewRecordsEntered[&parent] > 0};
}

bool isBeingEntered(const store::Table& parent, const store::Value& link, const ParentBeingEntered& entered) {
    if (entered.key != link)
        return false;
    if (entered.addedOnOk)
        return true;
    store::TableHandle& handle = Handle(parent);
    return entered.place && handle.RereadAtPosition(*entered.place).ok() &&
           store::isBlank(handle.RecordBuffer()[parent.primaryField()]);
}

store::Status findParent(const Relation& owner, const store::Value& link, const ParentBeingEntered& entered) {
    const store::Table& parent = *owner.parent;
    store::TableHandle& handle = Handle(parent);
    handle.RecordBuffer().set(parent.primaryField(), link);
    // A damaged parent found by its key holds that key whole, and is stored.
    store::Status found = handle.FetchByKey(parent.primaryKey());
    if (found.is(store::ErrorCode::DamagedRecordError))
        found = {};
    const bool beingEntered =
        found.is(store::ErrorCode::RecordNotFoundError) && isBeingEntered(parent, link, entered);
    return beingEntered ? store::Status{} : found;
}

}  // namespace

NewRecordBeingEntered::NewRecordBeingEntered(const store::Table& table) : table_(table) {
    ++ThisThread().NewRecordsEntered[&table_];
}

NewRecordBeingEntered::~NewRecordBeingEntered() {
    --ThisThread().NewRecordsEntered[&table_];
}

store::Status AddWithRelations(const store::Table& table, const Relation** missing) {
    store::TableHandle& handle = Handle(table);
    std::vector<const Relation*> owners;
    for (const Relation* owner : OwnersOf(table)) {
        if (holdsWholeKey(*owner) && !store::isBlank(handle.RecordBuffer()[owner->link()]))
            owners.push_back(owner);
    }
    if (owners.empty())
        return handle.AddRecord();

    std::vector<const store::Table*> parents;
    std::vector<ParentBeingEntered> entered;
    for (const Relation* owner : owners) {
        parents.push_back(owner->parent);
        entered.push_back(parentBeingEntered(*owner->parent));
    }
    const TablesInUse inUse(parents);
    if (!inUse.status().ok())
        return inUse.status();
    FramedTransaction transaction(table, parents);
    if (store::Status begun = transaction.begin(); !begun.ok())
        return begun;
    for (std::size_t index = 0; index < owners.size(); ++index) {
        const store::Value link = handle.RecordBuffer()[owners[index]->link()];
        if (store::Status found = findParent(*owners[index], link, entered[index]); !found.ok()) {
            if (missing && found.is(store::ErrorCode::RecordNotFoundError))
                *missing = owners[index];
            return found;
        }
    }
    if (store::Status added = handle.AddRecord(); !added.ok())
        return added;
    return transaction.commit();
}

}  // namespace core
