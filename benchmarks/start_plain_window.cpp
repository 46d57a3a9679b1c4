// What start_bench compares with: an empty main window.
#include <QMainWindow>

#include "exit_when_shown.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    ExitWhenShown exit;
    QMainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
