/*
 * Once switched on, this waits on standard input from within Qt's event loop and answers a newline
 * with a fresh snapshot of the visible widgets. The walk goes from the top-level windows to their
 * MDI children, and in each from the window to its controls, then to tabs, menu items and list
 * rows. The functions on the way append finished lines to one shared byte array, which is written
 * out whole. Nothing is kept between requests, so an answer shows the state at that moment.
 */
#include "platform/ui/inspection.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTextEdit>
#include <cstdio>

namespace ui {
namespace {

// One line of tab-separated fields.
class Line {
public:
    explicit Line(const char* kind) : text_(kind) {}

    Line& operator<<(const QString& field) {
        // Tabs and newlines inside a field become spaces, since either would split the record:
        // "a\tb" is sent as "a b".
        text_ += '\t' + QString(field).replace('\t', ' ').replace('\n', ' ').toUtf8();
        return *this;
    }
    // Without this overload a string literal or a class name would convert to bool rather than to
    // QString, and the field would read "1".
    Line& operator<<(const char* field) { return *this << QString(field); }
    Line& operator<<(int number) { return *this << QString::number(number); }
    Line& operator<<(bool flag) { return *this << QString(flag ? "1" : "0"); }
    Line& operator<<(QRect rect) { return *this << rect.x() << rect.y() << rect.width() << rect.height(); }

    [[nodiscard]] QByteArray finished() const { return text_ + '\n'; }

private:
    QByteArray text_;
};

// Expects `rect` in the widget's own coordinates and shifts it by where the widget's top left
// corner lies on the screen.
QRect onScreen(const QWidget& widget, QRect rect) {
    return rect.translated(widget.mapToGlobal(QPoint(0, 0)));
}

QRect onScreen(const QWidget& widget) {
    return onScreen(widget, widget.rect());
}

// An MDI child is an ordinary child widget to Qt, so isWindow() alone would miss it.
bool isWindow(const QWidget& widget) {
    return widget.isWindow() || qobject_cast<const QMdiSubWindow*>(&widget);
}

// The nearest enclosing window, not counting the widget itself; null when there is none.
QWidget* windowOf(QWidget& widget) {
    QWidget* ancestor = widget.parentWidget();
    while (ancestor && !isWindow(*ancestor))
        ancestor = ancestor->parentWidget();
    return ancestor;
}

bool isActive(const QWidget& window) {
    // The work area keeps its active child even while another window has the focus, so the child's
    // frame must be active too.
    if (const auto* child = qobject_cast<const QMdiSubWindow*>(&window))
        return child->mdiArea()->activeSubWindow() == child && child->isActiveWindow();
    return QApplication::activeWindow() == &window;
}

QString shownText(const QWidget& control) {
    if (const auto* entry = qobject_cast<const QLineEdit*>(&control))
        return entry->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&control))
        return box->toPlainText();
    if (const auto* box = qobject_cast<const QTextEdit*>(&control))
        return box->toPlainText();
    // Other kinds of control have no common text property, so what they show has to be found in
    // their accessible description.
    return control.accessibleDescription();
}

void describeTabs(const QTabBar& bar, QByteArray& out) {
    for (int index = 0; index < bar.count(); ++index) {
        if (bar.isTabVisible(index))
            out += (Line("tab") << bar.tabText(index) << onScreen(bar, bar.tabRect(index))
                                << (bar.currentIndex() == index) << bar.isTabEnabled(index))
                       .finished();
    }
}

// `menu` must be a QMenuBar or a QMenu: anything that is not a bar is taken for a pop-up, without
// a further check.
void describeItems(const QWidget& menu, QByteArray& out) {
    const auto* bar = qobject_cast<const QMenuBar*>(&menu);
    const auto* popup = qobject_cast<const QMenu*>(&menu);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QRect place = bar ? bar->actionGeometry(action) : popup->actionGeometry(action);
        const QAction* active = bar ? bar->activeAction() : popup->activeAction();
        out += (Line("item") << action->text() << onScreen(menu, place) << (action == active)
                             << action->isEnabled())
                   .finished();
    }
}

// The number in a row's line is the model's, counted from 0, whereas ListControl counts rows from
// 1.
void describeRows(const QAbstractItemView& list, QByteArray& out) {
    const QAbstractItemModel* model = list.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex first = model->index(row, 0);
        QRect place = list.visualRect(first);
        // The first cell gives only the top and the height; the row is reported across the whole
        // viewport. QRect's right edge is inclusive, so a viewport 200 wide ends at 199.
        place.setLeft(0);
        place.setRight(list.viewport()->width() - 1);
        Line line("row");
        line << list.objectName() << row << onScreen(*list.viewport(), place)
             << (list.selectionModel() && list.selectionModel()->isRowSelected(row));
        for (int column = 0; column < model->columnCount(); ++column)
            line << model->index(row, column).data().toString();
        out += line.finished();
    }
}

void describeControls(QWidget& window, QByteArray& out) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // findChildren searches the whole tree, so a frame also finds the controls inside its MDI
        // children. Comparing the nearest window leaves those to the child's own listing, and
        // nothing is listed twice.
        if (!control->isVisible() || isWindow(*control) || windowOf(*control) != &window)
            continue;
        // Tabs and menu items come before the name test, because the bars that Qt creates itself
        // have no name or one of Qt's own.
        if (const auto* bar = qobject_cast<const QTabBar*>(control))
            describeTabs(*bar, out);
        if (qobject_cast<const QMenuBar*>(control))
            describeItems(*control, out);
        const QString name = control->objectName();
        // Qt gives its internal widgets names that begin with "qt_". Those count as unnamed, or
        // scroll areas and the like would fill the answer with their parts.
        const bool named = !name.isEmpty() && !name.startsWith("qt_");
        if (!named && !qobject_cast<QAbstractButton*>(control))
            continue;
        out += (Line("control") << name << control->metaObject()->className() << onScreen(*control)
                                << control->hasFocus() << control->isEnabled() << shownText(*control))
                   .finished();
        if (const auto* list = qobject_cast<const QAbstractItemView*>(control); list && named)
            describeRows(*list, out);
    }
}

void describeWindow(QWidget& window, QByteArray& out) {
    Line line("window");
    line << window.objectName() << window.metaObject()->className() << onScreen(window) << isActive(window)
         << window.isEnabled() << window.windowTitle();
    // The message is a separate last field, as the title alone does not tell what the box says.
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        line << box->text();
    out += line.finished();
    // An open pop-up menu is a top-level widget of its own, so its items are listed here and not
    // under the window that opened it.
    if (qobject_cast<const QMenu*>(&window))
        describeItems(window, out);
    describeControls(window, out);
}

QByteArray inspection() {
    QByteArray out;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        describeWindow(*window, out);
        for (QMdiSubWindow* child : window->findChildren<QMdiSubWindow*>()) {
            if (child->isVisible())
                describeWindow(*child, out);
        }
    }
    return out + "end\n";
}

// Only newlines count and other characters are dropped. A request split over two reads therefore
// still gets one answer, and two newlines in one read get two.
void answerWhatIsAsked(QSocketNotifier& notifier) {
    char asked[256];
    const ssize_t count = read(STDIN_FILENO, asked, sizeof asked);
    // At the end of input the descriptor stays readable, so a notifier left enabled would fire
    // again and again.
    if (count <= 0) {
        notifier.setEnabled(false);
        return;
    }
    for (const char character : std::string_view(asked, static_cast<std::size_t>(count))) {
        if (character == '\n') {
            const QByteArray answer = inspection();
            std::fwrite(answer.data(), 1, static_cast<std::size_t>(answer.size()), stdout);
            // Output to a pipe is buffered in full, so without the flush the reader could wait for
            // an answer that has not left the program.
            std::fflush(stdout);
        }
    }
}

}  // namespace

void answerInspectionsIfAsked() {
    if (!qEnvironmentVariableIsSet(InspectionVariable))
        return;
    // The application object owns the notifier, so the QApplication must exist before this is
    // called.
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier] { answerWhatIsAsked(*notifier); });
}

}  // namespace ui
