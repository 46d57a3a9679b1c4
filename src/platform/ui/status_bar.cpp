/*
 * Lays out one label for each zone and, after a stretching zone, another that takes the spare
 * width for messages. The control's and the menu's messages are kept apart, so that clearing the
 * menu's brings the control's back.
 */
#include "platform/ui/status_bar.h"

#include <QLabel>

#include "platform/ui/dialog_units.h"
#include "platform/ui/frame_definition.h"

namespace ui {
namespace {

constexpr int LabelMargin = 6;  // pixels

}  // namespace

StatusBar::StatusBar(const std::vector<int>& zoneWidths, QWidget* parent) : QStatusBar(parent) {
    setAccessibleName("Status bar");
    for (const int width : zoneWidths) {
        QLabel* zone = addLabel(QString("StatusZone%1").arg(zones_.size() + 1), 0);
        zones_.push_back(zone);
        if (width == StretchingZone) {
            message_ = addLabel("StatusMessage", 1);
            // Without this a long message would raise the bar's minimum width, and the frame's
            // with it.
            message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            zone->setFixedWidth(dialogUnits().xToPixels(width));
        }
    }
}

void StatusBar::setZoneText(int zone, const QString& text) {
    // Zone 1 is index 0; a number outside the zones makes at() throw.
    zones_.at(zone - 1)->setText(text);
}

void StatusBar::setControlMessage(const QString& message) {
    controlMessage_ = message;
    showCurrentMessage();
}

void StatusBar::setMenuMessage(const QString& message) {
    menuMessage_ = message;
    showCurrentMessage();
}

QLabel* StatusBar::addLabel(const QString& name, int stretch) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(LabelMargin, 0, LabelMargin, 0);
    addWidget(label, stretch);
    return label;
}

void StatusBar::showCurrentMessage() {
    // A bar without a stretching zone has no message label; the messages are then kept but not
    // shown.
    if (message_)
        message_->setText(menuMessage_.isEmpty() ? controlMessage_ : menuMessage_);
}

}  // namespace ui
