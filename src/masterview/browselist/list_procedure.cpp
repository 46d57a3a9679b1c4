/*
 * Runs a window with lists that may depend on one another: opening it builds a BrowseList for each
 * declaration, and events and refreshes then pass through the lists in that order. Parents must
 * come first, because a child takes its range from the record that its parent has put in the
 * record buffer.
 */
#include "masterview/browselist/list_procedure.h"

#include <algorithm>

namespace masterview {

namespace {

std::vector<const store::Table*> withTablesOf(std::span<const ListDeclaration> lists,
                                              std::vector<const store::Table*> tables) {
    for (const ListDeclaration& list : lists)
        tables.push_back(list.table);
    return tables;
}

}  // namespace

ListProcedure::ListProcedure(const ui::WindowDefinition& definition, std::span<const ListDeclaration> lists,
                             std::vector<const store::Table*> otherTables)
    : Procedure(definition, withTablesOf(lists, std::move(otherTables))), declarations_(lists) {}

void ListProcedure::opened() {
    for (const ListDeclaration& declaration : declarations_) {
        const auto parent = std::ranges::find_if(lists_, [&](const BrowseList& list) {
            return declaration.range && declaration.range->parentKey.table == &list.table();
        });
        // The deque keeps its elements in place as it grows, so the parent pointers stay valid.
        lists_.emplace_back(declaration, *this, parent == lists_.end() ? nullptr : &*parent);
    }
}

void ListProcedure::handle(const ui::Event& event) {
    // Every list is read again before any handles the button, since an insert in a child list
    // checks how its parent's fetch went.
    if (pressedButton(event))
        FetchAllSelected();
    for (BrowseList& list : lists_)
        list.handle(event);
}

void ListProcedure::refreshLists(bool forced) {
    {
        const store::ReadLock lock(core::DataFiles());
        for (BrowseList& list : lists_) {
            list.RefreshList(forced);
            if (list.readFailed())
                break;  // the window is closing
        }
    }
    // Reporting waits until the lock has been released, because it can show warnings.
    for (BrowseList& list : lists_)
        list.reportFailure();
}

void ListProcedure::FetchAllSelected() {
    const store::ReadLock lock(core::DataFiles());
    for (BrowseList& list : lists_)
        list.FetchSelected();
}

void RunListWindow(const ui::WindowDefinition& definition, const std::vector<ListDeclaration>& lists) {
    ListProcedure(definition, lists).run();
}

}  // namespace masterview
