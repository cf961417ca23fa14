#include "pellory/Resources.h"
#include "win32/dialog.h"
#include "win32/libresource.h"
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
    });
}
