// One workstation among several on one folder: a user who keeps inserting, changing, renaming and
// deleting projects and phases through the real windows until a given time, and notes each step in a
// journal. Stations.* starts it as a process of its own; by itself it does nothing.
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <random>

#include "core/procedures.h"
#include "core/thread_globals.h"
#include "stations/journal.h"
#include "stations/station_orders.h"
#include "support/desktop_test.h"

namespace {

using namespace journal;
using SystemClock = std::chrono::system_clock;
using Clock = std::chrono::steady_clock;

constexpr char Browse[] = "openProjects3";
constexpr char ProjectForm[] = "UpdateProject";
constexpr char PhaseForm[] = "UpdatePhases";
constexpr char AnotherQuestion[] = "Do you want to add another record?";
constexpr char ConfirmDelete[] = "Press OK to confirm deletion of this record.";
constexpr auto Patience = std::chrono::seconds(60);

class Station : public DesktopTest {
protected:
    Station()
        : orders_(StationOrders::fromEnvironment()),
          journal_(orders_ ? orders_->journal : std::filesystem::path("/dev/null")),
          random_(orders_ ? orders_->seed : 0) {}

    void work() {
        core::UseDataFolder(orders_->folder);
        start(openProjects3);
        // During another station's long write the window says that the files are busy, and does not open.
        while (answerMessages() && !isOpen(Browse))
            start(openProjects3);
        const std::array operations = {&Station::insertProject, &Station::insertPhase,
                                       &Station::changePhase,   &Station::changePhase,
                                       &Station::renameProject, &Station::deleteProject};
        while (SystemClock::now() < orders_->until) {
            const auto operation =
                operations[std::uniform_int_distribution<std::size_t>(0, operations.size() - 1)(random_)];
            (this->*operation)();
            if (isOpen(ProjectForm) || isOpen(PhaseForm) || hasMessageBox())
                throw std::runtime_error("An operation left a form or a message open");
        }
        click(Browse, "Close");
        journal_.write({"finished"});
    }

    const std::optional<StationOrders> orders_;

private:
    std::string fresh(const char* prefix) {
        return prefix + std::to_string(getpid()) + "-" + std::to_string(++made_);
    }

    // Without a window manager nothing reactivates a window after a message box.
    static void turnTo(const QString& windowName) {
        window(windowName).activateWindow();
        settle();
    }

    // Clicks a row of a list at random; answers its first cell, if there is a row.
    std::optional<std::string> chooseRow(const QString& windowName, const QString& list) {
        auto& view = control<QAbstractItemView>(windowName, list);
        const int rows = view.model()->rowCount();
        if (rows == 0)
            return std::nullopt;
        const QModelIndex row = view.model()->index(std::uniform_int_distribution(0, rows - 1)(random_), 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(row).center());
        settle();
        return highlighted(windowName, list);
    }

    // The first cell of the row that the list highlights now. A list that could not read during a long
    // write elsewhere reads again once it is clicked, and its rows may move meanwhile.
    static std::optional<std::string> highlighted(const QString& windowName, const QString& list) {
        const QModelIndex row = control<QAbstractItemView>(windowName, list).currentIndex();
        const std::string text = row.isValid() ? row.siblingAtColumn(0).data().toString().toStdString() : "";
        return text.empty() ? std::nullopt : std::optional(text);
    }

    // Answers each message box as a careful user would, declining what it offers. Answers whether any
    // warned; the offer to add another does not.
    bool answerMessages() {
        bool warned = false;
        // A box is shown by the time that the program has done what it had to do.
        for (settle(); hasMessageBox(); settle()) {
            QMessageBox& box = messageBox();
            const std::string text = box.text().toStdString();
            if (text.find(AnotherQuestion) == std::string::npos) {
                journal_.write({Message, box.windowTitle().toStdString(), text});
                warned = true;
            }
            for (const auto button : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
                if (QAbstractButton* found = box.button(button)) {
                    click(*found);
                    break;
                }
            }
        }
        return warned;
    }

    // After OK, or after a delete was confirmed: whether the form closed as it does after a save. A form
    // that stays open is cancelled.
    bool finish(const QString& form) {
        bool warned = answerMessages();
        for (const auto deadline = Clock::now() + Patience; isOpen(form);) {
            if (Clock::now() > deadline)
                throw std::runtime_error(form.toStdString() + " neither closes nor says why");
            warned = true;
            for (const char* list : {"SelectPeople", "SelectOrganizations"}) {
                if (isOpen(list))
                    click(list, "Close");
            }
            click(form, "Cancel");
            warned |= answerMessages();
        }
        return !warned;
    }

    // Clicks a button that opens a form; answers whether it opened.
    bool open(const QString& caller, const QString& button, const QString& form) {
        turnTo(caller);
        click(caller, button);
        const bool warned = answerMessages();
        if (warned && isOpen(form))
            std::ignore = finish(form);
        return !warned && isOpen(form);
    }

    void insertProject() {
        if (!open(Browse, "Project.Insert", ProjectForm))
            return;
        const std::string name = fresh("P");
        type(ProjectForm, "OFF:OFFICEID", QString::fromStdString(name));
        journal_.write({Intent, InsertProject, name});
        click(ProjectForm, "OK");
        journal_.write({finish(ProjectForm) ? Done : Unsure});
    }

    void renameProject() {
        if (!chooseRow(Browse, "Project") || !open(Browse, "Project.Change", ProjectForm))
            return;
        const std::string old = control<QLineEdit>(ProjectForm, "OFF:OFFICEID").text().toStdString();
        const std::string name = fresh("R");
        type(ProjectForm, "OFF:OFFICEID", QString::fromStdString(name));
        journal_.write({Intent, RenameProject, old, name});
        click(ProjectForm, "OK");
        journal_.write({finish(ProjectForm) ? Done : Unsure});
    }

    void deleteProject() {
        if (!chooseRow(Browse, "Project"))
            return;
        turnTo(Browse);
        const std::optional<std::string> name = highlighted(Browse, "Project");
        if (!name)
            return;
        click(Browse, "Project.Delete");
        if (!waitFor([] { return hasMessageBox(); }))
            throw std::runtime_error("Delete asked nothing");
        journal_.write({Intent, DeleteProject, *name});
        QMessageBox& confirm = messageBox();
        if (confirm.text().toStdString().find(ConfirmDelete) == std::string::npos) {
            journal_.write({Message, confirm.windowTitle().toStdString(), confirm.text().toStdString()});
            std::ignore = answerMessages();
            journal_.write({Unsure});
            return;
        }
        click(*confirm.button(QMessageBox::Ok));
        journal_.write({answerMessages() ? Unsure : Done});
    }

    // Opens a project's form on its phases; answers the project's name.
    std::optional<std::string> openPhasesOfAProject() {
        if (!chooseRow(Browse, "Project") || !open(Browse, "Project.Change", ProjectForm))
            return std::nullopt;
        click(ProjectForm, "Project Phases tab");
        return control<QLineEdit>(ProjectForm, "OFF:OFFICEID").text().toStdString();
    }

    void closeProject() {
        if (isOpen(ProjectForm)) {
            turnTo(ProjectForm);
            click(ProjectForm, "Cancel");
            std::ignore = finish(ProjectForm);
        }
    }

    void insertPhase() {
        const std::optional<std::string> project = openPhasesOfAProject();
        if (project && open(ProjectForm, "Phases.Insert", PhaseForm)) {
            const std::string description = fresh("D");
            type(PhaseForm, "PRO:OWNERLINK", "Ann");
            type(PhaseForm, "PRO:PROJECTDESCRIPTION", QString::fromStdString(description));
            journal_.write({Intent, InsertPhase, description, *project});
            click(PhaseForm, "OK");
            journal_.write({finish(PhaseForm) ? Done : Unsure});
        }
        closeProject();
    }

    void changePhase() {
        const std::optional<std::string> project = openPhasesOfAProject();
        if (project && chooseRow(ProjectForm, "Phases") && open(ProjectForm, "Phases.Change", PhaseForm)) {
            const std::string old =
                control<QLineEdit>(PhaseForm, "PRO:PROJECTDESCRIPTION").text().toStdString();
            const std::string description = fresh("D");
            type(PhaseForm, "PRO:PROJECTDESCRIPTION", QString::fromStdString(description));
            journal_.write({Intent, ChangePhase, old, description, *project});
            click(PhaseForm, "OK");
            journal_.write({finish(PhaseForm) ? Done : Unsure});
        }
        closeProject();
    }

    Writer journal_;
    std::mt19937 random_;
    int made_ = 0;
};

TEST_F(Station, Works) {
    if (!orders_)
        GTEST_SKIP() << "A station runs only when Stations.* starts it";
    work();
}

}  // namespace
