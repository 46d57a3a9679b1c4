// The short lists that other records choose a value from.
#pragma once

#include "core/dictionary/field_types.h"

inline constexpr store::Table phonetypes{
    .label = "phonetypes",
    .prefix = "PHO",
    .storedAs = "krovanta\\!phone_types",
    .fieldDeclarations =
        {
            dictionary::text("PHONETYPE", 20),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYPHONETYPE", "PHONETYPE"),
        },
};

struct PHO {
    static constexpr store::Field PHONETYPE = phonetypes.field("PHONETYPE");
    static constexpr store::Key KEYPHONETYPE = phonetypes.key("KEYPHONETYPE");
};

inline constexpr store::Table address_types{
    .label = "address_types",
    .prefix = "ADD",
    .storedAs = "krovanta\\!address_types",
    .fieldDeclarations =
        {
            dictionary::text("ADDR_TYPE", 20),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYADDRTYPE", "ADDR_TYPE"),
        },
};

struct ADD {
    static constexpr store::Field ADDR_TYPE = address_types.field("ADDR_TYPE");
    static constexpr store::Key KEYADDRTYPE = address_types.key("KEYADDRTYPE");
};

inline constexpr store::Table Time_Categories{
    .label = "Time_Categories",
    .prefix = "TIM",
    .storedAs = "krovanta\\!time_categories",
    .fieldDeclarations =
        {
            dictionary::text("TIME_CATEGORY_ID", 15),
            dictionary::text("TIME_CATEGORY_DESCRIPTION", 40),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEY_TIME_CATEGORY_ID", "TIME_CATEGORY_ID"),
            {"KEY_TIME_CATEGORY_DESCRIPTION", {"TIME_CATEGORY_DESCRIPTION"}},
        },
};

struct TIM {
    static constexpr store::Field TIME_CATEGORY_ID = Time_Categories.field("TIME_CATEGORY_ID");
    static constexpr store::Field TIME_CATEGORY_DESCRIPTION =
        Time_Categories.field("TIME_CATEGORY_DESCRIPTION");
    static constexpr store::Key KEY_TIME_CATEGORY_ID = Time_Categories.key("KEY_TIME_CATEGORY_ID");
    static constexpr store::Key KEY_TIME_CATEGORY_DESCRIPTION =
        Time_Categories.key("KEY_TIME_CATEGORY_DESCRIPTION");
};

inline constexpr store::Table Functions{
    .label = "Functions",
    .prefix = "FUN",
    .storedAs = "krovanta\\!functions",
    .fieldDeclarations =
        {
            dictionary::text("FUNCTIONAL_ID", 15),
            dictionary::text("FUNCTIONAL_ROLE_DESC", 40),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYFUNCTIONALID", "FUNCTIONAL_ID"),
        },
};

struct FUN {
    static constexpr store::Field FUNCTIONAL_ID = Functions.field("FUNCTIONAL_ID");
    static constexpr store::Field FUNCTIONAL_ROLE_DESC = Functions.field("FUNCTIONAL_ROLE_DESC");
    static constexpr store::Key KEYFUNCTIONALID = Functions.key("KEYFUNCTIONALID");
};
