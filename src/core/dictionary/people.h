// Team members and organizations, with their phone numbers and addresses.
#pragma once

#include "core/dictionary/field_types.h"

inline constexpr store::Table People{
    .label = "People",
    .prefix = "PEO",
    .storedAs = "krovanta\\!people",
    .fieldDeclarations =
        {
            dictionary::personName("NAME"),
            dictionary::text("ORGANIZATION", 15),
            dictionary::text("FUNCTIONAL_ROLE", 15),
            dictionary::memo("COMMENTS", 5000),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEYNAME", "NAME"),
            {"KEYFUNCTIONALROLE", {"FUNCTIONAL_ROLE"}},
            {"KEYORGANIZATION", {"ORGANIZATION"}},
        },
};

struct PEO {
    static constexpr store::Field NAME = People.field("NAME");
    static constexpr store::Field ORGANIZATION = People.field("ORGANIZATION");
    static constexpr store::Field FUNCTIONAL_ROLE = People.field("FUNCTIONAL_ROLE");
    static constexpr store::Field COMMENTS = People.field("COMMENTS");
    static constexpr store::Key KEYNAME = People.key("KEYNAME");
    static constexpr store::Key KEYFUNCTIONALROLE = People.key("KEYFUNCTIONALROLE");
    static constexpr store::Key KEYORGANIZATION = People.key("KEYORGANIZATION");
};

inline constexpr store::Table people_phone{
    .label = "people_phone",
    .prefix = "PEO1",
    .storedAs = "krovanta\\!phone_numbers",
    .fieldDeclarations =
        {
            dictionary::longNumber("PHONE_NUMBER_ID"),
            dictionary::personName("PERSON_LINK"),
            dictionary::text("PHONE_NUMBER", 30),
            dictionary::text("PHONE_TYPE", 10),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEY_PHONE_ID", "PHONE_NUMBER_ID"),
            {"KEY_PERSON_LINK", {"PERSON_LINK"}},
            {"KEY_PHONE_TYPE", {"PHONE_TYPE"}},
        },
};

struct PEO1 {
    static constexpr store::Field PHONE_NUMBER_ID = people_phone.field("PHONE_NUMBER_ID");
    static constexpr store::Field PERSON_LINK = people_phone.field("PERSON_LINK");
    static constexpr store::Field PHONE_NUMBER = people_phone.field("PHONE_NUMBER");
    static constexpr store::Field PHONE_TYPE = people_phone.field("PHONE_TYPE");
    static constexpr store::Key KEY_PHONE_ID = people_phone.key("KEY_PHONE_ID");
    static constexpr store::Key KEY_PERSON_LINK = people_phone.key("KEY_PERSON_LINK");
    static constexpr store::Key KEY_PHONE_TYPE = people_phone.key("KEY_PHONE_TYPE");
};

inline constexpr store::Table Organizations{
    .label = "Organizations",
    .prefix = "ORG",
    .storedAs = "krovanta\\!organizations",
    .fieldDeclarations =
        {
            dictionary::text("ORGANIZATION_ID", 15),
            dictionary::text("ORGANIZATION_NAME", 40),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEY_ORGANIZATIONID", "ORGANIZATION_ID"),
            {"KEY_ORG_NAME", {"ORGANIZATION_NAME"}},
        },
};

struct ORG {
    static constexpr store::Field ORGANIZATION_ID = Organizations.field("ORGANIZATION_ID");
    static constexpr store::Field ORGANIZATION_NAME = Organizations.field("ORGANIZATION_NAME");
    static constexpr store::Key KEY_ORGANIZATIONID = Organizations.key("KEY_ORGANIZATIONID");
    static constexpr store::Key KEY_ORG_NAME = Organizations.key("KEY_ORG_NAME");
};

inline constexpr store::Table org_phones{
    .label = "org_phones",
    .prefix = "OPH",
    .storedAs = "krovanta\\!org_phones",
    .fieldDeclarations =
        {
            dictionary::longNumber("PHONE_NUMBER_ID"),
            dictionary::text("ORG_LINK", 15),
            dictionary::text("PHONE_NUMBER", 30),
            dictionary::text("PHONE_TYPE", 10),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEY_PHONE_ID", "PHONE_NUMBER_ID"),
            {"KEY_ORG_LINK", {"ORG_LINK"}},
            {"KEY_PHONE_TYPE", {"PHONE_TYPE"}},
        },
};

struct OPH {
    static constexpr store::Field PHONE_NUMBER_ID = org_phones.field("PHONE_NUMBER_ID");
    static constexpr store::Field ORG_LINK = org_phones.field("ORG_LINK");
    static constexpr store::Field PHONE_NUMBER = org_phones.field("PHONE_NUMBER");
    static constexpr store::Field PHONE_TYPE = org_phones.field("PHONE_TYPE");
    static constexpr store::Key KEY_PHONE_ID = org_phones.key("KEY_PHONE_ID");
    static constexpr store::Key KEY_ORG_LINK = org_phones.key("KEY_ORG_LINK");
    static constexpr store::Key KEY_PHONE_TYPE = org_phones.key("KEY_PHONE_TYPE");
};

inline constexpr store::Table org_addresses{
    .label = "org_addresses",
    .prefix = "ORG1",
    .storedAs = "krovanta\\!org_addresses",
    .fieldDeclarations =
        {
            dictionary::recordNumber("ORG_ADDR_ID"),
            dictionary::text("ORG_ADDR_TYPE", 20),
            dictionary::text("ADDR1", 40),
            dictionary::text("LINK_TO_ORG", 15),
            dictionary::text("ADDR2", 40),
            dictionary::text("CITY", 40),
            dictionary::text("STATE", 2),
            dictionary::text("ZIP", 10),
            dictionary::text("COUNTRY", 20),
        },
    .keyDeclarations =
        {
            dictionary::primaryKey("KEY_ORG_ID", "ORG_ADDR_ID"),
            {"KEY_LINK_TO_ORG", {"LINK_TO_ORG"}},
            {"KEY_ADDR_TYPE", {"ORG_ADDR_TYPE"}},
        },
};

struct ORG1 {
    static constexpr store::Field ORG_ADDR_ID = org_addresses.field("ORG_ADDR_ID");
    static constexpr store::Field ORG_ADDR_TYPE = org_addresses.field("ORG_ADDR_TYPE");
    static constexpr store::Field ADDR1 = org_addresses.field("ADDR1");
    static constexpr store::Field LINK_TO_ORG = org_addresses.field("LINK_TO_ORG");
    static constexpr store::Field ADDR2 = org_addresses.field("ADDR2");
    static constexpr store::Field CITY = org_addresses.field("CITY");
    static constexpr store::Field STATE = org_addresses.field("STATE");
    static constexpr store::Field ZIP = org_addresses.field("ZIP");
    static constexpr store::Field COUNTRY = org_addresses.field("COUNTRY");
    static constexpr store::Key KEY_ORG_ID = org_addresses.key("KEY_ORG_ID");
    static constexpr store::Key KEY_LINK_TO_ORG = org_addresses.key("KEY_LINK_TO_ORG");
    static constexpr store::Key KEY_ADDR_TYPE = org_addresses.key("KEY_ADDR_TYPE");
};
