// The ten attachment forms: a description and a document, stored together by OK.
#include "windows/attachment_forms.h"

#include <optional>
#include <string>
#include <utility>

#include "core/dictionary/attachments.h"
#include "core/procedures.h"
#include "core/warnings.h"
#include "items/updateform/update_form.h"
#include "platform/documents/container.h"

namespace items {

namespace {

using core::ShowWarning;
using core::Warning;

// Adds a document container to the update form. The stored document is loaded when the form opens
// on an existing record, edited through the container, and written together with the record's
// fields in beforeSave().
class AttachmentForm : public UpdateForm {
public:
    using UpdateForm::UpdateForm;

private:
    // The base class goes first here and last in closing(), so the container exists only while the
    // base form is open.
    void opened() override {
        UpdateForm::opened();
        container_.emplace(window().container(window().find(windows::DocumentName)));
        // A record being added has no stored document to read yet.
        if (!inserting())
            showStoredDocument();
    }

    void handle(const ui::Event& event) override {
        UpdateForm::handle(event);
        const ui::ControlDefinition* button = pressedButton(event);
        if (!button)
            return;
        // The container is used without a check, so these buttons count on opened() having run and
        // closing() not yet.
        if (button->name == windows::PasteButton)
            container_->PasteObject();
        else if (button->name == windows::CopyButton)
            container_->CopyObject();
        else if (button->name == windows::LaunchButton)
            container_->launch();
    }

    void closing() override {
        container_.reset();
        UpdateForm::closing();
    }

    // The direct write is the first since the record was read, so it is the one to meet another station's
    // change.
    bool beforeSave() override {
        // Must come before the write, which asks the container whether the document changed and
        // takes its data. If it fails, nothing is written and the save stops.
        if (!container_->collectEdits())
            return false;
        const store::Status status = writeDirectly();
        if (status.ok())
            return true;
        // A change by another station gets no warning here; the record is reloaded instead. The
        // document is then shown afresh only if the user had not changed it, so that an edited one
        // stays in the container for the next OK.
        if (!status.is(store::ErrorCode::ChangedElsewhereError))
            ShowWarning(inserting() ? Warning::InsertFailed : Warning::UpdateFailed, status, table().label);
        else if (reloadChangedRecord() && !container_->changedByUser())
            showStoredDocument();
        return false;
    }

    // A document that the user left alone is not written, so one that could not be read is not lost.
    store::Status writeDirectly() {
        // Lives until the return, so it is gone before beforeSave() shows a warning.
        const ui::WaitCursor waiting;
        // Both branches rewrite, even for a record being added; only the document is optional.
        return container_->changedByUser() ? tableHandle().RewriteRecord(container_->ObjectData())
                                           : tableHandle().RewriteRecord();
    }

    void showStoredDocument() {
        const ui::WaitCursor waiting;
        std::string image;
        const store::Status status = tableHandle().ReadBlob(image);
        // After a failed read the container keeps what it had.
        if (!status.ok())
            core::ShowReadFailure(status, table());
        // An application that has the same document open stays connected to the container.
        else if (image != container_->ObjectData())
            container_->setObjectData(std::move(image));
    }

    // Empty before opened() and after closing(), because it is built from a control of the open
    // window.
    std::optional<documents::Container> container_;
};

// Decides whether the form's caption is given the DESCRIPTION field as its suffix.
enum class Caption { WithDescription, Alone };

// What sets one attachment form apart from another. It refers to the table and the texts without
// copying them, so they must last as long as the form runs.
struct Member {
    const store::Table& table;
    const char* addingCaption;
    const char* changingCaption;
    const char* duplicateKeyText;
    Caption caption = Caption::WithDescription;
};

void run(const Member& its) {
    // A local that outlives the form, which is a temporary and ends with the statement that runs
    // it.
    const FormDeclaration declaration{
        .window = windows::attachmentWindow(its.table),
        .table = &its.table,
        .priming = Priming{.numbered = {its.table.primaryKey()}},
        .addingCaption = its.addingCaption,
        .changingCaption = its.changingCaption,
        .captionSuffix = its.caption == Caption::Alone ? std::nullopt : its.table.findField("DESCRIPTION"),
        .duplicateKeyText = its.duplicateKeyText,
    };
    AttachmentForm(declaration).run();
}

}  // namespace

}  // namespace items

// This function and the nine after it differ only in the data they pass. A further form needs its
// table, a caption for adding and one for changing, and the text for a duplicate key.
void UpdateBlob_Project() {
    items::run({Blob_Project, "Adding a Project Attachment", "Changing a Project Attachment", "BLO1:key_id"});
}

void UpdateBlob_Phase() {
    items::run({Blob_Phase, "Adding a Phase Attachment", "Changing a Phase Attachment", "BLO2:key_id"});
}

void UpdateBlob_action() {
    items::run({Blob_action, "Adding an Action Item Attachment", "Changing an Action Item Attachment",
                "BLO21:key_id"});
}

void UpdateBlob_ideas() {
    items::run({Blob_ideas, "Adding an Idea Attachment", "Changing  an Idea Attachment", "BLO3:key_id"});
}

// The key text ends in key_blob_note_id here and in key_id for the other nine, so each is spelled
// out in full.
void UpdateBlob_Notes() {
    items::run(
        {Blob_Notes, "Adding a Note Attachment", "Changing a Note Attachment", "BLO:key_blob_note_id"});
}

void UpdateBlob_issues() {
    items::run({Blob_issues, "Adding an Issue Attachment", "Changing an Issue Attachment", "BLO31:key_id"});
}

void UpdateBlob_scope() {
    items::run({Blob_scope, "Adding a Scope Change Attachment", "Changing a Scope Change Attachment",
                "BLO5:key_id"});
}

// The only form that passes Alone: its caption gets no suffix from the record.
void UpdateBlob_status() {
    items::run({Blob_status, "Adding a Status Report Attachment", "Changing a Status Report Attachment",
                "BLO411:key_id", items::Caption::Alone});
}

void UpdateBlob_doc() {
    items::run({Blob_doc, "Adding a Documentation Attachment", "Changing a Documentation Attachment",
                "BLO41:key_id"});
}

void UpdateBlob_devl() {
    items::run({Blob_devl, "Adding a Development Log Attachment", "Changing a Development Log Attachment",
                "BLO4:key_id"});
}
