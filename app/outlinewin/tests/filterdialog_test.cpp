// The segment filter dialog as a person uses it: moving stitch types and
// threads to Hide, keeping the choice under a name in "qrdflt.ini" and
// loading it again, Reset, the settings filter, and OK hiding the segments.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/PProfile.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PListBox.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace automation = platform::automation;
using apptest::StartedApp;

// The segments' own settings and the filter's settings all point at this one label, so in these
// tests two settings can differ by value alone.
const PLabel kFilterdialogLength(7301, "Test length");

// A segment showing one setting of its own.
class SetSegment : public GenericSegment {
public:
    // The label goes in by address, which is why it stands at namespace scope and outlives the
    // segments.
    explicit SetSegment(double length) : setting(&kFilterdialogLength, length) {}
    PSetting setting;
    // The list gets the address of the segment's own member, so the pointer is good only while the
    // segment lives.
    void getSettingList(PList<PSetting*>& list) override { list.add(&setting); }
};

// Each app brings its own temporary data folder, so filters saved in one test can't show up in the
// next.
struct FilterdialogApp : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

// Builds a straight two-point path, with a client when the factory makes one for the type. The
// design adopts the simple path and the client, so the path must be added to that same design.
std::unique_ptr<PathSeg> filterdialogPathSeg(UnifiedDesign& d, int clientType, int needle) {
    auto path = std::make_unique<PathSeg>();
    // The simple path goes in first, because the client below is made from the path's
    // getStitchClientPath().
    path->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(100, 50))})));
    auto client = d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(clientType), *path->getStitchClientPath())));
    // Without a client the segment stays a bare path, and a type filter would have no client type
    // to go by.
    if (client) path->addStitchClient(client);
    path->setVirtualNeedle(needle);
    return path;
}

// Stitch types are registered before the window opens, and app is declared first so that it is
// destroyed last, after the needle bar.
struct FilterdialogFixture {
    FilterdialogApp app;
    TestNeedleBar bar;
    UnifiedWindow* w = nullptr;
    FilterdialogFixture() {
        registerStitchTypes();
        w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
        gSegmentColorData.setSegmentColor(6);
    }
    // The name must match the file the dialog writes in the data folder, or the checks below would
    // read an empty profile.
    std::string file() const { return (app.data.path / "qrdflt.ini").string(); }
    // Runs the dialog; the script works it as the user does.
    int run(const std::function<void(FilterDialog&, automation::ModalDialog&)>& script) {
        // The script has to be in place before execute(), which doesn't return until the dialog
        // ends.
        automation::expectDialog("FilterDlg", [&](automation::ModalDialog& d) {
            auto* dialog = dynamic_cast<FilterDialog*>(PWindowObject::getWinPtr(d.hwnd()));
            ASSERT_NE(dialog, nullptr);
            script(*dialog, d);
            // A script that neither confirms nor cancels ends here as Cancel. Tests that only save
            // or load filters rely on it.
            if (!d.ended()) d.click(IDCANCEL);
        });
        FilterDialog dialog(w, 0, &app);
        return dialog.execute();
    }
};

// Reads the texts in the order the control holds them, so comparisons check sorting too.
// LB_GETTEXT is told no buffer size: an entry must fit in 127 characters and the terminator.
std::vector<std::string> entries(HWND list) {
    std::vector<std::string> r;
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[128] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        r.emplace_back(buf);
    }
    return r;
}

// Selects the entries with these texts in the list and clicks the button.
void filterdialogMove(automation::ModalDialog& d, int list, const std::vector<std::string>& texts, int button) {
    // Index -1 means every entry, so nothing selected earlier moves along with the named ones.
    SendMessage(d.item(list), LB_SETSEL, FALSE, -1);
    for (const std::string& t : texts) {
        // Starting at -1 searches from the top, and the whole text must match: "1" doesn't find
        // "12".
        LRESULT at =
            SendMessage(d.item(list), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
        // LB_ERR is negative. A missing text ends this helper before the button is clicked, but
        // the calling script goes on.
        ASSERT_GE(at, 0) << t;
        SendMessage(d.item(list), LB_SETSEL, TRUE, at);
    }
    d.click(button);
}

// Calls saveFilter() directly instead of clicking Save; the name is taken from the combo box's
// text.
void saveAs(FilterDialog& dialog, automation::ModalDialog& d, const std::string& name) {
    SetWindowText(d.item(FilterDialog::kFilterName), name.c_str());
    dialog.saveFilter();
}

// The default "..." tells a missing key from one written empty, which reads as "".
std::string filterdialogValue(const std::string& file, const char* section, const char* key) {
    return PProfile(PString(file)).getString(section, key, "...").c_str();
}

// As a person first sees it over a design of six threads.
TEST(FilterDialog, LooksAsReviewed) {
    FilterdialogFixture f;
    TempDir dir;
    const std::string png = dir.file("dialog-filter.png");
    // The script touches nothing, so the picture shows the dialog as it opens; run() then cancels
    // it.
    f.run(
        [&](FilterDialog&, automation::ModalDialog& d) { ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png)); });
    EXPECT_GOLDEN(png, "dialog-filter");
}

// The codes in the file aren't client types: Run is saved as 0 and Steil as 9, while the segments
// built further down use 8 and 2. Threads are saved from zero, so "2" and "5" become "1 4".
TEST(FilterDialog, HiddenTypesAndThreadsAreSavedUnderANameByTheirCodes) {
    FilterdialogFixture f;
    f.run([&](FilterDialog& dialog, automation::ModalDialog& d) {
        EXPECT_EQ(entries(d.item(FilterDialog::kShowTypes)).size(), 30u);
        EXPECT_EQ(entries(d.item(FilterDialog::kShowThreads)),
                  (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(d.text(FilterDialog::kFilterName), "[None]");
        filterdialogMove(d, FilterDialog::kShowTypes, {"Steil", "Run", "Fur stitch"}, FilterDialog::kTypesToHide);
        EXPECT_EQ(entries(d.item(FilterDialog::kHideTypes)), (std::vector<std::string>{"Fur stitch", "Run", "Steil"}));
        saveAs(dialog, d, "A");
        // These threads move only after "A" is saved, so "A" must keep an empty HIDETHREAD while
        // "B" has both.
        filterdialogMove(d, FilterDialog::kShowThreads, {"2", "5"}, FilterDialog::kThreadsToHide);
        saveAs(dialog, d, "B");
    });
    // The Hide list in its sorted order; Fur stitch takes its place (an
    // empty first code, which the reader skips as blank) but writes nothing.
    EXPECT_EQ(filterdialogValue(f.file(), "A", "HIDETYPE"), "0 9");
    EXPECT_EQ(filterdialogValue(f.file(), "A", "HIDETHREAD"), "");
    EXPECT_EQ(filterdialogValue(f.file(), "B", "HIDETHREAD"), "1 4");
}

TEST(FilterDialog, LoadingANamedFilterStartsFromFullListsAndNoneBringsTheUsersChoiceBack) {
    FilterdialogFixture f;
    {
        PProfile p{PString(f.file())};
        // No type has the code 77, so it is passed over and only Run and Steil land in the Hide
        // list.
        p.setString("A", "HIDETYPE", "0 9 77");
        p.setString("A", "HIDETHREAD", "1 4 6 2");  // 6 is not below the 6 threads: 1 and 4 only
        p.setString("N", "HIDETHREAD", "3 -1 2");   // stops at the negative value
    }
    f.run([&](FilterDialog& dialog, automation::ModalDialog& d) {
        // This choice by hand belongs to no name. Loading "A" must drop it from the lists, and
        // "[None]" must bring it back.
        filterdialogMove(d, FilterDialog::kShowTypes, {"Fill"}, FilterDialog::kTypesToHide);
        filterdialogMove(d, FilterDialog::kShowThreads, {"6"}, FilterDialog::kThreadsToHide);
        ASSERT_TRUE(d.select(FilterDialog::kFilterName, "A"));
        EXPECT_EQ(entries(d.item(FilterDialog::kHideTypes)), (std::vector<std::string>{"Run", "Steil"}));
        EXPECT_EQ(entries(d.item(FilterDialog::kHideThreads)), (std::vector<std::string>{"2", "5"}));
        EXPECT_TRUE(IsWindowEnabled(d.item(FilterDialog::kDelete)));
        ASSERT_TRUE(d.select(FilterDialog::kFilterName, "N"));
        // Row 3 is thread "4"; the 2 after the negative value is never reached.
        EXPECT_EQ(entries(d.item(FilterDialog::kHideThreads)), (std::vector<std::string>{"4"}));
        ASSERT_TRUE(d.select(FilterDialog::kFilterName, "[None]"));
        EXPECT_EQ(entries(d.item(FilterDialog::kHideTypes)), (std::vector<std::string>{"Fill"}));
        EXPECT_EQ(entries(d.item(FilterDialog::kHideThreads)), (std::vector<std::string>{"6"}));
        EXPECT_FALSE(IsWindowEnabled(d.item(FilterDialog::kSave)));
        (void)dialog;
    });
}

TEST(FilterDialog, ANameThatCannotBeASectionIsRefusedAndNothingIsWritten) {
    // Brackets, the equals sign and line breaks have a meaning of their own in an ini file. A new
    // fixture for each name gives each an empty folder.
    for (const char* name : {"A[1]", "x=y", "two\nlines", "B]"}) {
        FilterdialogFixture f;
        automation::expectMessageBox("cannot contain", 0);
        f.run([&](FilterDialog& dialog, automation::ModalDialog& d) {
            filterdialogMove(d, FilterDialog::kShowTypes, {"Run"}, FilterDialog::kTypesToHide);
            saveAs(dialog, d, name);
        });
        // Not even an empty file may be left behind.
        EXPECT_FALSE(std::filesystem::exists(f.file())) << name;
    }
    EXPECT_TRUE(filterfile::isValidName("Caps and spaces 1"));
}

TEST(FilterDialog, OkHidesByTypeAndThreadAndResetActsAtOnceEvenWhenCancelled) {
    FilterdialogFixture f;
    UnifiedDesign& d = *f.w->getUnifiedDesign();
    d.addSegment(filterdialogPathSeg(d, 8, 1));  // run, needle 1
    d.addSegment(filterdialogPathSeg(d, 2, 1));  // steil
    d.addSegment(filterdialogPathSeg(d, 8, 3));  // run, needle 3
    PFilterMap& map = d.getFilterMap();
    // Either filter is enough to hide a segment: the second goes by its type though thread 1 is
    // shown, the third by its thread though Run is shown.
    ASSERT_EQ(f.run([&](FilterDialog&, automation::ModalDialog& dlg) {
        filterdialogMove(dlg, FilterDialog::kShowTypes, {"Steil"}, FilterDialog::kTypesToHide);
        filterdialogMove(dlg, FilterDialog::kShowThreads, {"3"}, FilterDialog::kThreadsToHide);
        dlg.click(IDOK);
    }),
              1);
    EXPECT_EQ(map.isHidden(d.segment(0)), 0);
    EXPECT_EQ(map.isHidden(d.segment(1)), 1) << "steil";
    EXPECT_EQ(map.isHidden(d.segment(2)), 1) << "thread 3";

    // The dialog opens on what the map hides; Reset shows the hand-hidden
    // segments at once, and Cancel leaves that so.
    d.segment(0)->setVisible(0);
    f.run([&](FilterDialog&, automation::ModalDialog& dlg) {
        EXPECT_EQ(entries(dlg.item(FilterDialog::kHideTypes)), std::vector<std::string>{"Steil"});
        EXPECT_EQ(entries(dlg.item(FilterDialog::kHideThreads)), std::vector<std::string>{"3"});
        dlg.click(FilterDialog::kReset);
        EXPECT_TRUE(entries(dlg.item(FilterDialog::kHideTypes)).empty());
        dlg.click(IDCANCEL);
    });
    EXPECT_EQ(d.segment(0)->isVisible(), 1);
    // Reset emptied the dialog's lists, but the map takes them over only on OK.
    EXPECT_EQ(map.isHidden(d.segment(1)), 1) << "the type filter stays: Cancel";
}

TEST(FilterDialog, SettingsChosenWithShowOrHideDecideWhichSegmentsStay) {
    FilterdialogFixture f;
    UnifiedDesign& d = *f.w->getUnifiedDesign();
    d.addSegment(std::make_unique<SetSegment>(2.0));
    d.addSegment(std::make_unique<SetSegment>(3.0));
    d.addSegment(std::make_unique<SetSegment>(2.0));
    d.addSegment(std::make_unique<GenericSegment>());  // no settings: never filtered
    // Asks segmentsHiddenBySettings() directly, without the dialog, and returns the indices of the
    // segments it would hide.
    auto hiddenBy = [&](std::initializer_list<double> hide, std::initializer_list<double> show) {
        PSetBag h, s;
        for (double v : hide) h.add(new PSetting(&kFilterdialogLength, v));
        for (double v : show) s.add(new PSetting(&kFilterdialogLength, v));
        std::vector<int> r;
        for (GenericSegment* seg : segmentsHiddenBySettings(d, h, s)) r.push_back(seg->getIndex());
        return r;
    };
    // Showing 2.0 hides the segment with 3.0; the one without settings stays although it doesn't
    // match.
    EXPECT_EQ(hiddenBy({}, {2.0}), std::vector<int>{1});
    EXPECT_EQ(hiddenBy({2.0}, {}), (std::vector<int>{0, 2}));
    EXPECT_EQ(hiddenBy({}, {}), std::vector<int>{});
    // No segment's length equals both 2.0 and 3.0, so nothing is hidden.
    EXPECT_EQ(hiddenBy({2.0, 3.0}, {}), std::vector<int>{}) << "every same-label setting must equal the segment's";

    // Through the dialog: "Show..." opens the sheet, whose choice hides the
    // others on OK.
    std::string title;
    // Answers in place of the real sheet, choosing length 2.0 and keeping the caption for the
    // check below.
    settingsFilterSheet() = [&](PWindowObject*, const PList<PSetting*>&, const PList<PSetting*>&,
                                PList<PSetting*>& result, const PString& caption) {
        title = caption.str();
        result.add(new PSetting(&kFilterdialogLength, 2.0));
        return 0;
    };
    f.run([&](FilterDialog& dialog, automation::ModalDialog& dlg) {
        dlg.click(FilterDialog::kShowSettings);
        EXPECT_EQ(dialog.getShowSettings().length(), 1);
        dlg.click(IDOK);
    });
    EXPECT_EQ(title, "Show Settings");
    std::vector<int> visible;
    for (int i = 0; i < d.numSegs(); ++i)
        if (!d.getFilterMap().isHidden(d.segment(i))) visible.push_back(i);
    // Segment 1, with length 3.0, is the only one hidden, and through the same map as types and
    // threads.
    EXPECT_EQ(visible, (std::vector<int>{0, 2, 3}));
}

// The index is the number less one: "0 7" passes over the 0 and gives 6. Text without a positive
// number falls back to 0.
TEST(FilterDialog, ThreadEntriesNameTheirThreadByTheirFirstPositiveNumber) {
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"1", 0}, {"12", 11}, {"0 7", 6}, {"-3 x 4", 3}, {"none", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(threadIndexOfText(c.text), c.index) << c.text;
    EXPECT_EQ(filterfile::readThreadRows("...", 5), std::vector<int>{});
    // With 5 threads the rows run from 0 to 4. The 5 ends the reading, so the valid 1 after it is
    // lost.
    EXPECT_EQ(filterfile::readThreadRows("0 4 5 1", 5), (std::vector<int>{0, 4}));
    // A leading blank is skipped, but "x" ends the reading before the 3.
    EXPECT_EQ(filterfile::readTypeCodes(" 0 9 x 3"), (std::vector<int>{0, 9}));
}

}  // namespace
