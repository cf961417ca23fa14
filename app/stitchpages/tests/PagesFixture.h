// The stitch-type pages' tests open the real sheet through its builder, with
// the page table the program fills and settings made from the label table:
// a segment's list of settings, a script on the running sheet that goes to a
// page by its title and reads or works its controls, and the output list.
#pragma once
#include "corvane/PPictureCombo.h"
#include "ivrane/ivrane.h"
#include "kestrow/PPropertySheet.h"
#include "stitchpages/StitchPages.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/tamsic.h"
#include "testing/app/SheetOutput.h"
#include "testing/platform/Golden.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace pagestest {

namespace automation = platform::automation;
using automation::ModalDialog;

// The fill patterns every test's lists offer; the last two are in the
// program's fill pattern table with their own stitch lengths.
inline PList<PString> patternNames() {
    PList<PString> names;
    for (const char* n : {"Plain", "Standard", "Random", "Tile A", "Tile B"}) names.add(n);
    return names;
}

// A setting of the label as a segment holds it: a choice by index for a
// label with choices, a pattern or font by name, a number otherwise.
inline PSetting* make(const PLabel& label, double value) {
    auto* view = dynamic_cast<const PViewLabel*>(&label);
    if (view && view->getChoiceMapper()) return new PListData(&label, view->getChoiceMapper(), static_cast<int>(value));
    return new PSetting(&label, value);
}
inline PSetting* named(const PLabel& label, const char* name) {
    if (&label == static_cast<const PLabel*>(&gGTextFont)) return new PChoiceStringData(&label, name, &gGTextFontData);
    return new PChoiceStringData(&label, name, patternNames());
}

class PagesTest : public ::testing::Test {
protected:
    PagesTest() {
        installStitchSettingsPages();
        gFillManager.add(new PFillPattern("Tile A", 3.7));
        gFillManager.add(new PFillPattern("Tile B", 5.2));
    }
    ~PagesTest() override {
        gFillManager.clear();
        for (PSetting* s : output) delete s;
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // Runs the segment sheet (or a style sheet) over the settings with the
    // script; answers the sheet's result.
    int sheet(std::function<void(ModalDialog&)> script, int readOnly = 0, int styleMode = 0) {
        for (PSetting* s : output) delete s;
        output.clear();
        automation::expectDialog("PStylePropertyDialog", std::move(script));
        if (styleMode)
            return showStyleSettingsSheet(&owner, settings.getSettings(), style.getSettings(), output, "Style", 1.0);
        return showSegmentSettingsSheet(&owner, settings.getSettings(), output, 1.0, readOnly, 0);
    }
    std::vector<std::string> out(const PLabel& label) const { return apptest::valuesOf(output, label); }
    // The sheet over the settings, showing the page of that title as a
    // person first sees it, compared with the reviewed picture of the
    // golden's name; the picture is left in the folder.
    void expectPageAsReviewed(const std::string& title, const std::string& golden, const std::string& folder);

    PWindow owner{nullptr, "Owner"};
    PSetBag settings;
    PSetBag style;
    PList<PSetting*> output;
};

// The titles of the running sheet's pages, in tab order.
inline std::vector<std::string> titles(ModalDialog& d) {
    std::vector<std::string> r;
    auto n = static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0));
    auto current = SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0);
    for (int i = 0; i < n; ++i) {
        SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
        auto* p = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
        r.push_back(p ? p->getPageTitle().str() : "?");
    }
    (void)current;
    return r;
}

// Shows the page of that title; its object (null when the sheet has none).
template <class Page>
Page* goTo(ModalDialog& d, const std::string& title) {
    auto n = static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
        auto* p = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
        if (p && p->getPageTitle().str() == title) return dynamic_cast<Page*>(p);
    }
    return nullptr;
}

// Pumps this thread's messages until no picture combo under the window is
// loading its pictures any more (at most ten seconds); whether none is. The
// combos' worker threads fill the pictures in one by one, so a picture of
// the sheet taken at once shows some, all or none of them.
inline bool picturesLoaded(HWND window) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        bool loading = false;
        EnumChildWindows(
            window,
            [](HWND h, LPARAM busy) -> BOOL {
                auto* combo = dynamic_cast<PPictureCombo*>(PWindowObject::getWinPtr(h));
                if (combo && combo->isLoading()) *reinterpret_cast<bool*>(busy) = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&loading));
        if (!loading) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        automation::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The running sheet as a person sees it once its pictures are in, as PNG.
inline bool renderSheet(ModalDialog& d, const std::string& png) {
    return picturesLoaded(d.hwnd()) && automation::renderWindowToPng(d.hwnd(), png);
}

inline bool enabled(ModalDialog& d, int id) {
    HWND h = d.item(id);
    return h && IsWindowEnabled(h);
}
inline bool visible(ModalDialog& d, int id) {
    HWND h = d.item(id);
    return h && IsWindowVisible(h);
}
// The ids of the list that are enabled (or visible), for comparing a rule's
// outcome with a row of a case table at once.
inline std::vector<int> enabledOf(ModalDialog& d, std::initializer_list<int> ids) {
    std::vector<int> r;
    for (int id : ids)
        if (enabled(d, id)) r.push_back(id);
    return r;
}
inline std::vector<int> visibleOf(ModalDialog& d, std::initializer_list<int> ids) {
    std::vector<int> r;
    for (int id : ids)
        if (visible(d, id)) r.push_back(id);
    return r;
}

inline void PagesTest::expectPageAsReviewed(const std::string& title, const std::string& golden,
                                            const std::string& folder) {
    const std::string png = folder + "/" + golden + ".png";
    sheet([&](ModalDialog& d) {
        ASSERT_NE(goTo<PSPage>(d, title), nullptr);
        ASSERT_TRUE(renderSheet(d, png));
        d.click(IDCANCEL);
    });
    EXPECT_GOLDEN(png, golden);
}

}  // namespace pagestest
