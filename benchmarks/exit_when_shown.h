// Ends the process as soon as its first window has been painted, so that its life is its time to start.
#pragma once

#include <QApplication>
#include <cstdlib>

class ExitWhenShown : public QObject {
public:
    ExitWhenShown() { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
        return false;
    }
};
