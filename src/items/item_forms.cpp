// The forms of the eight kinds of item, and of an action item's time entries.
#include "windows/item_forms.h"

#include "core/dictionary/families.h"
#include "items/updateform/update_form.h"

namespace items {

using masterview::Range;

namespace {

constexpr int DaysToTarget = 7;

// Shows the item's own phase and project, whichever ones its callers have in their buffers.
class ItemForm : public UpdateForm {
public:
    ItemForm(const FormDeclaration& declaration, store::Field phaseLink)
        : UpdateForm(declaration, {&Phases}), phaseLink_(phaseLink) {}

private:
    void refreshLists(bool forced) override {
        findPhase();
        UpdateForm::refreshLists(forced);
    }

    store::Record& shownRecord(const store::Table& table) override {
        if (&table == &Phases)
            return phase_;
        return &table == &Project ? project_ : UpdateForm::shownRecord(table);
    }

    void findPhase() {
        if (record()[phaseLink_] == phase_[PRO::PROJECTID])
            return;
        store::TableHandle& phases = core::Handle(Phases);
        const store::BorrowedBuffer borrowed(phases);
        phases.RecordBuffer().set(PRO::PROJECTID, record()[phaseLink_]);
        phase_ = phases.FetchByKey(PRO::KEYPROJECTID).ok() ? phases.RecordBuffer() : store::Record(Phases);
        project_.set(OFF::OFFICEID, phase_[PRO::OFFICELINK]);
    }

    store::Field phaseLink_;
    store::Record phase_{Phases};
    store::Record project_{Project};
};

// What differs between the item forms, besides their windows.
struct Member {
    std::string adding;
    std::string changing;
    std::string keyText;
    std::string ownerText;
    bool looksUpOnEntry = false;
    bool offersAnother = true;
    std::string attachmentIcon;
};

FormDeclaration declare(const core::ItemKind& kind, ui::WindowDefinition window, const Member& member) {
    const core::DatedUpdates& updates = kind.updates;
    const core::Attachments& attachments = kind.attachments;
    return {
        .window = std::move(window),
        .table = kind.table,
        .priming = Priming{.numbered = {kind.table->primaryKey(), kind.sequenceKey},
                           .activeFlag = kind.active,
                           .dates = {{kind.createDate}}},
        .offersAnother = member.offersAnother,
        .addingCaption = member.adding,
        .changingCaption = member.changing,
        .captionSuffix = kind.summary,
        .duplicateKeyText = member.keyText,
        .lookups = {teamMemberLookup(kind.owner, member.ownerText, member.looksUpOnEntry)},
        .lists = {{.table = updates.table,
                   .orders = {{updates.linkAndDateKey, updates.date}},
                   .range = Range{kind.id, updates.link},
                   .columns = {updates.date, updates.summary}},
                  {.table = attachments.table,
                   .orders = {{attachments.linkKey}},
                   .range = Range{kind.id, attachments.link},
                   .columns = {attachments.description},
                   .icon = member.attachmentIcon}},
    };
}

void runItemForm(const core::ItemKind& kind, ui::WindowDefinition window, const Member& member) {
    ItemForm(declare(kind, std::move(window), member), kind.phaseLink).run();
}

}  // namespace

}  // namespace items

using namespace items;
using namespace core::kinds;

void UpdateIdeas() {
    runItemForm(idea, windows::ideaForm(),
                {"Adding an Idea", "Changing an Idea", "IDE:KeyIdeaID", "IDE:OwnerLink"});
}

void UpdateNotes() {
    runItemForm(note, windows::noteForm(),
                {"Adding a Note", "Changing a Note", "NOT:KeyNoteID", "NOT:OwnerLink"});
}

void UpdateIssues() {
    runItemForm(issue, windows::issueForm(),
                {"Adding an Issue", "Changing an Issue", "ISS:key_change_id", "ISS:owner_id"});
}

void UpdateDevelopment_log() {
    runItemForm(developmentLog, windows::developmentLogForm(),
                {"Adding a Development Log", "Changing the Development Log", "DVP:key_development_id",
                 "DVP:owner_id"});
}

void UpdateScope_Changes() {
    runItemForm(scopeChange, windows::scopeChangeForm(),
                {.adding = "Adding Scope Changes",
                 .changing = "Changing Scope Changes",
                 .keyText = "SCO:key_change_id",
                 .ownerText = "SCO:owner_id",
                 .looksUpOnEntry = true});
}

void UpdateStatus_Reports() {
    runItemForm(statusReport, windows::statusReportForm(),
                {.adding = "Adding Status Report Attachments",
                 .changing = "Changing Status Report Attachments",
                 .keyText = "STR:key_status_report_id",
                 .ownerText = "STR:owner_id",
                 .looksUpOnEntry = true,
                 .offersAnother = false});
}

void UpdateDocumentation() {
    runItemForm(documentation, windows::documentationForm(),
                {.adding = "Adding Documentation",
                 .changing = "Changing Documentation",
                 .keyText = "doc:key_documentation_id",
                 .ownerText = "doc:owner_id",
                 .attachmentIcon = masterview::AttachmentIcon});
}

void UpdateAction() {
    FormDeclaration form =
        declare(action, windows::actionForm(),
                {"Adding an Action Item", "Changing an Action Item", "TOD:KeyToDoID", "TOD:AssignedToLink"});
    form.priming.value().dates.push_back({TOD::TARGET_DATE, DaysToTarget});
    form.lists.push_back({.table = &TodoTime,
                          .orders = {{TOD1::KEY_LINK_TO_TODO}},
                          .range = Range{TOD::TODOID, TOD1::LINK_TO_TODO},
                          .columns = {TOD1::TIME_TYPE, TOD1::TEAM_MEMBER, TOD1::TIME}});
    RunForm(form);
}

void UpdateTodoTime() {
    RunForm({
        .window = windows::timeEntryForm(),
        .table = &TodoTime,
        .priming = Priming{.numbered = {TOD1::KEYTIMEID}},
        .addingCaption = "Record Will Be Added",
        .changingCaption = "Record Will Be Changed",
        .duplicateKeyText = "ID",
        .lookups = {{TOD1::TIME_TYPE, &Time_Categories, SelectTime_Categories, "TOD1:time_type"},
                    teamMemberLookup(TOD1::TEAM_MEMBER, "TOD1:Team_Member")},
    });
}
