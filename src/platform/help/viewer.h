// The help window: a searchable list of the topics beside the topic being read.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/help/help_file.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace help {

class Viewer : public QWidget {
public:
    // Its place is kept in the settings file `placementFile`, unless that is empty.
    Viewer(const QString& helpFilePath, QWidget* owner, std::string placementFile);

    void showTopic(const QString& keyword);
    // Ends a search, so that the list holds every topic again.
    void showContents();
    void startSearch();

protected:
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    [[nodiscard]] QRect roomForInside() const;
    void placeBesideMenus();
    void putOnGridWhenStill();
    void listMatches();
    void visit(const Topic* topic);
    void goBack();
    // The next part of the topic's page for a way of 1, the one before for -1, shown from its end when it is
    // the one before.
    void turnPart(int way);
    void display();

    struct Visit {
        const Topic* topic;
        qsizetype part;
    };

    std::string placementFile_;
    HelpFile file_;
    std::vector<const Topic*> matches_;  // the rows of the list
    std::vector<Visit> history_;         // ends with the topic on show
    std::vector<Topic::Part> parts_;     // of the topic on show

    // Owned by the window.
    QLineEdit* search_;
    QListWidget* list_;
    QTextBrowser* page_;
    QPushButton* back_;
    QPushButton* previousPart_;
    QPushButton* nextPart_;
    QTimer* still_;
};

}  // namespace help
