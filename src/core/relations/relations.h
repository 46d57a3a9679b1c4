// Changing and deleting records so that related ones stay consistent.
//
// Each operation works on the table's current record on this thread, inside one transaction over every
// table it can reach. A failure is rolled back and then reported. The table must be in use; the buffers
// of all other tables are left as they were.
#pragma once

#include <span>
#include <vector>

#include "platform/store/schema.h"
#include "platform/store/status.h"

namespace core {

enum class DeleteRule { Cascade, Restrict };

// The parent's key is its primary field.
struct Relation {
    const store::Table* parent;
    store::Key linkKey;  // of the child; its first component is the link
    DeleteRule onDelete;

    [[nodiscard]] const store::Table& child() const { return *linkKey.table; }
    [[nodiscard]] store::Field link() const;
};

// In handling order.
[[nodiscard]] std::span<const Relation> RelationsOf(const store::Table& parent);

// The relations that cascade to `child`: those through which its records belong to others.
[[nodiscard]] std::vector<const Relation*> OwnersOf(const store::Table& child);

// A delete goes no further than a restricting child; an update reaches every descendant.
enum class Reach { Delete, Update };

// The other tables of an operation's transaction, in the byte order of their labels.
[[nodiscard]] std::vector<const store::Table*> ReachOf(const store::Table& table, Reach reach);

enum class Outcome {
    Done = 0,
    Failed = 1,    // and reported; the buffer keeps the user's values
    Reloaded = 2,  // another station's change was reported, and is now in the buffer, watched
    Busy = 3,      // another station's write kept the files busy; nothing was reported
};

// Keeps the key that the buffer holds now as the one the user knows the record by. A record that is
// stored under another key by the time it is to be deleted is left alone.
void RememberLinkValues(const store::Table& table);

// Writes the buffer over the stored record and carries a changed key into the children.
[[nodiscard]] Outcome UpdateWithRelations(const store::Table& table);

// Deletes the record and its cascading children, unless a restricting child exists.
[[nodiscard]] Outcome DeleteWithRelations(const store::Table& table);

// Adds the buffer as a new record while each record that it belongs to is stored, which another station may
// have deleted or renamed since the caller read it: RecordNotFoundError then, with the relation to the
// missing parent in `missing`, and nothing is added. A parent that this thread is entering counts as stored
// under the key that its buffer holds: one still stored under a blank key, and one that its form adds only
// on OK (NewRecordBeingEntered).
[[nodiscard]] store::Status AddWithRelations(const store::Table& table, const Relation** missing = nullptr);

// While it lives, this thread's buffer of `table` holds a new record that its form adds only when the user
// confirms it, so what is added meanwhile under the key typed there belongs to it.
class NewRecordBeingEntered {
public:
    explicit NewRecordBeingEntered(const store::Table& table);
    ~NewRecordBeingEntered();
    NewRecordBeingEntered(const NewRecordBeingEntered&) = delete;
    NewRecordBeingEntered& operator=(const NewRecordBeingEntered&) = delete;

private:
    const store::Table& table_;
};

// Takes back a record that was added for an insert the user gave up, with everything linked to its stored
// key, restricting children included. Whatever the buffer holds is ignored, and a record that is
// already gone is no failure. Busy when another station's write kept the files, which its caller may try
// again; any other failure is reported.
[[nodiscard]] Outcome RemovePrimedRecord(const store::Table& table);

}  // namespace core
