// What start_bench compares with: a plain Qt main window that shows text, and so loads the fonts as the
// frame does: a menu bar of two menus, a label and a message in its status bar.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "exit_when_shown.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    ExitWhenShown exit;
    QMainWindow window;
    window.setWindowTitle("Plain window");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Open...");
    file->addAction("E&xit");
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.setCentralWidget(new QLabel("A label in the middle of a plain window"));
    window.statusBar()->showMessage("Ready");
    window.showMaximized();
    return QApplication::exec();
}
