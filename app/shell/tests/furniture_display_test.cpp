// A person at the test X server works the window furniture of the real
// program started on the bundled "shapes.tvx" (a run, a satin column and a
// fill): a click on the needle bar's second swatch makes needle 2 current
// (the bar marks it); from the design's end "Move by 1" back (the left
// button) walks to the first segment, the run, and selects it; the outline
// strip's filter button opens the Filters dialog, where the run's stitch
// type moved to the hidden ones and saved under the name "A" hides the run;
// the Tool Cabinet's "Open an existing design" (its File folder is open at
// first) opens the file dialog, which Escape closes. After a restart the
// Tool Cabinet keeps the same folders, and the filter "A", typed as the
// filter's name, hides the run again: the canvas shows what it showed the
// first time. Where the controls lie is read from the same program and
// dialog laid out in this process. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "hestor/PProfile.h"
#include "kestrow/PCButton.h"
#include "mainwin/COutBarCtrl.h"
#include "mainwin/OutBarData.h"
#include "mainwin/POutlookDockBar.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/PTNeedleBar.h"
#include "testing/platform/Keysyms.h"
#include "win32/listbox.h"
#include "win32/scrollbar.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

namespace automation = platform::automation;

constexpr const char* kOpenCaption = "Open Design";

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the person clicks in the Filters dialog, from its top-left corner,
// and how often the stitch-type list's down arrow is pressed first.
struct FilterPlaces {
    POINT runRow{}, typesToHide{}, name{}, save{}, ok{}, downArrow{};
    int arrowPresses = 0;
};

class FurnitureOnDisplay : public apptest::SelectionWalk {
protected:
    // The point of a window of the program laid out here, in its client
    // coordinates, on the screen.
    POINT onScreenFrom(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        RECT m;
        GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
        const XClient::Rect g = person->geometry(main);
        return POINT{g.x + client.x - m.left, g.y + client.y - m.top};
    }
    // A part of the main window's picture: the rectangle of a window laid
    // out here, in that window's client coordinates.
    std::vector<uint32_t> partOfMain(HWND hwnd, RECT client) {
        POINT a{client.left, client.top};
        ClientToScreen(hwnd, &a);
        RECT m;
        GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
        a.x -= m.left;
        a.y -= m.top;
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<uint32_t> part;
        for (int y = std::max(0, static_cast<int>(a.y));
             y < std::min(h, static_cast<int>(a.y + client.bottom - client.top)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x));
                 x < std::min(w, static_cast<int>(a.x + client.right - client.left)); ++x)
                part.push_back(all[static_cast<size_t>(y * w + x)]);
        return part;
    }

    // Lays the Filters dialog out over the design laid out here and reads
    // where its controls are: the run's row of the stitch types to show
    // once the list is scrolled by its down arrow far enough to show it.
    FilterPlaces layOutFilters() {
        FilterPlaces p;
        automation::expectDialog("FilterDlg", [&](automation::ModalDialog& d) {
            const HWND list = d.item(FilterDialog::kShowTypes);
            const int run = static_cast<int>(
                SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Run")));
            ASSERT_GE(run, 0);
            // The down arrow at the foot of the list's scroll bar, pressed
            // until the list shows the run's row or scrolls no further.
            RECT lr;
            GetWindowRect(list, &lr);
            RECT dr;
            GetWindowRect(d.hwnd(), &dr);
            const POINT arrow{lr.right - 8, lr.bottom - 6};
            p.downArrow = POINT{arrow.x - dr.left, arrow.y - dr.top};
            auto rowAt = [&](int y) {
                SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
                SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
                return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
            };
            RECT client;
            GetClientRect(list, &client);
            auto runRowSpan = [&](int& from, int& to) {
                from = to = -1;
                for (int y = 2; y < client.bottom - 2; ++y)
                    if (rowAt(y) == run) {
                        if (from < 0) from = y;
                        to = y;
                    }
                return from >= 0;
            };
            int from = -1, to = -1;
            for (int presses = 0; presses < 40 && !runRowSpan(from, to); ++presses) {
                const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
                SendMessage(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(arrow.x, arrow.y));
                ASSERT_NE(SendMessage(list, LB_GETTOPINDEX, 0, 0), top) << "the arrow scrolls the list";
                ++p.arrowPresses;
            }
            ASSERT_GE(from, 0) << "the run's row comes into view";
            POINT row{10, (from + to) / 2};
            ClientToScreen(list, &row);
            p.runRow = POINT{row.x - dr.left, row.y - dr.top};
            p.typesToHide = centreInDialog(d.hwnd(), d.item(FilterDialog::kTypesToHide));
            // The name's field, left of the combo's drop button.
            RECT cr;
            GetWindowRect(d.item(FilterDialog::kFilterName), &cr);
            p.name = POINT{cr.left + 12 - dr.left, (cr.top + cr.bottom) / 2 - dr.top};
            p.save = centreInDialog(d.hwnd(), d.item(FilterDialog::kSave));
            p.ok = centreInDialog(d.hwnd(), d.item(IDOK));
            d.click(IDCANCEL);
        });
        FilterDialog dialog(laidOut, 0, &here->app);
        dialog.execute();
        return p;
    }

    // Types the filter's name over what its field shows. A press on the
    // field puts the keyboard there and leaves the names' list shut: only
    // the arrow drops it.
    void typeName(uint32_t dialog, const FilterPlaces& p, const std::string& name) {
        clickIn(dialog, p.name);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
        person->type(keysym::kEnd);
        for (int i = 0; i < 10; ++i) person->type(keysym::kBackSpace);
        ASSERT_TRUE(person->typeText(name));
    }
    // OK, and the dialog is gone.
    bool confirm(uint32_t dialog, const FilterPlaces& p) {
        clickIn(dialog, p.ok);
        return XClient::waitFor([&] { return !shownWindow(kFiltersCaption, 0); }, 10000) &&
               person->waitForFocus(main, 5000);
    }
    // From the end of the design (the move to the end, right button) back
    // by 1 (left button) twice: the fill, the satin, the run, each step
    // drawn before the next.
    ::testing::AssertionResult walkToFirst(const std::vector<uint32_t>& before) {
        std::vector<uint32_t> now = before;
        return stripClicks(laidOut, {{Strip::ToEnds, 3}, {Strip::ByOne, 1}, {Strip::ByOne, 1}}, now);
    }
    bool closeAndEnd() {
        person->close(main);
        return program->wait(20000) == 0;
    }
};

TEST_F(FurnitureOnDisplay, NeedleMoveFilterAndToolCabinetWorkAndTheFoldersAndFilterComeBackAfterARestart) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    measureCanvas(laidOut->getCanvas());
    MainWindow* frame = here->app.getMainFrame();
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getDozFilterButton(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveBy1Button(), nullptr);
    // The needle bar shows the design's threads once painted.
    PTNeedleBar* needles = frame->getNeedleBar();
    ASSERT_NE(needles, nullptr);
    ASSERT_TRUE(automation::renderWindowToPng(needles->getHWND(), (work / "needles.png").string()));
    const GRect second = needles->getNeedleRect(1);
    ASSERT_GT(second.width(), 0) << "the design has a second thread";
    const POINT secondCentre{static_cast<int>((second.left + second.right) / 2),
                             static_cast<int>((second.top + second.bottom) / 2)};
    RECT needleBarClient;
    GetClientRect(needles->getHWND(), &needleBarClient);
    // The Tool Cabinet's File folder, open at first, and its Open button.
    POutlookDockBar* cabinet = frame->getWorkspaceBar();
    ASSERT_NE(cabinet, nullptr);
    COutBarCtrl& bar = cabinet->getBar();
    ASSERT_EQ(bar.currentFolder, 0);
    ASSERT_EQ(bar.ButtonData(0, 1), 102) << "the File folder's second button opens a design";
    const RECT openIcon = bar.ButtonIconRect(0, 1);
    const POINT openCentre{(openIcon.left + openIcon.right) / 2, (openIcon.top + openIcon.bottom) / 2};
    const FilterPlaces places = layOutFilters();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();

    // Needle 2: the bar marks it.
    const std::vector<uint32_t> needlesBefore = partOfMain(needles->getHWND(), needleBarClient);
    const POINT needle = onScreenFrom(needles->getHWND(), secondCentre);
    clickOn(needle);
    ASSERT_TRUE(
        XClient::waitFor([&] { return partOfMain(needles->getHWND(), needleBarClient) != needlesBefore; }, 10000))
        << "the needle bar marks needle 2" << program->standardError();

    // Move by 1 walks back to the run and selects it.
    ASSERT_TRUE(walkToFirst(opened)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> runSelected = settled();

    // The run's stitch type hidden and saved as "A".
    uint32_t dialog = openFilters(laidOut);
    ASSERT_NE(dialog, 0u) << "the filter button opens the Filters dialog" << program->standardError();
    for (int i = 0; i < places.arrowPresses; ++i) {
        clickIn(dialog, places.downArrow);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
    }
    clickIn(dialog, places.runRow);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, places.typesToHide);
    typeName(dialog, places, "A");
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, places.save);
    const fs::path filters = program->folder().data() / "qrdflt.ini";
    ASSERT_TRUE(XClient::waitFor(
        [&] { return std::string(PProfile(PString(filters.string())).getString("A", "HIDETYPE", "-").c_str()) == "0"; },
        10000))
        << "Save writes the run's stitch type under \"A\"" << program->standardError();
    ASSERT_TRUE(confirm(dialog, places)) << program->standardError();
    ASSERT_TRUE(changesFrom(runSelected)) << "the run is hidden" << program->standardError();
    const std::vector<uint32_t> runHidden = settled();

    // File > Open from the Tool Cabinet, then Escape.
    const POINT open = onScreenFrom(bar.GetSafeHwnd(), openCentre);
    uint32_t fileDialog = 0;
    for (int attempt = 0; attempt < 3 && !fileDialog; ++attempt) {
        clickOn(open);
        fileDialog = shownWindow(kOpenCaption, 5000);
    }
    ASSERT_NE(fileDialog, 0u) << "the Tool Cabinet's Open shows the file dialog" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(fileDialog, 5000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kOpenCaption, 0); }, 10000)) << "Escape closes it";
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(closeAndEnd()) << program->standardError();
    const fs::path cabinetFile = program->folder().data() / "QRDOutBar.CFG";
    const std::string folders = fileBytes(cabinetFile);
    ASSERT_FALSE(folders.empty());

    // After a restart: the same folders, and "A" hides the run again.
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(shows(opened)) << "the design opens as before";
    ASSERT_TRUE(walkToFirst(opened)) << program->standardError();
    ASSERT_TRUE(shows(runSelected));
    dialog = openFilters(laidOut);
    ASSERT_NE(dialog, 0u) << program->standardError();
    typeName(dialog, places, "A");
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    ASSERT_TRUE(confirm(dialog, places)) << program->standardError();
    EXPECT_TRUE(XClient::waitFor([&] { return shown() == runHidden; }, 10000))
        << "the filter \"A\" hides the run as before" << program->standardError();
    ASSERT_TRUE(closeAndEnd()) << program->standardError();
    EXPECT_EQ(fileBytes(cabinetFile), folders) << "the Tool Cabinet keeps its folders";
    OutBarContent again;
    ASSERT_EQ(readBarFile(again, cabinetFile.string()), 1);
    EXPECT_EQ(std::string(again.folderAt(0)->name.GetString()), "File");
    EXPECT_EQ(again.currentFolder, 0);
}

}  // namespace
