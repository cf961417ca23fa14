#include "pellory/Resources.h"
#include "win32/dialog.h"
#include "win32/libresource.h"
#include "win32/resource.h"
#include "win32/treeview.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace {

const struct {
    unsigned id;
    const char* text;
} kStrings[] = {
    {IDS_APP_TITLE, "Pellory"},
    {IDS_ABOUT_MENU, "&About"},
    {IDS_WEB_ADDRESS, "https://www.lorimane.example/"},
    {IDS_MIN_COLORS,
     "Sorry, The minimum setting for the colors is the HiColors (16bit).\n Please, set the display to "
     "the proper setting and start the application again."},
    {IDS_VERSION, "Version"},
    {IDS_VIEWER_TITLE, "Lorimane Catalog Viewer"},
    {IDS_DESIGN_NOT_PRESENT,
     "Requested embroidery design not present.\nPlease contact Lorimane for the complete edition of the LM catalog."},
    {IDS_NO_DIRECTORY, "Cannot find the directory %s."},
    {IDS_CATEGORIES, "Categories"},
    {IDS_CRITERIA, "Criteria"},
    {IDS_ALL_CATEGORIES, "All"},
};

const DialogItem kAboutItems[] = {
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 116, 322, 50, 14},
    {WC_STATIC, IDC_ABOUT_PRODUCT, "Lorimane Catalog Viewer", SS_CENTER | WS_VISIBLE, 10, 130, 262, 10},
    {WC_STATIC, IDC_ABOUT_VERSION, "1.0 Rev. A (001)", SS_CENTER | WS_VISIBLE, 10, 144, 262, 10},
    {WC_STATIC, IDC_ABOUT_LEGAL, "Copyright Lorimane. All rights reserved.", SS_CENTER | WS_VISIBLE, 10, 158, 262, 10},
    {WC_STATIC, 1069, "This program is protected by copyright law and international treaties.", WS_VISIBLE, 10, 180,
     262, 10},
    {WC_STATIC, 1071, "Unauthorized reproduction or distribution of this program, or any portion", WS_VISIBLE, 10, 192,
     262, 10},
    {WC_STATIC, 1072, "of it, may result in severe civil and criminal penalties.", WS_VISIBLE, 10, 204, 262, 10},
    {WC_BUTTON, IDC_ABOUT_LICENSE, "View License Agreement", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 91, 300, 100, 14},
};
const DialogTemplate kAbout{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            "About Lorimane Catalog Viewer",
                            "MS Sans Serif",
                            8,
                            0,
                            0,
                            282,
                            346,
                            kAboutItems,
                            static_cast<int>(sizeof kAboutItems / sizeof kAboutItems[0])};

const DialogItem kBrowseItems[] = {
    {WC_STATIC, IDC_PICTURE, "", SS_BITMAP | WS_VISIBLE, 0, 0, 10, 10},
    {WC_STATIC, IDC_SEARCH_LABEL, " Design Search", WS_VISIBLE, 7, 2, 80, 10},
    {WC_BUTTON, IDC_SEARCH_PLACE, "", BS_GROUPBOX, 7, 14, 252, 300},
    {WC_STATIC, IDC_VIEW_LABEL, " Design View", WS_VISIBLE, 268, 2, 80, 10},
    {WC_BUTTON, IDC_RESULT_PLACE, "", BS_GROUPBOX, 268, 14, 252, 300},
    {WC_BUTTON, IDC_BROWSE_BUTTON, "BROWSE", BS_PUSHBUTTON | WS_VISIBLE, 7, 322, 50, 20},
    {WC_BUTTON, IDC_FAVORITES_BUTTON, "FAVORITES", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 61, 322, 50, 20},
    {WC_BUTTON, IDC_UNITS_BUTTON, "INCH UNITS", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 115, 322, 50, 20},
    {WC_BUTTON, IDC_HELP_BUTTON, "?", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 169, 322, 20, 20},
    {WC_BUTTON, IDC_WEB_BUTTON, "www.lorimane.example", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 193, 322, 100, 20},
};
const DialogTemplate kBrowse{WS_CHILD,
                             "",
                             "MS Sans Serif",
                             8,
                             0,
                             0,
                             527,
                             351,
                             kBrowseItems,
                             static_cast<int>(sizeof kBrowseItems / sizeof kBrowseItems[0])};

const DialogItem kCategoriesItems[] = {
    {WC_TREEVIEW, IDC_CATEGORY_TREE, "",
     TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
         WS_VISIBLE,
     7, 7, 217, 253},
    {WC_BUTTON, IDC_FREE_ONLY, "Display free designs only", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 270, 141, 10},
};
const DialogTemplate kCategories{WS_CHILD,
                                 "Categories",
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 231,
                                 287,
                                 kCategoriesItems,
                                 static_cast<int>(sizeof kCategoriesItems / sizeof kCategoriesItems[0])};

// The criteria page's rows are placed again for its size whenever it is sized.
const DialogItem kCriteriaItems[] = {
    {WC_BUTTON, IDC_SEARCH_IN, "Search In:", BS_GROUPBOX | WS_VISIBLE, 7, 4, 217, 150},
    {WC_BUTTON, IDC_SEARCH_ALL, "All", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 14, 16, 40, 10},
    {WC_BUTTON, IDC_SEARCH_SELECTED, "Selected Categories", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 90, 16, 90,
     10},
    {WC_STATIC, IDC_TREE_PLACE, "", SS_BLACKFRAME, 14, 30, 203, 118},
    {WC_TREEVIEW, IDC_CRITERIA_TREE, "",
     TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
         WS_VISIBLE,
     14, 30, 203, 118},
    {WC_BUTTON, IDC_CHECK_ID, "Design ID:", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 160, 60, 10},
    {WC_EDIT, IDC_DESIGN_ID, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 90, 158, 134, 12},
    {WC_BUTTON, IDC_CHECK_STITCHES, "N Stitches:", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 176, 60, 10},
    {WC_STATIC, IDC_STITCHES_FROM_LABEL, "From:", WS_VISIBLE, 70, 177, 20, 8},
    {WC_EDIT, IDC_STITCHES_FROM, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 92, 174, 50, 12},
    {WC_STATIC, IDC_STITCHES_TO_LABEL, "To:", WS_VISIBLE, 146, 177, 14, 8},
    {WC_EDIT, IDC_STITCHES_TO, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 162, 174, 50, 12},
    {WC_BUTTON, IDC_CHECK_WIDTH, "Design Width", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 192, 60, 10},
    {WC_STATIC, IDC_WIDTH_FROM_LABEL, "From:", WS_VISIBLE, 70, 193, 20, 8},
    {WC_EDIT, IDC_WIDTH_FROM, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 92, 190, 50, 12},
    {WC_STATIC, IDC_WIDTH_TO_LABEL, "To:", WS_VISIBLE, 146, 193, 14, 8},
    {WC_EDIT, IDC_WIDTH_TO, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 162, 190, 50, 12},
    {WC_BUTTON, IDC_CHECK_HEIGHT, "Design Height", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 208, 60, 10},
    {WC_STATIC, IDC_HEIGHT_FROM_LABEL, "From:", WS_VISIBLE, 70, 209, 20, 8},
    {WC_EDIT, IDC_HEIGHT_FROM, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 92, 206, 50, 12},
    {WC_STATIC, IDC_HEIGHT_TO_LABEL, "To:", WS_VISIBLE, 146, 209, 14, 8},
    {WC_EDIT, IDC_HEIGHT_TO, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 162, 206, 50, 12},
    {WC_BUTTON, IDC_CHECK_KEYWORD, "Keyword", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 226, 60, 10},
    {WC_COMBOBOX, IDC_KEYWORD, "", CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 92,
     224, 120, 80},
    {WC_BUTTON, IDC_CHECK_FREE, "Display free designs only", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 244, 120,
     10},
    {WC_BUTTON, IDC_SEARCH_BUTTON, "Search", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 262, 50, 18},
};
const DialogTemplate kCriteria{WS_CHILD,
                               "Criteria",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               231,
                               287,
                               kCriteriaItems,
                               static_cast<int>(sizeof kCriteriaItems / sizeof kCriteriaItems[0])};

// The trees' category pictures, 16 x 16 on magenta (left out when drawn):
// a closed folder, and an open one for the chosen category.
constexpr uint32_t kMagenta = 0xFF00FF, kEdge = 0x806020, kBack = 0xE0B040, kFront = 0xF8E088;
std::array<uint32_t, 256> folderPicture(bool open) {
    std::array<uint32_t, 256> p;
    p.fill(kMagenta);
    auto put = [&](int x, int y, uint32_t c) { p[static_cast<size_t>(y * 16 + x)] = c; };
    for (int y = 2; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x) {
            if (y < 4 && x > 6) continue;  // the tab
            const bool edge = y == 2 || y == 13 || x == 1 || x == 14 || (y == 3 && x == 6) || (y == 4 && x > 6);
            put(x, y, edge ? kEdge : kBack);
        }
    if (open)
        // The front leaf tipped forward over the lower half.
        for (int y = 7; y <= 13; ++y)
            for (int x = 3 - (y - 7) / 3; x <= 15 - (y - 7) / 3; ++x)
                put(std::clamp(x, 0, 15), y,
                    y == 7 || y == 13 || x == 3 - (y - 7) / 3 || x == 15 - (y - 7) / 3 ? kEdge : kFront);
    return p;
}

void addIcon(unsigned id, const uint32_t* pixels) {
    ResourceBitmap b;
    b.width = 16;
    b.height = 16;
    b.pixels = pixels;
    platform::resources::addLibraryResource(pellory::kResourceModule, RT_GROUP_ICON,
                                            MAKEINTRESOURCE(static_cast<int>(id)), &b, sizeof b);
}

void addTemplate(unsigned id, const DialogTemplate& t) {
    platform::resources::addLibraryResource(pellory::kResourceModule, RT_DIALOG, MAKEINTRESOURCE(static_cast<int>(id)),
                                            &t, sizeof t);
}

}  // namespace

void pellory::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& s : kStrings) platform::resources::addLibraryString(kResourceModule, s.id, s.text);
        addTemplate(IDD_ABOUTBOX, kAbout);
        addTemplate(IDD_BROWSE_FORM, kBrowse);
        addTemplate(IDD_CATEGORIES_PAGE, kCategories);
        addTemplate(IDD_CRITERIA_PAGE, kCriteria);
        static const std::array<uint32_t, 256> closed = folderPicture(false), open = folderPicture(true);
        addIcon(IDI_FOLDER, closed.data());
        addIcon(IDI_FOLDER_OPEN, open.data());
    });
}
