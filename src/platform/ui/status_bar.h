// The frame's status bar. Only the platform includes this.
#pragma once

#include <QStatusBar>
#include <vector>

class QLabel;

namespace ui {

class StatusBar : public QStatusBar {
public:
    StatusBar(const std::vector<int>& zoneWidths, QWidget* parent);

    // Zones count from 1.
    void setZoneText(int zone, const QString& text);

    // The focused control's message, and the highlighted menu item's, which covers it.
    void setControlMessage(const QString& message);
    void setMenuMessage(const QString& message);

private:
    QLabel* addLabel(const QString& name, int stretch);
    void showCurrentMessage();

    std::vector<QLabel*> zones_;
    QLabel* message_ = nullptr;
    QString controlMessage_;
    QString menuMessage_;
};

}  // namespace ui
