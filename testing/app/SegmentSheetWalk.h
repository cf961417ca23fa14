// What the walks through a segment's "Segment Settings" sheet share: the
// sheet run here, on the same program laid out in the test's process, to
// learn where its tabs and controls lie; in the real program at the test X
// server, the segment selected with the Path Edit select tool and its sheet
// opened by two presses inside its box; and, once the person has accepted
// the sheet, the new stitches allowed, the design saved, the change undone
// and the design saved again. A walk keeps its own pages, controls and the
// values it reads back. Skipped without the test server, and when another
// test ran before it in its process.
#pragma once
#include "dialogs/StitchLossDlg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PPropertySheet.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class SegmentSheetWalk : public LaidOutWalk {
protected:
    // The Path Edit bar's select tool and the command that opens the
    // settings of the selection.
    static constexpr int kSheetSelectToolButton = 156, kSheetSegmentSettings = 1007;
    static constexpr const char* kSheetTitle = "Segment Settings";

    // The title of the page the sheet shows.
    static std::string pageTitleOf(HWND sheet) {
        auto page = reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        auto* shown = dynamic_cast<PPropertySheet*>(PWindowObject::getWinPtr(page));
        return shown ? shown->getPageTitle().str() : "";
    }

    // The middle of the tab titled so, from the sheet's top-left corner: the
    // places along the sheet's top where a press shows that page. The sheet
    // is left on its first page.
    static std::optional<POINT> tabInSheet(HWND sheet, const std::string& title) {
        RECT client, window;
        GetClientRect(sheet, &client);
        GetWindowRect(sheet, &window);
        POINT origin{0, 0};
        ClientToScreen(sheet, &origin);
        // The clicks start on the first page; when that is the page sought,
        // they start on another, so that a click beside every tab, which
        // changes nothing, is not taken for the tab.
        SendMessage(sheet, PSM_SETCURSEL, 0, 0);
        int start = 0;
        if (pageTitleOf(sheet) == title) {
            start = -1;
            const int pages = static_cast<int>(SendMessage(sheet, PSM_GETPAGECOUNT, 0, 0));
            for (int i = 1; i < pages && start < 0; ++i) {
                SendMessage(sheet, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                if (pageTitleOf(sheet) != title) start = i;
            }
            if (start < 0) {
                SendMessage(sheet, PSM_SETCURSEL, 0, 0);
                return std::nullopt;
            }
        }
        SendMessage(sheet, PSM_SETCURSEL, static_cast<WPARAM>(start), 0);
        const std::string first = pageTitleOf(sheet);
        LONG sx = 0, sy = 0, n = 0;
        for (int y = 0; y < std::min<LONG>(client.bottom, 60); y += 2)
            for (int x = 0; x < client.right; x += 3) {
                SendMessage(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                SendMessage(sheet, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                const std::string now = pageTitleOf(sheet);
                if (now == title) sx += x, sy += y, ++n;
                if (now != first) SendMessage(sheet, PSM_SETCURSEL, static_cast<WPARAM>(start), 0);
            }
        SendMessage(sheet, PSM_SETCURSEL, 0, 0);
        if (!n) return std::nullopt;
        return POINT{sx / n + origin.x - window.left, sy / n + origin.y - window.top};
    }

    // Segment Settings on the segment, selected in the window laid out here:
    // `script` works the sheet; with `rebuilds` the question whether the
    // segment's stitches may be made again is answered yes.
    ::testing::AssertionResult runSheetHere(UnifiedWindow* laidOut, GenericSegment* segment,
                                            const std::function<void(platform::automation::ModalDialog&)>& script,
                                            bool rebuilds = false) {
        laidOut->setSelection(new PSelection(segment), 1);
        platform::automation::expectDialog("PStylePropertyDialog", script);
        if (rebuilds) platform::automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
        MainWindow* frame = here->app.getMainFrame();
        PEvent command(frame, WM_COMMAND, static_cast<WPARAM>(kSheetSegmentSettings), 0);
        if (frame->processEvent(command) != 1) return ::testing::AssertionFailure() << "Segment Settings is handled";
        if (!platform::automation::unusedDialogScripts().empty())
            return ::testing::AssertionFailure() << "the sheet opened here";
        return ::testing::AssertionSuccess();
    }

    // In the started program: the Path Edit select tool, a click on the
    // segment at `onSegment` (given again, while the canvas still shows
    // `before`, when that is given); then two presses inside the segment's
    // box, off its handles, open its sheet. The sheet, caught up, and where
    // it lies on the screen.
    ::testing::AssertionResult openSheetOnDisplay(UnifiedWindow* laidOut, const DPoint& onSegment, const DPoint& lo,
                                                  const DPoint& hi, const std::vector<uint32_t>* before,
                                                  uint32_t& sheet, XClient::Rect& at, bool byAltEnter = false) {
        const auto select = screenCentreOf(toolButton(kSheetSelectToolButton));
        if (!select) return ::testing::AssertionFailure() << "the Path Edit bar has its select tool";
        clickOn(*select);
        if (before) {
            if (!clickUntilShownChanges(onScreen(laidOut, onSegment), *before))
                return ::testing::AssertionFailure() << "the segment is selected" << program->standardError();
        } else {
            (void)settled();
            clickOn(onScreen(laidOut, onSegment));
        }
        (void)settled();

        const POINT inside = onScreen(laidOut, DPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2));
        if (byAltEnter) {
            // Properties by its key, on the selection.
            person->type(keysym::kReturn, {keysym::kAltKey});
        } else {
            person->moveTo(inside.x, inside.y);
            (void)settled();
            person->click(inside.x, inside.y);
            person->click(inside.x, inside.y);
            person->moveTo(inside.x + 1, inside.y);
        }
        sheet = shownWindow(kSheetTitle, 10000);
        if (!sheet) return ::testing::AssertionFailure() << "the sheet opens" << program->standardError();
        if (!person->caughtUp(sheet, 10000)) return ::testing::AssertionFailure() << "the sheet keeps up";
        at = person->geometry(sheet);
        return ::testing::AssertionSuccess();
    }

    // Once the person has accepted the sheet (`closes` says how, should it
    // stay): the question whether the stitches may be made again answered
    // yes, then savedThenUndone.
    ::testing::AssertionResult acceptedThenUndone(const char* closes, const std::filesystem::path& changed,
                                                  const std::filesystem::path& undone) {
        if (!XClient::waitFor([&] { return !person->isShown(kSheetTitle); }, 10000))
            return ::testing::AssertionFailure() << closes << program->standardError();
        if (!XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 10000))
            return ::testing::AssertionFailure() << "the program asks first" << program->standardError();
        person->type(keysym::kReturn);
        if (!person->waitForFocus(main, 10000))
            return ::testing::AssertionFailure() << "the main window has the keyboard again";
        (void)settled();
        return savedThenUndone(changed, undone);
    }

    // A design of one line of lettering, "ANNA", as the lettering tool
    // makes it, saved at the path.
    static ::testing::AssertionResult saveLettering(const std::filesystem::path& file) {
        UnifiedDesign made;
        SimplePath line;
        for (const DPoint& v : {DPoint(0, 0), DPoint(600, 0)}) line.addTriple(SimplePathVertexTriple(v, v, v));
        auto text = std::make_unique<PGTextSeg>(&made, "ANNA", line, -1, 0);
        PMeasureData height(&gHeightLabel, 20, 1, 500);
        PList<PSetting*> settings;
        settings.add(&height);
        text->setAllSettings(settings);
        made.addSegment(std::move(text));
        made.generateStitches();
        if (made.save(PString(file.string()), OutlineInfo(), PDFF_TVX) != 0)
            return ::testing::AssertionFailure() << "the lettering is saved";
        return ::testing::AssertionSuccess();
    }
    // Half way up the first A's left leg of that lettering, whose box is lo
    // to hi, which its stitches run along: the four letters take 19 steps of
    // the font's grid, the leg rises two steps across the letters' six.
    static DPoint onLetteringStroke(const DPoint& lo, const DPoint& hi) {
        return DPoint(lo.x + (hi.x - lo.x) / 19, (lo.y + hi.y) / 2);
    }
};

}  // namespace apptest
