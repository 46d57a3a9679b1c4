// The controls that edit a field: entries, texts and check boxes.
#pragma once

#include <optional>

#include "platform/store/record.h"
#include "platform/ui/definition.h"

class QWidget;

namespace ui {

// Keeps what the user typed apart from the stored value, until the window accepts it.
class FieldEditor {
public:
    // Replaces whatever was typed.
    virtual void display(const store::Value& value) = 0;

    // Whether the user has altered what was displayed.
    [[nodiscard]] virtual bool isEdited() const = 0;

    // Nothing when the field cannot take it.
    [[nodiscard]] virtual std::optional<store::Value> typedValue() const = 0;

protected:
    ~FieldEditor() = default;
};

// Each widget is a FieldEditor, and is owned by `parent`. The definition must name a field.
[[nodiscard]] QWidget* makeEntry(const ControlDefinition& definition, QWidget* parent);
[[nodiscard]] QWidget* makeText(const ControlDefinition& definition, QWidget* parent);
[[nodiscard]] QWidget* makeCheckBox(const ControlDefinition& definition, QWidget* parent);

}  // namespace ui
