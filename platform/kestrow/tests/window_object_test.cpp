// Kestrow window objects over the window system: events reach the object's
// handlers, parents own their children, message boxes answer in the
// library's encoding.
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Adds nothing of its own: makeWindow, as inherited, is all these tests need from an application.
struct WindowObjectTestApp : PAppInterface {};

// A window that records the events its handlers receive.
class RecordingWindow : public PWindow {
public:
    RecordingWindow(PWindowObject* parent, const char* title) : PWindow(parent, title) {}
    const char* getClassName() const override { return "RecordingWindow"; }
    // Fills a 5 by 5 blue square in the corner, so that a pixel read at (2, 2) proves the drawing
    // reached the window. hadContext becomes true only if the context has a device handle and
    // names this very window.
    int paintEvent(PEvent& e) override {
        GContext* gc = e.getContext();
        events.push_back("paint");
        hadContext = gc && gc->getHDC() && gc->getWindow() == this;
        if (gc) {
            HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
            RECT r{0, 0, 5, 5};
            FillRect(gc->getHDC(), &r, b);
            DeleteObject(b);
        }
        return 1;
    }
    // The size arrives packed in lParam, width in the low word and height in the high word, so 200
    // by 100 is logged as "resize 200x100".
    int resizeEvent(PEvent& e) override {
        events.push_back("resize " + std::to_string(LOWORD(e.getLParam())) + "x" +
                         std::to_string(HIWORD(e.getLParam())));
        return 1;
    }
    // The return value tells whether the event was used: 0 for command 99 hands it on before
    // anything is logged, 1 keeps it here.
    int processCommandEvent(PEvent& e) override {
        if (e.getCommandId() == 99) return 0;  // not ours
        events.push_back("command " + std::to_string(e.getCommandId()));
        return 1;
    }
    std::vector<std::string> events;
    bool hadContext = false;
};

TEST(KestrowWindow, HandlersReceiveTheirWindowsMessages) {
    WindowObjectTestApp app;
    auto* w = new RecordingWindow(nullptr, "Recording");
    w->setInitialRect(0, 0, 120, 80);
    // Success answers the same pointer that went in, failure answers null.
    ASSERT_EQ(app.makeWindow(w), w);
    ASSERT_TRUE(w->getHWND());
    EXPECT_EQ(PWindowObject::getWinPtr(w->getHWND()), w);
    EXPECT_EQ(w->getApp(), &app);
    EXPECT_EQ(w->events, (std::vector<std::string>{"resize 120x80"})) << "creation sizes the window";
    w->events.clear();

    w->size(200, 100);
    // The handler returned 1 to say the event was used, yet the sender gets the event's own
    // result, 0; the two must not be confused.
    EXPECT_EQ(w->sendCommandEvent(42), 0) << "a used event answers its result";
    // Posted, so it waits in the queue until pumpMessages, while 42 was delivered inside its call.
    // The paint comes last because the system makes paint messages only once the posted ones are
    // used up.
    w->postCommandEvent(43);
    w->show();
    automation::pumpMessages();
    EXPECT_EQ(w->events, (std::vector<std::string>{"resize 200x100", "command 42", "command 43", "paint"}));
    EXPECT_TRUE(w->hadContext) << "a paint event carries the window's context";
    // pixelAt answers red in the high byte and blue in the low one, the reverse of a COLORREF,
    // where RGB(0, 0, 255) is 0xFF0000.
    EXPECT_EQ(automation::pixelAt(w->getHWND(), 2, 2), 0x0000FFu) << "and its drawing lands";

    // What no handler takes goes to the system's default.
    w->setCaption("New title");
    char text[32];
    GetWindowText(w->getHWND(), text, sizeof text);
    EXPECT_STREQ(text, "New title");
    w->events.clear();
    w->sendCommandEvent(99);
    EXPECT_TRUE(w->events.empty());

    // No messages are pumped between this call and the check, so the paint has to happen inside
    // repaint itself.
    w->repaint();
    EXPECT_EQ(w->events, (std::vector<std::string>{"paint"})) << "repaint paints now";
    delete w;
}

// Each deletion leaves the object's address in a multiset, where a second deletion of the same
// object would count as 2 instead of vanishing as it would in a plain set.
struct Counted : PWindow {
    // The addresses of deleted objects, as numbers.
    static std::multiset<uintptr_t>& deleted() {
        static std::multiset<uintptr_t> d;
        return d;
    }
    Counted(PWindowObject* parent) : PWindow(parent, "counted") {}
    ~Counted() override { deleted().insert(reinterpret_cast<uintptr_t>(this)); }
    const char* getClassName() const override { return "CountedWindow"; }
};

TEST(KestrowWindow, ParentsDeleteTheirChildrenExactlyOnce) {
    // The record is static and outlives a test, so it starts empty here.
    Counted::deleted().clear();
    WindowObjectTestApp app;
    auto* parent = new Counted(nullptr);
    ASSERT_TRUE(app.makeWindow(parent));
    auto* a = new Counted(parent);
    auto* b = new Counted(parent);
    // The tree is parent over a, b and early, with grand under a. That is why parent counts 3
    // children and not 4.
    auto* grand = new Counted(a);
    auto* early = new Counted(parent);
    // A parent's window has to exist before its child's is made, so a must stand before grand in
    // this list.
    for (auto* c : {a, b, grand, early}) ASSERT_TRUE(app.makeWindow(c));
    // Handles and addresses are taken now, since the objects cannot be asked once they are
    // deleted.
    HWND handles[] = {parent->getHWND(), a->getHWND(), b->getHWND(), grand->getHWND()};
    std::vector<uintptr_t> all;
    for (auto* c : {parent, a, b, grand, early}) all.push_back(reinterpret_cast<uintptr_t>(c));
    EXPECT_EQ(GetParent(grand->getHWND()), a->getHWND());
    EXPECT_EQ(parent->getChildren().length(), 3);

    delete early;  // a child deleted by its owner leaves the parent's list
    EXPECT_EQ(parent->getChildren().length(), 2);
    // Takes a and b with it, and grand through a. With early deleted before, that makes five
    // deletions, one for each address.
    delete parent;
    EXPECT_EQ(Counted::deleted().size(), 5u);
    for (uintptr_t p : all) EXPECT_EQ(Counted::deleted().count(p), 1u);
    for (HWND h : handles) EXPECT_FALSE(IsWindow(h));
}

TEST(KestrowWindow, AWindowDestroyedUnderneathDetachesItsObject) {
    WindowObjectTestApp app;
    auto* parent = new RecordingWindow(nullptr, "p");
    app.makeWindow(parent);
    auto* child = new RecordingWindow(parent, "c");
    // Set before makeWindow so that the system creates a true child, which it destroys along with
    // its parent's window.
    child->setStyle(WS_CHILD);
    app.makeWindow(child);
    // Kept aside because the object forgets its handle when the window goes, and the lookup by the
    // old handle must then find nothing.
    HWND ch = child->getHWND();
    DestroyWindow(parent->getHWND());
    EXPECT_EQ(child->getHWND(), nullptr);
    EXPECT_EQ(PWindowObject::getWinPtr(ch), nullptr);
    EXPECT_EQ(child->isValidWindow(), 0);
    delete parent;  // still owns (and frees) the child object
}

TEST(KestrowWindow, MakeWindowAnswersNullAfterAWarningWhenCreateFails) {
    WindowObjectTestApp app;
    auto* parentless = new RecordingWindow(nullptr, "orphan");
    parentless->setStyle(WS_CHILD);  // a child window without a parent window
    // The warning has to be scripted before the call, since a message box that no script awaits
    // throws UnscriptedModal.
    automation::expectMessageBox("Unable to create window", PMessageBox::OK);
    EXPECT_EQ(app.makeWindow(parentless), nullptr);
    EXPECT_EQ(platform::countCalls("kestrow", "warningError"), 1);
    EXPECT_EQ(parentless->getHWND(), nullptr);
    delete parentless;  // left to the caller

    auto* unattached = new RecordingWindow(nullptr, "p");  // never made: no window
    auto* child = new RecordingWindow(unattached, "c");
    automation::expectMessageBox("Unable to create window", PMessageBox::OK);
    // The parent object exists but has no window, so creation fails and uses up the one scripted
    // box. The null object after it must answer null without showing another.
    EXPECT_EQ(app.makeWindow(child), nullptr);
    EXPECT_EQ(app.makeWindow(nullptr), nullptr);
    // Frees child too, since the parent object owns it even though neither ever had a window.
    delete unattached;
}

TEST(KestrowMessageBox, AnswersInTheLibrarysEncoding) {
    // In each row, answer is both what the script replies and what execute must return, in the
    // library's own numbers; buttons is the set the system must have been asked for.
    struct Case {
        const char* what;
        std::function<int()> show;
        int answer;
        UINT buttons;
    } cases[] = {
        {"ok", [] { return PMessageBox(nullptr, 0, 0).execute("cap", "ok box"); }, PMessageBox::OK, MB_OK},
        {"ok/cancel", [] { return PMBOkayCancel(nullptr).execute("cap", "okcancel box"); }, PMessageBox::Cancel,
         MB_OKCANCEL},
        {"yes/no yes", [] { return PMBYesNo(nullptr).execute("cap", "yesno box"); }, PMessageBox::Yes, MB_YESNO},
        {"yes/no no", [] { return PMBYesNo(nullptr).execute("cap", "yesno box"); }, PMessageBox::No, MB_YESNO},
        {"yes/no/cancel", [] { return PMBYesNoCancel(nullptr).execute("cap", "ync box"); }, PMessageBox::Cancel,
         MB_YESNOCANCEL},
    };
    for (auto& c : cases) {
        // Each row's text contains "box", so the same pattern serves them all.
        automation::expectMessageBox("box", c.answer);
        EXPECT_EQ(c.show(), c.answer) << c.what;
        auto& shown = automation::shownMessageBoxes().back();
        EXPECT_EQ(shown.kit, "kestrow");
        // The low four bits of a message box type hold the button set; icon and other flags lie
        // above them and are masked off.
        EXPECT_EQ(shown.type & 0xF, c.buttons) << c.what;
    }
    // The rows compare by name alone, so the numbers are pinned here. They differ from the
    // system's, where IDOK is 1, IDCANCEL 2, IDYES 6 and IDNO 7.
    EXPECT_EQ(PMessageBox::OK, 0);
    EXPECT_EQ(PMessageBox::Cancel, 1);
    EXPECT_EQ(PMessageBox::Yes, 2);
    EXPECT_EQ(PMessageBox::No, 3);
    EXPECT_THROW(PMBYesNo(nullptr).execute("Unscripted", "question"), automation::UnscriptedModal);
}

TEST(KestrowStrings, FormatFillsEachPlaceOnce) {
    auto* m = getStringResManager();
    // The percent sign after %3 starts no place and stays as text, so 50 gives "50%".
    m->setString(7, "%1 of %2 (%3%)");
    struct Case {
        const char* a1;
        const char* a2;
        const char* a3;
        const char* expected;
    } cases[] = {
        {"1", "2", "50", "1 of 2 (50%)"},
        {"50%2", "x", "", "50%2 of x (%)"},  // an argument's own %2 stays
        {"", "", "", " of  (%)"},
    };
    for (auto& c : cases) EXPECT_EQ(m->getFormatMsg(7, c.a1, c.a2, c.a3).str(), c.expected);
    // A doubled percent gives one and is used up from the left: "%1%%" becomes "73%", and "%%1"
    // becomes a literal "%1" that the argument must not fill.
    m->setString(9, "%1%% of 100%%, %%1 is no place");
    EXPECT_EQ(m->getFormatMsg(9, "73").str(), "73% of 100%, %1 is no place");
    EXPECT_EQ(m->getFormatMsg(8, "x").str(), "") << "a missing id gives an empty text";
    EXPECT_EQ(platform::countCalls("kestrow", "stringMiss", "8"), 1) << "and a recorded miss";
}

}  // namespace
