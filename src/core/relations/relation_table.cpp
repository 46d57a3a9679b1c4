// Which tables link to which, and what follows from that.
#include <algorithm>

#include "core/dictionary/dictionary.h"
#include "core/relations/relations.h"

namespace core {
namespace {

using enum DeleteRule;

// In the byte order of the parents' labels, then of the children's.
constexpr Relation relations[] = {
    {&Action, BLO21::KEY_LINK, Cascade},
    {&Action, TOD1::KEY_LINK_TO_TODO, Restrict},
    {&Action, UPD::KEY_LINK_AND_DATE, Cascade},
    {&Development_log, BLO4::KEY_LINK, Cascade},
    {&Development_log, UPD3::KEY_LINK_AND_DATE, Cascade},
    {&Documentation, BLO41::KEY_LINK, Cascade},
    {&Documentation, UPD5::KEY_LINK_AND_DATE, Cascade},
    {&Functions, PEO::KEYFUNCTIONALROLE, Restrict},
    {&Ideas, BLO3::KEY_LINK, Cascade},
    {&Ideas, UPD2::KEY_LINK_AND_DATE, Cascade},
    {&Issues, BLO31::KEY_LINK, Cascade},
    {&Issues, UPD6::KEY_LINK_AND_DATE, Cascade},
    {&Notes, BLO::KEY_LINK_TO_NOTES, Cascade},
    {&Notes, UPD1::KEY_LINK_AND_DATE, Cascade},
    {&Organizations, PEO::KEYORGANIZATION, Restrict},
    {&Organizations, ORG1::KEY_LINK_TO_ORG, Cascade},
    {&Organizations, OPH::KEY_ORG_LINK, Cascade},
    {&People, TOD::KEYASSIGNEDTOLINK, Restrict},
    {&People, DVP::KEYOWNER_LINK, Restrict},
    {&People, DOC::KEYOWNER_LINK, Restrict},
    {&People, IDE::KEYOWNERLINK, Restrict},
    {&People, ISS::KEYOWNER_LINK, Restrict},
    {&People, NOT::KEYOWNERLINK, Restrict},
    {&People, PRO::KEYOWNERLINK, Restrict},
    {&People, SCO::KEYOWNER_LINK, Restrict},
    {&People, STR::KEYOWNER_LINK, Restrict},
    {&People, TOD1::KEYTEAMMEMBER, Restrict},
    {&People, PEO1::KEY_PERSON_LINK, Restrict},
    {&Phases, TOD::KEYPROJECTLINK, Cascade},
    {&Phases, BLO2::KEY_LINK, Cascade},
    {&Phases, DVP::KEY_PROJECT_LINK, Cascade},
    {&Phases, DOC::KEY_PROJECTLINK_AND_SEQUENCE, Cascade},
    {&Phases, IDE::KEYPROJECTLINK, Cascade},
    {&Phases, ISS::KEY_PROJECT_LINK, Cascade},
    {&Phases, NOT::KEYPROJECTLINK, Cascade},
    {&Phases, SCO::KEY_PROJECT_LINK, Cascade},
    {&Phases, STR::KEY_PROJECT_LINK, Cascade},
    {&Project, BLO1::KEY_LINK, Cascade},
    {&Project, PRO::KEYOFFICELINK, Cascade},
    {&Scope_Changes, BLO5::KEY_LINK, Cascade},
    {&Scope_Changes, UPD7::KEY_LINK_AND_DATE, Cascade},
    {&Status_Reports, BLO411::KEY_LINK, Cascade},
    {&Status_Reports, UPD4::KEY_LINK_AND_DATE, Cascade},
    {&Time_Categories, TOD1::KEY_TIME_TYPE, Restrict},
    {&address_types, ORG1::KEY_ADDR_TYPE, Restrict},
    {&phonetypes, OPH::KEY_PHONE_TYPE, Restrict},
    {&phonetypes, PEO1::KEY_PHONE_TYPE, Cascade},
};

// Goes depth first and appends each child it meets, so a table reached by two paths is listed
// twice until ReachOf drops the repeat. A cycle among the relations followed here would keep it
// from ending.
void addReach(const store::Table& table, Reach reach, std::vector<const store::Table*>& tables) {
    for (const Relation& relation : RelationsOf(table)) {
        tables.push_back(&relation.child());
        // A restricting child is itself listed, since a delete looks there for records that refuse
        // it, but nothing below it is needed then. RemovePrimedRecord deletes through such
        // children and therefore asks for the Update reach.
        if (reach == Reach::Update || relation.onDelete == Cascade)
            addReach(relation.child(), reach, tables);
    }
}

}  // namespace

// findChildren filters on this field and CascadeLinkChange writes the new key into it, so each key
// in the table above has to begin with the field that holds the parent's key.
store::Field Relation::link() const {
    return linkKey.firstField();
}

// The binary search needs the rows sorted by parent label: a row out of place could be missed, and
// its children left behind by a delete or key change. The span points into the static table and is
// empty for a table without children.
std::span<const Relation> RelationsOf(const store::Table& parent) {
    const auto parentLabel = [](const Relation& relation) { return relation.parent->label; };
    const auto found = std::ranges::equal_range(relations, parent.label, {}, parentLabel);
    return {found.begin(), found.end()};
}

// Rows are sorted by parent, so those of one child are scattered and all are read. For the table
// of the PEO1 keys only the phonetypes row qualifies, as the People row restricts.
std::vector<const Relation*> OwnersOf(const store::Table& child) {
    std::vector<const Relation*> owners;
    for (const Relation& relation : relations) {
        if (&relation.child() == &child && relation.onDelete == Cascade)
            owners.push_back(&relation);
    }
    return owners;
}

std::vector<const store::Table*> ReachOf(const store::Table& table, Reach reach) {
    std::vector<const store::Table*> tables;
    addReach(table, reach, tables);
    // Brings repeats together, as std::unique drops only neighbours.
    std::ranges::sort(tables, {}, &store::Table::label);
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

}  // namespace core
