// The forms of the four reference lists.
#include "core/dictionary/dictionary.h"
#include "items/updateform/update_form.h"
#include "windows/people_forms.h"

using masterview::Range;

// The plainest kind of form: it names no lookups, no lists and no numbered key, so the caption and
// duplicate texts are all that it adds to the window and table.
void Updatephonetypes() {
    items::RunForm({
        .window = windows::phoneTypeForm(),
        .table = &phonetypes,
        .addingCaption = "Adding a Phone Type",
        .changingCaption = "Changing a Phone Type",
        .duplicateKeyText = "PHO:keyPhoneType",
    });
}

// Shaped like the phone type form. Team members refer to this table through the lookup on
// PEO::FUNCTIONAL_ROLE.
void UpdateFunctions() {
    items::RunForm({
        .window = windows::functionForm(),
        .table = &Functions,
        .addingCaption = "Adding a Functions Record",
        .changingCaption = "Changing a Functions Record",
        .duplicateKeyText = "Functional ID",
    });
}

// Lists the addresses that use this type. It is the same table that the organization form shows,
// but ranged on the type, so the rows can come from different organizations and the LINK_TO_ORG
// column tells whose they are.
void Updateaddress_types() {
    items::RunForm({
        .window = windows::addressTypeForm(),
        .table = &address_types,
        .addingCaption = "Adding an Address Type",
        .changingCaption = "Changing an Address Type",
        .duplicateKeyText = "ADD:keyAddrType",
        .lists = {{.table = &org_addresses,
                   .orders = {{ORG1::KEY_ADDR_TYPE}},
                   .range =
                       Range{
                           .parentKey = ADD::ADDR_TYPE, .link = ORG1::ORG_ADDR_TYPE, .formEntersLink = true},
                   .columns = {ORG1::ORG_ADDR_TYPE, ORG1::LINK_TO_ORG}}},
    });
}

// Lists the time records of this category. They are linked by the category's ID and not by its
// description, which is what the category lists sort by.
void UpdateTime_Categories() {
    items::RunForm({
        .window = windows::timeCategoryForm(),
        .table = &Time_Categories,
        .addingCaption = "Adding a Time_Categories Record",
        .changingCaption = "Changing a Time_Categories Record",
        .duplicateKeyText = "ID",
        .lists = {{.table = &TodoTime,
                   .orders = {{TOD1::KEY_TIME_TYPE}},
                   .range = Range{.parentKey = TIM::TIME_CATEGORY_ID,
                                  .link = TOD1::TIME_TYPE,
                                  .formEntersLink = true},
                   .columns = {TOD1::TIME_TYPE, TOD1::TIME}}},
    });
}
