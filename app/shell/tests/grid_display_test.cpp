// A person at the test X server opens the grid settings of the real
// program's design window with a right click on its ruler: the dialog shows
// what the same dialog over the same design shows headless (whose reviewed
// picture the dialog's own tests keep). Typed through, a horizontal spacing
// of 5 mm with 4 lines and OK, the program keeps the new density (4 lines
// 5 mm apart make a 20 mm cell: half a cell a centimetre, kept as 50 per 100)
// in its state profile; Cancel after typing keeps nothing. Where the
// dialog's fields lie is read from the same dialog the program laid out in
// this process shows. Skipped without the test server, and when another
// test ran before it in its process.
#include "SelectionWalk.h"
#include "designwin/PGridSetBase.h"
#include "hestor/PProfile.h"
#include "kestrow/PRuler.h"
#include "testing/platform/Keysyms.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace automation = platform::automation;
using B = PGridSetBase;

constexpr const char* kGridDisplayGridCaption = "Grid Settings";

class GridOnDisplay : public apptest::SelectionWalk {
protected:
    // Clicks the field of the shown dialog at its laid-out centre and types
    // the text over what it held.
    void retype(uint32_t dialog, const POINT& at, const std::string& text) {
        const XClient::Rect g = person->geometry(dialog);
        person->click(g.x + at.x, g.y + at.y);
        person->type(keysym::kEnd);
        for (int i = 0; i < 16; ++i) person->type(keysym::kBackSpace);
        ASSERT_TRUE(person->typeText(text));
    }
    uint32_t openFromRuler(const POINT& ruler) {
        uint32_t dialog = 0;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            clickOn(ruler, 3);
            dialog = shownWindow(kGridDisplayGridCaption, 4000);
        }
        return dialog;
    }
    double storedDensity() {
        PProfile state;
        state.setPath((program->folder().data() / "qrdstate.ini").string().c_str());
        return state.getDoubleVal("Grid Setting", "X DensityPer100", -1);
    }
};

TEST_F(GridOnDisplay, ARulersRightClickOpensItAsShownHeadlessAndTypedValuesChangeTheGridOnlyOnOk) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    ASSERT_NE(laidOut->getHorzRuler(), nullptr);
    const HWND ruler = laidOut->getHorzRuler()->getHWND();
    // The fields and OK where the dialog laid out here has them.
    POINT spacingAt{}, linesAt{}, okAt{}, cancelAt{};
    std::vector<uint32_t> headless;
    int headlessWidth = 0, headlessHeight = 0;
    automation::expectDialog("PGridSet", [&](automation::ModalDialog& d) {
        spacingAt = centreInDialog(d.hwnd(), d.item(B::kHorzSpacing));
        linesAt = centreInDialog(d.hwnd(), d.item(B::kHorzLines));
        okAt = centreInDialog(d.hwnd(), d.item(B::kOk));
        cancelAt = centreInDialog(d.hwnd(), d.item(IDCANCEL));
        // Rendered as the display paints it, then read.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), (work / "dialog.png").string()));
        RECT client{};
        GetClientRect(d.hwnd(), &client);
        headlessWidth = client.right, headlessHeight = client.bottom;
        for (int y = 0; y < headlessHeight; ++y)
            for (int x = 0; x < headlessWidth; ++x) headless.push_back(automation::pixelAt(d.hwnd(), x, y));
        d.click(IDCANCEL);
    });
    laidOut->runGridSettingsDialog();

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto onRuler = screenCentreOf(ruler);
    ASSERT_TRUE(onRuler);

    // Cancel after typing changes nothing.
    uint32_t dialog = openFromRuler(*onRuler);
    ASSERT_NE(dialog, 0u) << "the ruler's right click opens the grid settings" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    // The display shows the dialog's client area as the headless render
    // has it (within a little for the text's antialiasing).
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
        return true;
    };
    const auto showsHeadless = [&] {
        int w = 0, h = 0;
        const std::vector<uint32_t> shot = person->screenshot(dialog, w, h);
        if (w != headlessWidth || h != headlessHeight || shot.size() != headless.size()) return false;
        for (size_t i = 0; i < shot.size(); ++i)
            if (!near(shot[i] & 0xFFFFFF, headless[i] & 0xFFFFFF)) return false;
        return true;
    };
    ASSERT_FALSE(headless.empty());
    EXPECT_TRUE(XClient::waitFor(showsHeadless, 5000)) << "the dialog looks as it does headless";
    retype(dialog, spacingAt, "5");
    person->click(person->geometry(dialog).x + cancelAt.x, person->geometry(dialog).y + cancelAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kGridDisplayGridCaption, 0); }, 10000)) << "Cancel ends it";
    EXPECT_TRUE(shows(opened)) << "the canvas is as it was";

    EXPECT_DOUBLE_EQ(storedDensity(), -1) << "Cancel kept nothing";

    // Typed and OK: the spacing is kept (the sample's grid is hidden, so the
    // canvas stays as it was).
    dialog = openFromRuler(*onRuler);
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    retype(dialog, spacingAt, "5");
    retype(dialog, linesAt, "4");
    const XClient::Rect g = person->geometry(dialog);
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kGridDisplayGridCaption, 0); }, 10000))
        << "OK ends it" << program->standardError();
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
    EXPECT_DOUBLE_EQ(storedDensity(), 50);
}

}  // namespace
