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
};

// Templates, bitmaps, icons and cursors.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDR_MAINFRAME = 128,
    IDD_BROWSE_FORM = 130,
    IDD_FAVORITES_FORM = 131,
    IDC_HOVER = 143,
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
