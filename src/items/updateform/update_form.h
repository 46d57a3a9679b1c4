// The form engine: inserts, changes or deletes the record that the calling list left in the table's buffer.
#pragma once

#include <optional>

#include "core/relations/relations.h"
#include "items/updateform/form_declaration.h"
#include "masterview/browselist/list_procedure.h"

namespace items {

class UpdateForm : public masterview::ListProcedure {
public:
    // `declaration` must outlive the form.
    explicit UpdateForm(const FormDeclaration& declaration,
                        std::vector<const store::Table*> otherTables = {});

protected:
    bool prepare() override;
    void opened() override;
    void handle(const ui::Event& event) override;
    bool mayLeave() override;
    void closing() override;
    [[nodiscard]] ui::ControlNumber firstFocus() const override;

    // Runs when OK has passed every check. False, once the user knows why, keeps the form open unsaved.
    virtual bool beforeSave() { return true; }

    // Tells the user of another station's change and shows the stored record, watched again.
    // False if that could not be read, which is reported too.
    bool reloadChangedRecord();

    [[nodiscard]] bool inserting() const { return CallRequest() == core::Request::RequestInsert; }
    [[nodiscard]] const store::Table& table() const { return *declaration_.table; }
    [[nodiscard]] store::TableHandle& tableHandle() const { return core::Handle(table()); }
    [[nodiscard]] store::Record& record() const { return core::RecordBuffer(table()); }

private:
    [[nodiscard]] bool prime();
    void DeleteWithConfirm();
    [[nodiscard]] std::string caption() const;

    void save();
    void SaveInsertedRecord();
    void SaveChangedRecord();
    void finishInsert();
    void finish();
    void startOver();
    void UndoOnClose();
    enum class TakeBack { Done, Left, Kept };
    [[nodiscard]] TakeBack takeBackPrimedRecord(bool mayKeep);

    void RecallField(ui::ControlNumber control);
    [[nodiscard]] const Lookup* lookupOf(ui::ControlNumber control);
    void LookupField(const Lookup& lookup, ui::ControlNumber entry);
    void LookupOnEntry(const Lookup& lookup, ui::ControlNumber entry);
    bool choose(const Lookup& lookup, ui::ControlNumber entry);

    const FormDeclaration& declaration_;
    const store::Record RecordAtOpen_;  // as the caller passed it, memo included
    // The key of a record stored as the form opened, which the user has not saved.
    std::optional<store::Value> primed_;
    std::optional<core::NewRecordBeingEntered> unstored_;  // a new record that OK adds
    std::optional<store::Position> LastAddedPosition_;
    // What the user had entered when another station's change replaced it.
    std::optional<store::Record> overruled_;
};

// A form that does nothing beyond its declaration.
void RunForm(const FormDeclaration& declaration);

}  // namespace items
