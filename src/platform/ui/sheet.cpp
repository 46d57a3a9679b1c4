/*
 * Draws a sheet with its tabs as child buttons and tells screen readers of both. A click on a tab
 * runs `ask_` with its index and changes nothing else; the owner answers with setCurrent, which
 * moves the check mark and places the tabs anew. Placing goes from wrapTabs, which splits them
 * into rows, to placeRow, which gives each its geometry and the position its style draws. Adding a
 * tab places nothing: that waits for the next resize or setCurrent.
 */
#include "platform/ui/sheet.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>
#include <numeric>

#include "platform/ui/presses.h"

namespace ui {
namespace {

// So many tabs are stretched to the sheet's width even in one row.
constexpr int ManyTabs = 6;

int widthOf(const auto& tabs) {
    return std::accumulate(tabs.begin(), tabs.end(), 0,
                           [](int sum, const QWidget* tab) { return sum + tab->sizeHint().width(); });
}

}  // namespace

class Sheet::Tab final : public QAbstractButton {
public:
    explicit Tab(Sheet* sheet) : QAbstractButton(sheet) {
        setCheckable(true);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
    }

    // The mnemonic's ampersand takes no width here. Only the width matters to the layout, as
    // placeRow sets the height to the sheet's row height.
    [[nodiscard]] QSize sizeHint() const override {
        const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
        return label + QSize(style()->pixelMetric(QStyle::PM_TabBarTabHSpace), 0);
    }

    QStyleOptionTab::TabPosition position = QStyleOptionTab::OnlyOneTab;

private:
    // A click would otherwise toggle the check mark of a checkable button. Left empty, so that the
    // mark moves only with setCurrent, even when `ask` turns the change down.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        QStyleOptionTab option;
        option.initFrom(this);
        option.text = text();
        option.position = position;
        option.state.setFlag(QStyle::State_Selected, isChecked());
        QStylePainter(this).drawControl(QStyle::CE_TabBarTab, option);
    }
};

class Sheet::AccessibleSheet final : public QAccessibleWidget {
public:
    explicit AccessibleSheet(Sheet* sheet) : QAccessibleWidget(sheet, QAccessible::PageTabList) {}
};

class Sheet::AccessibleTab final : public QAccessibleWidget {
public:
    explicit AccessibleTab(Tab* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        // A name set on the widget goes first; without one the label serves, less its mnemonic
        // mark, so "&General" is read as "General".
        if (kind == QAccessible::Name)
            return QAccessibleWidget::text(kind).isEmpty() ? button()->text().remove('&')
                                                           : QAccessibleWidget::text(kind);
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isChecked();
        return state;
    }

    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        if (name != pressAction())
            return;
        DoAsPress(*button(), [this] { button()->click(); });
    }

private:
    [[nodiscard]] QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* Sheet::accessibleFor(const QString&, QObject* object) {
    // Neither class declares Q_OBJECT, so the class name that Qt passes is a base's, and only the
    // cast tells them apart. Null leaves other objects to the other factories.
    if (auto* tab = dynamic_cast<Tab*>(object))
        return new AccessibleTab(tab);
    if (auto* sheet = dynamic_cast<Sheet*>(object))
        return new AccessibleSheet(sheet);
    return nullptr;
}

Sheet::Sheet(int rowHeight, std::function<void(int)> ask, QWidget* parent)
    : QWidget(parent), rowHeight_(rowHeight), ask_(std::move(ask)) {
    QAccessible::installFactory(accessibleFor);  // once for each program; it forgets factories at its end
}

QWidget* Sheet::addTab(const QString& text) {
    auto* tab = new Tab(this);
    tab->setText(text);
    // The count is taken before the tab is added, so it is the new tab's index: the first tab, 0,
    // starts checked, as `current_` starts at 0.
    tab->setChecked(count() == current_);
    connect(tab, &Tab::clicked, this, [this, index = count()] { ask_(index); });
    tabs_.push_back(tab);
    return tab;
}

// Needs at least one tab, since at() throws otherwise. `current_` must change before placeTabs,
// because wrapTabs chooses the lower row by it.
void Sheet::setCurrent(int tab) {
    tabs_.at(current_)->setChecked(false);
    current_ = tab;
    tabs_.at(current_)->setChecked(true);
    placeTabs();
}

void Sheet::resizeEvent(QResizeEvent*) {
    placeTabs();
}

void Sheet::paintEvent(QPaintEvent*) {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    option.rect.setTop(rows_ * rowHeight_ - style()->pixelMetric(QStyle::PM_TabBarBaseOverlap));
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

// One row, or two of about equal width with the current tab's next to the pane.
std::vector<Sheet::Row> Sheet::wrapTabs() const {
    const int total = widthOf(tabs_);
    if (total <= width() || count() < 2)
        return {tabs_};
    Row first;
    Row second;
    int left = 0;
    // A tab goes to the first row while its middle lies in the left half. Four tabs of 100 in a
    // sheet of 300 have middles at 50, 150, 250 and 350 against a half of 200, so they split two
    // and two.
    for (Tab* tab : tabs_) {
        const int tabWidth = tab->sizeHint().width();
        (left + tabWidth / 2 <= total / 2 ? first : second).push_back(tab);
        left += tabWidth;
    }
    // The last row lies next to the pane. With tab 0 current in that example, the first row goes
    // below the second.
    if (current_ < std::ssize(first))
        return {second, first};
    return {first, second};
}

void Sheet::placeTabs() {
    const std::vector<Row> rows = wrapTabs();
    rows_ = static_cast<int>(rows.size());
    const bool stretched = rows_ > 1 || count() >= ManyTabs;
    for (int row = 0; row < rows_; ++row)
        placeRow(rows[row], row * rowHeight_, stretched);
    update();
}

void Sheet::placeRow(const Row& row, int top, bool stretched) {
    int spare = stretched ? width() - widthOf(row) : 0;
    int remaining = static_cast<int>(row.size());
    int left = 0;
    for (Tab* tab : row) {
        // Dividing what is left by the tabs that are left loses no pixel to rounding: 10 spare
        // pixels for 3 tabs go out as 3, 3 and 4. A row wider than the sheet has a negative spare,
        // which narrows its tabs instead.
        const int share = spare / remaining--;
        spare -= share;
        tab->setGeometry(left, top, tab->sizeHint().width() + share, rowHeight_);
        left += tab->width();
        tab->position = row.size() == 1      ? QStyleOptionTab::OnlyOneTab
                        : tab == row.front() ? QStyleOptionTab::Beginning
                        : tab == row.back()  ? QStyleOptionTab::End
                                             : QStyleOptionTab::Middle;
    }
}

}  // namespace ui
