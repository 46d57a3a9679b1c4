// The dated updates of items: one layout, and a table for each kind of item.
#pragma once

#include "core/dictionary/field_types.h"

namespace dictionary {

constexpr store::Table updateTable(std::string_view label, std::string_view prefix,
                                   std::string_view storedAs) {
    return {
        .label = label,
        .prefix = prefix,
        .storedAs = storedAs,
        .fieldDeclarations =
            {
                recordNumber("UPDATE_ID"),
                date("UPDATE_DATE"),
                recordNumber("LINK_TO_ACTION"),  // to the item, whatever its kind
                summary("UPDATE_SUMMARY"),
                memo("UPDATE_DETAILS", 5000),
            },
        .keyDeclarations =
            {
                primaryKey("KEY_ID", "UPDATE_ID"),
                {"KEY_LINK_AND_DATE", {"LINK_TO_ACTION", "UPDATE_DATE"}},
            },
    };
}

template <const store::Table& table>
struct UpdateNames {
    static constexpr store::Field UPDATE_ID = table.field("UPDATE_ID");
    static constexpr store::Field UPDATE_DATE = table.field("UPDATE_DATE");
    static constexpr store::Field LINK_TO_ACTION = table.field("LINK_TO_ACTION");
    static constexpr store::Field UPDATE_SUMMARY = table.field("UPDATE_SUMMARY");
    static constexpr store::Field UPDATE_DETAILS = table.field("UPDATE_DETAILS");
    static constexpr store::Key KEY_ID = table.key("KEY_ID");
    static constexpr store::Key KEY_LINK_AND_DATE = table.key("KEY_LINK_AND_DATE");
};

}  // namespace dictionary

inline constexpr store::Table Update_notes =
    dictionary::updateTable("Update_notes", "UPD1", "krovanta\\!update_notes");
using UPD1 = dictionary::UpdateNames<Update_notes>;

inline constexpr store::Table Update_ideas =
    dictionary::updateTable("Update_ideas", "UPD2", "krovanta\\!update_ideas");
using UPD2 = dictionary::UpdateNames<Update_ideas>;

inline constexpr store::Table Update_Devlp =
    dictionary::updateTable("Update_Devlp", "UPD3", "krovanta\\!update_devl");
using UPD3 = dictionary::UpdateNames<Update_Devlp>;

inline constexpr store::Table Update_status =
    dictionary::updateTable("Update_status", "UPD4", "krovanta\\!update_staus");
using UPD4 = dictionary::UpdateNames<Update_status>;

inline constexpr store::Table Update_Documentation =
    dictionary::updateTable("Update_Documentation", "UPD5", "krovanta\\!update_doc");
using UPD5 = dictionary::UpdateNames<Update_Documentation>;

inline constexpr store::Table Update_Issues =
    dictionary::updateTable("Update_Issues", "UPD6", "krovanta\\!update_Issues");
using UPD6 = dictionary::UpdateNames<Update_Issues>;

inline constexpr store::Table Update_Scope =
    dictionary::updateTable("Update_Scope", "UPD7", "krovanta\\!update_scope");
using UPD7 = dictionary::UpdateNames<Update_Scope>;

inline constexpr store::Table Update_Action =
    dictionary::updateTable("Update_Action", "UPD", "krovanta\\!update_action");
using UPD = dictionary::UpdateNames<Update_Action>;
