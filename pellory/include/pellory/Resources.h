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
    IDS_APP_TITLE = 57344,            // "Pellory"
    IDS_ABOUT_MENU = 62465,           // "&About"
    IDS_WEB_ADDRESS = 62506,          // the design company's web address
    IDS_MIN_COLORS = 62522,           // the display has too few colours
    IDS_VERSION = 62523,              // "Version"
    IDS_VIEWER_TITLE = 62532,         // "Lorimane Catalog Viewer"
    IDS_DESIGN_NOT_PRESENT = 62536,   // the design file is missing
    IDS_NO_DIRECTORY = 62537,         // "Cannot find the directory %s."
    IDS_CATALOG_UNAVAILABLE = 62540,  // the catalog cannot be opened, with the driver's message
    IDS_CATEGORIES = 32448,           // "Categories"
    IDS_CRITERIA = 32450,             // "Criteria"
    IDS_ALL_CATEGORIES = 62458,       // "All", the category tree's root
    IDS_COLUMN_NAME = 31463,          // "Design Name", the first of nine column headers
    IDS_STITCH_COUNT = 31465,         // "Stitch Count"
    IDS_WIDTH = 31466,                // "Width"
    IDS_HEIGHT = 31467,               // "Height"
    IDS_NUMBER_OF_COLORS = 31468,     // "Number of colors"
    IDS_PAGE_DATABASE = 32451,        // "Database"
    IDS_PAGE_THUMBNAILS = 32452,      // "Thumbnails"
    IDS_ITEM_NAME = 32454,            // "Item Name"
    IDS_ITEM_DESCRIPTION = 32455,     // "Description"
    IDS_PAGE_COUNTER = 62456,         // "%d of %d"
    IDS_DESIGN_COUNTER = 62457,       // "%d to %d of %d"
    IDS_ADD_FAVORITE = 62467,         // "&Add To Favorites"
    IDS_PRINT = 62468,                // "&Print"
    IDS_REMOVE_FAVORITE = 62469,      // "&Remove From Favorites"
    IDS_MAGNIFY = 62513,              // "&Magnify the design picture"
    IDS_OPEN_DESIGN = 62531,          // "&Open Design"
    IDS_COLOR_ENTRY = 62515,          // "Color %d", an entry of a design's colour list
};

// The print commands the views take.
enum : unsigned { ID_FILE_PRINT = 57607, ID_FILE_PRINT_DIRECT = 57608, ID_FILE_PRINT_PREVIEW = 57609 };

// Commands of the result pages' pop-up menus.
enum : unsigned {
    ID_ADD_FAVORITE = 32774,
    ID_REMOVE_FAVORITE = 32775,
    ID_MAGNIFY = 32776,
    ID_PRINT_DESIGN = 32779,
    ID_DELETE_FAVORITE = 32780,
    ID_OPEN_DESIGN = 32784,
};

// Templates, bitmaps, icons and cursors.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDR_MAINFRAME = 128,
    IDD_BROWSE_FORM = 130,
    IDD_FAVORITES_FORM = 131,
    IDD_CRITERIA_PAGE = 134,
    IDD_CATEGORIES_PAGE = 138,
    IDI_FOLDER = 172,       // a category in the trees
    IDI_FOLDER_OPEN = 174,  // the chosen category
    IDD_RESULT_LIST_PAGE = 135,
    IDD_THUMBNAILS_PAGE = 137,
    IDD_FAVORITES_THUMBNAILS_PAGE = 140,
    IDD_FAVORITES_LIST_PAGE = 141,
    IDC_HOVER = 143,
    IDD_LICENSE = 184,
    IDD_PRINT_PREVIEW = 250,
    // The list pages' row pictures: not a favourite, a favourite, and two
    // kept for rows of other kinds; a favourites list row's blank picture.
    IDI_ROW_PLAIN = 164,
    IDI_ROW_FAVORITE = 165,
    IDI_ROW_PACK = 179,
    IDI_ROW_OTHER = 180,
    IDI_ROW_BLANK = 168,
    // The forms' button pictures.
    IDB_BROWSE_UNLIT = 140,
    IDB_FAVORITES_UNLIT = 142,
    IDB_BROWSE_LIT = 150,
    IDB_FAVORITES_LIT = 152,
    IDB_REMOVE = 154,
    IDB_SEARCH = 155,
    IDB_PRINT = 161,
    IDB_WEB = 180,
    IDB_INCH_UNITS = 181,
    IDB_MM_UNITS = 182,
    IDB_HELP = 185,
};

// Controls of the licence dialog.
enum : int { IDC_LICENSE_TEXT = 1004 };

// Controls of the print preview.
enum : int { IDC_PREVIEW_PAGE = 1010, IDC_PREVIEW_PRINT = 1011 };

// Controls of the result pages.
enum : int {
    IDC_RESULT_LIST = 1049,
    IDC_INFO_NAME = 1050,
    IDC_INFO_WIDTH = 1051,
    IDC_INFO_HEIGHT = 1052,
    IDC_INFO_STITCHES = 1053,
    IDC_SMALL_PICTURE = 1054,
    IDC_FAV_COST = 1055,
    IDC_SMALL_FRAME = 1056,
    IDC_MAGNIFIED_FRAME = 1063,
    IDC_MAGNIFIED_PICTURE = 1064,
    IDC_PACK_LABEL = 1065,
    IDC_PACK_LIST = 1066,
    IDC_COST_LABEL = 1079,
    IDC_COST_TEXT = 1080,
    IDC_COLOR_LIST = 1082,
    IDC_NAME_LABEL = 1122,
    IDC_WIDTH_LABEL = 1123,
    IDC_HEIGHT_LABEL = 1124,
    IDC_STITCHES_LABEL = 1125,
    IDC_COLORS_LABEL = 1126,
    IDC_FAV_COST_LABEL = 1130,
    IDC_FAV_LIST = 1006,
    IDC_FAV_ITEMS_LABEL = 1132,
};

// Controls of the thumbnail pages.
enum : int {
    IDC_PICKER_AREA = 1058,
    IDC_DESIGN_COUNTER = 1059,
    IDC_PAGE_COUNTER = 1060,
    IDC_THUMB_STITCHES = 1061,
    IDC_DESIGNS_LABEL = 1127,
    IDC_PAGE_LABEL = 1128,
    IDC_INFO_BOX = 1129,
    IDC_FILE_LABEL = 1131,
    IDC_FAV_PACK_LABEL = 1075,
    IDC_FAV_SMALL_FRAME = 1076,
    IDC_FAV_MAGNIFIED_FRAME = 1077,
    // The picker's scroll bar and its first cell.
    IDC_PICKER_BAR = 500,
    IDC_FIRST_CELL = 501,
    IDC_LAST_CELL = 700,
};

// Controls of the favourites form.
enum : int {
    IDC_FAV_PICTURE = 1007,
    IDC_FAV_DELETE_BUTTON = 1022,
    IDC_FAV_PRINT_BUTTON = 1035,
    IDC_FAV_VIEW_LABEL = 1118,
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
