/*
 * Drives message boxes and popup menus as a user would, by button, key or closing, while a started
 * procedure loops to show the next one and collects the results that the test compares at the end.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>

#include "support/desktop_test.h"

namespace {

using ui::Button;
using Dialogs = DesktopTest;

TEST_F(Dialogs, MessageBoxAnswersItsButtonAndHidesTheWaitCursor) {
    std::vector<Button> answers;
    start([&] {
        const ui::WaitCursor busy;
        const ui::Message question = {
            "Caption", "<b>Sure?", ui::Icon::Question, {Button::Yes, Button::No}, Button::No};
        while (answers.size() < 3)
            answers.push_back(ui::ShowMessageBox(question));
    });
    EXPECT_EQ(messageBox().textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    EXPECT_EQ(answer(Button::Yes), "<b>Sure?");
    // Return presses the default button, here No, and closing the box counts as No too.
    key(messageBox(), Qt::Key_Return);
    messageBox().close();
    settle();
    EXPECT_EQ(answers, (std::vector{Button::Yes, Button::No, Button::No}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Dialogs, PopupMenuCountsGreyedItemsButNotSeparators) {
    std::vector<int> answers;
    start([&] {
        while (answers.size() < 2)
            answers.push_back(ui::ShowPopupMenu("&Insert|~&Change|-|&Delete"));
    });
    EXPECT_FALSE(popupMenu().actions()[1]->isEnabled());
    choose("Delete");
    key(popupMenu(), Qt::Key_Escape);
    // Insert is 1, greyed Change 2 and Delete 3, since the separator takes no number; Escape gives
    // 0.
    EXPECT_EQ(answers, (std::vector{3, 0}));
}

}  // namespace
