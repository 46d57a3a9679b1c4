/*
 * The attachment windows share one set of controls and differ in title and measures, which are
 * kept as a row per table. attachmentWindow() finds the row by the table's address and strings the
 * controls together, correcting sizes and the bottom row of buttons on the way.
 */
#include "windows/attachment_forms.h"

#include <algorithm>
#include <string>

#include "core/dictionary/attachments.h"
#include "windows/controls.h"

namespace windows {

namespace {

// The sheet runs from 4 to 354, which leaves the same margin of 4 at the right edge of the window.
constexpr int WindowWidth = 358;
constexpr int SheetLeft = 4;
constexpr int SheetWidth = 350;
constexpr int UsualDocumentSide = 60;
constexpr ui::Rect ButtonSize{.width = 45, .height = 14};

struct Point {
    int x;
    int y;
};

// The rows below fill these members by position, so a member added in the middle would shift the
// values of every row. Only the tip has a default and may be left out.
struct Layout {
    const store::Table* table;
    const char* title;
    int height;
    int sheetHeight;
    ui::Rect document;
    Point paste, copy, launch;
    ButtonRow buttons;
    const char* tip = "Enter a description for this attachment";
};

// clang-format off
constexpr Layout Layouts[] = {
    {&Blob_Project, "Update Project Attachment", 166, 142,
        {62, 46}, {148, 53}, {148, 73}, {148, 93}, {{215, 263, 313}, 149}},
    {&Blob_Phase, "Update Attachment for Phase", 195, 168,
        {61, 54}, {135, 56}, {135, 75}, {135, 94}, {{213, 261, 311}, 177}},
    {&Blob_action, "Update Action Item Attachments", 180, 153,
        {62, 47}, {131, 53}, {131, 75}, {131, 97}, {{214, 263, 312}, 163}},
    {&Blob_ideas, "Update Idea Attachtments", 183, 159,
        {61, 49}, {135, 52}, {136, 73}, {137, 96}, {{213, 262, 311}, 167}},
    {&Blob_Notes, "Update Note Attachments", 182, 157,
        {63, 46}, {135, 49}, {135, 72}, {135, 94}, {{214, 263, 312}, 164}, ""},
    {&Blob_issues, "Update Attachments for Issues", 183, 159,
        {61, 48}, {130, 49}, {130, 71}, {130, 97}, {{213, 262, 311}, 168}},
    {&Blob_scope, "Update Scope Change Attachments", 194, 166,
        {61, 44}, {130, 46}, {130, 67}, {131, 89}, {{214, 263, 312}, 174}},
    {&Blob_status, "Update Status Report Attachments", 180, 151,
        {95, 62, 53, 59}, {169, 65}, {169, 85}, {169, 106}, {{211, 259, 309}, 161}},
    {&Blob_doc, "Update Document Attachment", 184, 154,
        {62, 55}, {133, 58}, {133, 76}, {133, 95}, {{214, 264, 312}, 168}},
    {&Blob_devl, "Update Development Log Attachments", 193, 165,
        {61, 49}, {131, 52}, {131, 73}, {131, 94}, {{215, 263, 313}, 173}},
};
// clang-format on

Controls document(ui::Rect at) {
    // A width of 0 means that the row gives just the corner; the document is then a square of the
    // usual side. The row of Blob_status alone sets its own size, 53 by 59.
    if (at.width == 0)
        at.width = at.height = UsualDocumentSide;
    return {{.kind = ui::ControlKind::Container, .name = std::string(DocumentName), .at = at}};
}

Controls sized(Controls buttons) {
    for (ui::ControlDefinition& button : buttons) {
        button.at.width = ButtonSize.width;
        button.at.height = ButtonSize.height;
    }
    return buttons;
}

// Most rows are laid out to end at the window's edge; they end where the sheet does.
ButtonRow alignedWithSheet(ButtonRow row) {
    // For Blob_Project the last button would end at 313 + 45 = 358, which is 4 beyond the sheet,
    // so the row moves to 211, 259 and 309. A row that ends at 354 or before stays where it is.
    // All three move by the same amount, which keeps their spacing.
    const int beyond = std::max(row.x.back() + ButtonSize.width - (SheetLeft + SheetWidth), 0);
    for (int& x : row.x)
        x -= beyond;
    return row;
}

}  // namespace

ui::WindowDefinition attachmentWindow(const store::Table& table) {
    // The result is dereferenced as it is, so the table must have a row in Layouts. It also needs
    // a field named DESCRIPTION for the entry below.
    const Layout& its = *std::ranges::find(Layouts, &table, &Layout::table);
    return {
        .name = "Update" + std::string(table.label),
        .title = its.title,
        .width = WindowWidth,
        .height = its.height,
        .controls = join({
            sheet(SheetWidth, its.sheetHeight),
            tab("General"),
            prompt("Description:", 8, 20),
            entry(table.findField("DESCRIPTION").value(), "s80", 61, 20, 289, {.tip = its.tip}),
            document(its.document),
            sized(join({button(PasteButton, its.paste.x, its.paste.y),
                        button(CopyButton, its.copy.x, its.copy.y),
                        button(LaunchButton, its.launch.x, its.launch.y)})),
            sized(formButtons(alignedWithSheet(its.buttons))),
        }),
    };
}

}  // namespace windows
