/*
 * Drives a ui::ListWidget with simulated keys, clicks, wheel turns and accessibility actions, and
 * checks the events it raises and what it shows. The fixture's callback collects the events, and
 * takeEvents hands them over and empties the collection, so that the next check sees what came
 * after. Keys and scrolling must leave the rows in place, whereas a click can also change the
 * chosen row. Rows count from 1 in ChosenRow, where 0 means none, but from 0 in the Qt model.
 */
#include "platform/ui/list_widget.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "platform/ui/list_delegate.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using ui::KeyCode;
using enum ui::EventKind;

auto raised(ui::EventKind kind, KeyCode key = KeyCode::None, const char* character = "") {
    return FieldsAre(kind, ui::TheWindow, key, character, ui::NoPress);
}

// Equal calls give equal lines, which the repaint test relies on. Under the date column's @d2
// picture, 81512 shows as 02/29/2024.
std::vector<ui::ListLine> page(int rows) {
    std::vector<ui::ListLine> lines;
    for (int row = 1; row <= rows; ++row)
        lines.push_back(
            {.cells = {{"81512"}, {"Row " + std::to_string(row)}}, .colour = ui::Colour{0, 128, 0}});
    return lines;
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }

    int count = 0;
};

class ListWidgetTest : public testing::Test {
protected:
    void SetUp() override { list.resize(400, 200); }

    // Handles the pending events before it returns, so that a test starts from a settled window. A
    // failed ASSERT in here leaves this method alone; the test that called it goes on.
    void show(int rows) {
        list.setRows(page(rows));
        list.setChosenRow(1);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        QApplication::processEvents();
    }

    [[nodiscard]] QRect cell(int row, int column = 0) const {
        return list.visualRect(list.model()->index(row - 1, column));
    }

    void turnWheel(QWidget* over, int angle) {
        QWheelEvent event({5, 5}, {}, {}, {0, angle}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

    std::vector<ui::Event> takeEvents() { return std::exchange(events, {}); }

    // The order of these members matters: QApplication keeps a reference to argumentCount and must
    // exist before any widget, and the callback of list writes to events and lastPress, so list is
    // made last and destroyed first.
    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};
    std::vector<ui::Event> events;
    ui::Press lastPress = ui::NoPress;  // being delivered as the last event was raised
    ui::ListWidget list{{.kind = ui::ControlKind::List,
                         .format = "[20L(2)|MI~Date~@d2@200L(2)|M*~Summary~@s80@]~Updates~",
                         .verticalScrollBar = true,
                         .horizontalScrollBar = true},
                        [this](ui::Event event) {
                            events.push_back(std::move(event));
                            // Read inside the callback, because the press is over once the action
                            // has returned.
                            lastPress = ui::CurrentPress();
                        },
                        nullptr};
};

// The keys and clicks choose rows by themselves; a row chosen through the accessibility bus, as a screen
// reader or a switch does, is a press of the user's too.
TEST_F(ListWidgetTest, ARowChosenThroughTheAccessibilityBusIsAPress) {
    show(3);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 0);
    ASSERT_TRUE(cell && cell->actionInterface());
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(list.ChosenRow(), 2);
    EXPECT_THAT(takeEvents(), ElementsAre(raised(SelectionChangedEvent, KeyCode::LeftClick)));
    EXPECT_NE(lastPress, ui::NoPress);
    EXPECT_EQ(ui::CurrentPress(), ui::NoPress);

    list.setChosenRow(3);  // the program's own
    // Row 3, the chosen one, is gone with this, yet neither the program's choice nor the loss of
    // the row raises an event.
    list.setRows(page(2));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(ListWidgetTest, KeysRaiseEventsAndMoveNothing) {
    show(3);
    list.addHotKey(KeyCode::Insert);
    list.addHotKey(KeyCode::CtrlEnter);

    for (const Qt::Key key :
         {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(&list, key);
    QTest::keyClick(&list, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_THAT(takeEvents(),
                ElementsAre(raised(LineBackEvent), raised(LineForwardEvent), raised(PageBackEvent),
                            raised(PageForwardEvent), raised(ListStartEvent), raised(ListEndEvent),
                            raised(ListEndEvent)));

    QTest::keyClick(&list, Qt::Key_Return, Qt::ControlModifier);
    // Insert was added as a hot key, but R and F5 were not: R arrives as Character with its text,
    // F5 as Character with none. The Menu key counts as a right click.
    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_R, Qt::Key_F5, Qt::Key_Menu})
        QTest::keyClick(&list, key);
    EXPECT_THAT(
        takeEvents(),
        ElementsAre(raised(HotKeyEvent, KeyCode::CtrlEnter), raised(HotKeyEvent, KeyCode::Insert),
                    raised(HotKeyEvent, KeyCode::Character, "r"), raised(HotKeyEvent, KeyCode::Character),
                    raised(SelectionChangedEvent, KeyCode::RightClick)));
    EXPECT_EQ(list.currentIndex().row(), 0);
}

TEST_F(ListWidgetTest, LeavesOtherKeysToTheWindow) {
    show(3);
    for (const QKeyCombination key :
         std::initializer_list<QKeyCombination>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_F1,
                                                Qt::CTRL | Qt::Key_Tab, Qt::ALT | Qt::Key_I}) {
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        key.key() == Qt::Key_I ? "i" : "");
        QApplication::sendEvent(&list, &press);
        EXPECT_FALSE(press.isAccepted()) << key.key();
    }
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ListWidgetTest, ClicksChooseTheirRow) {
    show(3);
    list.addHotKey(KeyCode::DoubleClick);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell(2).center());
    EXPECT_EQ(list.ChosenRow(), 2);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell(3).center());
    // The right click has already chosen row 3, so the double click adds its hot key event and no
    // further SelectionChangedEvent.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell(3).center());
    QTest::mouseClick(list.horizontalHeader()->viewport(), Qt::LeftButton);
    EXPECT_EQ(list.ChosenRow(), 3);
    EXPECT_EQ(list.selectionModel()->selectedRows(), QModelIndexList{list.model()->index(2, 0)});
    EXPECT_THAT(takeEvents(), ElementsAre(raised(SelectionChangedEvent, KeyCode::LeftClick),
                                          raised(SelectionChangedEvent, KeyCode::RightClick),
                                          raised(HotKeyEvent, KeyCode::DoubleClick)));

    list.setRows({});
    // With no rows the left click raises nothing, but the right click still raises its event.
    QTest::mouseClick(list.viewport(), Qt::LeftButton);
    QTest::mouseClick(list.viewport(), Qt::RightButton);
    EXPECT_EQ(list.ChosenRow(), 0);
    EXPECT_THAT(takeEvents(), ElementsAre(raised(SelectionChangedEvent, KeyCode::RightClick)));
}

TEST_F(ListWidgetTest, ScrollBarAndWheelRaiseEventsAndLeaveTheRowsInPlace) {
    show(list.VisibleRows());
    QScrollBar* bar = list.verticalScrollBar();
    list.setScrollThumbPos(50);
    bar->triggerAction(QScrollBar::SliderPageStepAdd);
    // Two turns of 60 add up to the 120 of one wheel notch, so the pair raises a single
    // LineBackEvent.
    turnWheel(list.viewport(), 60);
    turnWheel(list.viewport(), 60);
    turnWheel(bar, -120);
    // The page step and the wheel leave the thumb at 50, where the program put it.
    EXPECT_EQ(list.ScrollThumbPos(), 50);

    bar->setSliderDown(true);
    bar->setSliderPosition(73);
    // A position set while the thumb is held must not pull it away: the release still finds it at
    // 73.
    list.setScrollThumbPos(0);
    bar->setSliderDown(false);
    EXPECT_EQ(list.ScrollThumbPos(), 73);
    EXPECT_THAT(events, ElementsAre(raised(PageForwardEvent), raised(LineBackEvent), raised(LineForwardEvent),
                                    raised(ThumbReleasedEvent)));
    list.setScrollThumbPos(250);
    EXPECT_EQ(list.ScrollThumbPos(), 100);
    EXPECT_EQ(cell(1).top(), 0);
}

TEST_F(ListWidgetTest, KnowsItsRowsBeforeItIsShownAndKeepsThemOverAHorizontalBar) {
    const int rows = list.VisibleRows();
    show(rows);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_EQ(list.horizontalHeader()->length(), list.viewport()->width());
    EXPECT_GE(cell(1).width(), list.sizeHintForIndex(list.model()->index(0, 0)).width())
        << "a date is never cut";

    // A first column of 390 leaves too little of the 400 for the second, which brings up the
    // horizontal bar. The bar takes height, yet as many whole rows must fit as before.
    list.setColumnWidth(0, 390);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.horizontalScrollBar()->isVisible(); }));
    EXPECT_EQ(cell(1).width(), 390);
    EXPECT_EQ(list.VisibleRows(), rows);
    EXPECT_EQ(list.viewport()->height() / cell(1).height(), rows);
}

TEST_F(ListWidgetTest, PaintsItsLastRowAfterGrowing) {
    show(1);
    list.resize(400, 400);
    const int rows = list.VisibleRows();
    list.setRows(page(rows));
    list.setChosenRow(rows);
    const QImage painted = list.viewport()->grab().toImage();
    // The last row is the chosen one; had it not been painted, its corner would still show the
    // plain background.
    EXPECT_NE(painted.pixelColor(cell(rows).topLeft()), list.palette().base().color());
    EXPECT_EQ(list.childAt(5, 5), list.horizontalHeader()->viewport()) << "nothing covers the header";
}

TEST_F(ListWidgetTest, RepaintsOnlyForAChange) {
    show(3);
    // Installed after show has handled the pending events, so the first paints do not count.
    const PaintCounter paints(*list.viewport());
    list.setRows(page(3));
    list.setChosenRow(1);
    list.setHasScrollBar(true);
    // Qt queues repaints until events are handled; without this the count would be 0 even if one
    // had been asked for.
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);

    std::vector<ui::ListLine> changed = page(3);
    changed[1].cells[1].value = "Other";
    list.setRows(changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    EXPECT_EQ(list.model()->index(1, 0).data(), "02/29/2024");
    EXPECT_EQ(list.model()->index(1, 1).data(), "Other");
}

// Needs no fixture, since QColor works without a QApplication. Green stays as it is on white and
// gets lighter on the dark background, while red gets darker on the light one.
TEST(ListColours, KeepTheirHueAndChangeOnlyWhenHardToRead) {
    const QColor green(0, 128, 0);
    EXPECT_EQ(ui::readableOn(Qt::white, green), green);
    const QColor onDark = ui::readableOn(QColor(35, 35, 35), green);
    EXPECT_GT(onDark.lightness(), green.lightness());
    EXPECT_EQ(onDark.hue(), green.hue());
    EXPECT_LT(ui::readableOn(QColor(200, 220, 240), Qt::red).lightness(), QColor(Qt::red).lightness());
}

}  // namespace
