// The browse windows and select lists of team members, organizations and the reference lists.
#include "windows/list_windows.h"

#include "core/dictionary/dictionary.h"
#include "masterview/browselist/list_procedure.h"

namespace {

using masterview::Buttons;
using masterview::ListDeclaration;
using masterview::SortOrder;

// Has no key and no field to locate on, so a list that uses it shows the records in record order.
constexpr SortOrder RecordOrder{};

// Typed letters locate on the key's first field.
SortOrder located(store::Key key) {
    // Giving the key alone, as OpenPeople3 does for its second order, leaves the locating field
    // unset.
    return {key, key.firstField()};
}

std::vector<ListDeclaration> wholeTable(std::vector<SortOrder> orders,
                                        const std::vector<store::Field>& columns, Buttons buttons) {
    // The table is taken from the first column, so the columns must not be empty and should all
    // belong to that table. The one list declared has no range, so it shows all the records.
    return {{.table = columns.front().table,
             .orders = std::move(orders),
             .columns = columns,
             .buttons = buttons}};
}

// Differs from SelectList in the buttons alone: the list can be edited as well as chosen from.
void BrowseWindow(const ui::WindowDefinition& window, std::vector<SortOrder> orders,
                  const std::vector<store::Field>& columns) {
    masterview::RunListWindow(window, wholeTable(std::move(orders), columns, Buttons::EditAndSelect));
}

// For choosing a record on behalf of a caller. The functions built on it are what the forms'
// lookups name as their select lists.
void SelectList(const ui::WindowDefinition& window, std::vector<SortOrder> orders,
                const std::vector<store::Field>& columns) {
    masterview::RunListWindow(window, wholeTable(std::move(orders), columns, Buttons::Select));
}

// Adds one button to the general list procedure and leaves the rest of the behaviour to it.
class PeopleWindow : public masterview::ListProcedure {
public:
    using ListProcedure::ListProcedure;

private:
    void handle(const ui::Event& event) override {
        // The list deals with the event first, whichever it is, so the button's extra work starts
        // from an up-to-date list.
        ListProcedure::handle(event);
        // The organizations are only looked at: the choice made there changes nothing here.
        if (const auto* button = pressedButton(event);
            button && button->name == windows::OrganizationsButton) {
            // The cast drops the result on purpose, and the window is displayed again whether or
            // not an organization was chosen.
            static_cast<void>(core::Call(SelectOrganizations, core::Request::RequestSelect));
            RedisplayWindow();
        }
    }
};

}  // namespace

// Creates its window directly instead of through BrowseWindow, which would run the plain list
// procedure and leave the organizations button without its handling. The temporary window object
// lives until run returns.
void OpenPeople3() {
    PeopleWindow(windows::browsePeople(),
                 wholeTable({located(PEO::KEYNAME), {PEO::KEYORGANIZATION}}, {PEO::NAME, PEO::ORGANIZATION},
                            Buttons::EditAndSelect),
                 {&Organizations})
        .run();
}

// Offers two orders, by ID and by name, and typed letters locate in both.
void org3() {
    BrowseWindow(windows::browseOrganizations(),
                 {located(ORG::KEY_ORGANIZATIONID), located(ORG::KEY_ORG_NAME)},
                 {ORG::ORGANIZATION_ID, ORG::ORGANIZATION_NAME});
}

void updatePhone_Types() {
    BrowseWindow(windows::browsePhoneTypes(), {located(PHO::KEYPHONETYPE)}, {PHO::PHONETYPE});
}

// Uses record order, so there is no key field for typed letters here, unlike in the other
// reference lists.
void addr_types() {
    BrowseWindow(windows::browseAddressTypes(), {RecordOrder}, {ADD::ADDR_TYPE});
}

// Sorts and locates by the description, although the ID is the first column.
void time_cat() {
    BrowseWindow(windows::browseTimeCategories(), {located(TIM::KEY_TIME_CATEGORY_DESCRIPTION)},
                 {TIM::TIME_CATEGORY_ID, TIM::TIME_CATEGORY_DESCRIPTION});
}

void update_functions() {
    BrowseWindow(windows::browseFunctions(), {located(FUN::KEYFUNCTIONALID)}, {FUN::FUNCTIONAL_ROLE_DESC});
}

// Locates in both orders, whereas the browse window locates in the order by name alone.
void SelectPeople() {
    SelectList(windows::selectPeople(), {located(PEO::KEYNAME), located(PEO::KEYORGANIZATION)},
               {PEO::NAME, PEO::ORGANIZATION});
}

// PeopleWindow passes this function to core::Call, and the address and team member forms name it
// in their lookups, so its signature must keep fitting both uses. The rows are sorted by the ID
// key while the column shows the name.
void SelectOrganizations() {
    SelectList(windows::selectOrganizations(), {located(ORG::KEY_ORGANIZATIONID)}, {ORG::ORGANIZATION_NAME});
}

void Selectphonetypes() {
    SelectList(windows::selectPhoneTypes(), {located(PHO::KEYPHONETYPE)}, {PHO::PHONETYPE});
}

void Selectaddress_types() {
    SelectList(windows::selectAddressTypes(), {RecordOrder}, {ADD::ADDR_TYPE});
}

void SelectTime_Categories() {
    SelectList(windows::selectTimeCategories(), {located(TIM::KEY_TIME_CATEGORY_DESCRIPTION)},
               {TIM::TIME_CATEGORY_ID, TIM::TIME_CATEGORY_DESCRIPTION});
}

void selectfunctions() {
    SelectList(windows::selectFunctions(), {located(FUN::KEYFUNCTIONALID)}, {FUN::FUNCTIONAL_ROLE_DESC});
}
