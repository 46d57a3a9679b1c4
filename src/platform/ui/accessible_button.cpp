/*
 * Presents a push button to assistive technology through Qt's accessibility interface. The factory
 * at the end picks buttons by class name and hands out an adapter, which asks the button itself on
 * each query and keeps no copy of its state. The press action is passed to DoAsPress as a callback
 * that clicks the button; other actions fall back to QAccessibleWidget.
 */
#include "platform/ui/accessible_button.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>

#include "platform/ui/presses.h"

namespace ui {
namespace {

class AccessibleButton final : public QAccessibleWidget {
public:
    explicit AccessibleButton(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        switch (kind) {
        case QAccessible::Name:
            // The base class answers first, so a name set on the widget wins over its caption.
            // "&Save" is read as "Save".
            if (text.isEmpty())
                text = button()->text();
            return text.remove('&');
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        default:
            return text;
        }
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        return state;
    }

    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        DoAsPress(*button(), [this] { button()->click(); });
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString& name) const override {
        const QString accelerator = text(QAccessible::Accelerator);
        // A caption without a mnemonic gives an empty accelerator, and the base class then answers
        // for the press action too.
        if (name == pressAction() && !accelerator.isEmpty())
            return {accelerator};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    [[nodiscard]] QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* accessibleButtonFor(const QString& className, QObject* object) {
    // The cast relies on the class name. Qt asks with the object's own class first and then its
    // base classes, so a subclass can match too.
    if (className == QLatin1String("QPushButton") && object && object->isWidgetType())
        return new AccessibleButton(static_cast<QPushButton*>(object));
    return nullptr;
}

}  // namespace ui
