#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "platform/threads/threads.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

namespace ui {
namespace {

QMessageBox::StandardButton toQt(Button button) {
    switch (button) {
    case Button::Ok:
        return QMessageBox::Ok;
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Retry:
        return QMessageBox::Retry;
    case Button::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Hides a wait cursor while it lives.
class ArrowCursor {
public:
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(ArrowCursor)
};

}  // namespace

Button ShowMessageBox(const Message& message) {
    bool answered = false;
    QMessageBox box(workArea() ? workArea()->window() : nullptr);
    box.setWindowTitle(QString::fromStdString(message.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(message.text));
    box.setIcon(toQt(message.icon));
    for (const Button button : message.buttons)
        box.addButton(toQt(button));
    box.setDefaultButton(toQt(message.defaultButton));
    box.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&box, &QDialog::finished, [&answered, thread = threads::CurrentThread()] {
        answered = true;
        threads::Wake(thread);
    });

    const ArrowCursor arrow;
    box.show();
    threads::WaitUntil([&] { return answered; });

    for (const Button button : message.buttons) {
        if (toQt(button) == box.standardButton(box.clickedButton()))
            return button;
    }
    return message.buttons.back();  // closed without a choice: the last button is the cautious one
}

void HaltProgram(const std::string& text) {
    ShowMessageBox({.caption = "Halt", .text = text, .icon = Icon::Stop});
    // No destructor may run: the other threads are in the middle of their work.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace ui
