// The font combo and its tip window: fonts from fontconfig, the recently-used
// section, the tip's layouts and sizes, and embroidery previews loaded or
// made once (with the fall-back samples), never lost while another is made.
#include "core/platform.h"
#include "corvane/CTipWnd.h"
#include "corvane/PFontCombo.h"
#include "fosmere/CTextGenerator.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/fonts.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Left, top, width and height of the window on the screen.
std::vector<int> windowRect(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return {r.left, r.top, r.Width(), r.Height()};
}
std::vector<int> sizeOf(const CWnd& w) {
    auto r = windowRect(w);
    return {r[2], r[3]};
}

// A bitmap of the size in one colour with a square of another in its middle.
std::unique_ptr<CBitmap> twoColourBitmap(int w, int h, COLORREF outer, COLORREF inner) {
    auto b = std::make_unique<CBitmap>();
    b->CreateBitmap(w, h, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(b.get());
    CRect all(0, 0, w, h), middle(w / 4, h / 4, 3 * w / 4, 3 * h / 4);
    dc.FillSolidRect(&all, outer);
    dc.FillSolidRect(&middle, inner);
    dc.SelectObject(old);
    return b;
}

class TipWindow : public ::testing::Test {
protected:
    FakeToolApp app;
    CTipWnd tip;
    void SetUp() override { ASSERT_TRUE(tip.Create(nullptr)); }
};

TEST_F(TipWindow, LayoutsTakeTheirContentPlusBordersAndMargins) {
    auto bitmap = twoColourBitmap(100, 40, RGB(255, 0, 255), RGB(10, 20, 30));
    tip.ShowTips(CPoint(50, 60), bitmap.get(), RGB(255, 0, 255));
    EXPECT_EQ(windowRect(tip), (std::vector<int>{50, 60, 110, 50}));  // 100 x 40 + 2 borders + 2 x 4
    EXPECT_TRUE(tip.IsWindowVisible());

    CProgressCtrl* bar = tip.ShowProgress(CPoint(0, 0), "");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(sizeOf(tip), (std::vector<int>{160, 20}));
    CRect barRect;
    bar->GetWindowRect(&barRect);
    tip.ScreenToClient(&barRect);
    EXPECT_EQ((std::vector<LONG>{barRect.left, barRect.top, barRect.right, barRect.bottom}),
              (std::vector<LONG>{4, 4, 154, 14}));
    tip.HideProgress();
    EXPECT_FALSE(tip.IsWindowVisible());

    // A message wider than the least bar makes the bar as wide as itself.
    CString wide("Generating preview... Generating preview... Generating preview...");
    bar = tip.ShowProgress(CPoint(0, 0), wide);
    ASSERT_NE(bar, nullptr);
    bar->GetWindowRect(&barRect);
    EXPECT_GT(barRect.Width(), 150);
    EXPECT_EQ(sizeOf(tip)[0], barRect.Width() + 10);
    tip.HideProgress();
}

TEST_F(TipWindow, TheSameTextAgainNeitherMovesNorShowsTheTip) {
    tip.ShowTips(CPoint(10, 10), "Liberation Serif");
    auto first = windowRect(tip);
    EXPECT_GT(first[2], 10);
    tip.ShowWindow(SW_HIDE);
    tip.ShowTips(CPoint(300, 300), "Liberation Serif");
    EXPECT_EQ(windowRect(tip), first);
    EXPECT_FALSE(tip.IsWindowVisible());
    // A text longer than a face name is still shown whole.
    CString longName("Liberation Serif with a name longer than thirty-one bytes");
    tip.ShowTips(CPoint(10, 10), longName);
    EXPECT_STREQ(tip.getText(), longName);
    EXPECT_GT(sizeOf(tip)[0], first[2]);
}

TEST_F(TipWindow, TheTransparentColourShowsTheTipsBackground) {
    auto bitmap = twoColourBitmap(40, 40, RGB(255, 0, 255), RGB(10, 20, 30));
    tip.ShowTips(CPoint(0, 0), bitmap.get(), RGB(255, 0, 255));
    automation::pumpMessages();
    COLORREF back = GetSysColor(COLOR_INFOBK);
    uint32_t backRgb = (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    // Client (x, y) is window (x + 1, y + 1) with the one-pixel border.
    EXPECT_EQ(automation::pixelAt(tip.GetSafeHwnd(), 1 + 4 + 2, 1 + 4 + 2), backRgb);
    EXPECT_EQ(automation::pixelAt(tip.GetSafeHwnd(), 1 + 4 + 20, 1 + 4 + 20), 0x0A141Eu);
    // Without a transparent colour the bitmap is copied as it is.
    tip.ShowTips(CPoint(0, 0), bitmap.get(), CTipWnd::kNoTransparent);
    automation::pumpMessages();
    EXPECT_EQ(automation::pixelAt(tip.GetSafeHwnd(), 1 + 4 + 2, 1 + 4 + 2), 0xFF00FFu);
}

class FontCombos : public ::testing::Test {
protected:
    void SetUp() override { getStringResManager()->setString(2023, "Generating preview..."); }
    PFontCombo* make(int types, int kind = 2) {
        auto* c = new PFontCombo(app.frame(), PControl::getUniqueControlId(), 5, 5, 200, 24, 0, kind, types);
        c->create();
        return c;
    }
    // Opens the list with the entry selected, so that its row is drawn selected.
    void openAt(PFontCombo* c, int index) {
        c->setSelIndex(index);
        c->showDropDown(1);
        automation::pumpMessages();
    }
    TempDir dir;
    FakeToolApp app;
};

TEST_F(FontCombos, TheScreensTrueTypeFontsComeFromFontconfig) {
    auto* combo = make(PFontCombo::kServesTrueType);
    combo->Initialize(1);
    for (const char* name : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        EXPECT_GE(combo->findStringExact(name), 0) << name;
        ASSERT_NE(combo->findFont(name), nullptr);
        EXPECT_EQ(combo->findFont(name)->GetFlags(), CFontObj::kTrueType);
    }
    // A combo for embroidery fonts is filled by its caller only.
    auto* emb = make(PFontCombo::kServesTrueType | PFontCombo::kServesEmbroidery);
    emb->Initialize(1);
    EXPECT_EQ(emb->getCount(), 0);
    EXPECT_NE(emb->getTipWindow().GetSafeHwnd(), nullptr);
}

TEST_F(FontCombos, FiltersListTheFamiliesOfTheMask) {
    auto* combo = make(PFontCombo::kServesTrueType | PFontCombo::kServesEmbroidery);
    combo->AddFont("Sans", CFontObj::kTrueType);
    combo->AddFont("Printer", CFontObj::kPrinter);
    combo->AddEmbroideryFont("Block", "", CFontObj::kEmbroidery);
    combo->AddEmbroideryFont("Script", "", CFontObj::kEmbroideryKind1);
    combo->AddEmbroideryFont("Sans", "x.pcx", CFontObj::kEmbroidery);  // known: unchanged
    struct Case {
        int mask;
        std::vector<std::string> listed;
    } cases[] = {{8, {"Block", "Script"}}, {1, {"Sans"}}, {3, {"Printer", "Sans"}}};
    for (auto& c : cases) {
        combo->FilterFonts(c.mask);
        std::vector<std::string> listed;
        for (int i = 0; i < combo->getCount(); ++i) listed.push_back(combo->getString(i).str());
        EXPECT_EQ(listed, c.listed) << c.mask;
    }
    EXPECT_EQ(combo->findFont("Sans")->GetFlags(), CFontObj::kTrueType);
}

TEST_F(FontCombos, TheRecentlyUsedSectionKeepsSixNewestFirst) {
    auto* combo = make(PFontCombo::kServesTrueType);
    for (int i = 0; i < 10; ++i) combo->AddFont(CString(("Font" + std::to_string(i)).c_str()), CFontObj::kTrueType);
    combo->FilterFonts(1);
    auto choose = [&](const std::string& name) {
        combo->showDropDown(1);
        combo->setSelIndex(combo->findStringExact(name.c_str()));
        combo->showDropDown(0);  // the close-up puts the font on top
    };
    for (int i = 0; i < 8; ++i) choose("Font" + std::to_string(i));
    std::vector<std::string> section;
    for (int i = 0; i < combo->getCount() && combo->getItemData(i) == 1; ++i)
        section.push_back(combo->getString(i).str());
    EXPECT_EQ(section, (std::vector<std::string>{"Font7", "Font6", "Font5", "Font4", "Font3", "Font2"}));
    EXPECT_EQ(combo->getCount(), 16);
    EXPECT_EQ(combo->findFont("Font1")->GetFontInUse(), 0);
    EXPECT_EQ(combo->findFont("Font2")->GetFontInUse(), 1);
    // Choosing one of the section again moves it to the top.
    choose("Font4");
    EXPECT_EQ(combo->getString(0).str(), "Font4");
    EXPECT_EQ(combo->getString(1).str(), "Font7");
    EXPECT_EQ(combo->getCount(), 16);
    // Refilling empties the section.
    combo->FilterFonts(1);
    EXPECT_EQ(combo->getCount(), 10);
    EXPECT_EQ(combo->findFont("Font4")->GetFontInUse(), 0);
}

TEST_F(FontCombos, AMissingPreviewIsMadeShownAndSavedOnce) {
    auto* combo = make(PFontCombo::kServesEmbroidery);
    combo->Initialize(0);
    std::string file = dir.file("Script_fnt.PCX");
    combo->AddEmbroideryFont("Script", file.c_str(), CFontObj::kEmbroidery);
    combo->FilterFonts(8);
    platform::callLog().clear();
    openAt(combo, 0);
    EXPECT_EQ(platform::countCalls("corvane", "CTipWnd::ShowProgress", "Generating preview..."), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    CFontObj* font = combo->findFont("Script");
    ASSERT_NE(font->GetBitmap(), nullptr);
    EXPECT_TRUE(combo->getTipWindow().IsWindowVisible());
    // The next open shows the kept preview without making it again.
    combo->showDropDown(0);
    openAt(combo, 0);
    EXPECT_EQ(platform::countCalls("corvane", "CTipWnd::ShowProgress"), 1);
    // Closing the list hides the tip.
    combo->showDropDown(0);
    EXPECT_FALSE(combo->getTipWindow().IsWindowVisible());

    // Another combo finds the saved file and makes nothing.
    auto* other = make(PFontCombo::kServesEmbroidery);
    other->Initialize(0);
    other->AddEmbroideryFont("Script", file.c_str(), CFontObj::kEmbroidery);
    other->FilterFonts(8);
    openAt(other, 0);
    EXPECT_EQ(platform::countCalls("corvane", "CTipWnd::ShowProgress"), 1);
    EXPECT_NE(other->findFont("Script")->GetBitmap(), nullptr);
}

TEST_F(FontCombos, SamplesFallBackToCapitalsThenABCDAndAFontWithoutAnyLosesItsFile) {
    auto* combo = make(PFontCombo::kServesEmbroidery);
    combo->Initialize(0);
    CTextGenerator::refuseText("Script", "Script");
    CTextGenerator::refuseText("Script", "SCRIPT");
    for (const char* t : {"Blank", "BLANK", "ABCD"}) CTextGenerator::refuseText("Blank", t);
    combo->AddEmbroideryFont("Script", dir.file("Script_fnt.PCX").c_str(), CFontObj::kEmbroidery);
    combo->AddEmbroideryFont("Blank", dir.file("Blank.PCX").c_str(), CFontObj::kEmbroidery);
    combo->FilterFonts(8);
    openAt(combo, combo->findStringExact("Script"));
    EXPECT_NE(combo->findFont("Script")->GetBitmap(), nullptr);  // made from "ABCD"
    combo->showDropDown(0);
    openAt(combo, combo->findStringExact("Blank"));
    EXPECT_EQ(combo->findFont("Blank")->GetBitmap(), nullptr);
    EXPECT_TRUE(combo->findFont("Blank")->GetFileName().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Blank.PCX")));
}

// A preview asked for while another is made is skipped this time only.
class BusyFontCombo : public PFontCombo {
public:
    using PFontCombo::PFontCombo;
    void askWhileGenerating(const CString& name) {
        generatingForTest(1);
        ShowTips(name, *findFont(name));
        generatingForTest(0);
    }
};

TEST_F(FontCombos, APreviewAskedForWhileAnotherIsMadeKeepsItsFile) {
    auto* combo = new BusyFontCombo(app.frame(), PControl::getUniqueControlId(), 5, 5, 200, 24, 0, 2, 8);
    combo->create();
    combo->Initialize(0);
    std::string file = dir.file("Block_fnt.PCX");
    combo->AddEmbroideryFont("Block", file.c_str(), CFontObj::kEmbroidery);
    combo->FilterFonts(8);
    combo->setSelIndex(0);
    combo->showDropDown(1);
    combo->askWhileGenerating("Block");
    EXPECT_STREQ(combo->findFont("Block")->GetFileName(), file.c_str());
    EXPECT_EQ(combo->findFont("Block")->GetBitmap(), nullptr);
    // Later, with no other preview being made, it gets its own.
    combo->showDropDown(0);
    openAt(combo, 0);
    EXPECT_NE(combo->findFont("Block")->GetBitmap(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(FontCombos, RowsAreAtLeastSixteenHighAndFollowAMetricsChange) {
    auto* combo = make(PFontCombo::kServesTrueType);
    EXPECT_GE(combo->getItemHeight(0), 16);
    combo->setItemHeight(0, 40);
    SendMessage(combo->getHWND(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_GE(combo->getItemHeight(0), 16);
    EXPECT_LT(combo->getItemHeight(0), 40);
}

}  // namespace
