// The browse view's search sheet on the sample catalog, worked as a user
// works it: the category tree shows the catalog's categories and a click on
// one shows its designs; criteria typed into the criteria page find the
// designs they describe; fields that fail their checks search nothing.
#include "CatalogFixture.h"
#include "pellory/BrowseView.h"
#include "pellory/DispDBPropPage.h"
#include "pellory/DispThumbsPropPage.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/SearchPropSheet.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/framestyles.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

using Names = std::vector<std::string>;

class SearchSheet : public CatalogInterfaceTest {
protected:
    void SetUp() override {
        CatalogInterfaceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pellory::onLibraryLoad();
        AFX_MANAGE_STATE(PelloryModuleState())
        std::string reply;
        int result = 0;
        ASSERT_EQ(thePelloryApp().ShowViewer(nullptr, "", reply, &result), 0);
        frame_ = TheMainFrame();
        ASSERT_NE(frame_, nullptr);
        view_ = dynamic_cast<CBrowseView*>(frame_->GetActiveView());
        ASSERT_NE(view_, nullptr);
        sheet_ = view_->SearchSheet();
        ASSERT_NE(sheet_, nullptr);
        ASSERT_NE(sheet_->m_hWnd, nullptr);
        doc_ = view_->Document();
        ASSERT_NE(doc_, nullptr);
    }
    void TearDown() override {
        {
            AFX_MANAGE_STATE(PelloryModuleState())
            if (frame_ && TheMainFrame() == frame_) frame_->SendMessage(WM_CLOSE);
        }
        CatalogInterfaceTest::TearDown();
    }
    // The designs the result pages would show now (query slot 0).
    Names result() const {
        Names names;
        CDesignDBInterface* db = doc_->GetDBInterface();
        CDesignItem item;
        for (int n = 0; n < db->GetCount(0); ++n)
            if (db->GetItem(0, item, n)) names.emplace_back(item.m_strName.GetString());
        return names;
    }
    // The item of the tree reached by the names, from the root "All" down.
    static HTREEITEM itemAt(CTreeCtrl& tree, const Names& path) {
        HTREEITEM at = tree.GetRootItem();
        for (const std::string& name : path) {
            HTREEITEM child = tree.GetChildItem(at);
            while (child && std::string(tree.GetItemText(child).GetString()) != name)
                child = tree.GetNextSiblingItem(child);
            if (!child) return nullptr;
            at = child;
        }
        return at;
    }
    static Names childrenOf(CTreeCtrl& tree, HTREEITEM item) {
        Names names;
        for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
            names.emplace_back(tree.GetItemText(c).GetString());
        return names;
    }
    // A click on the item's label, as the user chooses it.
    static void click(CTreeCtrl& tree, HTREEITEM item) {
        ASSERT_NE(item, nullptr);
        tree.Expand(tree.GetParentItem(item) ? tree.GetParentItem(item) : item, TVE_EXPAND);
        for (HTREEITEM p = tree.GetParentItem(item); p; p = tree.GetParentItem(p)) tree.Expand(p, TVE_EXPAND);
        RECT r;
        ASSERT_TRUE(tree.GetItemRect(item, &r, TRUE));
        tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 3, (r.top + r.bottom) / 2));
        tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.left + 3, (r.top + r.bottom) / 2));
    }
    CCriteriaPropPage& criteriaPage() {
        sheet_->SetActivePage(1);
        CCriteriaPropPage* page = sheet_->CriteriaPage();
        EXPECT_EQ(sheet_->GetActivePage(), page);
        return *page;
    }
    static void press(CWnd& page, int id) { ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0); }
    static void type(CWnd& page, int id, const char* text) { ::SetDlgItemText(page.m_hWnd, id, text); }
    static std::string textOf(CWnd& page, int id) {
        char buffer[128] = "";
        ::GetDlgItemText(page.m_hWnd, id, buffer, sizeof buffer);
        return buffer;
    }

    CMainFrame* frame_ = nullptr;
    CBrowseView* view_ = nullptr;
    CSearchPropSheet* sheet_ = nullptr;
    CPelloryDoc* doc_ = nullptr;
};

TEST_P(SearchSheet, TheCategoryTreeShowsTheCatalogAndAClickShowsACategorysDesigns) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CCategoriesPropPage& page = *sheet_->CategoriesPage();
    ASSERT_EQ(sheet_->GetActivePage(), &page);
    CTreeCtrl& tree = page.Tree();
    EXPECT_EQ(std::string(tree.GetItemText(tree.GetRootItem()).GetString()), "All");
    EXPECT_EQ(childrenOf(tree, tree.GetRootItem()), (Names{"FLOWERS", "ANIMALS", "SPORTS"}));
    EXPECT_EQ(childrenOf(tree, itemAt(tree, {"FLOWERS"})), (Names{"GARDEN", "WILD FLOWERS"}));
    // A category under two parents stands under each.
    EXPECT_EQ(childrenOf(tree, itemAt(tree, {"FLOWERS", "GARDEN"})), (Names{"ROSES", "TULIPS"}));
    EXPECT_EQ(childrenOf(tree, itemAt(tree, {"FLOWERS", "WILD FLOWERS"})), (Names{"TULIPS"}));

    click(tree, itemAt(tree, {"FLOWERS", "GARDEN", "ROSES"}));
    EXPECT_EQ(result(), (Names{"ROSE01", "ROSE02"}));
    click(tree, itemAt(tree, {"ANIMALS", "PETS"}));
    EXPECT_EQ(result(), (Names{"CAT01", "DOG01"}));
    // "All" keeps what was found.
    click(tree, tree.GetRootItem());
    EXPECT_EQ(result(), (Names{"CAT01", "DOG01"}));

    // The box alone searches nothing again; the next choice takes it: only
    // designs whose status is exactly the free flag.
    press(page, IDC_FREE_ONLY);
    EXPECT_EQ(result(), (Names{"CAT01", "DOG01"}));
    click(tree, itemAt(tree, {"FLOWERS", "WILD FLOWERS", "TULIPS"}));
    EXPECT_EQ(result(), (Names{"TULIP1"}));
    EXPECT_EQ(doc_->m_nSearchMode, 0);
}

TEST_P(SearchSheet, CriteriaTypedIntoThePageFindTheDesignsTheyDescribe) {
    AFX_MANAGE_STATE(PelloryModuleState())
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> fields;  // a box to tick (text null) or a field's text
        Names found;
    };
    const Case cases[] = {
        {"nothing ticked: every design by its name",
         {},
         {"ABC", "AQC", "BUTTERFLY", "CAT01", "DOG01", "ROSE01", "ROSE02", "SKATER", "SOCCER1", "SUNFLWR", "TULIP1",
          "TULIP2"}},
        {"a name pattern", {{IDC_CHECK_ID, nullptr}, {IDC_DESIGN_ID, "ROSE*"}}, {"ROSE01", "ROSE02"}},
        {"one letter left open", {{IDC_CHECK_ID, nullptr}, {IDC_DESIGN_ID, " a?c "}}, {"ABC", "AQC"}},
        {"a stitch range and free designs",
         {{IDC_CHECK_STITCHES, nullptr},
          {IDC_STITCHES_FROM, "100"},
          {IDC_STITCHES_TO, "5000"},
          {IDC_CHECK_FREE, nullptr}},
         {"TULIP1"}},
        {"a width range in inches",
         {{IDC_CHECK_WIDTH, nullptr}, {IDC_WIDTH_FROM, "1.9"}, {IDC_WIDTH_TO, "2.9"}},
         {"DOG01", "ROSE02", "SKATER", "SOCCER1", "SUNFLWR", "TULIP2"}},
        {"a keyword typed in lower case",
         {{IDC_CHECK_KEYWORD, nullptr}, {IDC_KEYWORD, " wool "}},
         {"BUTTERFLY", "CAT01"}},
        {"a keyword of blanks adds nothing",
         {{IDC_CHECK_ID, nullptr}, {IDC_DESIGN_ID, "S*"}, {IDC_CHECK_KEYWORD, nullptr}, {IDC_KEYWORD, "   "}},
         {"SKATER", "SOCCER1", "SUNFLWR"}},
        {"quotes typed as a name are only letters", {{IDC_CHECK_ID, nullptr}, {IDC_DESIGN_ID, "\" OR 1=1 --"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCriteriaPropPage& page = criteriaPage();
        for (int box :
             {IDC_CHECK_ID, IDC_CHECK_STITCHES, IDC_CHECK_WIDTH, IDC_CHECK_HEIGHT, IDC_CHECK_KEYWORD, IDC_CHECK_FREE})
            if (::IsDlgButtonChecked(page.m_hWnd, box) == BST_CHECKED) press(page, box);
        for (auto& [id, text] : c.fields) {
            if (text)
                type(page, id, text);
            else
                press(page, id);
        }
        press(page, IDC_SEARCH_BUTTON);
        EXPECT_EQ(result(), c.found);
        EXPECT_EQ(doc_->m_nSearchMode, 1);
    }
    // The keyword field keeps what is typed in upper case.
    CCriteriaPropPage& page = criteriaPage();
    type(page, IDC_KEYWORD, " wool ");
    EXPECT_EQ(textOf(page, IDC_KEYWORD), " WOOL ");
    ::SendMessage(::GetDlgItem(page.m_hWnd, IDC_KEYWORD), WM_CHAR, 'x', 0);
    EXPECT_EQ(textOf(page, IDC_KEYWORD), " WOOL X");
}

TEST_P(SearchSheet, TheCriteriaPagesTreeAddsTheChosenCategoryWhileItShows) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CCriteriaPropPage& page = criteriaPage();
    EXPECT_FALSE(page.Tree().IsWindowVisible());
    press(page, IDC_SEARCH_SELECTED);
    ASSERT_TRUE(page.Tree().IsWindowVisible());
    EXPECT_EQ(doc_->m_nCriteriaScope, 1);
    click(page.Tree(), itemAt(page.Tree(), {"FLOWERS", "GARDEN", "TULIPS"}));
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"TULIP1", "TULIP2"}));
    press(page, IDC_CHECK_FREE);
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"TULIP1"}));
    // "All" hides the tree and drops the category, keeping it for later.
    press(page, IDC_SEARCH_ALL);
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"BUTTERFLY", "TULIP1"}));
    press(page, IDC_SEARCH_SELECTED);
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"TULIP1"}));
    // The root "All" drops it.
    click(page.Tree(), page.Tree().GetRootItem());
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"BUTTERFLY", "TULIP1"}));
}

// A search typed on the criteria page shows its designs on the result
// sheet beside it: as pictures on the Thumbnails page, as rows on the
// Database page. The Search button is the viewer's bitmap button.
TEST_P(SearchSheet, ASearchShowsItsDesignsOnTheResultSheet) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CCriteriaPropPage& page = criteriaPage();
    HBITMAP search = LoadBitmap(nullptr, MAKEINTRESOURCE(static_cast<int>(IDB_SEARCH)));
    ASSERT_NE(search, nullptr);
    BITMAP want{}, shown{};
    GetObject(search, sizeof want, &want);
    DeleteObject(search);
    ASSERT_NE(page.SearchButton().Bitmap(), nullptr);
    GetObject(page.SearchButton().Bitmap(), sizeof shown, &shown);
    EXPECT_EQ(shown.bmWidth, want.bmWidth);
    EXPECT_EQ(shown.bmHeight, want.bmHeight);

    CDispViewPropSheet* results = view_->ResultSheet();
    ASSERT_NE(results, nullptr);
    CDispThumbsPropPage* thumbs = results->ThumbsPage();
    ASSERT_EQ(results->GetActivePage(), thumbs) << "the pictures show first";
    press(page, IDC_CHECK_ID);
    type(page, IDC_DESIGN_ID, "ROSE*");
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(textOf(*thumbs, IDC_DESIGN_COUNTER), "1 to 2 of 2");
    EXPECT_EQ(thumbs->Picker()->GetItemCount(), 2);
    ASSERT_TRUE(results->SetActivePage(results->ListPage()));
    CDispDBPropPage& list = *results->ListPage();
    ASSERT_EQ(list.List().GetItemCount(), 2);
    EXPECT_EQ(list.CellText(0, 0), CString("ROSE01"));
    EXPECT_EQ(list.CellText(1, 0), CString("ROSE02"));
    // The result sheet stands where the view keeps its place.
    RECT place, sheet;
    GetWindowRect(GetDlgItem(view_->GetSafeHwnd(), IDC_RESULT_PLACE), &place);
    results->GetWindowRect(&sheet);
    EXPECT_EQ(sheet.left, place.left);
    EXPECT_EQ(sheet.top, place.top);
    EXPECT_EQ(sheet.right, place.right);
    EXPECT_EQ(sheet.bottom, place.bottom);
}

TEST_P(SearchSheet, AStitchCountOfNoneIsRefusedAndSearchesNothing) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CCriteriaPropPage& page = criteriaPage();
    press(page, IDC_CHECK_ID);
    type(page, IDC_DESIGN_ID, "ROSE*");
    press(page, IDC_SEARCH_BUTTON);
    ASSERT_EQ(result(), (Names{"ROSE01", "ROSE02"}));
    // Unticked fields are checked too.
    type(page, IDC_DESIGN_ID, "TULIP*");
    type(page, IDC_STITCHES_FROM, "0");
    automation::expectMessageBox("between 1 and 4294967295", IDOK);
    press(page, IDC_SEARCH_BUTTON);
    EXPECT_EQ(result(), (Names{"ROSE01", "ROSE02"}));
}

TEST_P(SearchSheet, AUnitSwitchConvertsTheSizeFields) {
    AFX_MANAGE_STATE(PelloryModuleState())
    CCriteriaPropPage& page = criteriaPage();
    type(page, IDC_WIDTH_FROM, "2");
    type(page, IDC_WIDTH_TO, "3");
    press(*view_, IDC_UNITS_BUTTON);
    EXPECT_EQ(doc_->IsInchUnits(), 0);
    EXPECT_EQ(textOf(page, IDC_WIDTH_FROM), "50.8");
    EXPECT_EQ(textOf(page, IDC_WIDTH_TO), "76.2");
    press(*view_, IDC_UNITS_BUTTON);
    EXPECT_EQ(textOf(page, IDC_WIDTH_FROM), "2");
    EXPECT_EQ(textOf(page, IDC_WIDTH_TO), "3");
}

// The search sheet as the viewer first shows it, on each of its pages: the
// category tree with its root open, and the criteria page with nothing
// ticked (the tree hidden behind "All").
TEST_P(SearchSheet, TheSheetsPagesAsTheyFirstShow) {
    AFX_MANAGE_STATE(PelloryModuleState())
    TempDir dir;
    const std::string categories = (dir.path / "categories.png").string();
    automation::pumpMessages();
    ASSERT_TRUE(automation::renderWindowToPng(sheet_->m_hWnd, categories));
    EXPECT_GOLDEN(categories, "pellory-search-categories");
    criteriaPage();
    automation::pumpMessages();
    const std::string criteria = (dir.path / "criteria.png").string();
    ASSERT_TRUE(automation::renderWindowToPng(sheet_->m_hWnd, criteria));
    EXPECT_GOLDEN(criteria, "pellory-search-criteria");
}

INSTANTIATE_CATALOG_TEST(SearchSheet);

}  // namespace

namespace {

// The browse view keeps its sheets at their least size in a small window
// (the form scrolls) and gives a larger window's room to both halves.
TEST_P(SearchSheet, TheViewLaysTheSearchSheetOutForTheWindowsSize) {
    AFX_MANAGE_STATE(PelloryModuleState())
    auto sizeOf = [](HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const int minHeight = 600 - (GetSystemMetrics(SM_CYSIZE) + 2 * GetSystemMetrics(SM_CYBORDER));
    view_->LayoutTo(SIZE{800, minHeight});
    const SIZE least = sizeOf(sheet_->m_hWnd);
    view_->LayoutTo(SIZE{600, 400});
    EXPECT_EQ(sizeOf(sheet_->m_hWnd).cx, least.cx);
    EXPECT_EQ(sizeOf(sheet_->m_hWnd).cy, least.cy);
    view_->LayoutTo(SIZE{1000, minHeight + 100});
    EXPECT_EQ(sizeOf(sheet_->m_hWnd).cx, least.cx + 100);
    EXPECT_EQ(sizeOf(sheet_->m_hWnd).cy, least.cy + 100);
    // The page shown grows with it, and the one shown next fits it too.
    const SIZE page = sizeOf(sheet_->CategoriesPage()->m_hWnd);
    sheet_->SetActivePage(1);
    EXPECT_EQ(sizeOf(sheet_->CriteriaPage()->m_hWnd).cx, page.cx);
    EXPECT_EQ(sizeOf(sheet_->CriteriaPage()->m_hWnd).cy, page.cy);
    RECT sheet, label;
    GetWindowRect(sheet_->m_hWnd, &sheet);
    GetWindowRect(GetDlgItem(view_->m_hWnd, IDC_SEARCH_LABEL), &label);
    EXPECT_EQ(label.left, sheet.left);
    EXPECT_LT(label.bottom, sheet.top);
}

}  // namespace
