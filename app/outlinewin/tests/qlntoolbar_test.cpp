// The tool-bar base: buttons from the tool-bar resource, enabling and
// greying them, and the status text of greyed buttons.
#include "corvane/PTool.h"
#include "kestrow/PCommandBar.h"
#include "outlinewin/QLNToolBar.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/Input.h"
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace apptest;
using namespace testinput;

namespace {

// Builds tool bars from resources made in memory and checks the buttons, images, greying and
// status texts that come out. The tests register a resource as 16-bit words with a matching
// bitmap, then create a TestBar on its id, which answers each id it is asked about with a tool or
// a refusal. The resource must be registered before the bar's window is made, because the buttons
// are built in that step. Later tests drive the finished bar by index, pointer moves and the
// active window, and read the results from the inner tool bar and the recorded status line.
class CountedTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

// A bar making a tool for every id except those it is told to refuse.
class TestBar : public QLNToolBar {
public:
    // The 34 given here comes back as the client width of the buttons, which the image test checks
    // and the hover test relies on for a point outside.
    TestBar(PWindow* parent, int resourceId, std::set<int> refused = {})
        : QLNToolBar(parent, "Test", resourceId, 0, 0, 34, 32), refused_(std::move(refused)) {}
    PTool* makeTool(int id, PString& tip) override {
        // Recorded before the refusal, so the list also holds refused ids and shows the order in
        // which the bar asked.
        asked.push_back(id);
        if (refused_.count(id)) return nullptr;
        tip = PString::format("tip %d", id);
        return new CountedTool;
    }
    void updateForWindow(IDesignWin* window) override { updateButtonsForWindow(window); }
    int getCommandText(int, CString&) override { return 0; }
    int hasCommand(int) override { return 0; }
    std::vector<int> asked;

private:
    std::set<int> refused_;
};

// A tool-bar resource of the words given, with a bitmap of one image per id.
void qlntoolbarAddToolBar(int id, std::vector<uint16_t> words, int images) {
    // The resource size is in bytes, two for each word, so a shortened word list really is a
    // shortened resource.
    platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(id), words.data(),
                                         static_cast<DWORD>(words.size() * 2));
    ResourceBitmap picture;
    // One 16-pixel cell per image: three ids give a bitmap 48 pixels wide.
    picture.width = images * 16;
    picture.height = 15;
    picture.cellWidth = 16;
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(id), &picture, sizeof picture);
}

struct BaseBarTest : ::testing::Test {
    StartedApp app;
    // Creates the window at once, so the returned bar already has its buttons. The resource must
    // exist by then.
    TestBar* make(int resourceId, std::set<int> refused = {}) {
        auto* bar = new TestBar(app.frame(), resourceId, std::move(refused));
        app.makeWindow(bar);
        return bar;
    }
    static PChildToolBar* inner(TestBar* bar) { return bar->getToolBar(); }
};

TEST_F(BaseBarTest, AMissingOrForeignResourceBuildsNothing) {
    struct Case {
        const char* what;
        // The layout is version, image width, image height, item count, then the items. With a
        // count of 5 and two ids, nine words are promised and six are there.
        std::vector<uint16_t> words;  // empty: no resource at all
    };
    const Case cases[] = {
        {"missing", {}},
        {"version 0", {0, 16, 15, 2, 190, 191}},
        {"version 2", {2, 16, 15, 2, 190, 191}},
        {"count beyond the data", {1, 16, 15, 5, 190, 191}},
        {"header cut short", {1, 16}},
    };
    // Raised before each use, so every case has an id of its own and the "missing" case finds no
    // resource left by another.
    int id = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        if (!c.words.empty()) qlntoolbarAddToolBar(id, c.words, 2);
        auto* bar = new TestBar(app.frame(), id);
        // The inner tool bar does not exist until the window is made. It is then there even though
        // the set-up fails, but with no buttons.
        EXPECT_EQ(bar->getToolBar(), nullptr);
        // The window exists; the set-up answers 0 and the application does not keep it.
        EXPECT_EQ(app.makeWindow(bar), nullptr);
        ASSERT_NE(bar->getToolBar(), nullptr);
        EXPECT_EQ(bar->getToolBar()->numButtons(), 0);
        EXPECT_TRUE(bar->asked.empty());
        EXPECT_EQ(bar->getImageList().getCount(), 0);
        // Asking again directly fails in the same way, so the 0 does not depend on window
        // creation.
        EXPECT_EQ(bar->buildButtons(id), 0);
        // The application did not keep this bar, so the test has to delete it.
        delete bar;
    }
}

TEST_F(BaseBarTest, ButtonsTakeTheirImagesInResourceOrderAndSeparatorsStartGroups) {
    struct Expected {
        // The image is the position among the non-zero ids, counting refused ones; groupStart is 1
        // for the first button after a separator and for the first of the bar.
        int id, image, groupStart;
    };
    struct Case {
        const char* what;
        std::vector<uint16_t> items;
        std::set<int> refused;
        std::vector<Expected> buttons;
    };
    // In {0, 190, 0, 0, 191, 192} the zeros use up no image, so the images are 0, 1 and 2, and the
    // doubled zero starts one group, at 191. When 191 is refused in {190, 0, 191, 192}, the group
    // start goes with it: 192 keeps image 2 but has groupStart 0.
    const Case cases[] = {
        {"one group", {190, 191, 192}, {}, {{190, 0, 1}, {191, 1, 0}, {192, 2, 0}}},
        {"a separator", {190, 0, 191}, {}, {{190, 0, 1}, {191, 1, 1}}},
        {"leading and doubled separators", {0, 190, 0, 0, 191, 192}, {}, {{190, 0, 1}, {191, 1, 1}, {192, 2, 0}}},
        {"a refused id keeps its image", {190, 191, 192}, {191}, {{190, 0, 1}, {192, 2, 0}}},
        {"a refused group start", {190, 0, 191, 192}, {191}, {{190, 0, 1}, {192, 2, 0}}},
        {"everything refused", {190, 191}, {190, 191}, {}},
    };
    int id = 7200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        // The count covers separators as well as ids, unlike the number of images below.
        std::vector<uint16_t> words{1, 16, 15, static_cast<uint16_t>(c.items.size())};
        words.insert(words.end(), c.items.begin(), c.items.end());
        int images = 0;
        for (uint16_t i : c.items) images += i != 0;
        qlntoolbarAddToolBar(id, words, images);
        TestBar* bar = make(id, c.refused);
        ASSERT_NE(bar->getToolBar(), nullptr);
        PChildToolBar* tb = bar->getToolBar();
        ASSERT_EQ(tb->numButtons(), static_cast<int>(c.buttons.size()));
        EXPECT_EQ(tb->numTools(), tb->numButtons());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(i);
            PCButton* b = tb->getButtonAtIndex(static_cast<int>(i));
            EXPECT_EQ(b->getId(), c.buttons[i].id);
            EXPECT_EQ(b->isGroupStart(), c.buttons[i].groupStart);
            auto* look = dynamic_cast<PCLookImageList*>(b->getLook());
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->getImageIndex(), c.buttons[i].image);
            // Compares addresses: the buttons share the bar's own image list and hold no copies.
            EXPECT_EQ(look->getImageList(), &bar->getImageList());
            EXPECT_EQ(b->getTipText().str(), "tip " + std::to_string(c.buttons[i].id));
            EXPECT_NE(tb->getTool(static_cast<int>(i)), nullptr);
            EXPECT_EQ(b->getClientSize().x, 34);
        }
        // Separators are never passed to makeTool; every other id is, once for each time it
        // occurs, refused or not.
        std::vector<int> asked;
        for (uint16_t i : c.items)
            if (i) asked.push_back(i);
        EXPECT_EQ(bar->asked, asked);
        // The image list is cut to the resource's image size, one image per id.
        EXPECT_EQ(bar->getImageList().getImageWidth(), 16);
        EXPECT_EQ(bar->getImageList().getImageHeight(), 15);
        EXPECT_EQ(bar->getImageList().getCount(), images);
        delete bar;
    }
}

TEST_F(BaseBarTest, TipTextsReachTheToolTips) {
    qlntoolbarAddToolBar(7301, {1, 16, 15, 2, 190, 191}, 2);
    make(7301);
    EXPECT_EQ(platform::countCalls("kestrow", "toolTip", "190=tip 190"), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "toolTip", "191=tip 191"), 1);
}

TEST_F(BaseBarTest, DisableAndEnableTakeAnIndexOrMinusOneForAll) {
    qlntoolbarAddToolBar(7302, {1, 16, 15, 3, 190, 191, 192}, 3);
    TestBar* bar = make(7302);
    PChildToolBar* tb = bar->getToolBar();
    // One character per button in index order, x for greyed, so "x-x" means that only the middle
    // one is enabled.
    auto greyed = [&] {
        std::string s;
        for (int i = 0; i < tb->numButtons(); ++i) s += tb->getButtonAtIndex(i)->isGreyed() ? 'x' : '-';
        return s;
    };
    struct Step {
        bool disable;
        int index;
        int answer;
        const char* after;
    };
    // The steps build on each other, so each expected state includes the earlier ones. With three
    // buttons, -1 means all, 0 to 2 mean one button, 3 answers 1 without a change, and anything
    // else answers 0 and changes nothing.
    const Step steps[] = {
        {true, -1, 1, "xxx"}, {false, 1, 1, "x-x"},  {false, 3, 1, "x-x"},  // the count itself: nothing to do
        {false, 4, 0, "x-x"}, {false, -2, 0, "x-x"}, {false, -1, 1, "---"}, {true, 2, 1, "--x"},
        {true, 0, 1, "x-x"},  {true, 4, 0, "x-x"},   {true, -7, 0, "x-x"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << (s.disable ? "disable " : "enable ") << s.index);
        EXPECT_EQ(s.disable ? bar->disableButton(s.index) : bar->enableButton(s.index), s.answer);
        EXPECT_EQ(greyed(), s.after);
    }
}

// The only id is refused, so the count is 0. Index 0 is then the count itself and answers 1, as 3
// does on a bar of three; index 1 is beyond it.
TEST_F(BaseBarTest, AnEmptyBarTakesMinusOneAndNoOtherIndex) {
    qlntoolbarAddToolBar(7303, {1, 16, 15, 1, 190}, 1);
    TestBar* bar = make(7303, {190});
    EXPECT_EQ(bar->disableButton(-1), 1);
    EXPECT_EQ(bar->enableButton(0), 1);
    EXPECT_EQ(bar->enableButton(1), 0);
}

TEST_F(BaseBarTest, AGreyedButtonExplainsItselfWhileThePointerIsOverIt) {
    qlntoolbarAddToolBar(7304, {1, 16, 15, 2, 190, 191}, 2);
    TestBar* bar = make(7304);
    PChildToolBar* tb = bar->getToolBar();
    PCButton* greyed = tb->getButtonAtIndex(0);
    PCButton* enabled = tb->getButtonAtIndex(1);
    // Longer than the status text may be: of the 200 characters, 150 are expected to arrive.
    greyed->setCaption(PString(std::string(200, 'a')));
    bar->disableButton(0);
    enabled->setCaption("not shown");

    hover(enabled, 5, 5);
    // An enabled button shows nothing in the status line, even though it has a caption.
    EXPECT_TRUE(statusLine().empty());
    hover(greyed, 5, 5);
    hover(greyed, 6, 7);  // moving on over it shows nothing new
    EXPECT_EQ(statusLine(), std::vector<std::string>{"0:" + std::string(150, 'a')});
    EXPECT_EQ(bar->isGreyedTipShown(), 1);
    // While the button has the capture, Windows sends it mouse moves from outside its area too, so
    // it can notice the pointer leaving. The capture must be given back then, or other windows
    // would get no mouse input.
    EXPECT_EQ(GetCapture(), greyed->getHWND());
    hover(greyed, 40, 5);  // outside the 34-pixel button
    EXPECT_EQ(statusLine(), (std::vector<std::string>{"0:" + std::string(150, 'a'), "<clear 0>"}));
    EXPECT_EQ(bar->isGreyedTipShown(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // A greyed button stays inert.
    click(greyed);
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(BaseBarTest, ALeaveMessageAlsoClearsTheLine) {
    qlntoolbarAddToolBar(7305, {1, 16, 15, 1, 190}, 1);
    TestBar* bar = make(7305);
    PCButton* b = bar->getToolBar()->getButtonAtIndex(0);
    b->setCaption("why");
    bar->disableButton(-1);
    hover(b, 1, 1);
    // Sent straight to the button without a move outside first, so the message alone has to clear
    // the text.
    SendMessage(b->getHWND(), 0x02A3, 0, 0);
    EXPECT_EQ(statusLine(), (std::vector<std::string>{"0:why", "<clear 0>"}));
}

TEST_F(BaseBarTest, TheUpdateGreysAndExplainsForEachKindOfWindow) {
    qlntoolbarAddToolBar(7306, {1, 16, 15, 2, 190, 191}, 2);
    TestBar* bar = make(7306);
    PChildToolBar* tb = bar->getToolBar();
    const std::string reason = text(1003);
    ASSERT_EQ(reason, "This command is not available because ");
    struct Case {
        const char* what;
        // A function and not a window, so that each window is opened only when its case runs.
        std::function<IDesignWin*()> window;
        bool greyed;
        std::string caption;
    };
    // The same bar goes through all cases in this order. The editable window therefore has to undo
    // the greying and empty the caption left by the one before it.
    const Case cases[] = {
        {"no window", [] { return nullptr; }, true, reason + "A document window is not active."},
        {"not editable", [&] { return app.openWindow<TestDesignWin>(true); }, true,
         reason + "An editable window is not active."},
        {"editable", [&] { return app.openWindow<TestDesignWin>(false); }, false, ""},
        {"another kind of design window", [&] { return app.openWindow<FakeDesignWin>(); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->updateForWindow(c.window());
        for (int i = 0; i < tb->numButtons(); ++i) {
            EXPECT_EQ(tb->getButtonAtIndex(i)->isGreyed(), c.greyed ? 1 : 0);
            EXPECT_EQ(tb->getButtonAtIndex(i)->getTitle().str(), c.caption);
        }
    }
}

}  // namespace
