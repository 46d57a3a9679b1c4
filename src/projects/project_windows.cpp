// The list of projects and the project form.
#include "core/dictionary/dictionary.h"
#include "items/updateform/update_form.h"
#include "windows/list_windows.h"
#include "windows/project_forms.h"

using masterview::Range;

void openProjects3() {
    // A single list, declared without a range, whereas both lists of the project form have one. It
    // is sorted by the key that UpdateProject() names for numbering, then by OFF::SEQUENCE.
    masterview::RunListWindow(windows::browseProjects(), {{.table = &Project,
                                                           .orders = {{OFF::KEYSEQUENCE2, OFF::SEQUENCE}},
                                                           .columns = {OFF::OFFICEID},
                                                           .buttons = masterview::Buttons::EditAndSelect}});
}

void UpdateProject() {
    // Both lists hang on OFF::OFFICEID: attachments are matched by BLO1::LINK_TO_PROJECT and
    // phases by PRO::OFFICELINK. They therefore follow the project on the form. Only the
    // attachments are given an icon, and neither list sets its buttons, which leaves them at the
    // declaration's default.
    items::RunForm({
        .window = windows::projectForm(),
        .table = &Project,
        .priming = items::Priming{.numbered = {OFF::KEYSEQUENCE2}},
        .offersAnother = true,
        .addingCaption = "Adding a Project",
        .changingCaption = "Changing a Project",
        .captionSuffix = OFF::OFFICEID,
        .duplicateKeyText = "Office ID Key",
        .lists = {{.table = &Blob_Project,
                   .orders = {{BLO1::KEY_LINK}},
                   .range = Range{OFF::OFFICEID, BLO1::LINK_TO_PROJECT},
                   .columns = {BLO1::DESCRIPTION},
                   .icon = masterview::AttachmentIcon},
                  {.table = &Phases,
                   .orders = {{PRO::KEYOFFICELINK}},
                   .range = Range{OFF::OFFICEID, PRO::OFFICELINK},
                   .columns = {PRO::OWNERLINK, PRO::PROJECTDESCRIPTION}}},
    });
}
