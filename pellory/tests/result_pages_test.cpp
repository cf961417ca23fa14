// The browse view's result list as the user meets it: before a search it is
// empty; a search fills one row per design with the design's figures in the
// columns in the current unit; a click marks a design as a favourite and the
// pop-up menu adds, removes, magnifies and opens; a row that cannot be read
// shows nothing rather than another design's figures.
#include "CatalogFixture.h"
#include "pellory/BrowseView.h"
#include "pellory/CDesignPrint.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/DispDBPropPage.h"
#include "pellory/DispDBSBPropPage.h"
#include "pellory/DispThumbsPropPage.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/FavoritesView.h"
#include "pellory/HostCallback.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include "win32/printdialog.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace resultpages {

const char* kResultPagesTitle = "Lorimane Catalog Viewer";
std::vector<std::string> opened;

long recordingHost(BrowseCDOperations op, _BrowseCDDesignInfo* record, char* path, int* result) {
    if (op == BrowseCDOpenDesign && record) opened.emplace_back(record->szDesignName);
    if (result) *result = 0;
    (void)path;
    return 0;
}

// The entries of a colour list, top to bottom.
std::vector<std::string> entriesOf(const CComboBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetLBText(i, text);
        out.emplace_back(text.GetString());
    }
    return out;
}

class ResultList : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        if (IsSkipped()) return;
        setCatalogSetting("DatabasePath", container_);
        setCatalogSetting("IconsDir", std::string(BRIND_SAMPLES_DIR) + "/catalog/ICONS");
        setCatalogSetting("InfoDir", std::string(BRIND_SAMPLES_DIR) + "/catalog/DESIGNS");
        pellory::onLibraryLoad();
        pellory::setHostCallback(&recordingHost);
        opened.clear();
        AFX_MANAGE_STATE(PelloryModuleState())
        std::string reply;
        int result = -1;
        ASSERT_EQ(thePelloryApp().ShowViewer(nullptr, "", reply, &result), 0);
        ASSERT_NE(TheMainFrame(), nullptr);
        view_ = dynamic_cast<CBrowseView*>(TheMainFrame()->GetActiveView());
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(view_->ResultSheet(), nullptr);
        page_ = view_->ResultSheet()->ListPage();
        ASSERT_NE(page_, nullptr);
        // The Database tab, as the user picks it (the thumbnails show first).
        ASSERT_TRUE(view_->ResultSheet()->SetActivePage(page_));
        ASSERT_NE(page_->GetSafeHwnd(), nullptr);
        doc_ = view_->Document();
        ASSERT_NE(doc_, nullptr);
        ASSERT_EQ(page_->Document(), doc_) << "the page finds the document through its view";
    }
    void TearDown() override {
        AFX_MANAGE_STATE(PelloryModuleState())
        if (HWND w = FindWindow(nullptr, kResultPagesTitle)) SendMessage(w, WM_CLOSE, 0, 0);
    }
    // Runs the filter as a search page does and tells the result pages.
    void search(const DesignFilter& filter) {
        AFX_MANAGE_STATE(PelloryModuleState())
        int count = 0;
        doc_->GetDBInterface()->Query(0, filter, count);
        doc_->m_nSearchMode = 1;
        doc_->RefreshResultPages();
    }
    static DesignFilter byName(const char* pattern) {
        CriteriaFields f;
        f.byName = true;
        f.name = pattern;
        return BuildCriteriaFilter(f);
    }
    std::vector<std::string> row(int n) {
        std::vector<std::string> cells;
        for (int c = 0; c < CDispDBPropPage::kColumns; ++c) cells.emplace_back(page_->CellText(n, c).GetString());
        return cells;
    }
    // The point in the list's client area of row n.
    POINT rowPoint(int n) {
        RECT r{0, 0, 0, 0};
        page_->List().GetItemRect(n, &r, LVIR_BOUNDS);
        return POINT{30, (r.top + r.bottom) / 2};
    }
    void click(int n) {
        const POINT p = rowPoint(n);
        page_->List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        page_->List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void rightClick(int n, int command) {
        automation::expectPopupMenu(command);
        const POINT p = rowPoint(n);
        page_->List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
        page_->List().SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        automation::pumpMessages();
    }
    // The favourites view's Database tab, picked as the user would.
    static CDispDBSBPropPage* favouritesListPage(CFavoritesView* favorites) {
        CDispDBSBPropPage* page = favorites->Sheet()->ListPage();
        favorites->Sheet()->SetActivePage(page);
        return page;
    }
    static UINT itemFlags(const automation::TrackedMenu* menu, UINT id) {
        for (const auto& item : menu->items)
            if (item.id == id) return item.flags;
        return 0xFFFFFFFF;
    }
    CBrowseView* view_ = nullptr;
    CDispDBPropPage* page_ = nullptr;
    CPelloryDoc* doc_ = nullptr;
};

TEST_P(ResultList, ASearchFillsOneRowPerDesignWithItsFiguresInTheCurrentUnit) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CListCtrl& list = page_->List();
    const std::vector<std::string> headers{"Design Name",   "File Name", "Stitch Count",
                                           "Width",         "Height",    "Number of colors",
                                           "Color Changes", "",          "Description"};
    for (int c = 0; c < CDispDBPropPage::kColumns; ++c) {
        char text[64] = {};
        LVCOLUMN col;
        col.mask = LVCF_TEXT;
        col.pszText = text;
        col.cchTextMax = sizeof text;
        list.SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        EXPECT_EQ(text, headers[static_cast<size_t>(c)]) << c;
        EXPECT_GT(list.GetColumnWidth(c), 0) << c;
    }
    EXPECT_EQ(list.GetItemCount(), 0) << "before any search the list stays empty";

    search(byName("S*"));
    ASSERT_EQ(list.GetItemCount(), 3);
    using Row = std::vector<std::string>;
    // Fresh viewers show inches; the catalog holds millimetres.
    EXPECT_EQ(row(0), (Row{"SKATER", "SKATER", "12000", "2.23 inch", "4.86 inch", "6", "", "", ""}));
    EXPECT_EQ(row(1), (Row{"SOCCER1", "SOCCER1", "3000", "2.00 inch", "2.00 inch", "2", "", "", ""}));
    EXPECT_EQ(row(2), (Row{"SUNFLWR", "SUNFLWR", "6100", "2.76 inch", "2.76 inch", "3", "", "", ""}));
    doc_->SetInchUnits(0);
    EXPECT_EQ(row(1), (Row{"SOCCER1", "SOCCER1", "3000", "50.80 mm", "50.80 mm", "2", "", "", ""}));
    // Reading a row twice in any order reads the same.
    EXPECT_EQ(row(2)[0], "SUNFLWR");
    EXPECT_EQ(row(0)[0], "SKATER");

    search(byName("nothing*"));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_P(ResultList, SelectingARowShowsItsFiguresAndPicture) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    const POINT p = rowPoint(1);
    page_->List().SetExtendedStyle(page_->List().GetExtendedStyle());  // tracking stays on
    EXPECT_TRUE(page_->List().GetExtendedStyle() & LVS_EX_TRACKSELECT);
    page_->List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(page_->m_strName, CString("SOCCER1"));
    EXPECT_EQ(page_->m_strWidth, CString("2.00 inch"));
    EXPECT_EQ(page_->m_strStitches, CString("3000"));
    char text[64] = {};
    GetDlgItemText(page_->GetSafeHwnd(), IDC_INFO_HEIGHT, text, sizeof text);
    EXPECT_STREQ(text, "2.00 inch");
    // Its two colours in the hidden colour list, from its palette strip.
    EXPECT_EQ(entriesOf(page_->ColourList()), (std::vector<std::string>{"Color 1", "Color 2"}));
    EXPECT_EQ(page_->ColourList().GetCurSel(), 0);
    const auto small = reinterpret_cast<HBITMAP>(
        SendDlgItemMessage(page_->GetSafeHwnd(), IDC_SMALL_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(small, nullptr);
    BITMAP bm{};
    GetObject(small, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, page_->SmallPictureSize().cx);
    EXPECT_EQ(bm.bmHeight, page_->SmallPictureSize().cy);
}

TEST_P(ResultList, AClickTogglesTheFavouriteAndTheMenuGreysWhatCannotBeDone) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    CFavoritesStore* favorites = doc_->GetFavorites();
    int image = -1;
    page_->CellText(1, 0, &image);
    EXPECT_EQ(image, 0);
    click(1);
    EXPECT_TRUE(favorites->Contains("SOCCER1"));
    page_->CellText(1, 0, &image);
    EXPECT_EQ(image, 1) << "a favourite's row shows the mark";
    click(1);
    EXPECT_FALSE(favorites->Contains("SOCCER1")) << "a second click takes the mark back";

    rightClick(2, ID_ADD_FAVORITE);
    const automation::TrackedMenu* menu = automation::lastTrackedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemFlags(menu, ID_ADD_FAVORITE) & MF_GRAYED, 0u);
    EXPECT_EQ(itemFlags(menu, ID_REMOVE_FAVORITE) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_TRUE(favorites->Contains("SUNFLWR"));
    EXPECT_EQ(page_->m_nRightClickRow, -1);
    rightClick(2, ID_REMOVE_FAVORITE);
    menu = automation::lastTrackedMenu();
    EXPECT_EQ(itemFlags(menu, ID_ADD_FAVORITE) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(itemFlags(menu, ID_REMOVE_FAVORITE) & MF_GRAYED, 0u);
    EXPECT_FALSE(favorites->Contains("SUNFLWR"));

    // No menu over empty space.
    const size_t tracked = automation::trackedMenus().size();
    page_->List().SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 2000));
    EXPECT_EQ(automation::trackedMenus().size(), tracked);
}

TEST_P(ResultList, TheMenuOpensTheDesignAndMagnifiesItsPicture) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("ROSE*"));
    ASSERT_EQ(page_->List().GetItemCount(), 2);
    rightClick(0, ID_OPEN_DESIGN);
    EXPECT_EQ(opened, std::vector<std::string>{"ROSE01"});

    click(1);  // selects it (and marks it)
    rightClick(1, ID_MAGNIFY);
    EXPECT_EQ(page_->IsMagnified(), 1);
    EXPECT_FALSE(page_->List().IsWindowVisible());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page_->GetSafeHwnd(), IDC_MAGNIFIED_PICTURE)));
    // A new result closes it.
    search(byName("ROSE*"));
    EXPECT_EQ(page_->IsMagnified(), 0);
    EXPECT_TRUE(page_->List().IsWindowVisible());
}

// A row the result can no longer deliver shows empty cells, never the
// figures of the row read before it.
TEST_P(ResultList, ARowThatCannotBeReadShowsNothing) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    ASSERT_EQ(page_->CellText(0, 0), CString("SKATER"));
    // The list still counts three rows, but no search page's result stands.
    doc_->m_nSearchMode = -1;
    int image = -1;
    EXPECT_EQ(page_->CellText(1, 0, &image), CString(""));
    EXPECT_EQ(image, 0);
    for (int c = 1; c < CDispDBPropPage::kColumns; ++c) EXPECT_EQ(page_->CellText(1, c), CString("")) << c;
    rightClick(1, ID_OPEN_DESIGN);
    EXPECT_TRUE(opened.empty());
}

// The text pdftotext reads from the PDF; empty when it cannot.
std::string pdfText(const std::string& pdf) {
    std::string out;
    FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

// The share of page 1 of the PDF drawn in the colour (within 12 of each
// part), from a low-resolution rendering; -1 when it cannot be rendered.
double shareInColour(const std::string& pdf, COLORREF colour) {
    const std::string base = pdf + "-page";
    if (std::system(("pdftoppm -r 20 -f 1 -l 1 '" + pdf + "' '" + base + "' 2>/dev/null").c_str()) != 0) return -1;
    FILE* f = std::fopen((base + "-1.ppm").c_str(), "rb");
    if (!f) return -1;
    int w = 0, h = 0, depth = 0;
    if (std::fscanf(f, "P6 %d %d %d", &w, &h, &depth) != 3 || w <= 0 || h <= 0) {
        std::fclose(f);
        return -1;
    }
    std::fgetc(f);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const bool read = std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
    std::fclose(f);
    if (!read) return -1;
    const auto near = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
    size_t hits = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
        hits += near(rgb[i], GetRValue(colour)) && near(rgb[i + 1], GetGValue(colour)) &&
                near(rgb[i + 2], GetBValue(colour));
    return static_cast<double>(hits) / (static_cast<double>(w) * h);
}

TEST_P(ResultList, ThePrintCommandPrintsTheDesignsSheetInTheCurrentUnit) {
    AFX_MANAGE_STATE(PelloryModuleState())
    // The program's own pictures, the header among them, as installed
    // beside it.
    doc_->GetDBInterface()->SetProgramFolder(std::string(BRIND_SAMPLES_DIR) + "/catalog/");
    search(byName("S*"));
    TempDir dir;
    automation::Printer printer;
    printer.output = dir.file("sheet.pdf");
    automation::expectPrintDialog(printer);
    // The preview shows the page first; its Print button prints it.
    bool previewed = false;
    automation::expectDialog("#250", [&](automation::ModalDialog& d) {
        previewed = true;
        EXPECT_EQ(d.caption(), "Print Preview");
        const auto page =
            reinterpret_cast<HBITMAP>(SendMessage(d.item(IDC_PREVIEW_PAGE), STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_NE(page, nullptr);
        d.click(IDC_PREVIEW_PRINT);
    });
    rightClick(1, ID_PRINT_DESIGN);
    EXPECT_TRUE(previewed);
    // The view's print commands act on the same print-out again.
    bool again = false;
    automation::expectDialog("#250", [&](automation::ModalDialog& d) {
        again = true;
        d.click(IDCANCEL);
    });
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_TRUE(again);
    automation::expectPrintDialogCancel();
    view_->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_TRUE(automation::unusedPrintDialogScripts().empty());
    ASSERT_NE(view_->PrintObject(), nullptr);
    const std::string text = pdfText(printer.output);
    if (text.empty()) GTEST_SKIP() << "pdftotext could not read the print-out";
    for (const char* want :
         {"Design Name:", "SOCCER1", "Stitch Count:", "3000", "Number of colors:", "Width:", "2.00 inch", "Height:"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // The header picture across the top: its dark blue (32, 48, 96) covers
    // a good share of the page (0.6 of the width, a fifth of that high).
    const double header = shareInColour(printer.output, RGB(32, 48, 96));
    if (header < 0) GTEST_SKIP() << "pdftoppm could not render the print-out";
    EXPECT_GT(header, 0.02);
}

// The favourites marked on the browse view's list show in the favourites
// view, names in descending byte order, and its delete button removes the
// selected one from the store and the list.
TEST_P(ResultList, FavouritesMarkedInTheListShowInTheFavouritesViewAndAreRemovedThere) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    click(0);
    click(2);
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    ASSERT_NE(favorites->Sheet(), nullptr);
    CDispDBSBPropPage* page = favouritesListPage(favorites);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Names(), (std::vector<std::string>{"SUNFLWR", "SKATER"}));

    // Selecting a row shows the stored copy's figures.
    page->List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(page->m_strName, CString("SKATER"));
    EXPECT_EQ(page->m_strStitches, CString("12000"));
    EXPECT_EQ(page->m_strWidth, CString("2.23 inch"));
    EXPECT_TRUE(page->ColourList().GetCount() == 0) << "SKATER has no palette strip";
    page->List().SetItemState(1, 0, LVIS_SELECTED);
    page->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(page->m_strName, CString("SUNFLWR"));
    EXPECT_EQ(entriesOf(page->ColourList()), (std::vector<std::string>{"Color 1", "Color 2", "Color 3"}));
    page->List().SetItemState(0, 0, LVIS_SELECTED);
    page->List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    // The view's units button shows the new unit on its next selection.
    favorites->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_UNITS_BUTTON, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(favorites->GetSafeHwnd(), IDC_UNITS_BUTTON)));
    EXPECT_FALSE(doc_->IsInchUnits());
    EXPECT_EQ(page->m_strWidth, CString("56.70 mm"));

    favorites->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FAV_DELETE_BUTTON, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(favorites->GetSafeHwnd(), IDC_FAV_DELETE_BUTTON)));
    EXPECT_FALSE(doc_->GetFavorites()->Contains("SKATER"));
    EXPECT_TRUE(doc_->GetFavorites()->Contains("SUNFLWR"));
    EXPECT_EQ(page->Names(), std::vector<std::string>{"SUNFLWR"});
    EXPECT_EQ(page->List().GetSelectedCount(), 0u) << "no row stays selected";
    EXPECT_EQ(page->m_strName, CString("SKATER")) << "the figures stay until another row is selected";

    // Back on the browse view the list shows the mark gone; a new mark shows
    // when the favourites view is next activated.
    SwitchToView(1);
    int image = -1;
    page_->CellText(0, 0, &image);
    EXPECT_EQ(image, 0);
    click(1);
    SwitchToView(2);
    EXPECT_EQ(page->Names(), (std::vector<std::string>{"SUNFLWR", "SOCCER1"}));
}

TEST_P(ResultList, TheFavouritesListShowsNamesInDescendingByteOrder) {
    AFX_MANAGE_STATE(PelloryModuleState())
    for (const char* name : {"B", "a", " C "}) {
        CDesignItem item;
        item.m_strName = name;
        doc_->GetFavorites()->AddItem(item);
    }
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    EXPECT_EQ(favouritesListPage(favorites)->Names(), (std::vector<std::string>{"a", " C ", "B"}));
}

TEST_P(ResultList, TheFavouritesPrintButtonPrintsTheSelectedFavourite) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    click(1);
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    CDispDBSBPropPage* page = favouritesListPage(favorites);
    const auto press = [&] {
        favorites->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FAV_PRINT_BUTTON, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(favorites->GetSafeHwnd(), IDC_FAV_PRINT_BUTTON)));
    };
    press();
    EXPECT_EQ(favorites->PrintObject(), nullptr) << "nothing selected, nothing printed";
    page->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    TempDir dir;
    automation::Printer printer;
    printer.output = dir.file("favourite.pdf");
    automation::expectPrintDialog(printer);
    automation::expectDialog("#250", [](automation::ModalDialog& d) { d.click(IDC_PREVIEW_PRINT); });
    press();
    ASSERT_NE(favorites->PrintObject(), nullptr);
    EXPECT_EQ(favorites->PrintObject()->Design()->m_strName, CString("SOCCER1"));
    const std::string text = pdfText(printer.output);
    if (!text.empty()) {
        EXPECT_NE(text.find("SOCCER1"), std::string::npos) << text;
    }
}

// Whether two bitmaps hold the same pixels.
bool samePicture(HBITMAP a, HBITMAP b) {
    BITMAP ba{}, bb{};
    if (!a || !b || !GetObject(a, sizeof ba, &ba) || !GetObject(b, sizeof bb, &bb)) return false;
    if (ba.bmWidth != bb.bmWidth || ba.bmHeight != bb.bmHeight) return false;
    HDC da = CreateCompatibleDC(nullptr), db = CreateCompatibleDC(nullptr);
    HGDIOBJ oa = SelectObject(da, a), ob = SelectObject(db, b);
    bool same = true;
    for (int y = 0; y < ba.bmHeight && same; ++y)
        for (int x = 0; x < ba.bmWidth && same; ++x) same = GetPixel(da, x, y) == GetPixel(db, x, y);
    SelectObject(da, oa);
    SelectObject(db, ob);
    DeleteDC(da);
    DeleteDC(db);
    return same;
}

// Both views' units buttons show the unit lengths are shown in: pressing
// one twice shows millimetres, then inches again, and leaves the unit as
// it was.
TEST_P(ResultList, TheUnitsButtonsShowTheUnitInTheirPicture) {
    AFX_MANAGE_STATE(PelloryModuleState())
    const auto shows = [](CFancyButton& button, UINT id) {
        HBITMAP want = LoadBitmap(nullptr, MAKEINTRESOURCE(static_cast<int>(id)));
        const bool same = samePicture(button.Bitmap(), want);
        DeleteObject(want);
        return same;
    };
    const auto press = [](CView* view) {
        view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_UNITS_BUTTON, BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetDlgItem(view->GetSafeHwnd(), IDC_UNITS_BUTTON)));
    };
    EXPECT_TRUE(shows(view_->UnitsButton(), IDB_INCH_UNITS));
    press(view_);
    EXPECT_FALSE(doc_->IsInchUnits());
    EXPECT_TRUE(shows(view_->UnitsButton(), IDB_MM_UNITS));
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    EXPECT_TRUE(shows(favorites->UnitsButton(), IDB_MM_UNITS)) << "the favourites view shows the same unit";
    press(favorites);
    EXPECT_TRUE(shows(favorites->UnitsButton(), IDB_INCH_UNITS));
    press(favorites);
    EXPECT_TRUE(shows(favorites->UnitsButton(), IDB_MM_UNITS));
    EXPECT_FALSE(doc_->IsInchUnits());
    SwitchToView(1);
    EXPECT_TRUE(shows(view_->UnitsButton(), IDB_MM_UNITS));
}

// The Database page as a person first sees it after searching "S*": the
// three designs with their figures, and the picture and figures of the one
// under the pointer below.
TEST_P(ResultList, TheDatabasePageLooksAsReviewed) {
    if (GetParam() != CatalogBackEnd::SQLite) GTEST_SKIP() << "one back end draws the same page";
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    const POINT p = rowPoint(1);
    page_->List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    TempDir dir;
    const std::string png = dir.file("page.png");
    ASSERT_TRUE(automation::renderWindowToPng(view_->ResultSheet()->GetSafeHwnd(), png));
    EXPECT_GOLDEN(png, "pellory-result-list-page");
}

// ---- the thumbnail pages ----

// The page's text of a control.
std::string textOf(CWnd* page, int id) {
    char text[128] = {};
    GetDlgItemText(page->GetSafeHwnd(), id, text, sizeof text);
    return text;
}

// The number of the picker's cells that show.
int shownCells(const CPickCtrl& picker) {
    int n = 0;
    for (int i = 0; i < picker.GetCellsPerPage(); ++i) n += picker.Cell(i)->IsWindowVisible() ? 1 : 0;
    return n;
}

// The pointer resting on cell i long enough for the page to select it.
void rest(CThumbsPageBase* page, int cell) {
    page->SendMessage(BmButton::kPointerMoved, 0, IDC_FIRST_CELL + cell);
    page->SendMessage(WM_TIMER, CThumbsPageBase::kHoverTimer, 0);
}

void rightClickCell(CThumbsPageBase* page, int cell, int command) {
    automation::expectPopupMenu(command);
    page->SendMessage(BmButton::kRightButtonUp, 0, IDC_FIRST_CELL + cell);
    automation::pumpMessages();
}

TEST_P(ResultList, TheThumbnailsShowTheResultAPageAtATimeWithItsCounters) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    CPickCtrl& picker = *thumbs->Picker();
    EXPECT_EQ(textOf(thumbs, IDC_PAGE_COUNTER), "0 of 0");
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "0 to 0 of 0");
    EXPECT_EQ(shownCells(picker), 0);

    search(byName("*"));
    EXPECT_EQ(picker.GetItemCount(), 12);
    EXPECT_EQ(textOf(thumbs, IDC_PAGE_COUNTER), "1 of 2");
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "1 to 9 of 12");
    EXPECT_EQ(shownCells(picker), 9);

    // The bar turns to the second page.
    const LPARAM bar = reinterpret_cast<LPARAM>(picker.ScrollBar());
    thumbs->SendMessage(WM_VSCROLL, SB_LINEDOWN, bar);
    thumbs->SendMessage(WM_VSCROLL, SB_ENDSCROLL, bar);
    EXPECT_EQ(textOf(thumbs, IDC_PAGE_COUNTER), "2 of 2");
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "10 to 12 of 12");
    EXPECT_EQ(shownCells(picker), 3);

    // A unit switch keeps the page; a new result starts at the first.
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_UNITS_BUTTON, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(view_->GetSafeHwnd(), IDC_UNITS_BUTTON)));
    EXPECT_EQ(picker.GetCurrentPage(), 1);
    search(byName("S*"));
    EXPECT_EQ(textOf(thumbs, IDC_PAGE_COUNTER), "1 of 1");
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "1 to 3 of 3");
    EXPECT_EQ(shownCells(picker), 3);
    // SOCCER1 has its picture in the catalog, SKATER none.
    EXPECT_EQ(picker.Cell(0)->Bitmap(), nullptr);
    EXPECT_NE(picker.Cell(1)->Bitmap(), nullptr);
}

TEST_P(ResultList, ACellThePointerRestsOnShowsItsFiguresAndAClickMarksIt) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    search(byName("S*"));
    // Moving onto the page before the rest is over selects nothing.
    thumbs->SendMessage(BmButton::kPointerMoved, 0, IDC_FIRST_CELL + 1);
    thumbs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    thumbs->SendMessage(WM_TIMER, CThumbsPageBase::kHoverTimer, 0);
    EXPECT_EQ(thumbs->SelectedIndex(), -1);
    rest(thumbs, 1);
    EXPECT_EQ(thumbs->SelectedIndex(), 1);
    EXPECT_EQ(textOf(thumbs, IDC_INFO_NAME), "SOCCER1");
    EXPECT_EQ(textOf(thumbs, IDC_INFO_WIDTH), "2.00 inch");
    EXPECT_EQ(textOf(thumbs, IDC_THUMB_STITCHES), "3000");
    EXPECT_EQ(entriesOf(thumbs->ColourList()), (std::vector<std::string>{"Color 1", "Color 2"}));
    EXPECT_EQ(thumbs->Picker()->Cell(1)->m_bSelected, 1);

    // A click toggles the favourite; its square shows, and the list agrees.
    thumbs->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIRST_CELL + 2, BN_CLICKED), 0);
    EXPECT_TRUE(doc_->GetFavorites()->Contains("SUNFLWR"));
    EXPECT_EQ(thumbs->Picker()->Cell(2)->m_flags[0], 1);
    EXPECT_EQ(textOf(thumbs, IDC_INFO_NAME), "SOCCER1") << "a click leaves the figures alone";
    int image = -1;
    page_->CellText(2, 0, &image);
    EXPECT_EQ(image, 1);
    thumbs->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIRST_CELL + 2, BN_CLICKED), 0);
    EXPECT_FALSE(doc_->GetFavorites()->Contains("SUNFLWR"));
    EXPECT_EQ(thumbs->Picker()->Cell(2)->m_flags[0], 0);
}

TEST_P(ResultList, TheThumbnailMenuMagnifiesAndMarksTheDesign) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    search(byName("S*"));
    rest(thumbs, 0);
    rightClickCell(thumbs, 0, ID_ADD_FAVORITE);
    const automation::TrackedMenu* menu = automation::lastTrackedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemFlags(menu, ID_REMOVE_FAVORITE) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_TRUE(doc_->GetFavorites()->Contains("SKATER"));
    EXPECT_EQ(thumbs->Picker()->Cell(0)->m_flags[0], 1);

    rightClickCell(thumbs, 1, ID_MAGNIFY);
    EXPECT_EQ(thumbs->IsMagnified(), 1);
    EXPECT_FALSE(thumbs->Picker()->Cell(1)->IsWindowVisible());
    const auto shown = reinterpret_cast<HBITMAP>(
        SendDlgItemMessage(thumbs->GetSafeHwnd(), IDC_MAGNIFIED_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(shown, nullptr);
    // A click on the picture closes it; the picker's page is back.
    RECT frame;
    GetWindowRect(GetDlgItem(thumbs->GetSafeHwnd(), IDC_MAGNIFIED_FRAME), &frame);
    POINT centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    ScreenToClient(thumbs->GetSafeHwnd(), &centre);
    thumbs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(thumbs->IsMagnified(), 0);
    EXPECT_EQ(shownCells(*thumbs->Picker()), 3);
}

// Both thumbnail pages' menus act on the cell they were opened on, even
// when the pointer rested on another cell before, or on none.
TEST_P(ResultList, AThumbnailMenuActsOnTheCellItWasOpenedOn) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("*"));
    for (int row : {0, 1, 2}) {
        CDesignItem item;
        ASSERT_TRUE(doc_->GetDBInterface()->GetItem(0, item, row));
        doc_->GetFavorites()->AddItem(item);
    }
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    CDispThumbsSBPropPage* favouriteThumbs = favorites->Sheet()->ThumbsPage();
    ASSERT_TRUE(favorites->Sheet()->SetActivePage(favouriteThumbs));
    ASSERT_EQ(favouriteThumbs->Names(), (std::vector<std::string>{"BUTTERFLY", "AQC", "ABC"}));

    struct Case {
        const char* page;
        CThumbsPageBase* thumbs;
        int view;
        int rested;  // -1: the pointer rested on no cell
        std::string want;
    };
    const Case cases[] = {
        {"favourites", favouriteThumbs, 2, 0, "ABC"},
        {"favourites, no rest", favouriteThumbs, 2, -1, "ABC"},
        {"result", thumbs, 1, 0, "BUTTERFLY"},
        {"result, no rest", thumbs, 1, -1, "BUTTERFLY"},
    };
    for (const Case& c : cases) {
        SwitchToView(c.view);
        c.thumbs->Picker()->Reload(1);
        if (c.rested >= 0) rest(c.thumbs, c.rested);
        opened.clear();
        rightClickCell(c.thumbs, 2, ID_OPEN_DESIGN);
        EXPECT_EQ(opened, std::vector<std::string>{c.want}) << c.page;
    }
}

// The favourites' thumbnails: the store's order, no marks; removing one
// there leaves the page as it is on its next activation, while the list
// page reloads.
TEST_P(ResultList, TheFavouritesThumbnailsListTheStoreAndRemoveTheClickedOne) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    for (int cell : {0, 1, 2}) {
        CDesignItem item;
        ASSERT_TRUE(doc_->GetDBInterface()->GetItem(0, item, cell));
        doc_->GetFavorites()->AddItem(item);
    }
    SwitchToView(2);
    auto* favorites = dynamic_cast<CFavoritesView*>(TheMainFrame()->GetActiveView());
    ASSERT_NE(favorites, nullptr);
    CDispThumbsSBPropPage* thumbs = favorites->Sheet()->ThumbsPage();
    ASSERT_EQ(favorites->Sheet()->GetActivePage(), thumbs) << "the thumbnails show first";
    EXPECT_EQ(thumbs->Names(), (std::vector<std::string>{"SUNFLWR", "SOCCER1", "SKATER"}));
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "1 to 3 of 3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(thumbs->Picker()->Cell(i)->m_flags[0], 0) << i;

    rest(thumbs, 2);
    EXPECT_EQ(textOf(thumbs, IDC_INFO_NAME), "SKATER");
    EXPECT_EQ(textOf(thumbs, IDC_THUMB_STITCHES), "12000");
    thumbs->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIRST_CELL + 1, BN_CLICKED), 0);
    favorites->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FAV_DELETE_BUTTON, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(favorites->GetSafeHwnd(), IDC_FAV_DELETE_BUTTON)));
    EXPECT_FALSE(doc_->GetFavorites()->Contains("SOCCER1"));
    EXPECT_EQ(thumbs->Names(), (std::vector<std::string>{"SUNFLWR", "SKATER"}));
    EXPECT_EQ(textOf(thumbs, IDC_DESIGN_COUNTER), "1 to 2 of 2");
    EXPECT_EQ(doc_->GetFavorites()->GetChanged(CDispThumbsSBPropPage::kChangeFlag), 0);
    EXPECT_EQ(favouritesListPage(favorites)->Names(), (std::vector<std::string>{"SUNFLWR", "SKATER"}));
}

// The Thumbnails page as a person sees it after searching "*": the first
// page of nine pictures with ABC marked a favourite and BUTTERFLY under
// the pointer, its figures in the box, the counters beneath the grid.
// A new search's result shows no design's figures until one is pointed at:
// neither page keeps those of the last result's design.
TEST_P(ResultList, ANewSearchEmptiesTheFiguresOfTheLastResultsDesign) {
    AFX_MANAGE_STATE(PelloryModuleState())
    search(byName("S*"));
    const POINT p = rowPoint(1);
    page_->List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    ASSERT_EQ(textOf(page_, IDC_INFO_NAME), "SOCCER1");
    search(byName("R*"));
    for (int id : std::initializer_list<int>{IDC_INFO_NAME, IDC_INFO_WIDTH, IDC_INFO_HEIGHT, IDC_INFO_STITCHES})
        EXPECT_EQ(textOf(page_, id), "") << id;
    EXPECT_TRUE(entriesOf(page_->ColourList()).empty());

    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    search(byName("S*"));
    rest(thumbs, 1);
    ASSERT_EQ(textOf(thumbs, IDC_INFO_NAME), "SOCCER1");
    search(byName("R*"));
    for (int id : std::initializer_list<int>{IDC_INFO_NAME, IDC_INFO_WIDTH, IDC_INFO_HEIGHT, IDC_THUMB_STITCHES})
        EXPECT_EQ(textOf(thumbs, id), "") << id;
    EXPECT_TRUE(entriesOf(thumbs->ColourList()).empty());
}

// The information box's labels are as wide as their texts, and no figure
// reaches over a label: "Width:" and "Height:" show whole with a design's
// figures beside and before them.
TEST_P(ResultList, TheInformationBoxsLabelsShowWholeBesideTheFigures) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    search(byName("S*"));
    rest(thumbs, 1);
    ASSERT_EQ(textOf(thumbs, IDC_INFO_NAME), "SOCCER1");
    const HWND page = thumbs->GetSafeHwnd();
    const auto rect = [&](int id) { return pellory::pages::ControlRect(page, id); };
    const auto textWidth = [&](int id) {
        HWND w = ::GetDlgItem(page, id);
        char text[64] = {};
        const int n = ::GetWindowText(w, text, sizeof text);
        HDC dc = ::GetDC(w);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(w, WM_GETFONT, 0, 0)));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, text, n, &size);
        SelectObject(dc, old);
        ::ReleaseDC(w, dc);
        return static_cast<int>(size.cx);
    };
    const struct {
        int label, figure;
    } rows[] = {{IDC_WIDTH_LABEL, IDC_INFO_WIDTH},        {IDC_HEIGHT_LABEL, IDC_INFO_HEIGHT},
                {IDC_COST_LABEL, IDC_COST_TEXT},          {IDC_NAME_LABEL, IDC_INFO_NAME},
                {IDC_STITCHES_LABEL, IDC_THUMB_STITCHES}, {IDC_COLORS_LABEL, IDC_COLOR_LIST}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_GE(rect(r.label).right - rect(r.label).left, textWidth(r.label));
        EXPECT_LE(rect(r.label).left + textWidth(r.label), rect(r.figure).left);
    }
    // The left column's figures end before the right column's labels.
    EXPECT_LE(rect(IDC_INFO_NAME).right, rect(IDC_WIDTH_LABEL).left);
    EXPECT_LE(rect(IDC_THUMB_STITCHES).right, rect(IDC_HEIGHT_LABEL).left);
}

TEST_P(ResultList, TheThumbnailsPageLooksAsReviewed) {
    if (GetParam() != CatalogBackEnd::SQLite) GTEST_SKIP() << "one back end draws the same page";
    AFX_MANAGE_STATE(PelloryModuleState())
    CDispThumbsPropPage* thumbs = view_->ResultSheet()->ThumbsPage();
    ASSERT_TRUE(view_->ResultSheet()->SetActivePage(thumbs));
    search(byName("*"));
    CDesignItem item;
    ASSERT_TRUE(thumbs->GetDesignItem(0, item));
    doc_->GetFavorites()->AddItem(item);
    thumbs->Picker()->RefreshFlags();
    rest(thumbs, 2);
    automation::pumpMessages();
    TempDir dir;
    const std::string png = dir.file("thumbs.png");
    ASSERT_TRUE(automation::renderWindowToPng(view_->ResultSheet()->GetSafeHwnd(), png));
    EXPECT_GOLDEN(png, "pellory-thumbnails-page");
}

INSTANTIATE_CATALOG_TEST(ResultList);

}  // namespace resultpages
