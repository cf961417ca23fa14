/*
 * Builds the program's resources in code instead of loading them from a compiled resource script:
 * texts, dialog layouts, row icons, button faces and folder icons. The constant tables describe
 * the texts, the dialogs and the simple pictures, and small helpers turn them into entries of one
 * resource module, keyed by resource type and numeric id. Pictures are painted at run time into
 * 32-bit pixel arrays, with GDI for the buttons and plain arithmetic for the rest.
 * registerResources is the single way in and does the whole job once per process, so it has to run
 * before other code looks up one of these ids. Arrays that resources point to are static, because
 * the entries outlive the functions that made them.
 */
#include "pellory/Resources.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/libresource.h"
#include "win32/listview.h"
#include "win32/resource.h"
#include "win32/treeview.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// Texts containing %s or %d are printf-style patterns, so the number, order and type of their
// placeholders must agree with the arguments passed by the code that loads them. An & marks the
// menu letter that follows it.
const struct {
    // Most rows use a named id; the column headings use literal ones, and that run skips 31470, so
    // the ids cannot be treated as one unbroken range.
    unsigned id;
    // Points to a string literal, which lives as long as the program.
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
    {IDS_CATALOG_UNAVAILABLE, "The design catalog cannot be opened:\n%s"},
    {31463, "Design Name"},
    {31464, "File Name"},
    {31465, "Stitch Count"},
    {31466, "Width"},
    {31467, "Height"},
    {31468, "Number of colors"},
    {31469, "Color Changes"},
    {31471, "Description"},
    {IDS_PAGE_DATABASE, "Database"},
    {IDS_PAGE_THUMBNAILS, "Thumbnails"},
    {IDS_ITEM_NAME, "Item Name"},
    {IDS_ITEM_DESCRIPTION, "Description"},
    {IDS_PAGE_COUNTER, "%d of %d"},
    {IDS_DESIGN_COUNTER, "%d to %d of %d"},
    {IDS_ADD_FAVORITE, "&Add To Favorites"},
    {IDS_PRINT, "&Print"},
    {IDS_REMOVE_FAVORITE, "&Remove From Favorites"},
    {IDS_MAGNIFY, "&Magnify the design picture"},
    {IDS_OPEN_DESIGN, "&Open Design"},
    {IDS_COLOR_ENTRY, "Color %d"},
    {IDS_CATEGORIES, "Categories"},
    {IDS_CRITERIA, "Criteria"},
    {IDS_ALL_CATEGORIES, "All"},
};

// Everything is centred on x = 141, half of the dialog's width of 282: the texts run from 10 to
// 272, OK from 116 to 166 and the licence button from 91 to 191. A wider dialog needs all of them
// moved.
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
// The item count comes from the array's own size, here and in the other templates, so a control
// can be added to an array without touching its template.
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

// The buttons are owner-drawn, so the parent paints them when it gets WM_DRAWITEM, and the control
// does not draw its text itself. BROWSE lacks WS_TABSTOP, so Tab passes over it on this form. The
// two group boxes without WS_VISIBLE start hidden; each is 252 x 300, larger than the page
// templates in this file, which are 240 x 280 or 231 x 287.
const DialogItem kBrowseItems[] = {
    {WC_STATIC, IDC_PICTURE, "", SS_BITMAP | WS_VISIBLE, 0, 0, 10, 10},
    {WC_STATIC, IDC_SEARCH_LABEL, " Design Search", WS_VISIBLE, 7, 2, 80, 10},
    {WC_BUTTON, IDC_SEARCH_PLACE, "", BS_GROUPBOX, 7, 14, 252, 300},
    {WC_STATIC, IDC_VIEW_LABEL, " Design View", WS_VISIBLE, 268, 2, 80, 10},
    {WC_BUTTON, IDC_RESULT_PLACE, "", BS_GROUPBOX, 268, 14, 252, 300},
    {WC_BUTTON, IDC_BROWSE_BUTTON, "BROWSE", BS_OWNERDRAW | WS_VISIBLE, 7, 322, 50, 14},
    {WC_BUTTON, IDC_FAVORITES_BUTTON, "FAVORITES", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 61, 322, 50, 14},
    {WC_BUTTON, IDC_UNITS_BUTTON, "INCH UNITS", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 115, 322, 50, 14},
    {WC_BUTTON, IDC_HELP_BUTTON, "?", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 169, 322, 14, 14},
    {WC_BUTTON, IDC_WEB_BUTTON, "www.lorimane.example", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 187, 322, 90, 14},
};
// A bare child window with no caption or border of its own. The right group box ends at 268 + 252
// = 520, which leaves the same margin of 7 in the width of 527 as on the left.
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

// The result list page: the list above, the small preview at the bottom
// left with the figures beside it, and the magnified picture's place.
const DialogItem kResultListItems[] = {
    {WC_LISTVIEW, IDC_RESULT_LIST, "",
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_VISIBLE,
     7, 7, 226, 190},
    {WC_STATIC, IDC_SMALL_FRAME, "", SS_ETCHEDFRAME | WS_VISIBLE, 7, 203, 60, 60},
    {WC_STATIC, IDC_SMALL_PICTURE, "", SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 8, 204, 58, 58},
    {WC_STATIC, IDC_NAME_LABEL, "File Name:", WS_VISIBLE, 75, 203, 40, 9},
    {WC_STATIC, IDC_INFO_NAME, "", WS_VISIBLE, 118, 203, 110, 9},
    {WC_STATIC, IDC_WIDTH_LABEL, "Width:", WS_VISIBLE, 75, 214, 40, 9},
    {WC_STATIC, IDC_INFO_WIDTH, "", WS_VISIBLE, 118, 214, 110, 9},
    {WC_STATIC, IDC_HEIGHT_LABEL, "Height:", WS_VISIBLE, 75, 225, 40, 9},
    {WC_STATIC, IDC_INFO_HEIGHT, "", WS_VISIBLE, 118, 225, 110, 9},
    {WC_STATIC, IDC_STITCHES_LABEL, "Stitches:", WS_VISIBLE, 75, 236, 40, 9},
    {WC_STATIC, IDC_INFO_STITCHES, "", WS_VISIBLE, 118, 236, 110, 9},
    {WC_STATIC, IDC_COST_LABEL, "Cost:", WS_VISIBLE, 75, 247, 40, 9},
    {WC_STATIC, IDC_COST_TEXT, "", WS_VISIBLE, 118, 247, 110, 9},
    {WC_STATIC, IDC_COLORS_LABEL, "Colors:", WS_VISIBLE, 75, 258, 40, 9},
    {WC_COMBOBOX, IDC_COLOR_LIST, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE,
     118, 256, 80, 60},
    {WC_STATIC, IDC_MAGNIFIED_FRAME, "", SS_ETCHEDFRAME, 7, 7, 226, 190},
    {WC_STATIC, IDC_MAGNIFIED_PICTURE, "", SS_BITMAP | SS_CENTERIMAGE, 8, 8, 224, 188},
};
// LVS_OWNERDATA makes the result list virtual: it stores no row texts, but has to be told its row
// count and asks its parent for each text as it draws. The magnified frame and picture start
// hidden on the list's own rectangle, the picture one unit inside the frame (8, 8, 224 x 188
// within 7, 7, 226 x 190). The colour combo's height of 60 includes its opened list, which is why
// 256 + 60 may exceed the page height of 280.
const DialogTemplate kResultList{WS_CHILD | WS_CAPTION,
                                 "Database",
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 240,
                                 280,
                                 kResultListItems,
                                 static_cast<int>(sizeof kResultListItems / sizeof kResultListItems[0])};

// The favourites form: its buttons are drawn by the form (bitmap buttons).
const DialogItem kFavoritesItems[] = {
    {WC_STATIC, IDC_FAV_PICTURE, "", SS_BITMAP | WS_VISIBLE, 0, 0, 10, 10},
    {WC_STATIC, IDC_FAV_VIEW_LABEL, "View", WS_VISIBLE, 7, 2, 80, 10},
    {WC_BUTTON, IDC_BROWSE_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 7, 322, 50, 14},
    {WC_BUTTON, IDC_FAVORITES_BUTTON, "", BS_OWNERDRAW | WS_VISIBLE, 61, 322, 50, 14},
    {WC_BUTTON, IDC_UNITS_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 115, 322, 50, 14},
    {WC_BUTTON, IDC_HELP_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 169, 322, 14, 14},
    {WC_BUTTON, IDC_WEB_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 187, 322, 90, 14},
    {WC_BUTTON, IDC_FAV_PRINT_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 470, 7, 45, 14},
    {WC_BUTTON, IDC_FAV_DELETE_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 470, 27, 45, 14},
};
// Mirrors the browse form's bottom row of buttons at the same positions and with the same ids, so
// the row does not jump between the forms. Here it is the FAVORITES button that lacks WS_TABSTOP.
// A control id is unique only within its own dialog, so a lookup must start from the right form.
const DialogTemplate kFavorites{WS_CHILD,
                                "",
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                525,
                                351,
                                kFavoritesItems,
                                static_cast<int>(sizeof kFavoritesItems / sizeof kFavoritesItems[0])};

// The favourites list page: the names on the left, the selected favourite's
// picture and figures on the right.
const DialogItem kFavoritesListItems[] = {
    {WC_STATIC, IDC_FAV_ITEMS_LABEL, "Items:", WS_VISIBLE, 7, 4, 60, 9},
    {WC_LISTVIEW, IDC_FAV_LIST, "",
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_VISIBLE, 7, 15, 110,
     255},
    {WC_STATIC, IDC_PACK_LABEL, "The Pack Designs:", 0, 125, 4, 80, 9},
    {WC_LISTVIEW, IDC_PACK_LIST, "", LVS_REPORT | WS_BORDER, 125, 15, 108, 150},
    {WC_STATIC, IDC_MAGNIFIED_FRAME, "", SS_ETCHEDFRAME | WS_VISIBLE, 125, 15, 108, 108},
    {WC_STATIC, IDC_MAGNIFIED_PICTURE, "", SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 126, 16, 106, 106},
    {WC_STATIC, IDC_NAME_LABEL, "File Name:", WS_VISIBLE, 125, 175, 40, 9},
    {WC_STATIC, IDC_INFO_NAME, "", WS_VISIBLE, 168, 175, 65, 9},
    {WC_STATIC, IDC_WIDTH_LABEL, "Width:", WS_VISIBLE, 125, 186, 40, 9},
    {WC_STATIC, IDC_INFO_WIDTH, "", WS_VISIBLE, 168, 186, 65, 9},
    {WC_STATIC, IDC_HEIGHT_LABEL, "Height:", WS_VISIBLE, 125, 197, 40, 9},
    {WC_STATIC, IDC_INFO_HEIGHT, "", WS_VISIBLE, 168, 197, 65, 9},
    {WC_STATIC, IDC_STITCHES_LABEL, "Stitches:", WS_VISIBLE, 125, 208, 40, 9},
    {WC_STATIC, IDC_INFO_STITCHES, "", WS_VISIBLE, 168, 208, 65, 9},
    {WC_STATIC, IDC_FAV_COST_LABEL, "Cost:", WS_VISIBLE, 125, 219, 40, 9},
    {WC_STATIC, IDC_FAV_COST, "", WS_VISIBLE, 168, 219, 65, 9},
    {WC_STATIC, IDC_COLORS_LABEL, "Colors:", WS_VISIBLE, 125, 230, 40, 9},
    {WC_COMBOBOX, IDC_COLOR_LIST, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE,
     168, 228, 65, 60},
    {WC_STATIC, IDC_SMALL_FRAME, "", SS_ETCHEDFRAME, 125, 240, 30, 30},
    {WC_STATIC, IDC_SMALL_PICTURE, "", SS_BITMAP, 126, 241, 28, 28},
};
// Unlike the result list, this list has no LVS_OWNERDATA and so holds its rows itself. The
// magnified picture starts visible and the small one hidden, the reverse of the result page. The
// hidden pack list starts at the same corner as the magnified frame (125, 15), so the two would
// overlap if both were shown. The cost goes in IDC_FAV_COST here, not in IDC_COST_TEXT.
const DialogTemplate kFavoritesList{WS_CHILD | WS_CAPTION,
                                    "Database",
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    240,
                                    280,
                                    kFavoritesListItems,
                                    static_cast<int>(sizeof kFavoritesListItems / sizeof kFavoritesListItems[0])};

// The thumbnail page: the picker's area, the counters under it and the
// figures of the design under the pointer in their box; the magnified
// picture over the picker.
const DialogItem kThumbnailsItems[] = {
    {WC_STATIC, IDC_PICKER_AREA, "", 0, 7, 7, 226, 190},
    {WC_STATIC, IDC_DESIGNS_LABEL, "Designs:", WS_VISIBLE, 7, 202, 32, 9},
    {WC_STATIC, IDC_DESIGN_COUNTER, "", WS_VISIBLE, 40, 202, 70, 9},
    {WC_STATIC, IDC_PAGE_LABEL, "Page:", WS_VISIBLE, 112, 202, 22, 9},
    {WC_STATIC, IDC_PAGE_COUNTER, "", WS_VISIBLE, 135, 202, 50, 9},
    {WC_BUTTON, IDC_INFO_BOX, "Design Info:", BS_GROUPBOX | WS_VISIBLE, 7, 213, 226, 60},
    {WC_STATIC, IDC_NAME_LABEL, "File Name:", WS_VISIBLE, 12, 224, 34, 9},
    {WC_STATIC, IDC_INFO_NAME, "", WS_VISIBLE, 48, 224, 70, 9},
    {WC_STATIC, IDC_STITCHES_LABEL, "Stitches:", WS_VISIBLE, 12, 236, 34, 9},
    {WC_STATIC, IDC_THUMB_STITCHES, "", WS_VISIBLE, 48, 236, 70, 9},
    {WC_STATIC, IDC_COLORS_LABEL, "Colors:", WS_VISIBLE, 12, 248, 34, 9},
    {WC_COMBOBOX, IDC_COLOR_LIST, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE,
     48, 246, 60, 60},
    {WC_STATIC, IDC_WIDTH_LABEL, "Width:", WS_VISIBLE, 120, 224, 34, 9},
    {WC_STATIC, IDC_INFO_WIDTH, "", WS_VISIBLE, 156, 224, 45, 9},
    {WC_STATIC, IDC_HEIGHT_LABEL, "Height:", WS_VISIBLE, 120, 236, 34, 9},
    {WC_STATIC, IDC_INFO_HEIGHT, "", WS_VISIBLE, 156, 236, 45, 9},
    {WC_STATIC, IDC_COST_LABEL, "Cost:", WS_VISIBLE, 120, 248, 34, 9},
    {WC_STATIC, IDC_COST_TEXT, "", WS_VISIBLE, 156, 248, 45, 9},
    {WC_STATIC, IDC_MAGNIFIED_FRAME, "", SS_ETCHEDFRAME, 7, 7, 226, 190},
    {WC_STATIC, IDC_MAGNIFIED_PICTURE, "", SS_BITMAP | SS_CENTERIMAGE, 8, 8, 224, 188},
};
// The picker area is a hidden static with no style bits that only holds the rectangle 7, 7, 226 x
// 190; the magnified frame has the same one. The stitch count has its own id here,
// IDC_THUMB_STITCHES, while name, width and height keep the ids of the list page, so code filling
// both kinds of page must tell them apart.
const DialogTemplate kThumbnails{WS_CHILD | WS_CAPTION,
                                 "Thumbnails",
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 240,
                                 280,
                                 kThumbnailsItems,
                                 static_cast<int>(sizeof kThumbnailsItems / sizeof kThumbnailsItems[0])};

// The favourites' thumbnail page: as the result's, with an item counter,
// and the pack controls that never show.
const DialogItem kFavoritesThumbnailsItems[] = {
    {WC_STATIC, IDC_PICKER_AREA, "", 0, 7, 7, 226, 190},
    {WC_STATIC, IDC_FAV_ITEMS_LABEL, "Items:", WS_VISIBLE, 7, 202, 32, 9},
    {WC_STATIC, IDC_DESIGN_COUNTER, "", WS_VISIBLE, 40, 202, 70, 9},
    {WC_STATIC, IDC_PAGE_LABEL, "Page:", WS_VISIBLE, 112, 202, 22, 9},
    {WC_STATIC, IDC_PAGE_COUNTER, "", WS_VISIBLE, 135, 202, 50, 9},
    {WC_BUTTON, IDC_INFO_BOX, "Design Info:", BS_GROUPBOX | WS_VISIBLE, 7, 213, 226, 60},
    {WC_STATIC, IDC_FILE_LABEL, "File:", WS_VISIBLE, 12, 224, 34, 9},
    {WC_STATIC, IDC_INFO_NAME, "", WS_VISIBLE, 48, 224, 70, 9},
    {WC_STATIC, IDC_STITCHES_LABEL, "Stitches:", WS_VISIBLE, 12, 236, 34, 9},
    {WC_STATIC, IDC_THUMB_STITCHES, "", WS_VISIBLE, 48, 236, 70, 9},
    {WC_STATIC, IDC_COLORS_LABEL, "Colors:", WS_VISIBLE, 12, 248, 34, 9},
    {WC_COMBOBOX, IDC_COLOR_LIST, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_VISIBLE,
     48, 246, 60, 60},
    {WC_STATIC, IDC_WIDTH_LABEL, "Width:", WS_VISIBLE, 120, 224, 34, 9},
    {WC_STATIC, IDC_INFO_WIDTH, "", WS_VISIBLE, 156, 224, 45, 9},
    {WC_STATIC, IDC_HEIGHT_LABEL, "Height:", WS_VISIBLE, 120, 236, 34, 9},
    {WC_STATIC, IDC_INFO_HEIGHT, "", WS_VISIBLE, 156, 236, 45, 9},
    {WC_STATIC, IDC_FAV_COST_LABEL, "Cost:", WS_VISIBLE, 120, 248, 34, 9},
    {WC_STATIC, IDC_COST_TEXT, "", WS_VISIBLE, 156, 248, 45, 9},
    {WC_STATIC, IDC_FAV_PACK_LABEL, "The pack Designs:", 0, 7, 202, 80, 9},
    {WC_LISTVIEW, IDC_PACK_LIST, "", LVS_REPORT | WS_BORDER, 7, 7, 226, 190},
    {WC_STATIC, IDC_FAV_SMALL_FRAME, "", SS_ETCHEDFRAME, 7, 213, 30, 30},
    {WC_STATIC, IDC_SMALL_PICTURE, "", SS_BITMAP, 8, 214, 28, 28},
    {WC_STATIC, IDC_FAV_MAGNIFIED_FRAME, "", SS_ETCHEDFRAME, 7, 7, 226, 190},
    {WC_STATIC, IDC_MAGNIFIED_PICTURE, "", SS_BITMAP | SS_CENTERIMAGE, 8, 8, 224, 188},
};
// The ids are a mixture: the cost label is IDC_FAV_COST_LABEL but its value is IDC_COST_TEXT, and
// the frames have IDC_FAV_ ids while the pictures inside them keep the shared ones. Showing or
// hiding a frame together with its picture therefore takes different ids here than on the result's
// thumbnail page.
const DialogTemplate kFavoritesThumbnails{
    WS_CHILD | WS_CAPTION,
    "Thumbnails",
    "MS Sans Serif",
    8,
    0,
    0,
    240,
    280,
    kFavoritesThumbnailsItems,
    static_cast<int>(sizeof kFavoritesThumbnailsItems / sizeof kFavoritesThumbnailsItems[0])};

// The print preview: the page, and its two buttons beneath.
const DialogItem kPreviewItems[] = {
    {WC_STATIC, IDC_PREVIEW_PAGE, "", SS_BITMAP | WS_BORDER | WS_VISIBLE, 7, 7, 226, 320},
    {WC_BUTTON, IDC_PREVIEW_PRINT, "&Print...", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 126, 334, 50, 14},
    {WC_BUTTON, IDCANCEL, "Close", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 183, 334, 50, 14},
};
// Close carries IDCANCEL, so Esc and the caption's close box arrive as the same command as the
// button. The layout keeps a margin of 7: the page ends at 327, the buttons run from 334 to 348,
// and 348 + 7 gives the height of 355.
const DialogTemplate kPreview{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              "Print Preview",
                              "MS Sans Serif",
                              8,
                              0,
                              0,
                              240,
                              355,
                              kPreviewItems,
                              static_cast<int>(sizeof kPreviewItems / sizeof kPreviewItems[0])};

// The edit control starts without text, so the licence has to be put in when the dialog opens.
// ES_READONLY stops typing but still lets the user scroll, select and copy.
const DialogItem kLicenseItems[] = {
    {WC_EDIT, IDC_LICENSE_TEXT, "", ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 7, 7,
     306, 249},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 263, 264, 50, 14},
};
// The text and the OK button both end at x = 313, 7 short of the width of 320, so a change of
// width has to move both.
const DialogTemplate kLicense{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              "The License Agreement",
                              "MS Sans Serif",
                              8,
                              0,
                              0,
                              320,
                              285,
                              kLicenseItems,
                              static_cast<int>(sizeof kLicenseItems / sizeof kLicenseItems[0])};

// The rows' 16 x 16 pictures, magenta where the row shows through.
constexpr uint32_t kMagenta = 0xFF00FF;
// One row icon, described by shape and colour instead of stored pixels.
struct RowPicture {
    // The icon id under which the picture is registered.
    unsigned id;
    uint32_t colour;  // 0: an empty picture
    // True draws a disc, false a square; both cover columns and rows 3 to 12.
    bool round;
};
// The plain and blank rows have colour 0, so their pictures stay magenta all over and show
// nothing, yet their ids still resolve to a picture of the normal size.
const RowPicture kRowPictures[] = {
    {IDI_ROW_PLAIN, 0, false},        {IDI_ROW_FAVORITE, 0xE8B400, true}, {IDI_ROW_PACK, 0x3C8C3C, false},
    {IDI_ROW_OTHER, 0x3C64B4, false}, {IDI_ROW_BLANK, 0, false},
};

// Paints each table entry into its own pixel array and registers it as an icon resource. It relies
// on running once: a second call would push past the reserved capacity and could move records
// whose addresses were already handed out.
void addRowPictures() {
    static std::vector<std::vector<uint32_t>> pixels;  // the resources point into it for good
    static std::vector<ResourceBitmap> bitmaps;
    // Reserving for the whole table keeps push_back from reallocating. That matters most for
    // bitmaps, since the address of each of its elements is passed on while the vector is still
    // growing.
    pixels.reserve(std::size(kRowPictures));
    bitmaps.reserve(std::size(kRowPictures));
    for (const RowPicture& p : kRowPictures) {
        // Starting from solid magenta means only the shape's own pixels need writing. Since 0
        // stands for an empty picture, pure black cannot be used as a row colour.
        std::vector<uint32_t> px(16 * 16, kMagenta);
        if (p.colour)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Coordinates are doubled so that the centre, which lies between pixels 7 and
                    // 8, becomes a whole number: x = 7 gives -1 and x = 8 gives 1, and the shape
                    // comes out symmetric.
                    const int dx = 2 * x - 15, dy = 2 * y - 15;
                    // In doubled units 121 is a radius of 11, or 5.5 pixels. At x = 7, row 2 gives
                    // 1 + 121 = 122 and is outside, while row 3 gives 1 + 81 = 82 and is inside.
                    const bool inside = p.round ? dx * dx + dy * dy <= 121 : (x >= 3 && x <= 12 && y >= 3 && y <= 12);
                    // The disc's rim is whatever lies beyond radius 9 in doubled units, or 4.5
                    // pixels: at x = 7, row 3 with 82 is rim, and row 4 with 1 + 49 = 50 is
                    // filled. The square's rim is its outermost row or column of pixels.
                    const bool edge = p.round ? dx * dx + dy * dy > 81 : (x == 3 || x == 12 || y == 3 || y == 12);
                    // Pixels are stored row by row from the top, and the rim is dark grey whatever
                    // the fill colour.
                    if (inside) px[static_cast<size_t>(y * 16 + x)] = edge ? 0x404040 : p.colour;
                }
        pixels.push_back(std::move(px));
        ResourceBitmap b;
        b.width = 16;
        b.height = 16;
        // The pointer must be taken from pixels.back(), not from px, which has been moved from and
        // no longer owns the data.
        b.pixels = pixels.back().data();
        bitmaps.push_back(b);
        // The data filed under RT_GROUP_ICON is a ResourceBitmap record, not the icon directory
        // Windows keeps under that type, so whoever loads it must expect this structure.
        platform::resources::addLibraryResource(pellory::kResourceModule, RT_GROUP_ICON,
                                                MAKEINTRESOURCE(static_cast<int>(p.id)), &bitmaps.back(),
                                                sizeof(ResourceBitmap));
    }
}

// The button pictures: a tab or plate with its word, magenta at the corners
// so that the form shows through.
struct ButtonPicture {
    // The bitmap id. The lit and unlit faces of a button are separate entries that differ only in
    // id and colours.
    unsigned id;
    // Drawn into the picture itself, so a change of wording here does not follow from the texts in
    // the dialog templates or the string table.
    const char* text;
    // In pixels, unlike the dialog templates' own coordinates. The text is neither wrapped nor
    // shrunk, so a longer word needs a larger width.
    int width, height;
    uint32_t fill, ink;  // 0x00RRGGBB
};
// Entries that replace each other on one button have equal sizes, such as the two unit faces at 88
// x 24, so swapping them does not change the area covered.
const ButtonPicture kButtonPictures[] = {
    {IDB_BROWSE_UNLIT, "BROWSE", 88, 24, 0x6E6E78, 0xE6E6E6},
    {IDB_FAVORITES_UNLIT, "FAVORITES", 88, 24, 0x6E6E78, 0xE6E6E6},
    {IDB_BROWSE_LIT, "BROWSE", 88, 24, 0x2F5FA8, 0xFFFFFF},
    {IDB_FAVORITES_LIT, "FAVORITES", 88, 24, 0x2F5FA8, 0xFFFFFF},
    {IDB_REMOVE, "REMOVE", 72, 24, 0x8C2F2F, 0xFFFFFF},
    {IDB_SEARCH, "SEARCH", 72, 24, 0x2F5FA8, 0xFFFFFF},
    {IDB_PRINT, "PRINT", 72, 24, 0x2F6E3C, 0xFFFFFF},
    {IDB_WEB, "www.lorimane.example", 150, 24, 0x404850, 0xFFFFFF},
    {IDB_INCH_UNITS, "INCH UNITS", 88, 24, 0x7A5A1E, 0xFFFFFF},
    {IDB_MM_UNITS, "MM UNITS", 88, 24, 0x7A5A1E, 0xFFFFFF},
    {IDB_HELP, "?", 24, 24, 0x2F5FA8, 0xFFFFFF},
};

// Converts 0x00RRGGBB to GDI's COLORREF, which has red in the lowest byte: 0x2F5FA8 becomes
// 0x00A85F2F. Passing a table colour straight to GDI would swap red and blue.
COLORREF colorOf(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Lets GDI draw each face in a memory bitmap, reads the result back pixel by pixel, and registers
// the copy as a bitmap resource. The GDI objects are temporary; only the copied pixels and their
// records stay. As with the row pictures, it must run only once because of the reserved vectors.
void addButtonPictures() {
    static std::vector<std::vector<uint32_t>> pixels;  // the resources point into it for good
    static std::vector<ResourceBitmap> bitmaps;
    pixels.reserve(std::size(kButtonPictures));
    bitmaps.reserve(std::size(kButtonPictures));
    // One memory device context serves all the faces; each pass selects its own bitmap into it and
    // takes it out again.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const ButtonPicture& p : kButtonPictures) {
        // Without initial data the bitmap's contents are undefined, so the magenta fill below has
        // to cover all of it.
        HBITMAP bitmap = CreateBitmap(p.width, p.height, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH magenta = CreateSolidBrush(colorOf(kMagenta)), fill = CreateSolidBrush(colorOf(p.fill));
        // The plate is one pixel smaller on each side. FillRect leaves out the right and bottom
        // edges, so for 88 x 24 it covers columns 1 to 86 and rows 1 to 22, and a magenta line one
        // pixel wide remains all round.
        RECT all{0, 0, p.width, p.height}, plate{1, 1, p.width - 1, p.height - 1};
        // The order matters: the magenta goes over the whole bitmap first and the plate on top of
        // it.
        FillRect(dc, &all, magenta);
        FillRect(dc, &plate, fill);
        DeleteObject(magenta);
        DeleteObject(fill);
        // A stock font belongs to the system, so it is only selected out again afterwards and not
        // deleted.
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        // Without transparent mode the text would be drawn on a box of the background colour
        // instead of on the plate.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colorOf(p.ink));
        // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX would draw an & as it
        // stands. The text is clipped to the plate, so even a word that is too long cannot run
        // into the magenta border.
        DrawText(dc, p.text, -1, &plate, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
        std::vector<uint32_t> px(static_cast<size_t>(p.width * p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // GetPixel returns a COLORREF, so the channels are put back in 0x00RRGGBB order,
                // the reverse of colorOf. The top byte is left 0, which lets a plain comparison
                // with kMagenta work.
                const COLORREF c = GetPixel(dc, x, y);
                px[static_cast<size_t>(y * p.width + x)] =
                    (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            }
        // The corners stay the form's.
        for (int corner : {0, p.width - 1, (p.height - 1) * p.width, p.height * p.width - 1})
            px[static_cast<size_t>(corner)] = kMagenta;
        // The bitmap has to leave the device context before it is deleted, as GDI does not delete
        // one that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        pixels.push_back(std::move(px));
        ResourceBitmap b;
        b.width = p.width;
        b.height = p.height;
        b.pixels = pixels.back().data();
        bitmaps.push_back(b);
        platform::resources::addLibraryResource(pellory::kResourceModule, RT_BITMAP,
                                                MAKEINTRESOURCE(static_cast<int>(p.id)), &bitmaps.back(),
                                                sizeof(ResourceBitmap));
    }
    // By now the context's first bitmap and font are back in place, so it can be released.
    DeleteDC(dc);
}

// TVS_LINESATROOT is needed for the top-level categories to get expand buttons; TVS_HASBUTTONS
// alone gives them only to the levels below. TVS_SHOWSELALWAYS keeps the chosen category marked
// while another control has the focus.
const DialogItem kCategoriesItems[] = {
    {WC_TREEVIEW, IDC_CATEGORY_TREE, "",
     TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
         WS_VISIBLE,
     7, 7, 217, 253},
    {WC_BUTTON, IDC_FREE_ONLY, "Display free designs only", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 270, 141, 10},
};
// At 231 x 287 it is the same size as the criteria page, so the two can take each other's place
// without a change of layout.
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
    {WC_BUTTON, IDC_SEARCH_BUTTON, "Search", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 7, 262, 50, 18},
};
// WS_GROUP on the first radio button alone puts both in one group, so checking one clears the
// other. The hidden black frame has exactly the tree's rectangle (14, 30, 203 x 118). The keyword
// box turns typed letters into capitals, so a comparison with stored words has to allow for that.
// The range fields are ordinary edits without ES_NUMBER and accept more than digits.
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
constexpr uint32_t kEdge = 0x806020, kBack = 0xE0B040, kFront = 0xF8E088;
// Draws the closed folder first, then for the open one paints a front leaf over its lower part, so
// both share the same back and tab. The result is 16 rows of 16 pixels, returned by value; the
// caller must store it somewhere lasting before registering it.
std::array<uint32_t, 256> folderPicture(bool open) {
    std::array<uint32_t, 256> p;
    p.fill(kMagenta);
    // Does no range check, so callers must keep x and y within 0 to 15.
    auto put = [&](int x, int y, uint32_t c) { p[static_cast<size_t>(y * 16 + x)] = c; };
    for (int y = 2; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x) {
            // Rows 2 and 3 stop at column 6, which leaves the tab standing above the body at the
            // left; the skipped pixels stay magenta.
            if (y < 4 && x > 6) continue;  // the tab
            // Besides the outer border, the outline follows the step beside the tab: its right
            // side at row 3, column 6, and the body's top along row 4 from column 7. Row 4 under
            // the tab is not outlined, so tab and body join.
            const bool edge = y == 2 || y == 13 || x == 1 || x == 14 || (y == 3 && x == 6) || (y == 4 && x > 6);
            put(x, y, edge ? kEdge : kBack);
        }
    // The leaf slants by moving one column left every three rows, through integer division: row 7
    // spans columns 3 to 15, row 10 spans 2 to 14 and row 13 spans 1 to 13. These all lie within
    // the picture, so the clamp changes nothing unless the slope or the rows are altered.
    if (open)
        // The front leaf tipped forward over the lower half.
        for (int y = 7; y <= 13; ++y)
            for (int x = 3 - (y - 7) / 3; x <= 15 - (y - 7) / 3; ++x)
                put(std::clamp(x, 0, 15), y,
                    y == 7 || y == 13 || x == 3 - (y - 7) / 3 || x == 15 - (y - 7) / 3 ? kEdge : kFront);
    return p;
}

// Expects exactly 256 pixels, 16 rows of 16. Only the pointer goes into the record, so the array
// must stay alive for as long as the icon may be used.
void addIcon(unsigned id, const uint32_t* pixels) {
    ResourceBitmap b;
    b.width = 16;
    b.height = 16;
    b.pixels = pixels;
    platform::resources::addLibraryResource(pellory::kResourceModule, RT_GROUP_ICON,
                                            MAKEINTRESOURCE(static_cast<int>(id)), &b, sizeof b);
}

// The registered size is that of the template record alone and does not include its items, which
// stay in their own array. Both must therefore have static lifetime, as the constants above do.
void addTemplate(unsigned id, const DialogTemplate& t) {
    platform::resources::addLibraryResource(pellory::kResourceModule, RT_DIALOG, MAKEINTRESOURCE(static_cast<int>(id)),
                                            &t, sizeof t);
}

}  // namespace

// Files every text, dialog and picture under kResourceModule. Later calls return without doing
// anything, so each user of the resources may call it first.
void pellory::registerResources() {
    // With call_once, a thread arriving during the first run waits for it to finish, so no caller
    // returns to a half-filled module. If the work throws, the flag stays unset and the next call
    // starts again from the beginning.
    static std::once_flag once;
    std::call_once(once, [] {
        // A new text needs only a row in the table, while a new dialog also needs its own line
        // below.
        for (const auto& s : kStrings) platform::resources::addLibraryString(kResourceModule, s.id, s.text);
        addTemplate(IDD_ABOUTBOX, kAbout);
        addTemplate(IDD_BROWSE_FORM, kBrowse);
        addTemplate(IDD_RESULT_LIST_PAGE, kResultList);
        addTemplate(IDD_THUMBNAILS_PAGE, kThumbnails);
        addTemplate(IDD_FAVORITES_THUMBNAILS_PAGE, kFavoritesThumbnails);
        addTemplate(IDD_LICENSE, kLicense);
        addTemplate(IDD_PRINT_PREVIEW, kPreview);
        addTemplate(IDD_FAVORITES_FORM, kFavorites);
        addTemplate(IDD_FAVORITES_LIST_PAGE, kFavoritesList);
        addRowPictures();
        addButtonPictures();
        addTemplate(IDD_CATEGORIES_PAGE, kCategories);
        addTemplate(IDD_CRITERIA_PAGE, kCriteria);
        // Static because the icon records keep pointers into these arrays after the lambda has
        // returned.
        static const std::array<uint32_t, 256> closed = folderPicture(false), open = folderPicture(true);
        addIcon(IDI_FOLDER, closed.data());
        addIcon(IDI_FOLDER_OPEN, open.data());
    });
}
