// A form as plain data. Every control bound to a field of the form's table can be recalled with Ctrl+'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/procedures.h"
#include "masterview/browselist/list_declaration.h"
#include "platform/ui/definition.h"

namespace items {

// What a new record starts with, besides what its caller put into it.
struct Priming {
    // Keys of one field each, which takes the highest value in the key plus 1.
    std::vector<store::Key> numbered;
    // The primary key is a text that nobody types: it takes a number that is not in use.
    bool textId = false;
    std::optional<store::Field> activeFlag;

    struct Date {
        store::Field field;
        int daysFromToday = 0;
    };
    std::vector<Date> dates;
};

// Ties an entry to the primary key of another table.
struct Lookup {
    store::Field field;
    const store::Table* table;
    core::ProcedureEntry selectList;
    std::string fieldText;  // the field's name as the warning spells it
    bool onEntry = false;   // also when the entry gets the focus
    bool selectsDuringOk = true;
};

struct FormDeclaration {
    ui::WindowDefinition window;
    const store::Table* table;
    // With it, a new record is added before the window opens and taken back on Cancel; without, OK adds it.
    std::optional<Priming> priming;
    bool offersAnother = false;
    std::string addingCaption;
    std::string changingCaption;
    std::optional<store::Field> captionSuffix;
    std::string duplicateKeyText;
    std::vector<Lookup> lookups;
    std::vector<masterview::ListDeclaration> lists;
};

// The lookups that several forms share.
[[nodiscard]] Lookup teamMemberLookup(store::Field field, std::string fieldText, bool onEntry = false);
[[nodiscard]] Lookup phoneTypeLookup(store::Field field);

}  // namespace items
