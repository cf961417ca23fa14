// The sequin, sequin fill, rhinestone and stitch segment pages over their
// real layouts on the settings sheet: the counts show how many the segments
// sew and cannot be typed over; the stitch segment's second sequin column
// goes away, frame and captions, when no segment has a second sequin.
#include "core/platform.h"
#include "kestrow/PControl.h"
#include "settingslayouts/PSComplexSequinFillBase.h"
#include "settingslayouts/PSRhinestoneBase.h"
#include "settingslayouts/PSSequinBase.h"
#include "settingslayouts/PSStitchBase.h"
#include "stitchsettings/SettingsSheet.h"
#include "testing/app/SheetOutput.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// A page over a real sequin or rhinestone layout that shows its counts, the
// second count where the layout has one.
template <class Layout>
class CountsPage : public Layout {
public:
    // The page keeps the label pointers, so the labels must outlive it. A null second label marks
    // a layout with a single count.
    CountsPage(PWindowObject* parent, const PLabel* firstCount, const PLabel* secondCount)
        : Layout(parent, 0), firstLabel_(firstCount), secondLabel_(secondCount) {}
    // Both stay null until bound, and a null pointer means that the segments have no such count.
    PSetting *first = nullptr, *second = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        this->bindSetting(list, first, firstLabel_);
        if (secondLabel_) this->bindSetting(list, second, secondLabel_);
        // 0 says the page has something to show, 1 that it has nothing. One bound count is enough,
        // so a segment with only a second sequin still gets its page.
        return first || second ? 0 : 1;
    }
    int setupWindow() override {
        // The layout's own setup comes first; the counts are then tied to the edits it holds.
        Layout::setupWindow();
        this->bindEdit(first, this->countEdit, this->countLabel);
        // The check is made at compile time for each layout. Without it the template would not
        // compile for a layout that has no `edit5478`; with it the line is simply dropped there.
        if constexpr (requires { this->edit5478; }) this->bindEdit(second, this->edit5478, nullptr);
        return 1;
    }
    // The page may show a count the segments' stitches gave it.
    void showCount(PSetting* count, const char* value) {
        // The setting is changed first and the edit is then filled from it, so the two agree. The
        // new value stays in the setting, and a later OK would write it unless the caller puts the
        // old one back.
        count->setString(value);
        this->showSettingText(this->countEdit, count);
    }

private:
    const PLabel *firstLabel_, *secondLabel_;
};

// Remembers the page made last, so that a dialog script, which only sees windows, can reach the
// page object behind them.
struct Made {
    PSPage* page = nullptr;
    PSetting* first = nullptr;
};
Made& sequinPagesMade() { return platform::processState<Made>(); }

// The labels are template arguments, so every combination of layout and labels is a plain function
// that needs no captured data.
template <class Layout, auto First, auto Second>
PSPage* makeCounts(PWindowObject* parent, const SettingsPageArgs&) {
    // The pointer is stored as the page is handed to the sheet. Use it only while that sheet is
    // open.
    return sequinPagesMade().page = new CountsPage<Layout>(parent, First, Second);
}
// Shows a count on the page made last, as its page class would.
template <class Layout>
void showCountOn(const char* value) {
    // The cast is unchecked: `Layout` must be the one the current page was made with, which is why
    // each case names its factory and its show function together. The first count must be bound as
    // well, so the second-sequin cases pass no show function.
    auto* page = static_cast<CountsPage<Layout>*>(sequinPagesMade().page);
    page->showCount(page->first, value);
}

class SequinPagesTest : public ::testing::Test {
protected:
    // The output settings belong to the fixture and are deleted here. The check on leftover
    // scripts fails a test whose expected dialog never opened; without it the checks inside that
    // script would be skipped unnoticed.
    ~SequinPagesTest() override {
        for (PSetting* s : output) delete s;
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    std::vector<std::string> outputOf(const PLabel& label) const { return apptest::valuesOf(output, label); }
    PWindow owner{nullptr, "Owner"};
    PList<PSetting*> output;
};

TEST_F(SequinPagesTest, CountsShowWhatTheSegmentsSewAndRefuseTyping) {
    // One row makes one run of the sheet. `show` may be null, which skips the part where the page
    // writes its own count, and an empty `written` means that OK must leave this label out of the
    // output.
    struct Case {
        const char* what;
        SettingsPage row;
        SettingsPageFactory make;
        void (*show)(const char*);
        const PLabel* label;
        int id;
        std::vector<double> counts;  // per segment
        const char* shown;
        std::vector<std::string> written;  // on OK
    };
    using S = SettingsPage;
    auto sequin = makeCounts<PSSequinBase, &gSequinNumber, &gSequin2Number>;
    auto fill = makeCounts<PSComplexSequinFillBase, &gSequinFillNumber, &gSequinFill2Number>;
    auto rhinestone = makeCounts<PSRhinestoneBase, &gRhinestoneNumber, nullptr>;
    // With several segments the edit shows the sum, 12 + 8 = 20 or 5 + 6 + 7 = 18. Writing that
    // back would give every segment the total, so these rows expect no output.
    const Case cases[] = {
        {"sequin page, first sequin",
         S::Sequin,
         sequin,
         showCountOn<PSSequinBase>,
         &gSequinNumber,
         5474,
         {12},
         "12",
         {"12"}},
        {"sequin page, second sequin", S::Sequin, sequin, nullptr, &gSequin2Number, 5478, {7}, "7", {"7"}},
        {"sequin page over two segments: the sum, not written back",
         S::Sequin,
         sequin,
         nullptr,
         &gSequinNumber,
         5474,
         {12, 8},
         "20",
         {}},
        {"sequin fill page, first sequin",
         S::SequinFill,
         fill,
         showCountOn<PSComplexSequinFillBase>,
         &gSequinFillNumber,
         5480,
         {30},
         "30",
         {"30"}},
        {"sequin fill page, second sequin", S::SequinFill, fill, nullptr, &gSequinFill2Number, 5478, {4}, "4", {"4"}},
        {"rhinestone page",
         S::Rhinestone,
         rhinestone,
         showCountOn<PSRhinestoneBase>,
         &gRhinestoneNumber,
         7474,
         {55},
         "55",
         {"55"}},
        {"rhinestone page over three segments",
         S::Rhinestone,
         rhinestone,
         nullptr,
         &gRhinestoneNumber,
         7474,
         {5, 6, 7},
         "18",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output of the case before is deleted and the list emptied, in that order. Left in
        // place, old counts would turn up in this case's result; left in the list after deletion,
        // they would be deleted again by the destructor.
        for (PSetting* s : output) delete s;
        output.clear();
        // All makers are reset first, so only the row under test has a page and the count is
        // looked up on that page.
        settingsPageMakers() = {};
        settingsPageMakers()[static_cast<size_t>(c.row)] = SettingsPageMaker{c.make, nullptr};
        PSetBag segments;
        // Each number becomes a setting of its own under the same label, as if it came from a
        // separate segment.
        for (double n : c.counts) segments.add(new PSetting(c.label, n));
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            EXPECT_EQ(d.text(c.id), c.shown);
            d.type(c.id, "99");
            EXPECT_EQ(d.text(c.id), c.shown) << "typing changes nothing";
            // Moving the focus is a second chance for typed text to get in, since a field may be
            // read or reformatted when it is left. The text is therefore checked again afterwards.
            d.focus(IDOK);
            EXPECT_EQ(d.text(c.id), c.shown) << "nor does leaving the count";
            if (c.show) {
                c.show("41");
                EXPECT_EQ(d.text(c.id), "41") << "the page itself may write the count";
                // The shown count is put back before OK. Otherwise the first case would write "41"
                // in place of the expected "12".
                c.show(c.shown);
            }
            d.click(IDOK);
        });
        // The sheet returns 0 after OK; the cancelled sheet in the later test returns 2.
        EXPECT_EQ(showSegmentSettingsSheet(&owner, segments.getSettings(), output, 1.0, 0, 0), 0);
        EXPECT_EQ(outputOf(*c.label), c.written);
    }
}

// The stitch segment page over its real layout, binding the two sequins as
// its page class does and hiding the second sequin's frame and captions
// through the layout's objects when no segment has a second sequin.
class StitchSequinsPage : public PSStitchBase {
public:
    explicit StitchSequinsPage(PWindowObject* parent) : PSStitchBase(parent, 0) {}
    PSetting *size = nullptr, *size2 = nullptr, *hole2 = nullptr, *shape2 = nullptr, *color2 = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, size, &gStitchSequinSize);
        bindSetting(list, size2, &gStitchSequin2Size);
        bindSetting(list, hole2, &gStitchSequin2HoleSize);
        bindSetting(list, shape2, &gStitchSequin2Shape);
        bindSetting(list, color2, &gStitchSequin2Color);
        // Any one of the five settings is enough for the page to appear, even if the first sequin
        // has none.
        return size || size2 || hole2 || shape2 || color2 ? 0 : 1;
    }
    int setupWindow() override {
        PSStitchBase::setupWindow();
        // No caption is passed to the bind calls, so binding only deals with the fields
        // themselves. The captions are left to the block below.
        bindEdit(size, sizeEdit, nullptr);
        bindEdit(size2, sizeEdit5464, nullptr);
        bindEdit(hole2, holeSizeEdit5523, nullptr);
        bindSequinShapeCombo(shape2, sequinShapeCombo5525, nullptr, 0);
        bindThreadCombo(color2, sequinColorCombo5477, nullptr);
        // The frame and captions go only when all four settings are missing. With just a second
        // hole size, `hole2` is set and the whole column keeps its captions. The casts give the
        // list one element type, as the controls are of different classes.
        if (!size2 && !hole2 && !shape2 && !color2)
            for (PControl* c : {static_cast<PControl*>(sequin2Box), static_cast<PControl*>(sizeLabel),
                                static_cast<PControl*>(holeSizeLabel), static_cast<PControl*>(sequinShapeLabel),
                                static_cast<PControl*>(sequinColorLabel)})
                if (c) c->hide();
        return 1;
    }
};

PSPage* makeStitchSequins(PWindowObject* parent, const SettingsPageArgs&) { return new StitchSequinsPage(parent); }

// Whether each window of the shown page with the text (and the id, -1 for
// the captions nobody addresses) is visible, in template order.
std::vector<bool> visibleOf(HWND page, const std::string& text, int id) {
    // The result has one entry per matching window, so comparing it with a one-element vector also
    // checks that there is exactly one match. No match gives an empty vector, which fails too.
    std::vector<bool> r;
    char buf[64];
    // Only direct children are visited, so `page` must be the page window and not the sheet around
    // it.
    for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        GetWindowText(h, buf, sizeof buf);
        int ctlId = GetDlgCtrlID(h);
        // A caption's id of -1 can come back as -1 or, cut to 16 bits, as 0xFFFF; both are
        // accepted.
        bool sameId = id == -1 ? (ctlId == -1 || ctlId == 0xFFFF) : ctlId == id;
        if (text == buf && sameId) r.push_back(IsWindowVisible(h) != 0);
    }
    return r;
}

TEST_F(SequinPagesTest, TheSecondSequinColumnGoesWhenNoSegmentHasASecondSequin) {
    settingsPageMakers()[static_cast<size_t>(SettingsPage::StitchSegment)] =
        SettingsPageMaker{makeStitchSequins, nullptr};
    struct Case {
        const char* what;
        // At most one second-sequin setting is added per case, which shows that a single one keeps
        // the column.
        const PLabel* second;  // the one setting of the second sequin, or none
        bool secondColumn;
        std::vector<int> secondFieldsShown;  // of 5464, 5523, 5525, 5477
    };
    const Case cases[] = {
        {"first sequin only", nullptr, false, {}},
        {"a second size", &gStitchSequin2Size, true, {5464}},
        {"a second hole size", &gStitchSequin2HoleSize, true, {5523}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PSetBag segment;
        // The first sequin's size is there in every case, so the page always has something to
        // bind, and its edit should read "3".
        segment.add(new PSetting(&gStitchSequinSize, 3.0));
        if (c.second) segment.add(new PSetting(c.second, 2.0));
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            // The controls are children of the page and not of the sheet, so the script asks the
            // sheet for its current page first.
            auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(visibleOf(page, "Sequin 2", 1001), std::vector<bool>{c.secondColumn});
            // Each caption text occurs twice on the page, once per sequin. The second sequin's
            // copy is found by its id, the first one's by -1, and only the former may disappear.
            for (auto [id, text] : {std::pair{5600, "Size:"}, std::pair{5602, "Hole Size:"},
                                    std::pair{5601, "Sequin Shape:"}, std::pair{5603, "Sequin Color:"}}) {
                EXPECT_EQ(visibleOf(page, text, id), std::vector<bool>{c.secondColumn}) << id;
                EXPECT_EQ(visibleOf(page, text, -1), std::vector<bool>{true}) << "the first sequin's " << text;
            }
            EXPECT_EQ(visibleOf(page, "Sequin 1", 1000), std::vector<bool>{true});
            EXPECT_TRUE(IsWindowVisible(d.item(5451)));
            EXPECT_EQ(d.text(5451), "3");
            // The fields go one by one while the captions go together: with only a second size,
            // 5464 is visible and the other three are hidden, though the column's frame stays.
            for (int id : {5464, 5523, 5525, 5477}) {
                bool shown =
                    std::find(c.secondFieldsShown.begin(), c.secondFieldsShown.end(), id) != c.secondFieldsShown.end();
                EXPECT_EQ(IsWindowVisible(d.item(id)) != 0, shown) << id;
            }
            d.click(IDCANCEL);
        });
        EXPECT_EQ(showSegmentSettingsSheet(&owner, segment.getSettings(), output, 1.0, 0, 0), 2);
    }
}

}  // namespace
