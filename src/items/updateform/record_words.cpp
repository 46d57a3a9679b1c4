#include "items/updateform/record_words.h"

#include <map>
#include <optional>

#include "core/dictionary/families.h"
#include "core/thread_globals.h"

namespace items {
namespace {

struct Words {
    std::string kind;
    std::string keyName;  // for a key left blank
    std::optional<store::Field> parentLink;
    std::string parentKind;
    std::string list;  // where a record of no parent, or of a blank link, is listed
    // The parent's key and what its list shows of it, which the caller's buffer holds.
    std::optional<store::Field> parentKey;
    std::optional<store::Field> parentShown;
};

const std::map<const store::Table*, Words>& wordsByTable() {
    static const std::map<const store::Table*, Words> words = [] {
        using namespace core;
        std::map<const store::Table*, Words> made{
            {&Project, {"project", "Project ID", {}, {}, "the list of projects"}},
            {&Phases, {"phase", "Phase ID", PRO::OFFICELINK, "project", "the list of phases"}},
            {projectAttachments.table,
             {"attachment", "number", projectAttachments.link, "project", "the list of attachments"}},
            {phaseAttachments.table,
             {"attachment", "number", phaseAttachments.link, "phase", "the list of attachments",
              PRO::PROJECTID, PRO::PROJECTDESCRIPTION}},
            {&people_phone, {"phone number", "number", PEO1::PERSON_LINK, "team member", "the phone list"}},
            {&org_phones, {"phone number", "number", OPH::ORG_LINK, "organization", "the phone list"}},
            {&org_addresses,
             {"address", "number", ORG1::LINK_TO_ORG, "organization", "the list of addresses"}},
            {&TodoTime,
             {"time entry", "number", TOD1::LINK_TO_TODO, "action item", "the time list", TOD::TODOID,
              TOD::PROJECTSUMMARY}},
        };
        const struct {
            const ItemKind* kind;
            const char* name;
            const char* plural;
        } named[] = {
            {&kinds::action, "action item", "action items"},
            {&kinds::note, "note", "notes"},
            {&kinds::idea, "idea", "ideas"},
            {&kinds::issue, "issue", "issues"},
            {&kinds::documentation, "document", "documents"},
            {&kinds::scopeChange, "scope change", "scope changes"},
            {&kinds::developmentLog, "log entry", "log entries"},
            {&kinds::statusReport, "status report", "status reports"},
        };
        for (const auto& [kind, name, plural] : named) {
            made[kind->table] = {name,
                                 "number",
                                 kind->phaseLink,
                                 "phase",
                                 "the list of " + std::string(plural),
                                 PRO::PROJECTID,
                                 PRO::PROJECTDESCRIPTION};
            made[kind->updates.table] = {
                "update", "number", kind->updates.link, name, "the list of updates", kind->id, kind->summary};
            made[kind->attachments.table] = {
                "attachment", "number",     kind->attachments.link, name, "the list of attachments",
                kind->id,     kind->summary};
        }
        return made;
    }();
    return words;
}

std::string shown(const store::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::to_string(std::get<std::int64_t>(value));
}

}  // namespace

RecordInWords inWords(const store::Table& table, const store::Record& record, const store::Value& key) {
    const auto found = wordsByTable().find(&table);
    const Words words =
        found != wordsByTable().end() ? found->second : Words{"record", "number", {}, {}, "its list"};
    RecordInWords said{
        .record = words.kind + " " + (store::isBlank(key) ? "with no " + words.keyName : shown(key)),
        .place = words.list};
    if (!words.parentLink || store::isBlank(record[*words.parentLink]))
        return said;
    const store::Value& link = record[*words.parentLink];
    said.place = words.parentKind + " " + shown(link);
    // Named as its list shows it, when that is the record the caller stands on.
    if (words.parentKey) {
        const store::Record& parent = core::RecordBuffer(*words.parentKey->table);
        if (parent[*words.parentKey] == link && !store::isBlank(parent[*words.parentShown]))
            said.place = words.parentKind + " " + shown(parent[*words.parentShown]);
    }
    return said;
}

}  // namespace items
