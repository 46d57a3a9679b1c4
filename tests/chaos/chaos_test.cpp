// The real program under random keys, clicks, resizes and closes, from a seed. PALVORIN_CHAOS_STEPS sets
// how many things the user does in a short run, PALVORIN_SEED and PALVORIN_RANDOM_FACTOR work as in every
// randomized test, and PALVORIN_CHAOS_LOG=1 prints each step.
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <deque>
#include <fstream>
#include <iostream>
#include <limits>

#include "chaos/random_user.h"
#include "core/frame/program_main.h"
#include "core/linked_records.h"
#include "platform/ui/desktop.h"
#include "support/desktop_test.h"
#include "support/random_input.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int DefaultSteps = 1000;
constexpr int StepsRemembered = 40;
constexpr int MostClosingSteps = 300;
// So that a lost parent is found near the step that lost it.
constexpr int StepsBetweenLooks = 10;

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* given = std::getenv(name);
    return given ? std::stoull(given) : otherwise;
}

class Chaos : public DesktopTest {
protected:
    void SetUp() override {
        addRecords();
        // "Launch!" finds this opener first; it opens nothing.
        std::ofstream(files_.path() / "xdg-open") << "#!/bin/sh\nexit 0\n";
        fs::permissions(files_.path() / "xdg-open", fs::perms::owner_all);
        qputenv("PATH", QByteArray(files_.path().c_str()) + ":" + searchPath_);
        std::ofstream(files_.path() / "pasted.txt") << "pasted";
    }

    void TearDown() override {
        DesktopTest::TearDown();
        qputenv("PATH", searchPath_);
    }

    // A project with one of every kind of descendant, and a team member who owns what can be owned.
    void addRecords() {
        LinkedRecords records(withAllTables(dataFolder()));
        std::vector<StoredRecord> added;
        for (const store::Table* table : {&Organizations, &phonetypes, &Project}) {
            added.push_back(records.add(*table));
            for (const StoredRecord& descendant : records.addDescendants(added.back()))
                added.push_back(descendant);
        }
        for (const store::Table* table : {&Functions, &address_types, &Time_Categories})
            added.push_back(records.add(*table));
        const StoredRecord member = records.add(People);
        for (const StoredRecord& other : added) {
            for (const core::Relation& relation : core::RelationsOf(*other.table)) {
                if (relation.child().label == People.label)
                    records.set(member, relation.link(), other.key);
            }
        }
        for (const core::Relation& relation : core::RelationsOf(People)) {
            for (const StoredRecord& other : added) {
                if (other.table == &relation.child())
                    records.set(other, relation.link(), member.key);
            }
        }
    }

    // What "Paste" finds in attachment forms.
    void offerFileToPaste() const {
        auto* offer = new QMimeData;
        offer->setUrls({QUrl::fromLocalFile((files_.path() / "pasted.txt").c_str())});
        QGuiApplication::clipboard()->setMimeData(offer);
    }

    TemporaryFolder files_;

private:
    QByteArray searchPath_ = qgetenv("PATH");
};

// Every window, shown or not, for a run that would not end.
std::string windowsLeft() {
    QString all;
    QWidgetList windows = QApplication::topLevelWidgets();
    if (const QMdiArea* area = ui::workArea()) {
        for (QMdiSubWindow* child : area->subWindowList())
            windows << child;
    }
    for (const QWidget* window : windows) {
        all += QString("\n  %1 %2%3%4")
                   .arg(window->metaObject()->className(), window->objectName(),
                        window->isVisible() ? " shown" : "", window->isEnabled() ? "" : " disabled");
    }
    return all.toStdString();
}

QString lines(const std::deque<QString>& steps) {
    QString all;
    for (const QString& step : steps)
        all += "\n  " + step;
    return all;
}

TEST_F(Chaos, RandomUseEndsCleanlyAndLeavesSoundFiles) {
    RandomInput random(static_cast<int>(fromEnvironment("PALVORIN_CHAOS_STEPS", DefaultSteps)));
    const int steps = random.rounds();
    const bool logged = std::getenv("PALVORIN_CHAOS_LOG") != nullptr;

    RandomUser user(static_cast<std::uint32_t>(random.between(0, std::numeric_limits<std::uint32_t>::max())));
    std::deque<QString> lastSteps;
    const auto remember = [&](int step, const QString& what) {
        lastSteps.push_back(QString::number(step) + ": " + what);
        if (std::ssize(lastSteps) > StepsRemembered)
            lastSteps.pop_front();
        if (logged)
            std::cerr << lastSteps.back().toStdString() << '\n';
    };

    ParentWatch parents;
    const auto lookAtFiles = [&] {
        OtherStation station(dataFolder());
        EXPECT_THAT(parents.look(station), testing::IsEmpty()) << lines(lastSteps).toStdString();
    };
    lookAtFiles();

    int starts = 0;
    for (int step = 0; step < steps; ++step) {
        if (!threads::IsAlive(threads::MainThread)) {
            offerFileToPaste();
            startProgram(ProgramMain);
            ++starts;
        }
        remember(step, user.act());
        settle();
        if (step % StepsBetweenLooks == StepsBetweenLooks - 1)
            lookAtFiles();
    }
    for (int step = 0; threads::IsAlive(threads::MainThread) && step < MostClosingSteps; ++step) {
        remember(steps + step, user.closeSomething());
        settle();
    }
    ASSERT_FALSE(threads::IsAlive(threads::MainThread))
        << "The program would not end:" << lines(lastSteps).toStdString()
        << "\nwith these windows:" << windowsLeft();
    EXPECT_EQ(threads::StartedThreadCount(), 0);
    std::cerr << steps << " steps, " << starts << " starts of the program\n";

    lookAtFiles();
    OtherStation station(dataFolder());
    EXPECT_THAT(integrityFaults(station), testing::IsEmpty());
}

}  // namespace
