#include "platform/help/help.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "platform/help/viewer.h"

namespace help {
namespace {

std::string helpFileName;
std::string placementFile;
QPointer<Viewer> openViewer;

// Closing it first keeps its place.
void closeViewer() {
    if (openViewer)
        openViewer->close();
    delete openViewer.data();
}

// The one viewer, in front.
Viewer& viewer() {
    // A modal window blocks every window but its own children.
    QWidget* const owner = QApplication::activeModalWidget();
    if (!openViewer || !openViewer->isVisible() || openViewer->parentWidget() != owner) {
        closeViewer();
        const QDir programFolder(QApplication::applicationDirPath());
        openViewer =
            new Viewer(programFolder.filePath(QString::fromStdString(helpFileName)), owner, placementFile);
        qAddPostRoutine(closeViewer);
    }
    openViewer->setWindowState(openViewer->windowState() & ~Qt::WindowMinimized);
    openViewer->show();
    openViewer->raise();
    openViewer->activateWindow();
    return *openViewer;
}

}  // namespace

void SetHelpFile(std::string name) {
    helpFileName = std::move(name);
    closeViewer();
}

void KeepPlacementIn(std::string settingsFile) {
    placementFile = std::move(settingsFile);
}

void showContents() {
    viewer().showContents();
}

void showSearch() {
    viewer().startSearch();
}

void showHelpOnHelp() {
    showTopic(HelpOnHelpKeyword);
}

void showTopic(std::string_view keyword) {
    viewer().showTopic(QString::fromUtf8(keyword.data(), std::ssize(keyword)));
}

}  // namespace help
