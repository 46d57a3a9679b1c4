#include <gmock/gmock.h>

#include <map>
#include <set>

#include "core/dictionary/families.h"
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
    std::size_t components = 0;
    std::set<std::string> keys;
    std::vector<std::string> withBlanks;
    for (const store::Table* table : core::AllTables()) {
        for (const store::Key key : table->keys()) {
            keys.insert(key.label());
            components += key.components().size();  // throws on a misspelt one
            EXPECT_EQ(key->primary, key == table->primaryKey()) << key.label();
            if (!key->optional)
                withBlanks.push_back(key.label());
        }
        for (const store::LinkOrder& order : table->linkOrders())
            EXPECT_NE(order.link, order.key.firstField());
    }
    EXPECT_EQ(keys.size(), 128U);
    EXPECT_EQ(components, 176U);
    EXPECT_THAT(withBlanks,
                testing::ElementsAre("NOT:KEYPROJECTLINK", "TOD:KEYPROJECTLINK", "IDE:KEYPROJECTLINK"));
}

TEST(Dictionary, ItemKindsAgreeWithTheirKeysAndRelations) {
    using namespace core::kinds;
    for (const core::ItemKind& kind :
         {action, note, idea, issue, documentation, scopeChange, developmentLog, statusReport}) {
        SCOPED_TRACE(kind.table->label);
        EXPECT_EQ(kind.id, kind.table->primaryField());
        EXPECT_EQ(kind.sequenceKey.firstField(), kind.sequence);
        EXPECT_EQ(kind.phaseKey.firstField(), kind.phaseLink);
        EXPECT_EQ(kind.phaseAndSequenceKey.firstField(), kind.phaseLink);
        EXPECT_EQ(kind.ownerKey.firstField(), kind.owner);
        EXPECT_EQ(core::RelationsOf(*kind.table).front().link(), kind.attachments.link);
        EXPECT_EQ(core::RelationsOf(*kind.table).back().link(), kind.updates.link);
    }
}

TEST(RelationTable, HasEveryRelationInHandlingOrder) {
    std::map<core::DeleteRule, int> rules;
    int narrowLinks = 0;
    for (const store::Table* parent : core::AllTables()) {
        std::string_view previousChild;
        for (const core::Relation& relation : core::RelationsOf(*parent)) {
            ++rules[relation.onDelete];
            narrowLinks += relation.link()->width < parent->primaryField()->width;
            EXPECT_EQ(relation.link()->type, parent->primaryField()->type);
            EXPECT_LT(previousChild, relation.child().label);
            previousChild = relation.child().label;
        }
    }
    EXPECT_EQ(rules[core::DeleteRule::Cascade], 30);
    EXPECT_EQ(rules[core::DeleteRule::Restrict], 17);
    EXPECT_EQ(narrowLinks, 11);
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
