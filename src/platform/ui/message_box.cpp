#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QMessageBox>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

#include "platform/threads/threads.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/presses.h"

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

// Some window managers draw an icon and three buttons on every dialog's title bar. A short message makes a
// narrow box, whose caption would then be cut ("H..." for "Halt"): the box leaves room for all five.
void leaveRoomForTheCaption(QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    constexpr int TitleBarParts = 5;  // the icon, three buttons and the margins between them
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) +
                      TitleBarParts * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
}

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
    leaveRoomForTheCaption(box);
    box.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&box, &QDialog::finished, [&answered, thread = threads::CurrentThread()] {
        answered = true;
        NoteAnswer();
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
