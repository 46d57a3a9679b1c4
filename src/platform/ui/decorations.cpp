/*
 * Builds the widgets that only display something, labels and panels, from their definitions. Font
 * and colour settings are translated by the helpers at the top, starting from the dialog font so
 * that whatever a definition leaves out keeps the window's look.
 */
#include "platform/ui/decorations.h"

#include <QLabel>

#include "platform/ui/dialog_units.h"
#include "platform/ui/list_delegate.h"

namespace ui {
namespace {

// Definitions size their fonts for a window whose own font has this size.
constexpr double DesignPoints = 8;

QFont fontOf(const Font& wanted) {
    QFont font = dialogFont();
    if (!wanted.family.empty())
        font.setFamily(QString::fromStdString(wanted.family));
    // Scales with the dialog font: if that has 9 points, a wanted 12 becomes 12 * 9 / 8 = 13.5. A
    // size of 0 keeps the dialog font's own.
    if (wanted.points != 0)
        font.setPointSizeF(wanted.points * font.pointSizeF() / DesignPoints);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

QColor toQColor(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

}  // namespace

QWidget* makeLabel(const ControlDefinition& definition, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Otherwise QLabel guesses the format, and a text that looks like markup would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(definition.text));
    label->setAlignment(definition.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(fontOf(definition.font));
    if (definition.font.colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         readableOn(palette.window().color(), toQColor(*definition.font.colour)));
        label->setPalette(palette);
    }
    return label;
}

QWidget* makePanel(const ControlDefinition& definition, QWidget* parent) {
    auto* panel = new QFrame(parent);
    // Lets clicks through to what lies beneath, since a panel may frame controls that were made
    // before it and would otherwise take their clicks.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->setFrameStyle(definition.bevel == Bevel::Raised   ? QFrame::WinPanel | QFrame::Raised
                         : definition.bevel == Bevel::Sunken ? QFrame::Panel | QFrame::Sunken
                                                             : QFrame::StyledPanel | QFrame::Plain);
    return panel;
}

}  // namespace ui
