// The recognition-type list: entries by mode, the type it shows and writes,
// the options button, and the formats that refuse recognition.
#include "corvane/CStoTypeList.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeToolApp.h"
#include "zenmor/StoOptions.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a real parent window and button, so enabling and selection are read back from
// actual controls.
class StoTypeList : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are registered before any list exists, because the tests find entries by
        // exactly these strings.
        auto* s = getStringResManager();
        s->setString(3071, "Open as stitch segments");
        s->setString(3072, "Convert stitches to outlines");
        s->setString(3073, "Merge as stitch segments");
        s->setString(3074, "Merge a stitch file");
        s->setString(3075, "Convert merged stitches to outlines");
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(button.Create("Options", WS_CHILD | WS_VISIBLE, CRect(0, 40, 80, 60), &parent, 11));
    }
    // Opening 1 gives the two opening entries and 0 the three merging ones. A null options pointer
    // is replaced by the fixture's own, so a list without options has to be built by hand.
    void make(int opening, StoOptions* o = nullptr) {
        list = std::make_unique<CStoTypeList>(o ? o : &options, &button, opening);
        ASSERT_TRUE(list->Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 10));
        list->Initialize();
    }
    // The user picks the entry with the text.
    void choose(const char* text) {
        list->SetCurSel(list->FindStringExact(-1, text));
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent here; its id 10 must match
        // the one given to Create.
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(10, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    CString shown() const {
        CString t;
        list->GetLBText(list->GetCurSel(), t);
        return t;
    }
    FakeToolApp app;
    CWnd parent;
    CButton button;
    StoOptions options;
    // Declared last so that it is destroyed first, while the options and the button it was given
    // still exist.
    std::unique_ptr<CStoTypeList> list;
};

TEST_F(StoTypeList, OpeningShowsTheTypeAndTheButtonFollowsIt) {
    options.setStoType(StoOptions::kNone);
    make(1);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_STREQ(shown(), "Open as stitch segments");
    EXPECT_FALSE(button.IsWindowEnabled());
    // Type 7 stands for a value with no entry: the list falls back to the first text, yet the
    // button stays on because only type 0 turns it off.
    struct Case {
        int type;
        const char* shown;
        bool button;
    } cases[] = {{1, "Open as stitch segments", true},
                 {2, "Convert stitches to outlines", true},
                 {7, "Open as stitch segments", true},
                 {0, "Open as stitch segments", false}};
    for (auto& c : cases) {
        options.setStoType(c.type);
        // The type was set behind the list's back, so the list has to be told to read it again.
        list->RefreshOptions();
        EXPECT_STREQ(shown(), c.shown) << c.type;
        EXPECT_EQ(button.IsWindowEnabled() != 0, c.button) << c.type;
    }
    choose("Convert stitches to outlines");
    EXPECT_EQ(options.getStoType(), StoOptions::kOutlines);
}

TEST_F(StoTypeList, MergingChoicesWriteTheirTypes) {
    make(0);
    EXPECT_EQ(list->GetCount(), 3);
    // The written type does not follow the order of the texts: converting writes 2 and merging as
    // segments writes 1.
    struct Case {
        const char* text;
        int type;
        bool button;
    } cases[] = {{"Merge a stitch file", 0, false},
                 {"Convert merged stitches to outlines", 2, true},
                 {"Merge as stitch segments", 1, true}};
    for (auto& c : cases) {
        choose(c.text);
        EXPECT_EQ(options.getStoType(), c.type) << c.text;
        EXPECT_EQ(button.IsWindowEnabled() != 0, c.button) << c.text;
    }
    // The last choice left type 1, so showing the plain merge entry proves that the refresh reread
    // the options.
    options.setStoType(0);
    list->RefreshOptions();
    EXPECT_STREQ(shown(), "Merge a stitch file");
}

TEST_F(StoTypeList, TheContainerFormatsRefuseRecognition) {
    make(1);
    // With 0 as the second argument only the answer is checked; the calls that pass 1 also check
    // the enabled state.
    for (int f : {31, 35, 1, 60}) EXPECT_EQ(list->FilterFormat(static_cast<PDiskFileFormat>(f), 0), 1) << f;
    for (int f : {32, 33, 34}) EXPECT_EQ(list->FilterFormat(static_cast<PDiskFileFormat>(f), 0), 0) << f;
    // Applied: a plain stitch file keeps the button off although the format allows.
    options.setStoType(StoOptions::kNone);
    EXPECT_EQ(list->FilterFormat(PDFF_DST, 1), 1);
    EXPECT_TRUE(list->IsWindowEnabled());
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_EQ(list->FilterExt(".dst", 0), 1);

    PList<PDiskFileFormat> none;
    // An empty list of formats counts as refused and disables both controls.
    EXPECT_EQ(list->FilterFormats(none, 1), 0);
    EXPECT_FALSE(list->IsWindowEnabled());
    EXPECT_FALSE(button.IsWindowEnabled());
    PList<PDiskFileFormat> mixed;
    mixed.add(PDFF_TVO);
    mixed.add(PDFF_Condensed);
    // The type has not been set again since kNone, yet accepting this pair turns the button on,
    // unlike the single DST format above.
    EXPECT_EQ(list->FilterFormats(mixed, 1), 1);
    EXPECT_TRUE(list->IsWindowEnabled());
    EXPECT_TRUE(button.IsWindowEnabled());
}

TEST_F(StoTypeList, WithoutOptionsTheListFillsButChangesNothing) {
    list = std::make_unique<CStoTypeList>(nullptr, nullptr, 0);
    ASSERT_TRUE(list->Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 10));
    list->Initialize();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), -1);
    // With no options to write to and no button to switch, the choice must simply pass without
    // effect.
    choose("Merge a stitch file");
    EXPECT_EQ(list->FilterFormat(PDFF_TVX, 1), 0);
    EXPECT_FALSE(list->IsWindowEnabled());
}

}  // namespace
