// The outline strip as its layout builds it: spacers only between groups of
// made controls, each control with its own picture, the strip's height from
// the button size; the toggles' right-click menus check what the window
// shows; the filter refuses an empty design; auto close and autotrace hand
// their keys to the current tool inside the program; the move buttons walk
// the segments, extend a range select and publish it when let go.
#include "corvane/PTool.h"
#include "designwin/DrawRibbon.h"
#include "dialogs/RepeatSettingsDlg.h"
#include "fosmere/PSelection.h"
#include "kestrow/PTooltip.h"
#include "outlinewin/DozNavigators.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/UnifiedWindow.h"
#include "resources/ToolBarResource.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/resource.h"
#include <gtest/gtest.h>
#include <vector>

using apptest::StartedApp;

namespace {

// A tool that keeps the keys it is given and can say it is of a type.
class KeyTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Only key messages are kept, each with its virtual key from wParam, so a test can compare
    // whole down and up sequences in order. Any message gets the same answer, 1 with done at 0.
    int processEvent(PEvent& e, int& done) override {
        if (e.getMessage() == WM_KEYDOWN || e.getMessage() == WM_KEYUP)
            keys.push_back({e.getMessage(), static_cast<int>(e.getWParam())});
        done = 0;
        return 1;
    }
    // Answers 0 when it has written a type to t, and 1 when the tool has none; t is then left as
    // the caller had it.
    int getToolType(toolType& t) override {
        if (type < 0) return 1;
        t = type;
        return 0;
    }
    struct Key {
        UINT message;
        int vk;
        // Lets two key lists be compared with EXPECT_EQ, message and key together.
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    // Below zero stands for a tool without a type; the autotrace cases set it before each press.
    int type = -1;
};

// Takes a test's own tool out of the application before the tool goes.
struct NoToolAtEnd {
    StartedApp& app;
    // Declare this after the tool in a test: locals go in reverse order, so the application and
    // the registry drop their pointers while the tool still exists. TearDown would be too late for
    // a tool on the test's stack.
    ~NoToolAtEnd() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        if (IToolRegistry* r = getToolRegistry()) r->setEnvelopeTool(nullptr);
    }
};

class StripControls : public ::testing::Test {
protected:
    // Settings go to a file in this test's own directory, so what one test stores is not read by
    // the next.
    void SetUp() override { app.state.setPath((dir.path / "qrdstate.ini").string().c_str()); }
    // The filter hook is global and may hold a lambda with references to a finished test's locals,
    // so it is cleared after each test along with the tools.
    void TearDown() override {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        if (IToolRegistry* r = getToolRegistry()) r->setEnvelopeTool(nullptr);
        outlineSeams().runFilterDialog = nullptr;
    }
    // The default of 0 segments gives the empty design that the filter must refuse; tests of moves
    // and selections ask for as many as their steps need.
    UnifiedWindow* open(int segments = 0) {
        auto* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"), 0);
        for (int i = 0; i < segments; ++i) w->getDesign()->addSegment(std::make_unique<GenericSegment>());
        return w;
    }
    static void press(PCButton* b) { b->sendEvent(PCButton::kSelectMessage); }
    // The indexes are sorted so that a comparison does not depend on the order in which segments
    // were selected. Without a selection the result is empty.
    static std::vector<int> selectedIndexes(UnifiedWindow* w) {
        std::vector<int> out;
        PSelection* s = w->getSelection(1);
        PDesign* d = w->designAsPDesign();
        for (int i = 0; s && i < s->getNumSegments(); ++i) out.push_back(d->getSegmentIndex(s->getSegment(i)));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Declared before the application so that it is destroyed after it: the state file's directory
    // is there for as long as the application may write to it.
    TempDir dir;
    StartedApp app;
};

// A strip whose factory makes a control only for the ids it is given.
class PickyStrip : public DesignWinRibbon {
public:
    PickyStrip(DesignWin* w, std::vector<int> made) : DesignWinRibbon(w), made_(std::move(made)) {}
    // The picture index is passed on unchanged, which lets the test read back from each button
    // which picture the builder chose for it. An id outside the list gives null, and the builder
    // has to carry on without that control.
    PCButton* createControl(int id, PImageList* list, int image, int width, int height) override {
        for (int m : made_)
            if (m == id) return new DesignRibbonButton(this, id, list, image, 0, 0, width, height);
        return nullptr;
    }

private:
    std::vector<int> made_;
};

// The cases fix two rules. A separator adds a spacer only when the last thing added was a made
// control, and an id uses up its picture even when no control is made for it. In {5, 0, 7, 8, 0,
// 6} the first separator follows 5 and counts, the second follows only unmade ids and does not; 7
// and 8 use up pictures 1 and 2, so 6 shows picture 3.
TEST_F(StripControls, SeparatorsAddSpacersOnlyBetweenMadeControlsAndPicturesKeepTheirPlaces) {
    UnifiedWindow* w = open();
    struct Case {
        const char* name;
        std::vector<uint16_t> layout;
        std::vector<int> made;
        // A separator at the end still counts, as {5, 0} expects one spacer, while one at the
        // start has no control before it and adds none.
        int spacers;
        // the made controls' picture indexes, in order
        std::vector<int> pictures;
    } cases[] = {
        {"leading separator", {0, 5, 6}, {5, 6}, 0, {0, 1}},
        {"doubled separator", {5, 0, 0, 6}, {5, 6}, 1, {0, 1}},
        {"orphan separator after unmade ids", {5, 0, 7, 8, 0, 6}, {5, 6}, 1, {0, 3}},
        {"first control after unmade ids", {7, 8, 9, 6}, {6}, 0, {3}},
        {"trailing separator", {5, 0}, {5}, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> words = ToolBarResource::makeToolBarWords(16, 15, c.layout);
        // Every round registers its layout under the same id, so the strip has to be built before
        // the next round puts other words there. The size is in bytes, two for each word.
        platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(30001), words.data(),
                                             static_cast<DWORD>(words.size() * 2));
        auto* strip = new PickyStrip(w, c.made);
        app.makeWindow(strip);
        ASSERT_EQ(strip->buildFromToolBar(30001), 1);
        int spacers = 0;
        std::vector<int> pictures;
        for (PWindowObject* child : strip->getChildren()) {
            // The strip may have children that are not buttons; they are neither spacers nor
            // pictures and are passed over.
            auto* b = dynamic_cast<PCButton*>(child);
            if (!b) continue;
            // A spacer is a button with id 0, the value that marks a separator in the layout. It
            // takes up room but must not be seen.
            if (b->getId() == 0) {
                ++spacers;
                EXPECT_FALSE(b->isVisible());
            } else if (auto* look = dynamic_cast<PCLookXPThemeImageList*>(b->getLook())) {
                pictures.push_back(look->getImageIndex());
                EXPECT_EQ(b->getTipWindow(), nullptr);  // no tip text, no tip window
            }
        }
        EXPECT_EQ(spacers, c.spacers);
        EXPECT_EQ(pictures, c.pictures);
        strip->destroy();
    }
    // Not a layout: nothing is built.
    const uint16_t version2[] = {2, 16, 15, 1, 5};
    // The first word of a toolbar resource is its version, here 2. The rest would describe one
    // item with id 5, which this strip is willing to make, so the refusal can only come from the
    // version.
    platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(30002), version2, sizeof version2);
    PickyStrip empty(w, {5});
    EXPECT_EQ(empty.buildFromToolBar(30002), 0);
    // Nothing was registered under this id: a missing resource answers 0 just as an unreadable one
    // does.
    EXPECT_EQ(empty.buildFromToolBar(30003), 0);
    EXPECT_EQ(empty.length(), 0);
}

TEST_F(StripControls, TheOutlineStripIs34PixelsHighWithLargeButtonsAnd25WithSmall) {
    struct Case {
        bool large;
        int height, picture;
    } cases[] = {{true, 34, 27}, {false, 25, 16}};
    // With the draw ribbon shown, the window's top offset would hold more than this strip, and the
    // comparison with the strip's height below would fail.
    app.workstation.setShowDrawRibbonByDefault(0);
    for (const Case& c : cases) {
        // The size is set before the window opens, because the strip is examined just as opening
        // the window built it.
        if (c.large)
            app.workstation.getButtonSize()->setLarge();
        else
            app.workstation.getButtonSize()->setSmall();
        UnifiedWindow* w = open();
        DozRibbon* strip = w->getDozRibbon();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getRowHeight(), c.height);
        EXPECT_EQ(w->getTOffset(), c.height);
        EXPECT_EQ(strip->getImageList()->getImageWidth(), c.picture);
        // 24 pictures; every control of the layout is made, with its tip.
        EXPECT_EQ(strip->getImageList()->getCount(), 24);
        ASSERT_NE(strip->getMoveBy1Button(), nullptr);
        // A button is 7 pixels wider than its picture: 27 + 7 = 34 with large buttons, 16 + 7 = 23
        // with small ones. The small strip is 25 high, so its height can't be worked out from this
        // width.
        EXPECT_EQ(strip->getMoveBy1Button()->getClientSize().x, c.picture + 7);
        EXPECT_EQ(strip->getMoveBy1Button()->getTipText(), PString("Move by 1 (Ctrl+Left / Ctrl+Right)"));
        EXPECT_EQ(strip->getTooltip()->getTipText(strip->getDozFilterButton()), PString("Segment filter"));
        // A new strip already has a current move button, the one that moves by 1, before anything
        // is pressed.
        EXPECT_EQ(strip->getCurrentMoveButton(), strip->getMoveBy1Button());
        EXPECT_NE(strip->getRangeSelectCheck(), nullptr);
        EXPECT_NE(strip->getConvertMenuButton(), nullptr);
        // The autotrace toggle closes the strip, so a person can reach it.
        ASSERT_NE(strip->getAutotraceCheck(), nullptr);
        EXPECT_EQ(strip->getTooltip()->getTipText(strip->getAutotraceCheck()), PString("Autotrace"));
        auto* look = dynamic_cast<PCLookXPThemeImageList*>(strip->getAutotraceCheck()->getLook());
        ASSERT_NE(look, nullptr);
        // Indexes start at 0, so the last of 24 pictures is 23.
        EXPECT_EQ(look->getImageIndex(), 23) << "the last picture of the strip";
        // Not in the layout: not made.
        EXPECT_EQ(strip->getSpeed1Radio(), nullptr);
        w->deleteWindow();
    }
}

// The checked items of the last tracked menu, by command.
std::vector<UINT> checkedItems() {
    // The ids come in menu order, and the expected lists are written in that order too. No menu at
    // all gives the same empty list as a menu without checks, so the caller first makes sure that
    // one was tracked.
    std::vector<UINT> out;
    const platform::automation::TrackedMenu* m = platform::automation::lastTrackedMenu();
    if (!m) return out;
    for (const auto& i : m->items)
        if (i.flags & MF_CHECKED) out.push_back(i.id);
    return out;
}

TEST_F(StripControls, TheRightClickMenusCheckExactlyTheKindsShown) {
    UnifiedWindow* w = open();
    DozRibbon* strip = w->getDozRibbon();
    auto beadsOnly = [w](std::initializer_list<int> on) {
        // All 14 entries are cleared first, so a case depends neither on the window's defaults nor
        // on the case before it.
        for (int e = 0; e < 14; ++e) w->setBeadDisplayEntry(e, 0);
        for (int e : on) w->setBeadDisplayEntry(e, 1);
    };
    struct Case {
        const char* name;
        // Runs just before the right click, since the menu's checks are compared with what the
        // window shows at that moment.
        std::function<void()> set;
        PCButton* control;
        // Counts the whole menu, checked or not, so an added or lost item fails even when the
        // checks are right.
        size_t items;
        std::vector<UINT> checked;
    } cases[] = {
        {"start beads and rhinestones",
         [&] {
             beadsOnly({0, 8});
         },
         strip->getShowBeadsCheck(),
         7,
         {1050, 32809}},
        {"entries 6 and 13: sequin outlines",
         [&] {
             // The sequin menu checks one item for a combination of entries, not one for each: 6
             // and 13 without 12 give 32822, all three give 32823, and none gives 32821.
             beadsOnly({6, 13});
         },
         strip->getShowStitchCheck(),
         4,
         {32822}},
        {"entries 6, 12 and 13: filled",
         [&] {
             beadsOnly({6, 12, 13});
         },
         strip->getShowStitchCheck(),
         4,
         {32823}},
        {"no sequin entries: hidden", [&] { beadsOnly({}); }, strip->getShowStitchCheck(), 4, {32821}},
        {"stitch dots only",
         [&] {
             // Both kinds of dots are set, so the single expected check does not rest on how a new
             // window starts.
             w->setShowOutlineDots(0, 0);
             w->setShowStitchDots(1, 0);
         },
         strip->getShowDotsCheck(),
         2,
         {1072}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        ASSERT_NE(c.control, nullptr);
        // The menu is answered with no command: opening it must leave the window as the case set
        // it.
        platform::automation::expectPopupMenu(0);
        c.control->rClick(GPoint(1, 1));
        const platform::automation::TrackedMenu* m = platform::automation::lastTrackedMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->items.size(), c.items);
        EXPECT_EQ(checkedItems(), c.checked);
    }
    // The last case opened the dots menu, so that is the one still recorded here.
    EXPECT_EQ(platform::automation::lastTrackedMenu()->items[1].text, "Stitch Dots");
    // A chosen item reaches the window, which flips that kind and stores it.
    platform::automation::expectPopupMenu(1071);
    strip->getShowDotsCheck()->rClick(GPoint(1, 1));
    // The chosen command is delivered before the window's state is read. The last case had
    // switched outline dots off, so the flip must give 1.
    platform::automation::pumpMessages();
    EXPECT_EQ(w->isOutlineDotsOn(), 1);
    // The fallback of -7 is neither on nor off, so reading 1 shows that the key was really
    // written.
    EXPECT_EQ(app.state.getIntVal("Default Settings", "Outline Dots On", -7), 1);
    // The hidden case cleared every entry, so what is on afterwards comes from this command alone:
    // 6 and 12 without 13, the one combination the cases above don't cover.
    platform::automation::expectPopupMenu(32824);
    strip->getShowStitchCheck()->rClick(GPoint(1, 1));
    platform::automation::pumpMessages();
    EXPECT_EQ(w->getBeadDisplay().get(6), 1);
    EXPECT_EQ(w->getBeadDisplay().get(12), 1);
    EXPECT_EQ(w->getBeadDisplay().get(13), 0);
}

TEST_F(StripControls, TheFilterButtonOpensTheDialogOnlyOnADesignWithSegments) {
    int opened = 0;
    // Stands in for the dialog and counts its calls, so a refused click can be told from a dialog
    // that opened and was cancelled.
    outlineSeams().runFilterDialog = [&](DozWin*) {
        ++opened;
        return 1;
    };
    UnifiedWindow* empty = open(0);
    EXPECT_EQ(empty->getDozRibbon()->getDozFilterButton()->handleValidClick(), 0);
    EXPECT_EQ(opened, 0);
    UnifiedWindow* full = open(2);
    EXPECT_EQ(full->getDozRibbon()->getDozFilterButton()->handleValidClick(), 1);
    EXPECT_EQ(opened, 1);
    // Without a dialog nothing opens.
    outlineSeams().runFilterDialog = nullptr;
    // The same button on the same design answered 1 a moment ago, so this 0 is due to the missing
    // hook alone.
    EXPECT_EQ(full->getDozRibbon()->getDozFilterButton()->handleValidClick(), 0);
}

// A strip that makes the controls its layout leaves out.
TEST_F(StripControls, AutoCloseAndAutotraceHandTheirKeysToTheCurrentToolInsideTheProgram) {
    UnifiedWindow* w = open();
    DozRibbon* strip = w->getDozRibbon();
    PImageList* list = strip->getImageList();
    auto* close = new EndCloseButton(strip, 1, list, 0, 20, 20);
    auto* trace = new AutotraceCheck(strip, 2, list, 0, 20, 20);
    // The casts give both buttons one type, which the braced list needs.
    for (PCButton* b : {static_cast<PCButton*>(close), static_cast<PCButton*>(trace)}) {
        b->setParent(strip);
        strip->internalAdd(b, 20);
    }
    KeyTool tool;
    // Comes after the tool on purpose, so that it is destroyed first and the application never
    // holds a pointer to a dead tool.
    NoToolAtEnd noTool{app};
    PTool* t = &tool;
    app.setCurrentTool(t);
    using K = KeyTool::Key;
    // Letters have their capital's character code as virtual key, so 'H' and 'Q' can be compared
    // with wParam directly.
    const std::vector<K> h{{WM_KEYDOWN, 'H'}, {WM_KEYUP, 'H'}}, q{{WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}};

    press(close);
    EXPECT_EQ(tool.keys, h);
    // Nothing went into the system's input.
    MSG m;
    // A key sent through the system's input would be waiting in the queue at this point.
    // PM_NOREMOVE only looks, so the queue stays as it was.
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));

    struct Case {
        const char* name;
        int type;
        // The two differ in the first case: the tracing tool is given Q, yet with no backdrop
        // loaded the toggle must not stay on.
        bool keyed, staysOn;
    } cases[] = {
        {"a tracing tool without a loaded backdrop", 1, true, false},
        {"a tool of another type", 5, false, false},
        {"a tool without a type", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool.keys.clear();
        tool.type = c.type;
        // Each case starts from off, so the press is an attempt to switch on. Without this, a
        // toggle left on would take the other path, which hands over Q whatever the tool's type.
        trace->unselect();
        press(trace);
        EXPECT_EQ(tool.keys, c.keyed ? q : std::vector<K>{});
        EXPECT_EQ(trace->isSelected(), c.staysOn);
    }
    // Switching it off gives Q too.
    tool.keys.clear();
    trace->select();
    // The tool still has type -1 from the last case, which got no key when switching on. Switching
    // off therefore does not ask for the type.
    press(trace);
    EXPECT_EQ(tool.keys, q);
}

TEST_F(StripControls, FilterHidingAndNavigationButtonsAreGreyedWhileTheWindowIsBusyOrViewOnly) {
    // Reads nine buttons in a fixed order. A missing button gives -1, which matches neither
    // expected list, so it can't pass as greyed or as usable.
    auto greyed = [](UnifiedWindow* w) {
        DozRibbon* r = w->getDozRibbon();
        std::vector<int> out;
        for (PCButton* b :
             {static_cast<PCButton*>(r->getDozFilterButton()), static_cast<PCButton*>(r->getShowAllHiddenButton()),
              static_cast<PCButton*>(r->getMoveBy1Button()), static_cast<PCButton*>(r->getMoveBy10Button()),
              static_cast<PCButton*>(r->getMoveBy100Button()), static_cast<PCButton*>(r->getMoveBy1000Button()),
              static_cast<PCButton*>(r->getMoveByCommandButton()), static_cast<PCButton*>(r->getMoveByColorButton()),
              static_cast<PCButton*>(r->getMoveToEndsButton())})
            out.push_back(b ? b->isGreyed() : -1);
        return out;
    };
    // The parentheses matter: (9, 1) is nine ones, while braces would make a list of the two
    // numbers 9 and 1.
    const std::vector<int> all(9, 1), none(9, 0);
    UnifiedWindow* w = open(3);
    ASSERT_NE(w->getDozRibbon(), nullptr);
    w->updateRibbonChecks();
    EXPECT_EQ(greyed(w), none);
    w->setCommandBusy(1);
    // Busy is only a state of the window; the test refreshes the strip after each change so that
    // the buttons show it.
    w->updateRibbonChecks();
    EXPECT_EQ(greyed(w), all) << "busy";
    w->setCommandBusy(0);
    w->updateRibbonChecks();
    EXPECT_EQ(greyed(w), none) << "done";
    // A regeneration of the selection leaves them usable again.
    w->setSelection(new PSelection(w->getDesign()->segment(0)), 1);
    // No refresh follows here, unlike above: the regeneration itself has to leave the buttons in
    // the right state.
    w->restitchSelection();
    EXPECT_EQ(greyed(w), none) << "after a regeneration";
    // A command whose work refreshed the strip while the window was busy
    // leaves the buttons usable once it is done.
    w->setCommandBusy(1);
    w->updateRibbonChecks();
    // Makes sure the buttons really are greyed first; otherwise the check after the command would
    // prove nothing.
    ASSERT_EQ(greyed(w), all);
    PEvent command(w, WM_COMMAND, 1006, 0);
    // The test does not clear the busy state itself. Handling the command has to end it and
    // refresh the strip, or the buttons would stay grey.
    w->processCommandEvent(command);
    EXPECT_EQ(greyed(w), none) << "after a command";
    auto* viewOnly = app.openWindow<UnifiedWindow>(PString("Shown.tvx"), 1);
    // The design gets a segment, so an empty design can't be the reason for the grey buttons.
    viewOnly->getDesign()->addSegment(std::make_unique<GenericSegment>());
    viewOnly->updateRibbonChecks();
    EXPECT_EQ(greyed(viewOnly), all) << "view only";
}

TEST_F(StripControls, MoveBy10WithRangeSelectExtendsTenAndTheReleaseSelectsThem) {
    // Fifteen segments leave room for a full step of ten from the first, so the move is not cut
    // short at the end.
    UnifiedWindow* w = open(15);
    DozRibbon* strip = w->getDozRibbon();
    w->setSelection(new PSelection(w->getDesign()->segment(0)), 1);
    // The selection and the navigator both start at segment 0: one is where the range begins, the
    // other where the step is counted from.
    w->setNavigatorSegment(w->getDesign()->segment(0));
    press(strip->getRangeSelectCheck());
    ASSERT_EQ(w->isRangeSelect(), 1);
    auto* by10 = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveBy10Button());
    ASSERT_NE(by10, nullptr);
    EXPECT_TRUE(by10->isContinuousMode());
    EXPECT_TRUE(by10->isRightContinuousMode());
    // A right press held: one move at once, released before any repeat.
    HWND h = by10->getHWND();
    // SendMessage returns only after the button has handled the press, so the new position can be
    // read at once, with no messages pumped.
    SendMessage(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(w->getNavigatorPosition(), 10);
    EXPECT_EQ(strip->getCurrentMoveButton(), by10);
    SendMessage(h, WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    std::vector<int> expected;
    // Both ends belong to the range: a step of ten from segment 0 selects eleven segments, 0 to
    // 10.
    for (int i = 0; i <= 10; ++i) expected.push_back(i);
    EXPECT_EQ(selectedIndexes(w), expected);
}

TEST_F(StripControls, AMoveAtTheEndAnswers0AndKeepsTheCurrentMoveButton) {
    UnifiedWindow* w = open(3);
    DozRibbon* strip = w->getDozRibbon();
    // Segment 2 is the last of three, so a forward move has nowhere to go.
    w->setNavigatorSegment(w->getDesign()->segment(2));
    auto* by1 = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveBy1Button());
    auto* by10 = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveBy10Button());
    ASSERT_EQ(strip->getCurrentMoveButton(), by1);
    EXPECT_EQ(by10->rClickEvent(), 0);
    EXPECT_EQ(strip->getCurrentMoveButton(), by1);
    // Back by 1 moves and becomes current.
    EXPECT_EQ(by10->handleValidClick(), 1);
    EXPECT_EQ(w->getNavigatorPosition(), 0);
    EXPECT_EQ(strip->getCurrentMoveButton(), by10);
}

TEST_F(StripControls, NothingMovesUnderTheEnvelopeTool) {
    UnifiedWindow* w = open(3);
    DozRibbon* strip = w->getDozRibbon();
    w->setNavigatorSegment(w->getDesign()->segment(0));
    KeyTool envelope;
    NoToolAtEnd noTool{app};
    // The same tool is registered as the envelope tool and made current; the guard above takes it
    // out of both places.
    getToolRegistry()->setEnvelopeTool(&envelope);
    PTool* t = &envelope;
    app.setCurrentTool(t);
    auto* by1 = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveBy1Button());
    // From segment 0 of three a forward step would normally be possible, so the refusal comes from
    // the tool and not from the end of the design.
    EXPECT_EQ(by1->rClickEvent(), 0);
    EXPECT_EQ(w->getNavigatorPosition(), 0);
}

TEST_F(StripControls, TheCommandMoveWithStitchesShownSwitchesToStitchMode) {
    UnifiedWindow* w = open(2);
    w->setShowStitches(1, 0);
    DozRibbon* strip = w->getDozRibbon();
    ASSERT_EQ(w->isInStitchMode(), 0);
    auto* command = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveByCommandButton());
    ASSERT_NE(command, nullptr);
    // The stitch navigator is already chosen while the window is in outline mode; the click below
    // is what switches the mode.
    EXPECT_EQ(command->findNavigator(), static_cast<PNavigator*>(w->getStitchNavigator()));
    command->rClickEvent();
    EXPECT_EQ(w->isInStitchMode(), 1);
    // The other moves walk segments in outline mode.
    w->setStitchMode(0);
    // Stitches are still shown here, so the choice of navigator depends on the button too and not
    // only on what the window displays.
    auto* by1 = dynamic_cast<DozNewNavigatorButton*>(strip->getMoveBy1Button());
    EXPECT_EQ(by1->findNavigator(), static_cast<PNavigator*>(w->getSegmentNavigator()));
}

}  // namespace

namespace {

TEST_F(StripControls, TheRepeatsToggleOpensTheRepeatSettingsAndInchTextIsStoredInMillimetres) {
    namespace automation = platform::automation;
    // The record keeps millimetres while the dialog shows and reads inches, so every length in
    // this test passes through a conversion.
    app.user.getUnitPreferences()->setImperial();
    UnifiedWindow* w = open(1);
    ShowRepeatsCheck* repeats = w->getDozRibbon()->getShowRepeatsCheck();
    ASSERT_NE(repeats, nullptr);
    // Has to be set up before the click: the dialog is modal, so these steps run inside
    // rClickEvent and the results are read once it returns.
    automation::expectDialog("#7034", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Repeat Settings");
        // The record's first values: design repeats, a guide box, 30 mm of
        // overlap (none of the two choices), direction X, relative.
        EXPECT_EQ(d.check(RepeatSettingsDlg::kDesignRepeats), BST_CHECKED);
        EXPECT_EQ(d.check(RepeatSettingsDlg::kGuideBox), BST_CHECKED);
        // 30 mm divided by 25.4 is 1.1811, shown with three decimals.
        EXPECT_EQ(d.text(RepeatSettingsDlg::kOverlap), "1.181 in");
        EXPECT_EQ(d.selection(RepeatSettingsDlg::kDirection), 0);
        EXPECT_EQ(d.check(RepeatSettingsDlg::kRelative), BST_CHECKED);
        EXPECT_FALSE(IsWindowEnabled(d.item(RepeatSettingsDlg::kLeftOffset)));
        // Without the guide box the overlap is off.
        d.click(RepeatSettingsDlg::kGuideBox);
        EXPECT_FALSE(IsWindowEnabled(d.item(RepeatSettingsDlg::kOverlap)));
        // Pattern repeats: only the offsets of chosen sides are on.
        d.click(RepeatSettingsDlg::kPatternRepeats);
        // The sides' controls have consecutive ids, so + 2 picks the same side for the check box,
        // its offset field and the record's arrays.
        d.click(RepeatSettingsDlg::kLeft + 2);
        EXPECT_TRUE(IsWindowEnabled(d.item(RepeatSettingsDlg::kLeftOffset + 2)));
        EXPECT_FALSE(IsWindowEnabled(d.item(RepeatSettingsDlg::kLeftOffset)));
        // One text has no unit and the other names it. Both are taken as inches: 2 becomes 50.8 mm
        // and 1 becomes 25.4 mm.
        d.setText(RepeatSettingsDlg::kWidth, "2");
        d.setText(RepeatSettingsDlg::kLeftOffset + 2, "1 in");
        d.click(IDOK);
    });
    EXPECT_EQ(repeats->rClickEvent(), 1);
    const RepeatSettings& r = w->getUnifiedDesign()->getRepeatSettings();
    EXPECT_EQ(r.layout, RepeatSettings::Free);
    EXPECT_NEAR(r.spacingX, 50.8, 1e-9);
    EXPECT_NEAR(r.offsets[2], 25.4, 1e-9);
    EXPECT_EQ(r.directions[2], 1);
    EXPECT_EQ(r.tileOutlines, 0);
    // The tolerance is wider than above because the overlap may be read back from its rounded
    // text: 1.181 in is 29.9974 mm, not exactly 30.
    EXPECT_NEAR(r.margin, 30.0, 0.01);
}

}  // namespace
