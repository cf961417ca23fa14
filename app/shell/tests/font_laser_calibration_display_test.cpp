// A person at the test X server, in the real program started on the bundled
// "shapes.tvx": Tools > Calibrate Screen... with the picture measured 10 %
// wider than shown, after which every design is drawn at the corrected true
// size (the fill 1.1 times narrower, the scale kept in the profile); the
// first needle's Laser Settings... with its power typed as 40, saved by
// File > Save As and read back; and the File bar's Save Design to Font into
// a fonts folder (a copy of the bundled one) under the key "A", after which
// the font holds the design as its letter "A". Places of menus, buttons and
// cells are read from the same program laid out in this process. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "SelectionWalk.h"
#include "dialogs/PSEITPlotterSettings.h"
#include "fosmere/FontFile.h"
#include "kestrow/PMenu.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Tools menu's place on the menu bar, and the row the styles walk
// reaches with ten presses of Down: the rows of other items are counted from
// it.
constexpr int kFlcToolsMenu = 4, kFlcStylesCommand = 214, kFlcStylesDowns = 10;
constexpr int kFlcCalibrateCommand = 238, kFlcSaveToFontButton = 412;
// The sample's threads: the run's (needle 1) and the fill's.
const COLORREF kFlcRunThread = RGB(20, 40, 160), kFlcFillThread = RGB(30, 150, 60);

int nearColourSpan(const std::vector<uint32_t>& pixels, int width, COLORREF colour) {
    int lo = width, hi = -1;
    for (size_t i = 0; width > 0 && i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        const int dr = std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(colour));
        const int dg = std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(colour));
        const int db = std::abs(static_cast<int>(p & 0xFF) - GetBValue(colour));
        if (dr + dg + db > 30) continue;
        const int x = static_cast<int>(i % static_cast<size_t>(width));
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return hi >= lo ? hi - lo + 1 : 0;
}

class FontLaserCalibrationOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        // The fonts folder both programs know: a copy of the bundled one.
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "fonts" / "block.fon", fonts.path / "block.fon");
        config = "[Workstation Context]\r\nFontPath=" + fonts.str() + "\r\n";
        apptest::SelectionWalk::SetUp();
    }
    // Tools > Configuration > Calibrate Screen...: the keys that reach it
    // from the menu bar's first menu; empty when the menu lacks it.
    std::vector<uint32_t> calibrateKeys() {
        return apptest::popupCommandKeys(here->app.getMainFrame()->getMenu().getHMENU(), kFlcToolsMenu,
                                         kFlcStylesCommand, kFlcStylesDowns, kFlcCalibrateCommand);
    }
    // Tools > Configuration > Calibrate Screen...: the dialog once it has
    // the keyboard, else 0.
    uint32_t openCalibration() {
        const std::vector<uint32_t> keys = calibrateKeys();
        if (keys.empty()) return 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const XClient::Rect g = person->geometry(main);
            person->click(g.x + 15, g.y + 9);
            if (!person->findWindow("", 4000)) continue;
            for (uint32_t k : keys) person->type(k);
            if (uint32_t w = shownWindow("Screen Calibration", 8000)) return person->waitForFocus(w, 5000) ? w : 0;
            person->type(keysym::kEscape);
        }
        return 0;
    }
    // The canvas's width in the pictures shown() takes.
    int canvasWidth() {
        const XClient::Rect g = person->geometry(main);
        const int left = std::max(static_cast<int>(canvasArea.left), std::max(0, -g.x));
        return std::min(static_cast<int>(canvasArea.right), g.x + g.width) - left;
    }
    // Where the main window shows the colour in its lowest 80 rows below the
    // canvas (the needle bar); x -1 when nowhere.
    POINT findOnNeedleBar(COLORREF colour) {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = person->screenshot(main, w, h);
        const uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        for (int y = std::max({0, h - 80, static_cast<int>(canvasArea.bottom)}); y < h && !pixels.empty(); ++y)
            for (int x = 0; x < w; ++x)
                if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == want) return POINT{x, y};
        return POINT{-1, -1};
    }
    HWND barButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
    void closeProgram() {
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);
        program->wait(10000);
    }
    TempDir fonts;
};

TEST_F(FontLaserCalibrationOnDisplay, CalibratingTenPercentWiderDrawsAtTheCorrectedTrueSize) {
    ASSERT_TRUE(layOut());
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const int width = canvasWidth();
    const int before = nearColourSpan(settled(), width, kFlcFillThread);
    ASSERT_GT(before, 40) << "the fill is drawn";

    const uint32_t dialog = openCalibration();
    ASSERT_NE(dialog, 0u) << program->standardError();
    // The width box has the keyboard: its 46.30 mm become 50.93 mm, which
    // makes the height 43.64 mm; Enter is OK.
    person->type(keysym::kEnd);
    for (int i = 0; i < 12; ++i) person->type(keysym::kBackSpace);
    ASSERT_TRUE(person->typeText("50.93"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    const int after = nearColourSpan(settled(), width, kFlcFillThread);
    // The screen's pixels are larger than believed: the same design takes
    // fewer of them.
    EXPECT_NEAR(after, before / 1.1, 2.0);

    // A second opening shows the new belief; Esc leaves it.
    const uint32_t again = openCalibration();
    ASSERT_NE(again, 0u);
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    EXPECT_NEAR(nearColourSpan(settled(), width, kFlcFillThread), after, 1.0);
    closeProgram();
    // The profile keeps the scale for the next start.
    std::ifstream in(program->folder().data() / "qrdcfg.ini");
    const std::string profile((std::istreambuf_iterator<char>(in)), {});
    const size_t at = profile.find("TrueSizeScale=");
    ASSERT_NE(at, std::string::npos) << profile;
    EXPECT_NEAR(std::atof(profile.c_str() + at + 14), 1.0999, 1e-3);
}

TEST_F(FontLaserCalibrationOnDisplay, TheFirstNeedlesLaserPowerIsSavedWithTheDesign) {
    ASSERT_TRUE(layOut());
    // The power cell of the first needle and OK, laid out here.
    POINT cellAt{}, okAt{};
    {
        PList<PSEITPlotterChartEntry> chart = laidOut->getDesign()->getSEITPlotterChart();
        PSEITPlotterSettings laid(&chart, 0, 4.0, 2, laidOut->getDesign()->getPalette(), nullptr);
        platform::automation::expectDialog("#9000", [&](platform::automation::ModalDialog& d) {
            RECT s{}, cell{};
            GetWindowRect(d.hwnd(), &s);
            laid.getGrid().GetCellRect(0, LaserSettingsGrid::kPowerRow, &cell);
            POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            ClientToScreen(d.item(PSEITPlotterSettings::kGrid), &middle);
            cellAt = POINT{middle.x - s.left, middle.y - s.top};
            okAt = centreInDialog(d.hwnd(), d.item(IDOK));
            d.click(IDCANCEL);
        });
        laid.DoModal();
    }
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    const POINT needle = findOnNeedleBar(kFlcRunThread);
    ASSERT_GE(needle.x, 0) << "the needle bar shows the first thread";
    const XClient::Rect g = person->geometry(main);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->moveTo(g.x + needle.x + 3, g.y + needle.y + 3);
        person->click(g.x + needle.x + 3, g.y + needle.y + 3, 3);
        if (!person->findWindow("", 4000)) continue;
        // The needle's menu: "&Laser Settings..." by its letter.
        person->type(keysym::kL);
        dialog = shownWindow("Laser Plotter Settings", 8000);
        if (!dialog) person->type(keysym::kEscape);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    clickIn(dialog, cellAt);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() != 0; }, 3000));
    person->type(keysym::kEnd);
    for (int i = 0; i < 10; ++i) person->type(keysym::kBackSpace);
    ASSERT_TRUE(person->typeText("40"));
    // OK takes the keyboard from the cell's editor, which ends the edit
    // first.
    clickIn(dialog, okAt);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "laser.tvx")) << program->standardError();
    // One undo takes the whole edit back.
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "laser-undone.tvx")) << program->standardError();
    closeProgram();

    const float shipped = laidOut->getDesign()->getSEITPlotterChart()[0].power;
    ASSERT_NE(shipped, 40.0f);
    for (auto [file, power] : {std::pair{"laser.tvx", 40.0f}, std::pair{"laser-undone.tvx", shipped}}) {
        SCOPED_TRACE(file);
        UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat((work / file).c_str(), 0, 1);
        ASSERT_NE(read, nullptr);
        // A chart of defaults only is not written; reading gives it again.
        const PList<PSEITPlotterChartEntry> chart = read->getDesign()->getSEITPlotterChart();
        ASSERT_GE(chart.length(), 1);
        EXPECT_FLOAT_EQ(chart[0].power, power);
        EXPECT_EQ(read->getDesign()->numSegs(), 3);
    }
}

TEST_F(FontLaserCalibrationOnDisplay, TheFileBarStoresTheDesignAsALetterOfTheFont) {
    ASSERT_TRUE(layOut());
    const HWND button = barButton(kFlcSaveToFontButton);
    ASSERT_NE(button, nullptr);
    const auto buttonAt = screenCentreOf(button);
    ASSERT_TRUE(buttonAt);
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(*buttonAt);
        dialog = shownWindow("Save Design to Font", 6000);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    // The font list has the keyboard, its one font chosen; the key box is
    // next.
    person->type(keysym::kTab);
    ASSERT_TRUE(person->typeText("AB"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 8000)) << program->standardError();
    (void)settled();
    // The window keeps its own file: Save As still names the design.
    ASSERT_TRUE(saveAs(work / "after-font.tvx")) << program->standardError();
    closeProgram();

    CFontFile font;
    ASSERT_EQ(font.Load(PString((fonts.path / "block.fon").string()), 1), 0);
    EXPECT_EQ(font.GetFontName(), PString("Sample Block"));
    ASSERT_EQ(font.GetNumLetters(), 2);
    EXPECT_EQ(font.FindKeyCode('B'), 1) << "the font's own letter stays";
    const int a = font.FindKeyCode('A');
    ASSERT_GE(a, 0) << "the letter typed is stored";
    const std::string& letter = font.GetLetter(a)->GetData();
    const fs::path letterFile = work / "letter.tvx";
    std::ofstream(letterFile, std::ios::binary).write(letter.data(), static_cast<std::streamsize>(letter.size()));
    EXPECT_EQ(extentsIn(letterFile).size(), 3u) << "the whole design";
    EXPECT_EQ(extentsIn(work / "after-font.tvx").size(), 3u);
}

}  // namespace
