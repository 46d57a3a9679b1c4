// A pane under one or more rows of tabs, which QTabWidget cannot wrap. Screen readers are told of a
// list of page tabs, as of a tab bar.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QAccessibleInterface;

namespace ui {

// Holds no pages: the window's controls lie above it. Tabs count from 0.
class Sheet final : public QWidget {
public:
    // A click only asks for a tab, through `ask`; setCurrent changes it.
    Sheet(int rowHeight, std::function<void(int)> ask, QWidget* parent);

    QWidget* addTab(const QString& text);

    [[nodiscard]] int count() const { return static_cast<int>(tabs_.size()); }
    [[nodiscard]] int current() const { return current_; }
    void setCurrent(int tab);

private:
    class Tab;
    class AccessibleSheet;
    class AccessibleTab;
    static QAccessibleInterface* accessibleFor(const QString& className, QObject* object);

    using Row = std::vector<Tab*>;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    [[nodiscard]] std::vector<Row> wrapTabs() const;
    void placeTabs();
    void placeRow(const Row& row, int top, bool stretched);

    int rowHeight_;
    std::function<void(int)> ask_;
    Row tabs_;
    int current_ = 0;
    int rows_ = 1;
};

}  // namespace ui
