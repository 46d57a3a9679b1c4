// The forms of an organization, its phones and its addresses.
#include "core/dictionary/dictionary.h"
#include "items/updateform/update_form.h"
#include "windows/people_forms.h"

using masterview::Range;

// The three lists hang on ORG::ORGANIZATION_ID: for an organization with ID ABC they show the
// phones, people and addresses whose link field holds ABC. The lists of people and addresses set
// formEntersLink, and the forms of those records have a lookup on the link field. The phone list
// leaves it at its default, and the phone form has no such lookup.
void UpdateOrganizations() {
    items::RunForm({
        .window = windows::organizationForm(),
        .table = &Organizations,
        .addingCaption = "Adding an Organization",
        .changingCaption = "Changing an Organization",
        .captionSuffix = ORG::ORGANIZATION_NAME,
        .duplicateKeyText = "By ID",
        .lists =
            {
                {.table = &org_phones,
                 .orders = {{OPH::KEY_ORG_LINK}},
                 .range = Range{ORG::ORGANIZATION_ID, OPH::ORG_LINK},
                 .columns = {OPH::PHONE_TYPE, OPH::PHONE_NUMBER}},
                {.table = &People,
                 .orders = {{PEO::KEYORGANIZATION}},
                 .range = Range{.parentKey = ORG::ORGANIZATION_ID,
                                .link = PEO::ORGANIZATION,
                                .formEntersLink = true},
                 .columns = {PEO::NAME, PEO::ORGANIZATION}},
                {.table = &org_addresses,
                 .orders = {{ORG1::KEY_LINK_TO_ORG}},
                 .range = Range{.parentKey = ORG::ORGANIZATION_ID,
                                .link = ORG1::LINK_TO_ORG,
                                .formEntersLink = true},
                 .columns = {ORG1::ORG_ADDR_TYPE, ORG1::ADDR1, ORG1::ADDR2, ORG1::CITY, ORG1::STATE,
                             ORG1::ZIP, ORG1::COUNTRY}},
            },
    });
}

// New phones are primed through the numbered key KEY_PHONE_ID. The form has no lookup for the
// organization link; its one lookup is the phone type, built by the same helper as in the team
// member's phone form.
void Updateorg_phones() {
    items::RunForm({
        .window = windows::organizationPhoneForm(),
        .table = &org_phones,
        .priming = items::Priming{.numbered = {OPH::KEY_PHONE_ID}},
        .addingCaption = "Adding a org_phones Record",
        .changingCaption = "Changing a org_phones Record",
        .duplicateKeyText = "OPH:key_Phone_id",
        .lookups = {items::phoneTypeLookup(OPH::PHONE_TYPE)},
    });
}

// The lookups are given by position: field, table, select list and field text, so the order of the
// values matters. The remaining settings, such as onEntry, keep their defaults. Each select list
// must show the table named beside it, or the user would choose from records that the lookup does
// not check against.
void Updateorg_addresses() {
    items::RunForm({
        .window = windows::addressForm(),
        .table = &org_addresses,
        .priming = items::Priming{.numbered = {ORG1::KEY_ORG_ID}},
        .addingCaption = "Record Will Be Added",
        .changingCaption = "Record Will Be Changed",
        .duplicateKeyText = "ID",
        .lookups = {{ORG1::LINK_TO_ORG, &Organizations, SelectOrganizations, "ORG1:link_to_org"},
                    {ORG1::ORG_ADDR_TYPE, &address_types, Selectaddress_types, "ORG1:org_addr_type"}},
    });
}
