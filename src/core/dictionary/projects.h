// Projects and their phases. The field names call a project an office, and a phase a project.
#pragma once

#include "core/dictionary/field_types.h"

inline constexpr store::Table Project{
    .label = "Project",
    .prefix = "OFF",
    .storedAs = "krovanta\\!office",
    .fieldDeclarations =
        {
            dictionary::sequence("SEQUENCE"),
            dictionary::projectId("OFFICEID"),
        },
    .keyDeclarations =
        {
            {"KEYSEQUENCE", {"SEQUENCE", "OFFICEID"}},
            dictionary::primaryKey("KEYOFFICEID", "OFFICEID"),
            {"KEYSEQUENCE2", {"SEQUENCE"}},
        },
};

struct OFF {
    static constexpr store::Field SEQUENCE = Project.field("SEQUENCE");
    static constexpr store::Field OFFICEID = Project.field("OFFICEID");
    static constexpr store::Key KEYSEQUENCE = Project.key("KEYSEQUENCE");
    static constexpr store::Key KEYOFFICEID = Project.key("KEYOFFICEID");
    static constexpr store::Key KEYSEQUENCE2 = Project.key("KEYSEQUENCE2");
};

inline constexpr store::Table Phases{
    .label = "Phases",
    .prefix = "PRO",
    .storedAs = "krovanta\\!projects",
    .fieldDeclarations =
        {
            dictionary::phaseId("PROJECTID"),
            dictionary::projectId("OFFICELINK"),
            dictionary::owner("OWNERLINK"),
            dictionary::sequence("SEQUENCE"),
            dictionary::summary("PROJECTDESCRIPTION"),
        },
    .keyDeclarations =
        {
            {"KEYSEQUENCE_AND_ID", {"SEQUENCE", "PROJECTID", "OFFICELINK"}},
            dictionary::primaryKey("KEYPROJECTID", "PROJECTID"),
            {"KEYSEQUENCEONLY", {"SEQUENCE"}},
            {"KEYOFFICE_AND_PROJECTID", {"OFFICELINK", "PROJECTID"}},
            {"KEYOFFICELINK", {"OFFICELINK"}},
            {"KEYPROJECTDESCRIPTION", {"PROJECTDESCRIPTION"}},
            {"KEYOWNERLINK", {"OWNERLINK"}},
        },
    .linkOrderDeclarations = {{.link = "OFFICELINK", .key = "KEYSEQUENCE_AND_ID"}},
};

struct PRO {
    static constexpr store::Field PROJECTID = Phases.field("PROJECTID");
    static constexpr store::Field OFFICELINK = Phases.field("OFFICELINK");
    static constexpr store::Field OWNERLINK = Phases.field("OWNERLINK");
    static constexpr store::Field SEQUENCE = Phases.field("SEQUENCE");
    static constexpr store::Field PROJECTDESCRIPTION = Phases.field("PROJECTDESCRIPTION");
    static constexpr store::Key KEYSEQUENCE_AND_ID = Phases.key("KEYSEQUENCE_AND_ID");
    static constexpr store::Key KEYPROJECTID = Phases.key("KEYPROJECTID");
    static constexpr store::Key KEYSEQUENCEONLY = Phases.key("KEYSEQUENCEONLY");
    static constexpr store::Key KEYOFFICE_AND_PROJECTID = Phases.key("KEYOFFICE_AND_PROJECTID");
    static constexpr store::Key KEYOFFICELINK = Phases.key("KEYOFFICELINK");
    static constexpr store::Key KEYPROJECTDESCRIPTION = Phases.key("KEYPROJECTDESCRIPTION");
    static constexpr store::Key KEYOWNERLINK = Phases.key("KEYOWNERLINK");
};
