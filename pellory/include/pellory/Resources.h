// The viewer's own resources: numbers of its strings, templates, bitmaps and
// controls, kept under the library's module so that a number the program
// also uses resolves to the viewer's while the viewer runs.
#pragma once

namespace pellory {
// The name of the library's resource module.
inline constexpr const char* kResourceModule = "PELLORY";
// Registers the library's resources (once; later calls do nothing).
void registerResources();
}  // namespace pellory

// Strings.
enum : unsigned {
    IDS_APP_TITLE = 57344,           // "Pellory"
    IDS_ABOUT_MENU = 62465,          // "&About"
    IDS_WEB_ADDRESS = 62506,         // the design company's web address
    IDS_MIN_COLORS = 62522,          // the display has too few colours
    IDS_VERSION = 62523,             // "Version"
    IDS_VIEWER_TITLE = 62532,        // "Lorimane Catalog Viewer"
    IDS_DESIGN_NOT_PRESENT = 62536,  // the design file is missing
    IDS_NO_DIRECTORY = 62537,        // "Cannot find the directory %s."
    IDS_CATEGORIES = 32448,          // "Categories"
    IDS_CRITERIA = 32450,            // "Criteria"
    IDS_ALL_CATEGORIES = 62458,      // "All", the category tree's root
};

// Templates, bitmaps, icons and cursors.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDR_MAINFRAME = 128,
    IDD_BROWSE_FORM = 130,
    IDD_FAVORITES_FORM = 131,
    IDD_CRITERIA_PAGE = 134,
    IDD_CATEGORIES_PAGE = 138,
    IDC_HOVER = 143,
    IDI_FOLDER = 172,       // a category in the trees
    IDI_FOLDER_OPEN = 174,  // the chosen category
};

// Controls of the about box.
enum : int {
    IDC_ABOUT_PRODUCT = 1067,
    IDC_ABOUT_VERSION = 1068,
    IDC_ABOUT_LEGAL = 1070,
    IDC_ABOUT_LICENSE = 1073,
};

// Controls of the browse form.
enum : int {
    IDC_WEB_BUTTON = 1003,
    IDC_BROWSE_BUTTON = 1000,
    IDC_FAVORITES_BUTTON = 1001,
    IDC_PICTURE = 1005,
    IDC_SEARCH_PLACE = 1006,
    IDC_RESULT_PLACE = 1007,
    IDC_HELP_BUTTON = 1081,
    IDC_SEARCH_LABEL = 1083,
    IDC_VIEW_LABEL = 1084,
    IDC_UNITS_BUTTON = 1200,
};

// Controls of the category page.
enum : int {
    IDC_CATEGORY_TREE = 1002,
    IDC_FREE_ONLY = 1033,
};

// Controls of the criteria page.
enum : int {
    IDC_CRITERIA_TREE = 1001,
    IDC_SEARCH_IN = 1121,
    IDC_SEARCH_ALL = 1012,
    IDC_SEARCH_SELECTED = 1015,
    IDC_TREE_PLACE = 1062,
    IDC_CHECK_FREE = 1033,
    IDC_CHECK_ID = 1044,
    IDC_DESIGN_ID = 1039,
    IDC_CHECK_STITCHES = 1035,
    IDC_STITCHES_FROM_LABEL = 1011,
    IDC_STITCHES_FROM = 1007,
    IDC_STITCHES_TO_LABEL = 1046,
    IDC_STITCHES_TO = 1008,
    IDC_CHECK_WIDTH = 1036,
    IDC_WIDTH_FROM_LABEL = 1009,
    IDC_WIDTH_FROM = 1040,
    IDC_WIDTH_TO_LABEL = 1047,
    IDC_WIDTH_TO = 1041,
    IDC_CHECK_HEIGHT = 1037,
    IDC_HEIGHT_FROM_LABEL = 1014,
    IDC_HEIGHT_FROM = 1042,
    IDC_HEIGHT_TO_LABEL = 1048,
    IDC_HEIGHT_TO = 1043,
    IDC_CHECK_KEYWORD = 1038,
    IDC_KEYWORD = 1134,
    IDC_SEARCH_BUTTON = 1034,
};
