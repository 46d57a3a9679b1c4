/*
 * Plays the user on real windows with keys, clicks and pastes, then checks which events the
 * window's procedure heard, what its record holds and what the widgets show. The fixture runs a
 * frame, and each Form runs its own event loop in a procedure thread. Input acts on the widgets at
 * once, but the procedure hears of it when settle lets Qt and the threads run until all of them
 * wait. A test therefore acts first and then calls heard, which settles and takes the events noted
 * since the last call. The record is filled while the procedure runs, so it too is read after
 * settling.
 */
#include "platform/ui/window.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <array>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/frame.h"
#include "platform/ui/program.h"
#include "platform/ui/window_stack.h"

namespace ui {
namespace {

using enum ControlKind;
using enum EventKind;
using store::FieldType;
using testing::ElementsAre;
using testing::IsEmpty;

// NAME holds 5 characters although its entry's picture is s40, so the field's width decides what
// fits there. NOTES holds 12, line breaks included.
constexpr store::Table Things{"Things",
                              "THI",
                              "things",
                              {{"NAME", FieldType::String, 5},
                               {"COUNT", FieldType::Short},
                               {"DUE", FieldType::String, 20},
                               {"DONE", FieldType::Byte},
                               {"NOTES", FieldType::Memo, 12},
                               {"TITLE", FieldType::String, 40}},
                              {{"KEY_NAME", {"NAME"}, true}}};
constexpr store::Field Name = Things.field("NAME");
constexpr store::Field Count = Things.field("COUNT");
constexpr store::Field Due = Things.field("DUE");
constexpr store::Field Done = Things.field("DONE");
constexpr store::Field Notes = Things.field("NOTES");
constexpr store::Field Title = Things.field("TITLE");

// A form with two pages. Both have an Insert button at the same place with the same Alt+I, so only
// the page shown can tell which is meant. OK and Cancel lie outside the pages and can be used from
// either. Done is disabled, so Tab goes from Due straight to Add.
WindowDefinition formNamed(const std::string& name, WindowKind kind = WindowKind::Resizable) {
    return {
        name,
        name,
        200,
        120,
        kind,
        {{Sheet, "Sheet", "", {4, 4, 192, 94}},
         {Tab, "General", "General"},
         {Prompt, "", "&Name:", {8, 20}},
         {.kind = Entry,
          .name = "Name",
          .at = {60, 20, 80, 10},
          .field = Name,
          .picture = "s40",
          .required = true},
         {.kind = Entry, .name = "Count", .at = {60, 34, 80, 10}, .field = Count, .picture = "n6"},
         {.kind = Entry, .name = "Due", .at = {60, 48, 80, 10}, .field = Due, .picture = "d2"},
         {.kind = CheckBox, .name = "Done", .text = "Done", .at = {60, 62}, .field = Done, .disabled = true},
         {ControlKind::Button, "Add", "&Insert", {8, 80}},
         {Tab, "Details", "Details"},
         {.kind = Text, .name = "Notes", .at = {8, 20, 180, 50}, .field = Notes},
         {ControlKind::Button, "AddNote", "&Insert", {8, 80}},
         {.kind = ControlKind::Button,
          .name = "OK",
          .text = "OK",
          .at = {100, 102},
          .overSheet = true,
          .role = ButtonRole::Default},
         {.kind = ControlKind::Button,
          .name = "Cancel",
          .text = "Cancel",
          .at = {150, 102},
          .overSheet = true,
          .role = ButtonRole::Cancel}}};
}

// A procedure that notes its events, and does on them only what every form does.
struct Form {
    // Tests change this before the form is started, since run builds its window from it.
    WindowDefinition definition;
    store::Record record{Things};
    // Points to a local of run, so it may be used only while run is going on.
    Window* window = nullptr;
    std::vector<std::string> heard;
    std::function<void(const Event&)> onEvent = [](const Event&) {};
    // When set, run returns at a request to close. Otherwise the request is noted and the window
    // stays open.
    bool closes = false;

    void run() {
        // Whatever table the window asks for, it gets this one record, so accepted entries can be
        // read from the form.
        Window opened(definition, [this](const store::Table&) -> store::Record& { return record; });
        window = &opened;
        // The closing request is tested before the body, so the one that ends the loop is not
        // noted in `heard`.
        for (Event event = opened.NextEvent(); !(closes && event.kind == CloseRequestEvent);
             event = opened.NextEvent()) {
            // Noted before anything is done about it, so events that the handling causes come
            // later in the list.
            note(event);
            // Counted from 0, control 3 is Name. A test that adds controls must put them after it,
            // or open() no longer finds the focus there.
            if (event.kind == WindowShownEvent)
                opened.FocusControl(3);
            // Sends the user back to the entry whose text was rejected; the tests of bad text rely
            // on finding the focus there.
            if (event.kind == InputRejectedEvent) {
                opened.redraw(event.control);
                opened.FocusControl(event.control);
            }
            // OK only starts the pass. The events of the entries follow, and ValidationDoneEvent
            // comes if none of them stops it.
            if (event.kind == ControlActivatedEvent && event.control == opened.find("OK"))
                opened.StartValidationPass();
            // Runs in the procedure's thread, after the form's own handling. It may block, as when
            // a test runs another form from here.
            onEvent(event);
        }
    }

    void note(const Event& event) {
        // Kinds that are missing here, such as WindowShownEvent, are handled by run but not noted.
        static const std::map<EventKind, std::string> Words{{ControlActivatedEvent, "activated"},
                                                            {InputRejectedEvent, "rejected"},
                                                            {ControlFocusedEvent, "focused"},
                                                            {SelectionChangedEvent, "changed"},
                                                            {CloseRequestEvent, "close"},
                                                            {ValidationDoneEvent, "valid"},
                                                            {WindowActivatedEvent, "back"},
                                                            {WindowResizedEvent, "resized"},
                                                            {AppClosingEvent, "quit"},
                                                            {HotKeyEvent, "key"}};
        // An event of the window itself has no control to name and is noted as one word, such as
        // "close". The others add the control's name, as in "focused Name".
        if (Words.contains(event.kind))
            heard.push_back(Words.at(event.kind) +
                            (event.control == TheWindow ? "" : " " + window->definition(event.control).name));
    }
};

class WindowTest : public testing::Test {
protected:
    WindowTest() {
        threads::StartMainThread([] {
            const FrameDefinition definition{
                "Main", "Main", 400, 300, {{.text = "&Info", .items = {{"About"}}}}};
            // The frame lives in the loop's first clause, and the loop has no end of its own. Its
            // events are taken and dropped.
            for (Frame frame(definition);;)
                std::ignore = frame.NextEvent();
        });
        // The frame is made in the thread just started, so the work area is asked for only after
        // settling. Keys and focus then need the frame to be the active window.
        settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(workArea()->window()));
    }

    // Qt's events go first, and again for as long as a thread is busy, since its work can need the
    // main loop. A procedure that never comes back to waiting would keep this from returning.
    static void settle() {
        do {
            QApplication::processEvents();
        } while (!threads::AllThreadsWait());
    }

    // The thread uses the form by reference, so the form must outlive it. The number returned lets
    // a test tell whose window was asked to close.
    static threads::ThreadNumber start(Form& form) {
        const threads::ThreadNumber thread = threads::StartProcedureThread([&form] { form.run(); });
        settle();
        return thread;
    }

    // Also takes the first focus event out of the list, so a test that follows sees only what it
    // causes itself.
    void open() {
        start(form_);
        EXPECT_THAT(heard(), ElementsAre("focused Name"));
    }

    // Empties the list as it returns it. Tests also call it just to drop events that they do not
    // check.
    static std::vector<std::string> heard(Form& form) {
        settle();
        return std::exchange(form.heard, {});
    }
    std::vector<std::string> heard() { return heard(form_); }

    // The window must be open, because the result of the search is dereferenced without a check.
    static QMdiSubWindow& child(const char* name) { return *workArea()->findChild<QMdiSubWindow*>(name); }

    template <class T = QWidget>
    static T& control(const char* name) {
        // Looks in the window named "Form" alone; "Other" has controls of the same names.
        return *child("Form").findChild<T*>(name);
    }

    static QString focus() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
    }

    // These do not let the procedure run.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(workArea()->window()->windowHandle(), key, modifiers);
    }
    static void type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void click(const char* name) {
        // The focus moves before the button goes down, as with a real click, which is why "focused
        // OK" is heard before "activated OK".
        control(name).setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(&control(name), Qt::LeftButton);
    }
    // Selects what is there, so the typed text replaces it. With empty text nothing is typed, and
    // the call only moves the focus.
    static void enter(const char* name, const char* text) {
        control(name).setFocus();
        control<QLineEdit>(name).selectAll();
        type(text);
    }
    // Goes through the clipboard and Ctrl+V, so the widget handles the text as it would the user's
    // own paste.
    static void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }

    Form form_{formNamed("Form")};
    Form other_{formNamed("Other")};

private:
    // These members must stay in this order: argv_ points into programName_, and program_ uses
    // them all. Being last, program_ is destroyed first, while the forms still exist.
    std::string programName_ = "window_test";
    int argc_ = 1;
    char* argv_[2] = {programName_.data(), nullptr};
    Program program_{programName_, argc_, argv_};
};

// An entry's acceptance is heard before the focus of the next control. The third Tab leaves Due
// unchanged, so it brings no "activated Due".
TEST_F(WindowTest, TabAcceptsChangedEntriesInTheOrderTyped) {
    open();
    type("Ann");
    press(Qt::Key_Tab);
    type("12");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_THAT(heard(), ElementsAre("activated Name", "focused Count", "activated Count", "focused Due",
                                     "focused Add"));
    EXPECT_EQ(form_.record.text(Name), "Ann");
    EXPECT_EQ(form_.record.number(Count), 12);
    EXPECT_EQ(control("Name").accessibleName(), "Name");
}

TEST_F(WindowTest, BadTextIsRejectedAndPressesNothing) {
    // Each of these leaves the entry in a different way: a key, the default button, a click on a
    // button or a tab, and a button's shortcut.
    const std::function<void()> waysOut[] = {[] { press(Qt::Key_Tab); }, [] { press(Qt::Key_Return); },
                                             [] { click("OK"); }, [] { click("Details"); },
                                             [] { press(Qt::Key_I, Qt::AltModifier); }};
    open();
    // 40000 is more than a Short holds, and February has no 30th. Both can be typed and are found
    // out only on leaving.
    for (const auto& [name, text] : {std::pair("Count", "40000"), std::pair("Due", "2/30/2001")}) {
        for (const auto& leave : waysOut) {
            enter(name, text);
            // Drops what entering the text caused, so that the list below comes from leaving
            // alone.
            heard();
            leave();
            std::vector<std::string> events = heard();
            // Which controls get the focus on the way differs from one way out to another, so only
            // the other events are compared.
            std::erase_if(events, [](const std::string& event) { return event.starts_with("focused"); });
            // The rejection is all there is: no "activated OK" and no "changed Sheet", so the
            // press that left the entry did nothing else.
            EXPECT_THAT(events, ElementsAre(std::string("rejected ") + name));
            EXPECT_EQ(focus(), name);
            EXPECT_EQ(form_.record, store::Record(Things));
        }
    }
}

TEST_F(WindowTest, CancelEscapeAndTheCloseBoxWorkWhateverAnEntryHolds) {
    open();
    enter("Count", "many");
    heard();
    press(Qt::Key_Escape);
    child("Form").close();
    click("Cancel");
    // None of the three ways brings a rejection of "many". The form does not close on request, so
    // the window is still there for the next step.
    EXPECT_THAT(heard(), ElementsAre("close", "close", "focused Cancel", "activated Cancel"));
    EXPECT_TRUE(child("Form").isVisible());

    // The text is still bad, so going back from Cancel with the keyboard gets it rejected, while
    // Escape pressed right behind it still asks to close.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Escape);
    EXPECT_THAT(heard(), testing::IsSupersetOf({"rejected Count", "close"}));
}

TEST_F(WindowTest, TypedTextSurvivesRedrawsAndOkTakesIt) {
    // Redrawing on each event would bring back the record's blank Name if a redraw overwrote text
    // not yet accepted.
    form_.onEvent = [this](const Event&) { form_.window->redraw(); };
    open();
    type("Bo");
    // The other window takes over as the active one, so that the form can be activated again with
    // "Bo" still unaccepted.
    start(other_);
    workArea()->setActiveSubWindow(&child("Form"));
    child("Form").resize(child("Form").size() + QSize(20, 20));
    child("Form").resize(child("Form").size() + QSize(20, 20));
    // The two resizes are heard as one event, since the procedure did not run between them.
    EXPECT_THAT(heard(), ElementsAre("back", "resized"));
    press(Qt::Key_Return);
    // The first "activated Name" is the typed text being accepted by Return. After OK the pass
    // visits each entry, changed or not, including Notes on the hidden page, and then ends with
    // "valid".
    EXPECT_THAT(heard(), ElementsAre("activated Name", "activated OK", "activated Name", "activated Count",
                                     "activated Due", "activated Notes", "valid"));
    EXPECT_EQ(form_.record.text(Name), "Bo");
}

TEST_F(WindowTest, ABlankRequiredEntryOrARefusalStopsThePass) {
    open();
    click("Details");
    heard();
    click("OK");
    // Name is blank and required, so the pass turns back to its page, gives it the focus and ends
    // without "valid".
    EXPECT_THAT(heard(), ElementsAre("focused OK", "activated OK", "changed Sheet", "focused Name"));
    EXPECT_EQ(focus(), "Name");

    // Replaced while the procedure waits. From here on it refuses whatever it hears about Count.
    form_.onEvent = [this](const Event& event) {
        if (event.control == form_.window->find("Count"))
            form_.window->RefuseEvent();
    };
    type("Cy");
    press(Qt::Key_Return);
    // The pass ends at the refusal: Due and Notes are not visited, and there is no "valid".
    EXPECT_THAT(heard(), ElementsAre("activated Name", "activated OK", "activated Name", "activated Count"));
    EXPECT_FALSE(form_.window->ValidationActive());
}

TEST_F(WindowTest, TextThatDoesNotFitIsRefusedWhole) {
    open();
    // Six characters for a field of five: the paste is dropped as a whole, not cut to "abcde".
    paste("abcdef");
    EXPECT_EQ(control<QLineEdit>("Name").text(), "");
    // Each emoji is one character, though two units in a QString and four bytes in UTF-8, so five
    // of them just fit and the typed "x" is one too many.
    paste("😀😀😀😀😀");
    type("x");
    // Ctrl+Tab turns to the Details page, and Name is accepted on the way.
    press(Qt::Key_Tab, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form_.record.text(Name), "😀😀😀😀😀");

    ASSERT_EQ(focus(), "Notes");
    // Thirteen characters, one more than NOTES holds.
    paste("thirteen long");
    // Five characters, then one for the line break and six digits make twelve, so the "7" is
    // refused. The no-break space is kept as it is.
    paste("  a\u00a0b");
    press(Qt::Key_Return);
    type("1234567");
    // Clicking the button takes the focus from the memo, which brings its text into the record.
    click("AddNote");
    settle();
    EXPECT_EQ(form_.record.text(Notes), "  a\u00a0b\n123456");
}

TEST_F(WindowTest, AnEntryKeepsAPasteToOneLineAndAMemoKeepsItsLineBreaks) {
    const auto pasteAndLeave = [](const char* entry, const char* pasted) {
        control(entry).setFocus();
        control<QLineEdit>(entry).selectAll();
        paste(pasted);
        press(Qt::Key_Tab);
        settle();
    };
    open();
    // Escape, bell and delete vanish, while a carriage return with its line feed becomes a single
    // space: the first paste gives "ab c".
    for (const auto& [pasted, kept] :
         {std::pair("a\033b\a\r\nc\x7f", "ab c"), std::pair("a\rb\nc", "a b c"),
          std::pair("ab\r\ncd", "ab cd"),  // fits once the break is one character
          std::pair("\tx\x01\x1f", " x")}) {
        pasteAndLeave("Name", pasted);
        EXPECT_EQ(form_.record.text(Name), kept) << pasted;
        EXPECT_EQ(control<QLineEdit>("Name").text(), kept);
    }
    // The bell goes and the break turns into a space, so the entry holds "12" and a space, which
    // still reads as 12.
    pasteAndLeave("Count", "1\a2\n");
    EXPECT_EQ(form_.record.number(Count), 12);

    click("Details");
    settle();
    control("Notes").setFocus();
    // In a memo all three kinds of line break are stored as a line feed.
    paste("a\r\nb\rc");
    click("AddNote");
    settle();
    EXPECT_EQ(form_.record.text(Notes), "a\nb\nc");
}

// Whatever breaks a line or a page or moves to a tab stop is a space in an entry, the other control
// characters go, and every other character is kept as it came, in whatever script and of however many code
// points.
TEST_F(WindowTest, AnEntryKeepsEveryCharacterButTheControlOnes) {
    // Put right after Name, so Name stays control 3, which the form focuses when it is shown.
    form_.definition.controls.insert(
        form_.definition.controls.begin() + 4,
        {.kind = Entry, .name = "Title", .at = {144, 20, 48, 10}, .field = Title, .picture = "s40"});
    open();
    // A null second text means that the paste must be kept unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Design\tPhase two", "Design Phase two"},
        {"a\u2028b\u2029c\u0085d", "a b c d"},       // line and paragraph separators, next line
        {"a\u0080b\u009fc\u008dd\u0090e", "abcde"},  // the other 8-bit controls
        {"a\t\r\n\v\f\x1b\x7f!", "a    !"},          // tabs, a line and a page break; 7-bit controls
        {"Caf\u00e9 Cafe\u0301 \u00a0nbsp",
         "Caf\u00e9 Cafe\u0301 \u00a0nbsp"},  // precomposed, combining mark
        {"\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F44D\U0001F3FD",
         nullptr},                                                      // joined emoji, skin tone
        {"\u0915\u094D\u0937 \u1100\u1161\u11A8", nullptr},             // a Devanagari conjunct, Korean jamo
        {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", nullptr},  // Persian with a non-joiner
        {"\u05E9\u05DC\u05D5\u05DD 12 abc \u200F\u202Bx\u202C", nullptr},  // right to left, its marks
        {"\U00020BB7\uFE0F\u2060\uFEFF", nullptr},  // beyond the first plane, selectors, word joiners
    };
    for (const auto& [pasted, kept] : cases) {
        SCOPED_TRACE(pasted);
        control("Title").setFocus();
        control<QLineEdit>("Title").selectAll();
        paste(QString::fromUtf8(pasted));
        press(Qt::Key_Tab);
        settle();
        // Compared with the record, so the text has gone through the paste, the entry and its
        // acceptance.
        EXPECT_EQ(form_.record.text(Title), kept ? kept : pasted);
    }
}

// The record holds things that the controls would not write themselves: line breaks in an entry, a
// date that is none, and a memo with carriage returns.
TEST_F(WindowTest, UntouchedFieldsAreNotRewritten) {
    form_.record.set(Name, "D\r\ni");
    form_.record.set(Due, "soon");
    form_.record.set(Notes, "a\r\nb");
    const store::Record before = form_.record;
    open();
    EXPECT_EQ(control<QLineEdit>("Name").text(), "D i");
    // OK sends the pass through all the entries, yet the record must stay the same. Writing back
    // the "D i" that is shown would lose the stored line break.
    press(Qt::Key_Return);
    EXPECT_THAT(heard(), testing::Contains("valid"));
    EXPECT_EQ(form_.record, before);
}

// The other window has the same buttons and shortcuts and is opened first, so it lies behind the
// form and must hear nothing.
TEST_F(WindowTest, KeysReachOnlyTheShownControlsOfTheActiveWindow) {
    start(other_);
    heard(other_);
    open();
    form_.window->addHotKey(form_.window->find("Name"), KeyCode::CtrlQuote);
    press(Qt::Key_Apostrophe, Qt::ControlModifier);
    press(Qt::Key_I, Qt::AltModifier);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_THAT(heard(), ElementsAre("key Name", "activated Add", "changed Sheet", "focused Notes"));
    press(Qt::Key_I, Qt::AltModifier);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(heard(), ElementsAre("activated AddNote", "changed Sheet", "focused Name"));
    EXPECT_THAT(heard(other_), IsEmpty());
}

TEST_F(WindowTest, ACalledWindowLiesOverItsMaximizedCallerAndGivesTheFocusBack) {
    form_.definition.kind = WindowKind::Stretched;
    other_.closes = true;
    // The called window runs inside the caller's event handler, in the same thread, so the caller
    // takes no events until it closes.
    form_.onEvent = [this](const Event& event) {
        if (event.kind == ControlActivatedEvent)
            other_.run();
    };
    const threads::ThreadNumber thread = start(form_);
    // Only puts the focus on Due, the control that must have it again at the end.
    enter("Due", "");
    heard();
    press(Qt::Key_I, Qt::AltModifier);
    settle();
    EXPECT_TRUE(child("Form").isMaximized());
    EXPECT_FALSE(child("Form").isEnabled());
    // At its design size, which is the least a resizable window has.
    EXPECT_FALSE(child("Other").isMaximized());
    EXPECT_EQ(child("Other").widget()->size(), child("Other").widget()->minimumSize());
    // While a called window is open nothing can be asked to close. Once it is gone, the same
    // question below gives the caller's thread, and the caller hears "quit".
    EXPECT_EQ(askNextWindowToClose(), threads::NoThread);

    // Neither closing nor clicking the disabled caller has an effect: the other window stays in
    // front, and no "close" is heard from the form.
    child("Form").close();
    QTest::mouseClick(&child("Form"), Qt::LeftButton);
    EXPECT_EQ(workArea()->subWindowList(QMdiArea::StackingOrder).back(), &child("Other"));
    // Reaches the called window, whose `closes` is set, so its run returns and the caller goes on.
    press(Qt::Key_Escape);
    EXPECT_THAT(heard(), ElementsAre("activated Add"));
    EXPECT_TRUE(child("Form").isMaximized());
    EXPECT_EQ(focus(), "Due");
    EXPECT_EQ(askNextWindowToClose(), thread);
    EXPECT_THAT(heard(), ElementsAre("quit"));
}

// As after Tab, what is typed next replaces the text of the entry that a called window gives the focus to.
TEST_F(WindowTest, TheEntryThatACalledWindowGivesTheFocusBackToIsSelected) {
    form_.record.set(Count, std::int64_t{7});
    other_.closes = true;
    form_.onEvent = [this](const Event& event) {
        if (event.kind == ControlActivatedEvent && event.control == form_.window->find("Name"))
            other_.run();
    };
    open();
    // Tab accepts Name, and the handler opens the other window while the focus is on its way to
    // Count.
    type("Ann");
    press(Qt::Key_Tab);
    settle();
    ASSERT_TRUE(other_.window);
    press(Qt::Key_Escape);
    settle();
    EXPECT_EQ(focus(), "Count");
    // Count showed "7". If it were not selected, the typed digit would join it instead of
    // replacing it.
    type("5");
    EXPECT_EQ(control<QLineEdit>("Count").text(), "5");
}

TEST_F(WindowTest, NoPlacementPutsAWindowOutOfReachOrBelowItsDesignSize) {
    open();
    constexpr int Huge = std::numeric_limits<int>::max();
    // A place far off the top left with hardly any size, one whose position plus size exceeds an
    // int, and one with a negative width.
    for (const Rect place :
         {Rect{-5000, -5000, 1, 1}, Rect{Huge, Huge, Huge, Huge}, Rect{9000, 20, -7, 150}}) {
        form_.window->SetControlPlacement(TheWindow, place);
        // The centre must stay inside the work area and the top edge must not go above it, so that
        // the title bar can still be grasped.
        EXPECT_TRUE(workArea()->rect().contains(child("Form").geometry().center()));
        EXPECT_GE(child("Form").y(), 0);
        EXPECT_GE(form_.window->GetControlPlacement(TheWindow).width, form_.definition.width);
    }
    // Larger than the design's 200 by 120, so it is taken as given, and it must come back exactly
    // after the window was maximized and restored.
    const Rect fitting{20, 30, 230, 140};
    form_.window->SetControlPlacement(TheWindow, fitting);
    form_.window->setMaximized(true);
    EXPECT_GT(form_.window->GetControlPlacement(TheWindow).width, fitting.width);
    form_.window->setMaximized(false);
    EXPECT_EQ(form_.window->GetControlPlacement(TheWindow), fitting);
}

TEST_F(WindowTest, TabsThatDoNotFitWrapWithoutBeingClipped) {
    // Added at the end, after OK and Cancel; with the form's own two they make six tabs.
    for (const char* text : {"Documentation", "Scope Changes", "Status Reports", "Development Log"})
        form_.definition.controls.push_back({Tab, text, text});
    open();
    std::set<int> rows;
    for (const QWidget* tab : control("Sheet").findChildren<QWidget*>()) {
        // Tabs in one row share their top edge, so the number of different values is the number of
        // rows.
        rows.insert(tab->y());
        // At least the width that the tab asks for, so its text is not cut off.
        EXPECT_GE(tab->width(), tab->sizeHint().width());
        EXPECT_TRUE(control("Sheet").rect().contains(tab->geometry()));
    }
    EXPECT_EQ(rows.size(), 2U);
}

TEST_F(WindowTest, TabsAreAnnouncedAsPageTabsAndPressedLikeThem) {
    open();
    // Asks as a screen reader would, through the interface that Qt gives for the widget.
    QAccessibleInterface* const tabs = QAccessible::queryAccessibleInterface(&control("Sheet"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    ASSERT_EQ(tabs->childCount(), 2);
    const auto tab = [tabs](int index) { return tabs->child(index); };
    EXPECT_EQ(tab(0)->role(), QAccessible::PageTab);
    EXPECT_EQ(tab(1)->text(QAccessible::Name), "Details");
    EXPECT_TRUE(tab(0)->state().selected);
    EXPECT_FALSE(tab(1)->state().selected);

    tab(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pressing a tab this way turns the page and moves the focus to the page's first entry.
    EXPECT_THAT(heard(), ElementsAre("changed Sheet", "focused Notes"));
    EXPECT_TRUE(tab(1)->state().selected);
    EXPECT_FALSE(tab(0)->state().selected);
}

TEST_F(WindowTest, AMaximizedWindowInASmallFrameKeepsItsDesignSizeAndScrollsToTheFocus) {
    form_.definition.kind = WindowKind::Stretched;
    form_.definition.width = 800;  // wider and higher than the frame
    form_.definition.height = 600;
    form_.definition.controls.push_back(
        {.kind = ControlKind::Button, .name = "Far", .text = "&Far", .at = {740, 570}, .overSheet = true});
    // A maximized frame could be large enough to show everything, and then there would be nothing
    // to scroll.
    workArea()->window()->showNormal();
    start(form_);
    // The definition is in dialog units, so it is converted before it is compared with widget
    // sizes in pixels.
    const QSize design =
        dialogUnits().toPixels({0, 0, form_.definition.width, form_.definition.height}).size();
    EXPECT_TRUE(child("Form").isMaximized());
    EXPECT_GE(child("Form").widget()->width(), design.width());
    EXPECT_GE(child("Form").widget()->height(), design.height());
    EXPECT_GT(workArea()->horizontalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";
    EXPECT_EQ(control("General").y(), control("Details").y()) << "one row of tabs";
    EXPECT_GE(control("Name").y(), control("General").geometry().bottom());

    // True if the whole control is in view, not just part of it.
    const auto shown = [](const char* name) {
        const QRect place(control(name).mapTo(workArea()->viewport(), QPoint()), control(name).size());
        return workArea()->viewport()->rect().contains(place);
    };
    EXPECT_FALSE(shown("Far"));
    for (const char* name : {"Far", "Name"}) {
        // The limit ends the loop if Tab never gets there, and the assertion below then fails. Far
        // lies in the bottom right corner; going on from it, Tab comes round to Name in the top
        // left.
        for (int stops = 0; stops < 20 && focus() != name; ++stops)
            press(Qt::Key_Tab);
        ASSERT_EQ(focus(), name);
        EXPECT_TRUE(shown(name)) << name << " is scrolled to as it takes the focus";
    }
}

// Maximized or not, what lies beyond the frame is reached by the work area's scroll bars.
class LargerThanTheFrame : public WindowTest, public testing::WithParamInterface<WindowKind> {};

TEST_P(LargerThanTheFrame, IsReachedWholeByScrolling) {
    form_.definition.kind = GetParam();
    form_.definition.width = 800;
    form_.definition.height = 600;
    form_.definition.controls.push_back(
        {.kind = ControlKind::Button, .name = "Far", .text = "&Far", .at = {740, 570}, .overSheet = true});
    workArea()->window()->showNormal();
    start(form_);
    // Stretched opens maximized and Resizable does not; the rest must hold for both.
    ASSERT_EQ(child("Form").isMaximized(), GetParam() == WindowKind::Stretched);
    const auto shown = [](const char* name) {
        const QRect place(control(name).mapTo(workArea()->viewport(), QPoint()), control(name).size());
        return workArea()->viewport()->rect().contains(place);
    };
    const std::array bars{workArea()->horizontalScrollBar(), workArea()->verticalScrollBar()};
    // Moves the bars themselves and leaves the focus alone, so scrolling to the focus cannot help.
    // Both at their ends must show the bottom right corner, and both at their starts the top left.
    for (QScrollBar* bar : bars) {
        EXPECT_TRUE(bar->isVisible()) << "the user moves what is shown";
        bar->setValue(bar->maximum());
    }
    EXPECT_TRUE(shown("Far"));
    for (QScrollBar* bar : bars)
        bar->setValue(bar->minimum());
    EXPECT_TRUE(shown("Name"));
}

INSTANTIATE_TEST_SUITE_P(WindowTest, LargerThanTheFrame,
                         testing::Values(WindowKind::Stretched, WindowKind::Resizable));

}  // namespace
}  // namespace ui
