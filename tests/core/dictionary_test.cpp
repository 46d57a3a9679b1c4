#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "core/dictionary/families.h"
#include "core/expected_dictionary.h"
#include "core/relations/relations.h"

namespace {

using store::FieldType;

int packedBytes(store::Field field) {
    switch (field->type) {
    case FieldType::Byte:
        return 1;
    case FieldType::Short:
        return 2;
    case FieldType::Long:
    case FieldType::ULong:
        return 4;
    case FieldType::Decimal:
        return (field->width + 1) / 2;
    case FieldType::String:
        return field->width;
    default:
        return 0;
    }
}

// "TOD:TODOID ULONG", "PEO:NAME STRING(50)"
std::string typed(store::Field field) {
    if (field->type == FieldType::String)
        return field.label() + " STRING(" + std::to_string(field->width) + ")";
    return field.label() + (field->type == FieldType::ULong ? " ULONG" : " (another type)");
}

// "PEO:KEYNAME (+PEO:NAME)"
std::string named(store::Key key) {
    std::string components;
    for (const store::KeyComponent& component : key.components())
        components.append(components.empty() ? "" : ", ")
            .append(component.descending ? "-" : "+")
            .append(component.field.label());
    return key.label() + " (" + components + ")";
}

std::string row(std::string_view parent, std::string_view parentKey, std::string_view child,
                std::string_view link, std::string_view linkKey, core::DeleteRule onDelete) {
    const std::string_view rule = onDelete == core::DeleteRule::Cascade ? "cascade" : "restrict";
    std::string text(parent);
    text.append(" ").append(parentKey).append(" | ").append(child).append(" ").append(link);
    text.append(" | ").append(linkKey).append(" | ").append(rule);
    return text;
}

std::string labelsOf(const std::vector<const store::Table*>& tables) {
    std::string labels;
    for (const store::Table* table : tables)
        labels.append(labels.empty() ? "" : " ").append(table->label);
    return labels;
}

TEST(Dictionary, HasEveryFieldAtItsWidth) {
    std::map<FieldType, int> fields;
    std::map<int, int> memosBySize;
    std::vector<int> recordBytes;
    for (const store::Table* table : core::AllTables()) {
        recordBytes.push_back(0);
        for (const store::Field field : table->fields()) {
            ++fields[field->type];
            recordBytes.back() += packedBytes(field);
        }
        if (const auto memo = table->memo())
            ++memosBySize[(*memo)->width];
    }

    using enum FieldType;
    EXPECT_EQ(fields, (std::map<FieldType, int>{{String, 93},
                                                {ULong, 45},
                                                {Decimal, 11},
                                                {Byte, 8},
                                                {Long, 2},
                                                {Short, 1},
                                                {Memo, 17},
                                                {Blob, 10}}));
    EXPECT_EQ(memosBySize, (std::map<int, int>{{5000, 9}, {64000, 8}}));
    EXPECT_EQ(recordBytes, (std::vector{108, 108, 108, 108, 108, 108, 108, 108, 88,  164, 75, 186, 164,
                                        55,  169, 164, 34,  164, 20,  164, 164, 164, 94,  88, 88,  88,
                                        88,  88,  88,  88,  99,  114, 20,  59,  191, 55,  55, 80}));
}

TEST(Dictionary, HasEveryKeyAndOnePrimaryKeyForEachTable) {
    std::vector<std::string_view> tables;
    for (const store::Table* table : core::AllTables()) {
        tables.push_back(table->label);
        std::vector<std::string> keys;
        for (const store::Key key : table->keys()) {
            keys.push_back(named(key) + (key->primary ? " primary" : "") +
                           (key->optional ? "" : " with blanks"));
            EXPECT_EQ(key->primary, key == table->primaryKey()) << key.label();
        }
        const auto listed = std::ranges::find(expected::keys, table->label, &expected::TableKeys::table);
        ASSERT_NE(listed, std::end(expected::keys)) << table->label;
        EXPECT_THAT(keys, testing::ElementsAreArray(listed->keys)) << table->label;
        for (const store::LinkOrder& order : table->linkOrders())
            EXPECT_NE(order.link, order.key.firstField());
    }
    std::vector<std::string_view> expectedTables;
    for (const expected::TableKeys& table : expected::keys)
        expectedTables.push_back(table.table);
    EXPECT_EQ(tables, expectedTables);
}

// Fields by role (id, phase, owner, summary, sequence, active, created, details), then the keys by role
// (numbering, phase and sequence, phase alone, owner), then the updates' and the attachments' links.
TEST(Dictionary, ItemKindsNameTheirFieldsAndKeysByRole) {
    using namespace core::kinds;
    std::vector<std::string> kinds;
    for (const core::ItemKind& kind :
         {note, idea, action, developmentLog, statusReport, documentation, issue, scopeChange}) {
        std::string text;
        for (const store::Field field : {kind.id, kind.phaseLink, kind.owner, kind.summary, kind.sequence,
                                         kind.active, kind.createDate, kind.details})
            text += field.label() + " ";
        text += "|";
        for (const store::Key key :
             {kind.sequenceKey, kind.phaseAndSequenceKey, kind.phaseKey, kind.ownerKey})
            text += " " + key.label();
        text += " | " + std::string(kind.updates.table->label) + " " + kind.updates.link.label();
        text += " | " + std::string(kind.attachments.table->label) + " " + kind.attachments.link.label();
        kinds.push_back(text);
    }
    EXPECT_THAT(
        kinds,
        testing::ElementsAre(
            "NOT:NOTEID NOT:PROJECTLINK NOT:OWNERLINK NOT:NOTESUMMARY NOT:SEQUENCE NOT:STATUS "
            "NOT:CREATE_DATE "
            "NOT:NOTEDETAILS | NOT:KEYSEQUENCE NOT:KEYPROJECTLINK_AND_SEQUENCE NOT:KEYPROJECTLINK "
            "NOT:KEYOWNERLINK | Update_notes UPD1:LINK_TO_ACTION | Blob_Notes BLO:LINK_TO_NOTES",
            "IDE:IDEAID IDE:PROJECTLINK IDE:OWNERLINK IDE:IDEASUMMARY IDE:SEQUENCE_ID IDE:STATUS "
            "IDE:CREATE_DATE "
            "IDE:IDEADETAILS | IDE:KEY_SEQUENCE IDE:KEYPROJECTLINK_AND_SEQUENCE IDE:KEYPROJECTLINK "
            "IDE:KEYOWNERLINK | Update_ideas UPD2:LINK_TO_ACTION | Blob_ideas BLO3:LINK_TO_IDEAS",
            "TOD:TODOID TOD:PROJECTLINK TOD:ASSIGNEDTOLINK TOD:PROJECTSUMMARY TOD:SEQUENCE TOD:STATUS "
            "TOD:CREATE_DATE TOD:TODODETAILS | TOD:KEYSEQUENCE TOD:KEYPROJECTLINK_AND_SEQUENCE "
            "TOD:KEYPROJECTLINK TOD:KEYASSIGNEDTOLINK | Update_Action UPD:LINK_TO_ACTION | Blob_action "
            "BLO21:LINK_TO_ACTION",
            "DVP:DEVELOPMENT_ID DVP:PROJECT_LINK DVP:OWNER_ID DVP:DEVELOPMENT_SUMMARY DVP:SEQUENCE_NUMBER "
            "DVP:STATUS DVP:CREATE_DATE DVP:DEVELOPMENT_DETAILS | DVP:KEY_SEQUENCE "
            "DVP:KEY_PROJECTLINK_AND_SEQUENCE DVP:KEY_PROJECT_LINK DVP:KEYOWNER_LINK | Update_Devlp "
            "UPD3:LINK_TO_ACTION | Blob_devl BLO4:LINK_TO_DEVL",
            "STR:STATUS_REPORT_ID STR:PROJECT_LINK STR:OWNER_ID STR:STATUS_REPORT_SUMMARY "
            "STR:SEQUENCE_NUMBER "
            "STR:STATUS STR:CREATE_DATE STR:STATUS_REPORT_DETAILS | STR:KEY_SEQUENCE "
            "STR:KEY_PROJECTLINK_AND_SEQUENCE STR:KEY_PROJECT_LINK STR:KEYOWNER_LINK | Update_status "
            "UPD4:LINK_TO_ACTION | Blob_status BLO411:LINK_TO_STATUS",
            "DOC:DOCUMENTATION_ID DOC:PROJECT_LINK DOC:OWNER_ID DOC:DOCUMENTATION_SUMMARY "
            "DOC:SEQUENCE_NUMBER "
            "DOC:STATUS DOC:CREATE_DATE DOC:DOCUMENTATION_DETAILS | DOC:KEY_SEQUENCE "
            "DOC:KEY_PROJECTLINK_AND_SEQUENCE DOC:KEY_PROJECT_LINK DOC:KEYOWNER_LINK | Update_Documentation "
            "UPD5:LINK_TO_ACTION | Blob_doc BLO41:LINK_TO_DOC",
            "ISS:ISSUE_ID ISS:PROJECT_LINK ISS:OWNER_ID ISS:ISSUE_SUMMARY ISS:SEQUENCE_NUMBER ISS:STATUS "
            "ISS:CREATE_DATE ISS:ISSUE_DETAILS | ISS:KEY_SEQUENCE ISS:KEY_PROJECTLINK_AND_SEQUENCE "
            "ISS:KEY_PROJECT_LINK ISS:KEYOWNER_LINK | Update_Issues UPD6:LINK_TO_ACTION | Blob_issues "
            "BLO31:LINK_TO_ISSUES",
            "SCO:CHANGE_ID SCO:PROJECT_LINK SCO:OWNER_ID SCO:CHANGE_SUMMARY SCO:SEQUENCE_NUMBER SCO:STATUS "
            "SCO:CREATE_DATE SCO:CHANGE_DETAILS | SCO:KEY_SEQUENCE SCO:KEY_PROJECTLINK_AND_SEQUENCE "
            "SCO:KEY_PROJECT_LINK SCO:KEYOWNER_LINK | Update_Scope UPD7:LINK_TO_ACTION | Blob_scope "
            "BLO5:LINK_TO_SCOPE"));
}

// A swapped rule, a missing link or one handled out of turn shows as the row that differs.
TEST(RelationTable, HasEveryRelationInHandlingOrder) {
    std::vector<std::string> relations;
    std::vector<const store::Table*> parents(core::AllTables().begin(), core::AllTables().end());
    std::ranges::sort(parents, {}, &store::Table::label);
    for (const store::Table* parent : parents) {
        for (const core::Relation& relation : core::RelationsOf(*parent)) {
            relations.push_back(row(parent->label, typed(parent->primaryField()), relation.child().label,
                                    typed(relation.link()), named(relation.linkKey), relation.onDelete));
        }
    }
    std::vector<std::string> written;
    for (const expected::Relation& relation : expected::relations) {
        written.push_back(row(relation.parent, relation.parentKey, relation.child, relation.link,
                              relation.linkKey, relation.onDelete));
    }
    EXPECT_THAT(relations, testing::ElementsAreArray(written));
}

TEST(RelationTable, GivesTheFrames) {
    const struct {
        const store::Table& table;
        std::size_t onDelete, onUpdate;
    } frames[] = {{Action, 4, 4},         {Issues, 3, 3},     {Project, 29, 29},  {People, 12, 29},
                  {Organizations, 4, 32}, {Functions, 2, 30}, {phonetypes, 3, 3}, {TodoTime, 1, 1}};
    for (const auto& [table, onDelete, onUpdate] : frames) {
        EXPECT_EQ(core::ReachOf(table, core::Reach::Delete).size() + 1, onDelete) << table.label;
        EXPECT_EQ(core::ReachOf(table, core::Reach::Update).size() + 1, onUpdate) << table.label;
    }
    EXPECT_EQ(labelsOf(core::ReachOf(Phases, core::Reach::Delete)),
              "Action Blob_Notes Blob_Phase Blob_action Blob_devl Blob_doc Blob_ideas Blob_issues Blob_scope "
              "Blob_status Development_log Documentation Ideas Issues Notes Scope_Changes Status_Reports "
              "TodoTime Update_Action Update_Devlp Update_Documentation Update_Issues Update_Scope "
              "Update_ideas Update_notes Update_status");
}

}  // namespace
