#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>

#include "platform/threads/threads.h"
#include "platform/ui/desktop.h"
#include "platform/ui/presses.h"

namespace ui {
namespace {

// Work on the data alone needs no desktop.
bool hasDesktop() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

int ShowPopupMenu(std::string_view choices) {
    int chosen = 0;
    bool closed = false;
    QMenu menu(workArea());
    int number = 0;
    for (const QString& choice : QString::fromStdString(std::string(choices)).split('|')) {
        if (choice == "-") {
            menu.addSeparator();
            continue;
        }
        const bool greyed = choice.startsWith('~');
        QAction* item = menu.addAction(greyed ? choice.mid(1) : choice);
        item->setEnabled(!greyed);
        // A choice through the accessibility bus triggers the item while the menu stays open.
        QObject::connect(item, &QAction::triggered, [&menu, &chosen, own = ++number] {
            DoAsPress(menu, [&] {
                chosen = own;
                menu.close();
            });
        });
    }
    // The menu hides before its item is triggered, but both come before this thread's next turn.
    QObject::connect(&menu, &QMenu::aboutToHide, [&closed, thread = threads::CurrentThread()] {
        closed = true;
        NoteAnswer();
        threads::Wake(thread);
    });
    menu.popup(QCursor::pos());
    threads::WaitUntil([&] { return closed; });
    return chosen;
}

void SoundBeep() {
    if (hasDesktop())
        QApplication::beep();
}

WaitCursor::WaitCursor() {
    if (hasDesktop())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    if (hasDesktop())
        QApplication::restoreOverrideCursor();
}

}  // namespace ui
