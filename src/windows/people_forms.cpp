/*
 * Describes the edit forms for team members, organizations, their phones and addresses, and the
 * small lookup tables behind them. Each function returns a complete definition: a sheet, a General
 * tab with the record's own fields, tabs listing related records where there are any, and the form
 * buttons. The two phone forms share phoneForm, and the list tabs of an organization share
 * organizationTab. Fields joined after a list tab would land on that tab, so the General fields
 * always come first.
 */
#include "windows/people_forms.h"

#include "core/dictionary/dictionary.h"
#include "windows/controls.h"

namespace windows {

using enum ui::WindowKind;

// A line of source is a line of the window.
// clang-format off

namespace {

// Shared by team members' and organizations' phones, which keep their numbers in different fields;
// hence number and type are parameters. Both have the same type, so swapping them compiles and
// ties each entry to the wrong field. The hint texts are fixed here, and a change to them shows in
// both windows.
ui::WindowDefinition phoneForm(std::string name, std::string title, store::Field number, store::Field type) {
    return {std::move(name), std::move(title), 196, 70, Resizable, join({
        sheet(188, 44),
        tab("General"),
        prompt("Phone Number:", 8, 20),
        entry(number, "s30", 64, 20, 124, {"Use this field to enter the person's phone number", "Enter Phone Number"}),
        prompt("Phone Type:", 8, 34),
        entry(type, "s10", 64, 34, 44,
              {"Select the appropriate type of phone number", "Enter the type of phone number"}),
        formButtons({{49, 98, 147}, 52}),
    })};
}

// The list ends at 8 + 240 = 248, the width of the sheet in organizationForm, and at 94 downwards,
// leaving the buttons their row at 98. Another sheet size would need other numbers.
Controls organizationTab(const std::string& text, const store::Table& table, std::string columns) {
    return listTab(text, table, std::move(columns), {8, 20, 240, 74}, {{105, 154, 203}, 98});
}

}  // namespace

// General holds the person's own fields, followed by ten list tabs, one for each related table.
// Their rectangles and button rows differ by a few units from tab to tab, so each is given in full
// instead of through a helper.
ui::WindowDefinition teamMemberForm() {
    // The create date column, appended to the summary column on eight of the ten list tabs; phone
    // numbers and phases do without it. It follows the closing @ of the column before it directly,
    // with no separator. Being a std::string, it also lets the action items tab add a literal for
    // the target date after it.
    const std::string created = "50R(2)|M*~Create Date~@d2@";
    return {"UpdatePeople", "Update Team Members", 340, 202, Resizable, join({
        sheet(333, 175),
        tab("General"),
        prompt("Name:", 27, 55), entry(PEO::NAME, "s50", 83, 55, 105, {.tip = "Enter the team member's name"}),
        prompt("Organization:", 27, 70), entry(PEO::ORGANIZATION, "s15", 83, 70, 105),
        prompt("Functional Role:", 27, 85), entry(PEO::FUNCTIONAL_ROLE, "s15", 83, 85, 105),
        prompt("Comments:", 27, 103), memo(PEO::COMMENTS, {83, 100, 191, 64}),
        listTab("Documentation", Documentation, "250L(2)|M*~Documentation Summary~@s80@" + created,
                {8, 30, 323, 118}, {{186, 235, 284}, 152}),
        listTab("Scope Changes", Scope_Changes, "250L(2)|M*~Change Summary~@s80@" + created,
                {7, 30, 323, 123}, {{189, 238, 287}, 156}),
        listTab("Issues", Issues, "250L(2)|M*~Issue Summary~@s80@" + created,
                {8, 30, 322, 121}, {{189, 237, 287}, 154}),
        listTab("Status Reports", Status_Reports, "250D(2)|M*~Status Report Summary~L@s80@" + created,
                {8, 30, 323, 122}, {{189, 237, 287}, 156}),
        listTab("Development Log", Development_log, "250L(2)|M*~Development Summary~@s80@" + created,
                {7, 30, 325, 125}, {{191, 239, 289}, 157}),
        listTab("Phone Numbers", people_phone, "100L(2)|M~Phone Number~@s30@44L(2)|M~Phone Type~@s10@",
                {8, 30, 324, 125}, {{191, 239, 289}, 157}),
        listTab("Notes", Notes, "250L(2)|M*~Note Summary~@s80@" + created,
                {8, 30, 323, 126}, {{190, 239, 288}, 157}),
        listTab("Ideas", Ideas, "250L(2)|M*~Idea Summary~@S80@" + created,
                {8, 30, 322, 125}, {{189, 237, 287}, 158}),
        listTab("Action Items", Action, "200L(2)|M*~Project Summary~@s80@" + created + "50R(2)|M*~Target Date~@d2@",
                {8, 30, 323, 124}, {{191, 239, 289}, 156}),
        listTab("Phases", Phases, "200L(2)|M~Phase Description~@S80@",
                {8, 30, 323, 124}, {{190, 239, 288}, 157}),
        formButtons({{195, 244, 293}, 185}),
    })};
}

// PEO1 fields go with this window and OPH fields with organizationPhoneForm; the layout is the
// same in both.
ui::WindowDefinition teamMemberPhoneForm() {
    return phoneForm("Updatepeople_phone", "Update Team Members' Phones", PEO1::PHONE_NUMBER, PEO1::PHONE_TYPE);
}

// A zip code of ten wide letters shows whole, also where the list narrows its columns to scroll less.
ui::WindowDefinition organizationForm() {
    // The address columns are three adjacent literals that the compiler joins into one string, so
    // no comma may come between them. Their pictures match the entries in addressForm, s2 for the
    // state and s10 for the zip code among them; change both together.
    return {"UpdateOrganizations", "Update Organizations", 256, 138, Resizable, join({
        sheet(248, 112),
        tab("General"),
        prompt("Organization ID:", 8, 20), entry(ORG::ORGANIZATION_ID, "s15", 84, 20, 64),
        prompt("Organization Name:", 8, 34), entry(ORG::ORGANIZATION_NAME, "s40", 84, 34, 164),
        organizationTab("Phones", org_phones, "44L(2)|M~Phone Type~@s10@80L(2)|M~Phone Number~@s30@"),
        organizationTab("People", People, "80L(2)|M~Name~L(2)@s50@64L(2)|M~Organization~L(2)@s15@"),
        organizationTab("Addresses", org_addresses,
                        "80L(2)|M~Address Type:~L(2)@s20@80L(2)|M~Addr 1~L(2)@s40@80L(2)|M~Addr 2~L(2)@s40@"
                        "80L(2)|M~City~L(2)@s40@24L(2)|M~State~L(2)@s2@120L(2)|M~Zip~L(2)@s10@"
                        "80L(2)|M~Country~L(2)@s20@"),
        formButtons({{109, 158, 207}, 120}),
    })};
}

ui::WindowDefinition organizationPhoneForm() {
    return phoneForm("Updateorg_phones", "Update Organization Phones", OPH::PHONE_NUMBER, OPH::PHONE_TYPE);
}

// The organization is linked through an s15 entry, the picture ORGANIZATION_ID has in
// organizationForm. The widest entries end at 64 + 164 = 228, exactly the sheet's width, so they
// can't grow unless the sheet and window do.
ui::WindowDefinition addressForm() {
    return {"Updateorg_addresses", "Update Organization Addresses", 236, 190, Resizable, join({
        sheet(228, 165),
        tab("General"),
        prompt("Organization:", 7, 37), entry(ORG1::LINK_TO_ORG, "s15", 64, 36, 84),
        prompt("Address Type:", 8, 51), entry(ORG1::ORG_ADDR_TYPE, "s20", 64, 51, 84),
        prompt("Addr 1:", 8, 65), entry(ORG1::ADDR1, "s40", 64, 65, 164),
        prompt("Addr 2:", 8, 79), entry(ORG1::ADDR2, "s40", 64, 79, 164),
        prompt("City:", 8, 93), entry(ORG1::CITY, "s40", 64, 93, 164),
        prompt("State:", 8, 107), entry(ORG1::STATE, "s2", 64, 107, 40),
        prompt("Zip/Postal Code:", 8, 121), entry(ORG1::ZIP, "s10", 64, 121, 44),
        prompt("Country:", 8, 135), entry(ORG1::COUNTRY, "s20", 64, 135, 84),
        formButtons({{91, 139, 189}, 174}),
    })};
}

// A single field on a single tab, in a window of the same height as the larger lookup forms.
ui::WindowDefinition phoneTypeForm() {
    return {"Updatephonetypes", "Update Phone Types", 159, 138, Resizable, join({
        sheet(151, 112),
        tab("General"),
        prompt("Phone Type:", 8, 20), entry(PHO::PHONETYPE, "s20", 61, 20, 84, {.message = "Phone Type"}),
        formButtons({{12, 61, 110}, 120}),
    })};
}

// The second tab lists organization addresses with their type and organization, so a maintainer of
// address types can see where they are in use.
ui::WindowDefinition addressTypeForm() {
    return {"Updateaddress_types", "Update Address Types", 197, 138, Resizable, join({
        sheet(193, 112),
        tab("General"),
        prompt("Address Type:", 7, 41), entry(ADD::ADDR_TYPE, "s20", 61, 41, 84, {.message = "Address"}),
        listTab("Organizations and Address Types", org_addresses,
                "80L(2)|M~Address Type~@s20@64L(2)|M~Organization~@s15@", {8, 20, 186, 74}, {{48, 97, 146}, 98}),
        formButtons({{54, 103, 152}, 120}),
    })};
}

// Every list of time categories runs by the description, so one without it could never be seen again.
ui::WindowDefinition timeCategoryForm() {
    return {"UpdateTime_Categories", "Update the Time_Categories File", 288, 138, Resizable, join({
        sheet(280, 112),
        tab("General"),
        prompt("Time Category ID:", 8, 20), entry(TIM::TIME_CATEGORY_ID, "s15", 116, 20, 64),
        prompt("Time Category Description:", 8, 34),
        entry(TIM::TIME_CATEGORY_DESCRIPTION, "s40", 116, 34, 164, {.required = true}),
        listTab("TodoTime", TodoTime, "64L(2)|M~time type~L(2)@s15@24D(5)|M~Time~C(0)@n-4.1@",
                {8, 20, 272, 74}, {{137, 186, 235}, 98}),
        formButtons({{141, 190, 239}, 120}),
    })};
}

// Likewise a functional area without its id.
ui::WindowDefinition functionForm() {
    // Required falls on the id this time, not on the description as in timeCategoryForm. Its s15
    // picture is also that of the functional role in teamMemberForm, so the two should change
    // together.
    return {"UpdateFunctions", "Update the Functions File", 268, 138, Resizable, join({
        sheet(260, 112),
        tab("General"),
        prompt("Functional Area ID", 7, 42), entry(FUN::FUNCTIONAL_ID, "s15", 95, 42, 64, {.required = true}),
        prompt("Functional Area Desc:", 7, 56), entry(FUN::FUNCTIONAL_ROLE_DESC, "s40", 95, 56, 164),
        formButtons({{121, 170, 219}, 120}),
    })};
}

// clang-format on

}  // namespace windows
