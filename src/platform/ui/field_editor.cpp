#include "platform/ui/field_editor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>
#include <string_view>

#include "platform/ui/dialogs.h"
#include "platform/ui/picture.h"

namespace ui {
namespace {

constexpr char16_t Delete = 0x7f;
constexpr char16_t LastControl = 0x9f;  // of those after Delete
// Besides "\r\n": what breaks a line or a page or moves to a tab stop, across or down, the next line of the
// 8-bit codes included.
constexpr std::u16string_view Separators = u"\r\n\t\v\f\u0085\u2028\u2029";

qsizetype characterCount(const QString& text) {
    return std::ranges::count_if(text, [](QChar unit) { return !unit.isLowSurrogate(); });
}

// What an entry holds: whatever breaks a line or a page or moves to a tab stop becomes a space, and the other
// control characters go. Everything else, marks and joiners among them, stays as it came.
QString oneLine(const QString& text) {
    QString line = QString(text).replace("\r\n", " ");
    for (const char16_t separator : Separators)
        line.replace(QChar(separator), ' ');
    line.removeIf([](QChar unit) {
        return unit.unicode() < ' ' || (unit.unicode() >= Delete && unit.unicode() <= LastControl);
    });
    return line;
}

// Keeps what is pasted, dropped or typed to one line. A text that the field cannot take is refused whole,
// where QLineEdit's own limit would cut it.
class EntryInput final : public QValidator {
public:
    EntryInput(Picture picture, store::Field field, QObject* parent)
        : QValidator(parent), picture_(picture), field_(field) {}

    State validate(QString& text, int& cursor) const override {
        cursor = static_cast<int>(oneLine(text.first(cursor)).size());
        text = oneLine(text);
        const bool limited = !picture_.isNumeric() && !picture_.isDate();
        return !limited || picture_.parse(text.toStdString(), field_) ? Acceptable : Invalid;
    }

private:
    Picture picture_;
    store::Field field_;
};

class Entry final : public QLineEdit, public FieldEditor {
public:
    Entry(const ControlDefinition& definition, QWidget* parent)
        : QLineEdit(parent), field_(definition.field.value()), picture_(definition.picture) {
        if (picture_.isNumeric())
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setValidator(new EntryInput(picture_, field_, this));
        connect(this, &QLineEdit::inputRejected, this, &SoundBeep);
    }

    // A stored text with control characters shows on one line, and stays as it is stored unless edited.
    void display(const store::Value& value) override {
        displayed_ = oneLine(QString::fromStdString(picture_.format(value, field_->places)));
        if (text() == displayed_)
            return;
        setText(displayed_);
        setCursorPosition(0);
        if (hasFocus())
            selectAll();
    }

    [[nodiscard]] bool isEdited() const override { return text() != displayed_; }

    [[nodiscard]] std::optional<store::Value> typedValue() const override {
        return picture_.parse(text().toStdString(), field_);
    }

private:
    store::Field field_;
    Picture picture_;
    QString displayed_;
};

class Text final : public QPlainTextEdit, public FieldEditor {
public:
    Text(const ControlDefinition& definition, QWidget* parent)
        : QPlainTextEdit(parent), field_(definition.field.value()) {
        setTabChangesFocus(true);
        if (definition.horizontalScrollBar)
            setLineWrapMode(NoWrap);
    }

    void display(const store::Value& value) override {
        const QString stored = QString::fromStdString(std::get<std::string>(value));
        if (stored != contents())
            setPlainText(stored);
        document()->setModified(false);
    }

    [[nodiscard]] bool isEdited() const override { return document()->isModified(); }

    [[nodiscard]] std::optional<store::Value> typedValue() const override {
        store::Value value = contents().toStdString();
        return store::fits(field_, value) ? std::optional(std::move(value)) : std::nullopt;
    }

private:
    // toPlainText would turn non-breaking spaces into plain ones.
    [[nodiscard]] QString contents() const {
        return document()
            ->toRawText()
            .replace(QChar::ParagraphSeparator, '\n')
            .replace(QChar::LineSeparator, '\n');
    }

    // Beeps when `added` does not fit in place of the selection.
    [[nodiscard]] bool admits(const QString& added) const {
        const qsizetype kept = characterCount(contents()) - characterCount(textCursor().selectedText());
        if (added.isEmpty() || kept + characterCount(added) <= field_->width)
            return true;
        SoundBeep();
        return false;
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool breaksLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool inserts = !typed.isEmpty() && typed.front().category() != QChar::Other_Control;
        if (admits(breaksLine ? "\n" : inserts ? typed : QString()))
            QPlainTextEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!admits(event->commitString()))
            event->setCommitString({});
        QPlainTextEdit::inputMethodEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (admits(source->text().replace("\r\n", "\n")))
            QPlainTextEdit::insertFromMimeData(source);
    }

    store::Field field_;
};

class CheckBox final : public QCheckBox, public FieldEditor {
public:
    using QCheckBox::QCheckBox;

    void display(const store::Value& value) override {
        displayed_ = !store::isBlank(value);
        setChecked(displayed_);
    }

    [[nodiscard]] bool isEdited() const override { return isChecked() != displayed_; }

    [[nodiscard]] std::optional<store::Value> typedValue() const override {
        return std::int64_t{isChecked()};
    }

private:
    // The whole control, also where it is wider than its text.
    [[nodiscard]] bool hitButton(const QPoint& point) const override { return rect().contains(point); }

    bool displayed_ = false;
};

}  // namespace

QWidget* makeEntry(const ControlDefinition& definition, QWidget* parent) {
    return new Entry(definition, parent);
}

QWidget* makeText(const ControlDefinition& definition, QWidget* parent) {
    return new Text(definition, parent);
}

QWidget* makeCheckBox(const ControlDefinition& definition, QWidget* parent) {
    return new CheckBox(QString::fromStdString(definition.text), parent);
}

}  // namespace ui
