// Property sheets: one dialog showing one page at a time, each page a child
// dialog made from its template when it is first shown. A tabbed sheet has
// OK, Cancel and Apply; a wizard has Back, Next, Finish and Cancel and moves
// through its pages in order. Pages hear of every step through WM_NOTIFY
// (PSN_ codes) and answer through their result: an activation answered -1 is
// skipped in the direction of travel, a kill-activation or a Next or Back
// answered non-zero keeps the page. Pages can be added to a running sheet.
// The page shown takes the keyboard at its first control that takes it (a
// radio group at its chosen button; the default button when the page has
// none), so Return presses OK, Next or Finish; a button pressed takes the
// keyboard from the page before the page hears of it.
#pragma once
#include "win32/controls.h"
#include "win32/dialog.h"

// ---- pages ----
inline constexpr DWORD PSP_DEFAULT = 0x0;
inline constexpr DWORD PSP_DLGINDIRECT = 0x1;  // pResource holds the template
inline constexpr DWORD PSP_USETITLE = 0x8;
inline constexpr DWORD PSP_HASHELP = 0x20;
inline constexpr DWORD PSP_HIDEHEADER = 0x800;  // a Wizard97 page shown with the watermark, no header band
inline constexpr DWORD PSP_USEHEADERTITLE = 0x1000;
inline constexpr DWORD PSP_USEHEADERSUBTITLE = 0x2000;

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszTemplate = nullptr;  // a dialog template resource (name or number)
    const DialogTemplate* pResource = nullptr;
    LPCSTR pszTitle = nullptr;
    DLGPROC pfnDlgProc = nullptr;
    LPARAM lParam = 0;  // given back in WM_INITDIALOG's PROPSHEETPAGE
    LPCSTR pszHeaderTitle = nullptr;
    LPCSTR pszHeaderSubTitle = nullptr;
    // The page's picture in a sheet that lists its pages as a tree: cell
    // iTreeIcon (16 pixels wide) of the strip (not owned); none without one.
    HBITMAP hbmTreeIcon = nullptr;
    int iTreeIcon = -1;
};

struct PropSheetPageData;
typedef PropSheetPageData* HPROPSHEETPAGE;
// A page made from a copy of the description (its texts copied too). The
// sheet it is given to owns it from then on; a page never given to a sheet
// is freed with DestroyPropertySheetPage. Null for a null description.
HPROPSHEETPAGE CreatePropertySheetPage(const PROPSHEETPAGE* psp);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

// ---- sheets ----
inline constexpr DWORD PSH_DEFAULT = 0x0;
inline constexpr DWORD PSH_PROPTITLE = 0x1;
inline constexpr DWORD PSH_WIZARDHASFINISH = 0x10;
inline constexpr DWORD PSH_WIZARD = 0x20;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x80;
inline constexpr DWORD PSH_USECALLBACK = 0x100;
inline constexpr DWORD PSH_HASHELP = 0x200;
inline constexpr DWORD PSH_MODELESS = 0x400;
inline constexpr DWORD PSH_WATERMARK = 0x8000;
inline constexpr DWORD PSH_HEADER = 0x80000;
inline constexpr DWORD PSH_WIZARD97 = 0x01000000;

inline constexpr UINT PSCB_INITIALIZED = 1;
inline constexpr UINT PSCB_PRECREATE = 2;
typedef int (*PFNPROPSHEETCALLBACK)(HWND sheet, UINT msg, LPARAM lp);

struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
    HPROPSHEETPAGE* phpage = nullptr;  // nPages pages, handed to the sheet
    PFNPROPSHEETCALLBACK pfnCallback = nullptr;
    HBITMAP hbmWatermark = nullptr;  // Wizard97: left of the pages with PSP_HIDEHEADER
    HPALETTE hplWatermark = nullptr;
    HBITMAP hbmHeader = nullptr;  // Wizard97: right end of the header band
    // Non-zero: the page titles stand as a tree in a column this many pixels
    // wide left of the pages, in place of the row of titles above them. A
    // title "Parent::Child" after a page titled "Parent" stands as "Child"
    // under it. A page without a picture of its own shows cell 0 of the
    // default strip (16-pixel cells, not owned) when one is given.
    // With treeFlat every title stands at the top level as it is.
    int treeWidth = 0;
    HBITMAP hbmTreeImages = nullptr;
    BOOL treeFlat = FALSE;
};

// Makes the sheet and its start page. With PSH_MODELESS: the sheet's window
// (null on failure). Otherwise it runs modally (the dialog scripts know it as
// "PropertySheet" and by its caption): 1 when ended with OK or Finish, 0 when
// cancelled, -1 when it could not be made. With PSH_USECALLBACK the callback
// first hears PSCB_PRECREATE (no window yet; lp the sheet's DialogTemplate*,
// whose style it may change), then PSCB_INITIALIZED while the sheet
// initialises, before its first page exists; the sheet's own WM_INITDIALOG
// handling (reached again through the window's procedure) then makes it.
// A sheet made with the WS_CHILD style is a window of its parent: it has no
// buttons, and the page it shows fills it below the page titles, however it
// is sized.
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

// The buttons of a sheet.
enum : int { IDHELP = 9, ID_APPLY_NOW = 0x3021, ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025 };
// The page area's first control id (pages are children with these ids).
enum : int { ID_PAGE_AREA = 0x3020 };

enum : UINT {
    PSM_SETCURSEL = WM_USER + 101,        // wp index, lp page (preferred when given): TRUE when shown
    PSM_REMOVEPAGE = WM_USER + 102,       // wp index, lp page
    PSM_ADDPAGE = WM_USER + 103,          // lp page: TRUE
    PSM_CHANGED = WM_USER + 104,          // wp the page: Apply becomes usable
    PSM_UNCHANGED = WM_USER + 109,        // wp the page
    PSM_APPLY = WM_USER + 110,            // as Apply: TRUE when every page took it
    PSM_SETTITLE = WM_USER + 111,         // wp style (PSH_PROPTITLE), lp text
    PSM_SETWIZBUTTONS = WM_USER + 112,    // lp PSWIZB_ flags
    PSM_PRESSBUTTON = WM_USER + 113,      // wp PSBTN_ index
    PSM_SETFINISHTEXT = WM_USER + 115,    // lp text: Finish shows with it, Back and Next go
    PSM_GETTABCONTROL = WM_USER + 116,    // null: the page titles are the sheet's own
    PSM_ISDIALOGMESSAGE = WM_USER + 117,  // lp MSG*: TRUE when the sheet took the key (Ctrl+Tab and the like)
    PSM_GETCURRENTPAGEHWND = WM_USER + 118,
    PSM_SETHEADERTITLE = WM_USER + 125,     // wp index, lp text
    PSM_SETHEADERSUBTITLE = WM_USER + 127,  // wp index, lp text
    PSM_HWNDTOINDEX = WM_USER + 129,        // wp page window: index or -1
    PSM_INDEXTOHWND = WM_USER + 130,        // wp index: page window (null before it is shown)
    PSM_INDEXTOPAGE = WM_USER + 132,        // wp index: the page handle
    PSM_GETPAGECOUNT = WM_USER + 140,       // the number of pages
    PSM_GETHEADERRECT = WM_USER + 141       // lp RECT*: the Wizard97 header band shown now; FALSE when none
};
enum : DWORD { PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8 };
enum : int { PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_OK = 3, PSBTN_APPLYNOW = 4, PSBTN_CANCEL = 5 };

// Notifications to a page (WM_NOTIFY; lParam a PSHNOTIFY) and their answers.
enum : int {
    PSN_SETACTIVE = -200,   // 0 show; -1 skip; else the template id of the page to show instead
    PSN_KILLACTIVE = -201,  // 0 leave; non-zero stay
    PSN_APPLY = -202,       // PSNRET_NOERROR, PSNRET_INVALID (this page is shown), PSNRET_INVALID_NOCHANGEPAGE
    PSN_RESET = -203,
    PSN_WIZBACK = -206,      // 0 the previous page; -1 stay; else a template id
    PSN_WIZNEXT = -207,      // 0 the next page; -1 stay; else a template id
    PSN_WIZFINISH = -208,    // 0 end; non-zero stay
    PSN_QUERYCANCEL = -209,  // 0 cancel; non-zero stay
};
enum : int { PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2 };
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
