// Every form, reached from a list that calls it and worked by keys and clicks.
#include <QMdiSubWindow>
#include <QTableView>
#include <map>
#include <set>

#include "forms/form_test.h"

namespace {

using namespace forms;
using namespace core::kinds;
using store::Field;
using ui::Button;

class EveryForm : public FormTest {
protected:
    // Finds the kind by the address of its table and returns its owner field. It throws for a
    // table that none of the listed kinds has, so a new kind has to be added here.
    static Field ownerOf(const store::Table& table) {
        for (const core::ItemKind* kind :
             {&action, &idea, &note, &issue, &scopeChange, &statusReport, &developmentLog, &documentation}) {
            if (kind->table == &table)
                return kind->owner;
        }
        throw std::logic_error("not an item table");
    }

    // The texts are digits, which suit an entry of hours as well as a name.
    void exercise(const QString& caller, const Form& form) {
        // Traces nest with the recursion, so a failure deep down names the whole chain of forms.
        SCOPED_TRACE(form.name().toStdString());
        // The form's last field marks the record: the counts of "1" and "2" below rely on no other
        // record in the table having those values there.
        const Field field = form.fields.back();
        const std::int64_t before = count(form.table());

        call(caller, form, "Insert");
        fill(form, "9");
        leave(form, "Cancel");
        // A cancelled insert must leave no record behind, including one that was added while the
        // form was open.
        EXPECT_EQ(count(form.table()), before);

        insert(caller, form, "1");
        EXPECT_EQ(count(field, "1"), 1);

        call(caller, form, "Change");
        // The caption is built from the stored value "1", so it also shows that the right record
        // was opened.
        EXPECT_EQ(captionOf(form), form.caption(form.changing, "1").toStdString());
        fill(form, "9");
        leave(form, "Cancel");
        EXPECT_EQ(count(field, "1"), 1);

        call(caller, form, "Change");
        // Children are worked while this form is open for a change and its record still holds "1".
        // Each child deletes what it added, so the record has none left when it is deleted below.
        for (const Form& child : form.children)
            exercise(form.name(), child);
        fill(form, "2");
        leave(form, "OK");
        EXPECT_EQ(count(field, "2"), 1);

        call(caller, form, "Delete");
        answer(Button::Cancel);
        // Cancel answers the question alone: the record that was inserted is still there, one more
        // than at the start.
        EXPECT_EQ(count(form.table()), before + 1);
        call(caller, form, "Delete");
        answer(Button::Ok);
        expectClosed(form);
        EXPECT_EQ(count(field, "2"), 0);
        EXPECT_EQ(count(form.table()), before);
    }
};

}  // namespace

// A browse window is shown by its name.
namespace forms {
// GoogleTest finds this through the namespace of its argument, so it has to stand in `forms` and
// not in the unnamed namespace.
void PrintTo(const Browse* browse, std::ostream* out) {
    *out << browse->name.toStdString();
}
}  // namespace forms

namespace {

// One test for each browse window, so that they run side by side.
class EveryFormOf : public EveryForm, public testing::WithParamInterface<const Browse*> {};

TEST_P(EveryFormOf, InsertsChangesCancelsAndDeletes) {
    const Browse& browse = *GetParam();
    start(browse.procedure);
    exercise(browse.name, browse.form);
    click(browse.name, "Close");
}

// The pointers lead into Browses itself. The loop has to bind by reference, as pointers to a copy
// would dangle.
std::vector<const Browse*> eachBrowse() {
    std::vector<const Browse*> each;
    each.reserve(std::size(Browses));
    for (const Browse& browse : Browses)
        each.push_back(&browse);
    return each;
}

INSTANTIATE_TEST_SUITE_P(Browses, EveryFormOf, testing::ValuesIn(eachBrowse()),
                         [](const testing::TestParamInfo<const Browse*>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each only once, which binds the names of the browse
                             // windows.
                             return info.param->name.toStdString();
                         });

// The windows above reach every form of the table of procedures.
TEST(EveryFormOfTheProgram, IsReachedFromABrowseWindow) {
    std::set<QString> reached;
    // A lambda cannot name itself, so it is handed in as `self`. The return type is spelled out
    // because the recursive call needs it before it could be deduced.
    const auto reach = [&](const auto& self, const Form& form) -> void {
        reached.insert(form.name());
        for (const Form& child : form.children)
            self(self, child);
    };
    for (const Browse& browse : Browses)
        reach(reach, browse.form);
    // A form reached from several callers counts once. The number has to be raised when the
    // program gets another form.
    EXPECT_EQ(reached.size(), 38U);
    std::set<QString> listed;
    for (const core::ListedProcedure& procedure : core::EveryProcedure()) {
        // Built from pointer and length, so the name need not end with a zero byte.
        if (procedure.kind == core::ProcedureKind::Form)
            listed.insert(QString::fromUtf8(procedure.name.data(), std::ssize(procedure.name)));
    }
    // Equality works both ways: it finds a listed form that no window reaches, and a reached form
    // that is not in the table of procedures.
    EXPECT_EQ(reached, listed);
}

TEST_F(EveryForm, TheOtherListsThatShowAFormCallItUnderTheirRecord) {
    struct Caller {
        const Browse& browse;
        const Form& form;
        // The field of the called form's record that must hold the key of the caller's record.
        Field link;
    };
    std::vector<Caller> callers{{Categories, TimeEntry, TOD1::TIME_TYPE},
                                {AddressTypes, Organization.children.back(), ORG1::ORG_ADDR_TYPE},
                                {Members, Phase, PRO::OWNERLINK}};
    for (const Form& item : Phase.children) {
        // Blob_Phase is passed over before ownerOf is asked, which throws for a table outside the
        // item kinds.
        if (&item.table() != &Blob_Phase)
            callers.push_back({Members, item, ownerOf(item.table())});
    }
    // Last, since the member that it adds would come first in the list of members.
    callers.push_back({OrganizationList, Member, PEO::ORGANIZATION});
    for (const Caller& caller : callers) {
        SCOPED_TRACE(caller.browse.form.name().toStdString() + " calls " + caller.form.name().toStdString());
        // A copy without children keeps exercise from descending again; the forms below are worked
        // by the test of each browse window.
        Form alone = caller.form;
        alone.children.clear();
        openOld(caller.browse);
        exercise(caller.browse.form.name(), alone);
        // Counted anew for each caller, because records linked to "Old" may be left from the
        // callers before it. The insert must add exactly one.
        const std::int64_t before = count(caller.link, "Old");
        insert(caller.browse.form.name(), alone, "1");
        EXPECT_EQ(count(caller.link, "Old"), before + 1);
        leave(caller.browse.form, "OK");
        click(caller.browse.name, "Close");
    }
}

TEST_F(EveryForm, RenamingCarriesEveryChildToTheNewKey) {
    // Every child is added before the first rename, so each rename meets a full set of linked
    // records.
    for (const Browse& browse : {OrganizationList, Members, Projects}) {
        openOld(browse);
        for (const Form& child : browse.form.children)
            insert(browse.form.name(), child, "1");
        // The loop runs over copies, so this comparison of addresses can hold only if Browse
        // refers to its form instead of containing it.
        if (&browse.form == &AProject) {
            // The phase that the loop above just added is opened again, to give it children of its
            // own and a time entry one level further down.
            call(AProject.name(), Phase, "Change");
            for (const Form& child : Phase.children)
                insert(Phase.name(), child, "1");
            call(Phase.name(), ActionItem, "Change");
            insert(ActionItem.name(), TimeEntry, "1");
            leave(ActionItem, "OK");
            leave(Phase, "OK");
        }
        leave(browse.form, "OK");
        click(browse.name, "Close");
    }

    // The same new name serves all three lists, since each count looks at one link field. Exactly
    // one record per link must hold it: none means that a child was left behind under the old key.
    const auto expectCarried = [&](const Browse& browse, const std::vector<Field>& links) {
        rename(browse, "New");
        for (const Field link : links)
            EXPECT_EQ(count(link, "New"), 1) << link.label();
    };
    expectCarried(Members, {PEO1::PERSON_LINK, PRO::OWNERLINK, TOD1::TEAM_MEMBER, action.owner, note.owner,
                            idea.owner, issue.owner, documentation.owner, scopeChange.owner,
                            developmentLog.owner, statusReport.owner});
    expectCarried(OrganizationList, {PEO::ORGANIZATION, OPH::ORG_LINK, ORG1::LINK_TO_ORG});
    expectCarried(Projects, {PRO::OFFICELINK, BLO1::LINK_TO_PROJECT});
}

TEST_F(EveryForm, AllTabsOfThePhaseAndTeamMemberFormsAreVisible) {
    const auto expectWholeTabs = [](const Form& form, int number) {
        const auto tabs = tabsOf(form.name());
        EXPECT_EQ(tabs.size(), number);
        for (const QAbstractButton* tab : tabs) {
            SCOPED_TRACE(tab->text().toStdString());
            // The visible region leaves out whatever a parent clips or a sibling covers, so it
            // equals the full rectangle only for a tab that is wholly in view.
            EXPECT_EQ(tab->visibleRegion(), QRegion(tab->rect()));
            // A tab can be in view and still too narrow, which would cut its text short.
            EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text()));
        }
    };
    openOld(Members);
    expectWholeTabs(Member, 11);
    // The phase is opened from the member's form, which stays open beneath it.
    call(Member.name(), Phase, "Insert");
    expectWholeTabs(Phase, 10);
}

// Maximized, each child list grows below its tabs, and its buttons stay under it inside the sheet.
TEST_F(EveryForm, AMaximizedFormKeepsEachListAndItsButtonsOnTheirTab) {
    const auto expectListsKeptOnTheirTabs = [](const Form& form) {
        SCOPED_TRACE(form.name().toStdString());
        QWidget& sheet = control(form.name(), "Sheet");
        QList<QWidget*> inserts = window(form.name()).findChildren<QWidget*>();
        // Each list has one Insert button, named after it, so these buttons lead to all lists of
        // the form.
        inserts.removeIf([](const QWidget* each) { return !each->objectName().endsWith(".Insert"); });
        // Without a button the loop below would check nothing and still pass.
        ASSERT_FALSE(inserts.isEmpty());
        // Positions at the form's own size, taken before it is maximized. The sheet and the lists
        // are expected to be children of the same parent; for another widget, the lookup below
        // would give an empty rectangle.
        std::map<QWidget*, QRect> design;
        for (QWidget* each : sheet.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            design[each] = each->geometry();

        auto& border = static_cast<QMdiSubWindow&>(window(form.name()));
        border.showMaximized();
        settle();
        // Makes sure that there was real room to grow: a sheet 200 high by design must now be over
        // 300.
        ASSERT_GT(sheet.height(), design[&sheet].height() * 3 / 2);
        for (const QWidget* insert : inserts) {
            // Takes the ending off the button's name, so "org_addresses.Insert" gives
            // "org_addresses".
            const QString list = insert->objectName().chopped(std::string_view(".Insert").size());
            SCOPED_TRACE(list.toStdString());
            QWidget& shown = control(form.name(), list);
            // The list keeps its distance from the top of the sheet to within a pixel, so the
            // added height goes below that point.
            EXPECT_NEAR(shown.y() - sheet.y(), design[&shown].y() - design[&sheet].y(), 1);  // below the tabs
            EXPECT_GT(shown.height(), design[&shown].height());
            EXPECT_GT(shown.width(), design[&shown].width());
            for (const char* action : {".Insert", ".Change", ".Delete"}) {
                const QWidget& button = control(form.name(), list + action);
                EXPECT_TRUE(sheet.geometry().contains(button.geometry())) << action;
                // bottom() is the last row inside the list: one at 100 with a height of 50 ends at
                // 149, and a button right below it starts at 150.
                EXPECT_GE(button.y(), shown.geometry().bottom()) << action;
                EXPECT_LE(button.geometry().right(), shown.geometry().right()) << action;
            }
        }
        // Back to the form's own size before the next form is opened and measured.
        border.showNormal();
        settle();
    };
    openOld(Members);
    expectListsKeptOnTheirTabs(Member);
    leave(Member, "Cancel");
    openOld(OrganizationList);
    expectListsKeptOnTheirTabs(Organization);
    leave(Organization, "Cancel");
    openOld(Projects);
    call(AProject.name(), Phase, "Insert");
    expectListsKeptOnTheirTabs(Phase);
}

// A zip code or a state as long as its field, in the widest letter of the list's font, is not cut short,
// at the form's own size or maximized.
TEST_F(EveryForm, TheAddressesListShowsWholeZipCodesAndStates) {
    const Form& address = Organization.children.back();
    openOld(OrganizationList);
    call(Organization.name(), address, "Insert");
    fill(address, "1");
    auto& list = control<QTableView>(Organization.name(), "org_addresses");
    const QFontMetrics metrics = list.fontMetrics();
    // Starts empty, with a width of zero, so the first digit is taken and only a wider letter
    // replaces it.
    QString widest;
    for (const QChar letter : QString("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (metrics.horizontalAdvance(letter) > metrics.horizontalAdvance(widest))
            widest = letter;
    }
    const std::map<QString, Field> codes{{"Zip", ORG1::ZIP}, {"State", ORG1::STATE}};
    // Fills the field to its limit: one that is 2 wide gets the widest letter twice.
    for (const auto& [heading, field] : codes)
        type(reveal(address.name(), nameOf(field)), widest.repeated(field->width));
    leave(address, "OK");

    const QAbstractItemModel& rows = *list.model();
    std::map<QString, QModelIndex> cells;
    for (int column = 0; column < rows.columnCount(); ++column) {
        // Columns are found by their headings, so their order in the list does not matter here.
        if (const QString heading = rows.headerData(column, Qt::Horizontal).toString();
            codes.contains(heading))
            cells[heading] = rows.index(0, column);
    }
    // A renamed or missing heading stops the test here, as the loop below would silently leave
    // that column out.
    ASSERT_EQ(cells.size(), codes.size());
    auto& border = static_cast<QMdiSubWindow&>(window(Organization.name()));
    for (const bool maximized : {false, true}) {
        if (maximized)
            border.showMaximized();
        // The layout has to finish before the columns are measured.
        settle();
        for (const auto& [heading, cell] : cells) {
            SCOPED_TRACE((heading + (maximized ? " maximized" : " at the form's own size")).toStdString());
            // The list must hold the full text, or the width below would be compared with that of
            // a shortened one.
            EXPECT_EQ(cell.data(), widest.repeated(codes.at(heading)->width));
            // The size hint is the width that the cell asks for to show its text whole; the visual
            // rectangle is what its column gives it.
            EXPECT_GE(list.visualRect(cell).width(), list.sizeHintForIndex(cell).width());
        }
    }
    border.showNormal();
    leave(Organization, "Cancel");
}

TEST_F(EveryForm, EachPhaseOfASeriesGetsAnIdThatNothingLinksTo) {
    openOld(Projects);
    insert(AProject.name(), Phase, "Gone");
    call(AProject.name(), Phase, "Change");
    insert(Phase.name(), ActionItem, "Orphan");
    leave(Phase, "OK");
    // Removes the phases behind the program's back, leaving "Orphan" linked to an id that no phase
    // has any more. An id worked out from the remaining phases alone could repeat it, and the new
    // phase would take over the orphan.
    OtherStation(dataFolder()).execute("DELETE FROM " + stored(Phases));

    call(AProject.name(), Phase, "Insert");
    // Yes brings up an empty form for the next phase, and No ends the series after the second.
    for (const Button another : {Button::Yes, Button::No}) {
        fill(Phase, "Series");
        press(Phase, "OK");
        answer(another);
    }
    // The orphan must still be there, or the check of ids below would have nothing to collide
    // with.
    EXPECT_EQ(count(Action), 1);
    // Both new phases have to have an id, and neither may be one that an action item links to.
    EXPECT_EQ(count(Phases,
                    "PROJECTID <> '' AND PROJECTID NOT IN (SELECT PROJECTLINK FROM " + stored(Action) + ")"),
              2);
}

TEST_F(EveryForm, OnlyKeysThatWouldHideTheRecordAreRequired) {
    for (const Browse& browse : {Categories, Areas}) {
        start(browse.procedure);
        call(browse.name, browse.form, "Insert");
        press(browse.form, "OK");
        // The record there from the start is still the only one: OK with an empty key stored
        // nothing.
        EXPECT_EQ(count(browse.form.table()), 1);
        // The user is taken to the field that has to be filled in.
        EXPECT_TRUE(control(browse.form.name(), nameOf(browse.form.fields.back())).hasFocus());
        leave(browse.form, "Cancel");
    }
    for (const Browse& browse : {PhoneTypes, AddressTypes, OrganizationList}) {
        start(browse.procedure);
        insert(browse.name, browse.form, "");
        // Here the record with the empty text is accepted, next to the one that was there before.
        EXPECT_EQ(count(browse.form.table()), 2);
    }
}

TEST_F(EveryForm, EachFormKeepsItsRecordEditsAndWatchAtAnyDepth) {
    // "Ann" comes first in the list, so the lookups further down choose another record than the one edited.
    start(Members.procedure);
    insert(Members.name, Member, "Ann");
    openOld(OrganizationList);
    // Typed but not saved. The form stays open with this edit while the others are opened above
    // it.
    type(Organization.name(), nameOf(ORG::ORGANIZATION_NAME), "Edited");
    insert(Organization.name(), Member, "Zoe");
    call(Organization.name(), Member, "Change");
    type(Member.name(), nameOf(PEO::COMMENTS), "Edited");
    QString caller = Member.name();
    // Each form is opened from the one before, until five stand open with an unsaved edit in each.
    for (const Form* form : {&Phase, &ActionItem, &TimeEntry}) {
        insert(caller, *form, "1");
        call(caller, *form, "Change");
        fill(*form, "2");
        caller = form->name();
    }

    // Another station's change to a form's own record is noticed, and the user enters the edit again.
    const auto changedElsewhere = [&](const Form& form, Field field, const std::string& value,
                                      const std::string& which) {
        OtherStation(dataFolder())
            .execute("UPDATE " + stored(form.table()) + " SET " + column(field) + " = " + value + " WHERE " +
                     which);
        press(form, "OK");
        EXPECT_EQ(messageBox().windowTitle(), "Record Was Not Updated") << form.name().toStdString();
        answer(Button::Ok);
    };
    // From the innermost form outwards, the order in which they can be closed.
    for (const Form* form : {&TimeEntry, &ActionItem, &Phase}) {
        changedElsewhere(*form, form->fields.back(), form == &TimeEntry ? "50" : "'Theirs'", "1");
        fill(*form, "2");
        // Names a member other than the one being edited further up, whose record must not be
        // disturbed by it.
        if (form == &TimeEntry)
            type(TimeEntry.name(), nameOf(TOD1::TEAM_MEMBER), "Ann");
        leave(*form, "OK");
        EXPECT_EQ(count(form->fields.back(), "2"), 1);
    }
    // Limited to Zoe, so that the other members stay as they were for the count below.
    changedElsewhere(Member, PEO::COMMENTS, "'Theirs'", "NAME = 'Zoe'");
    type(Member.name(), nameOf(PEO::COMMENTS), "Edited");
    leave(Member, "OK");
    changedElsewhere(Organization, ORG::ORGANIZATION_NAME, "'Theirs'", "1");
    type(Organization.name(), nameOf(ORG::ORGANIZATION_NAME), "Edited");
    leave(Organization, "OK");

    EXPECT_EQ(count(People, "NAME = 'Zoe' AND COMMENTS = 'Edited'"), 1);
    // IS NOT also counts members whose comment is NULL, which a plain <> would leave out.
    EXPECT_EQ(count(People, "NAME IN ('Ann', 'Old') AND COMMENTS IS NOT 'Edited'"), 2);
    EXPECT_EQ(count(ORG::ORGANIZATION_NAME, "Edited"), 1);
    EXPECT_EQ(count(TOD1::TEAM_MEMBER, "Ann"), 1);
}

TEST_F(EveryForm, ANameLongerThanItsLinksOwnsNothingAndLongPhoneTypesAreStored) {
    // A name of 40 letters still has its phase and action item.
    const QString fitting(40, 'n');
    rename(Members, fitting);
    call(Members.name, Member, "Change");
    insert(Member.name(), Phase, "1");
    insert(Member.name(), ActionItem, "1");
    leave(Member, "OK");
    // One letter more, and the first 40 are those of the other member. Links compared by a
    // shortened name would show that member's phase and action item here.
    insert(Members.name, Member, fitting + "x");
    call(Members.name, Member, "Change");
    // With no record in a list, its Change button is disabled.
    for (const Form* form : {&Phase, &ActionItem})
        EXPECT_FALSE(reveal(Member.name(), form->list() + ".Change").isEnabled());

    rename(PhoneTypes, "Satellite phone");
    // All 15 characters are stored, not a shortened text.
    EXPECT_EQ(count(PHO::PHONETYPE, "Satellite phone"), 1);
}

}  // namespace
