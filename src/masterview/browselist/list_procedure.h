// A window procedure with lists.
#pragma once

#include <deque>
#include <span>

#include "masterview/browselist/browse_list.h"

namespace masterview {

class ListProcedure : public core::Procedure {
public:
    // `lists` has each parent before its children, and must outlive the procedure. Their tables are in
    // use while it runs, and so are `otherTables`.
    ListProcedure(const ui::WindowDefinition& definition, std::span<const ListDeclaration> lists,
                  std::vector<const store::Table*> otherTables = {});

protected:
    void opened() override;
    void handle(const ui::Event& event) override;
    void closing() override { lists_.clear(); }
    void refreshLists(bool forced) override;

private:
    void FetchAllSelected();

    std::span<const ListDeclaration> declarations_;
    std::deque<BrowseList> lists_;  // children point to their parents
};

// A procedure that does nothing beyond what its lists do.
void RunListWindow(const ui::WindowDefinition& definition, const std::vector<ListDeclaration>& lists);

}  // namespace masterview
