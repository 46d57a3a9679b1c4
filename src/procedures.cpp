// The table of every procedure, built here, where each window's definition can be named.
#include <stdexcept>
#include <string>

#include "core/dictionary/families.h"
#include "core/frame/app_frame.h"
#include "core/procedures.h"
#include "windows/attachment_forms.h"
#include "windows/dated_update_forms.h"
#include "windows/item_forms.h"
#include "windows/list_windows.h"
#include "windows/master_view.h"
#include "windows/people_forms.h"
#include "windows/project_forms.h"

namespace core {

namespace {

// Makes one row of the table. The name is used twice, as text and as the function, and the closing
// lambda is added only if the entry has further arguments.
#define PALVORIN_LIST_PROCEDURE(name, kind, table, ...) \
    {#name, name, ProcedureKind::kind, table __VA_OPT__(, [] { return __VA_ARGS__; })},

constexpr ListedProcedure Procedures[] = {PALVORIN_PROCEDURES(PALVORIN_LIST_PROCEDURE)};

#undef PALVORIN_LIST_PROCEDURE

}  // namespace

std::span<const ListedProcedure> EveryProcedure() {
    return Procedures;
}

ProcedureEntry FormOf(const store::Table& table) {
    for (const ListedProcedure& procedure : Procedures) {
        // Tables are compared by address, so the argument must be the table object itself, not a
        // copy. The kind is tested too, because other procedures may name the same table.
        if (procedure.kind == ProcedureKind::Form && procedure.table == &table)
            return procedure.entry;
    }
    throw std::out_of_range("No form edits " + std::string(table.label));
}

}  // namespace core
