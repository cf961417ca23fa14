/*
 * Holds the agent's texts and the layout of its one dialog as constant tables. mordrelString looks
 * texts up by id for message boxes, file filters and the banner. registerMordrelResources hands
 * over the template, which the dialog class then refers to by IDD_REPORT, so it has to run before
 * the dialog is opened.
 */
#include "mordrel/resource.h"
#include "win32/windows.h"

namespace {

struct StringRow {
    int id;
    const char* text;
};
// File filters are pairs of a description and a pattern, split by '|' and closed by "||"; the save
// filter has two pairs. The banner is rich text and so needs the RICHEDIT control below; a plain
// one would show the formatting codes.
constexpr StringRow kStrings[] = {
    {IDS_NO_STACK_LOG, "The program was unable to load the report file."},
    {IDS_SAVE_FILTER, "Failure Files (*.zip)|*.zip|All Files (*.*)|*.*||"},
    {IDS_SAVE_FAILED, "The program was unable to save the report file."},
    {IDS_SEND_FAILED, "The program was unable to send the report file."},
    {IDS_MESSAGE_FAILED, "The program was unable to create the report message file."},
    {IDS_CONNECT_FAILED, "The program was unable to connect to Tavik mail server."},
    {IDS_SENT, "The report has been sent successfully."},
    {IDS_BANNER,
     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Microsoft Sans Serif;}}"
     "\\viewkind4\\uc1\\pard\\b\\f0\\fs17 The application has encountered a problem and needs to close.\\par "
     "We are sorry for the inconvenience.\\par}"},
    {IDS_BROWSE_FILTER, "All Files(*.*)|*.*||"},
};

// Styles the window system names nowhere else.
constexpr DWORD kWantReturn = 0x1000;  // Enter starts a new line
constexpr DWORD kWhiteRect = 0x6;      // a white rectangle
// ES_AUTOHSCROLL lets an entry grow longer than its field is wide.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Each row ends in left, top, width and height, in dialog units. The content keeps a margin of 7
// on both sides of the 320 wide form: 7 + 306 and 79 + 234 both end at 313, as does the Close
// button at 263 + 50. Id -1 marks labels the code does not address. The comments field needs
// kWantReturn, since Enter would otherwise press the default button.
constexpr DialogItem kItems[] = {
    {"STATIC", -1,
     "We have created an error report that you can send to us.  By sending us this report, you can help us improve "
     "our products.  Your information will be treated as confidential.",
     WS_VISIBLE, 7, 41, 306, 20},
    {"STATIC", IDC_USER_NAME_LABEL, "User name:", WS_VISIBLE, 7, 202, 65, 8},
    {"EDIT", IDC_USER_NAME, "", kEdit, 79, 200, 234, 12},
    {"STATIC", IDC_USER_COMPANY_LABEL, "User company:", WS_VISIBLE, 7, 219, 65, 8},
    {"EDIT", IDC_USER_COMPANY, "", kEdit, 79, 218, 234, 12},
    {"STATIC", IDC_USER_PHONE_LABEL, "User phone:", WS_VISIBLE, 7, 236, 65, 8},
    {"EDIT", IDC_USER_PHONE, "", kEdit, 79, 233, 116, 12},
    {"STATIC", IDC_USER_EMAIL_LABEL, "User e-mail:", WS_VISIBLE, 7, 251, 65, 8},
    {"EDIT", IDC_USER_EMAIL, "", kEdit, 79, 249, 116, 12},
    {"STATIC", IDC_DESCRIBE, "Please include a detailed description of what you were doing at the time of the crash.",
     WS_VISIBLE, 7, 83, 306, 8},
    {"EDIT", IDC_COMMENTS, "", kEdit | ES_MULTILINE | kWantReturn | WS_VSCROLL, 7, 95, 306, 46},
    {"BUTTON", IDOK, "Send", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 151, 276, 50, 14},
    {"BUTTON", IDC_SAVE, "Save", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 207, 276, 50, 14},
    {"BUTTON", IDCANCEL, "Close", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 263, 276, 50, 14},
    {"STATIC", IDC_HEADER, "", WS_VISIBLE | kWhiteRect, 0, 0, 320, 37},
    {"RICHEDIT", IDC_BANNER, "", WS_VISIBLE | WS_DISABLED | ES_MULTILINE, 7, 7, 306, 25},
    {"STATIC", -1, "If you require technical support, please contact your appropriate support representative.",
     WS_VISIBLE, 7, 67, 306, 8},
    {"STATIC", -1, "In case we need to contact you, please include contact information below.", WS_VISIBLE, 7, 185, 306,
     8},
    {"STATIC", -1, "Please attach the file(s) you were working with at the time of the crash.", WS_VISIBLE, 7, 149, 306,
     10},
    {"BUTTON", IDC_BROWSE, "Browse...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 163, 50, 14},
    {"EDIT", IDC_ATTACHMENT, "", kEdit, 79, 164, 234, 12},
};
// The height of 298 has to hold the bottom button row, which ends at 276 + 14 = 290. The item
// count is computed from the table, so a new row needs no change here.
constexpr DialogTemplate kReportDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       "Tavik Program Failure Agent",
                                       "MS Sans Serif",
                                       8,
                                       0,
                                       0,
                                       320,
                                       298,
                                       kItems,
                                       static_cast<int>(sizeof kItems / sizeof kItems[0])};

}  // namespace

const char* mordrelString(int id) {
    // The first row with the id wins, so ids must be unique in the table. The result points to
    // constant text that the caller must not free; an unknown id gives an empty text, not null.
    for (const StringRow& r : kStrings)
        if (r.id == id) return r.text;
    return "";
}

// The id must be the one CReportDlg passes to CDialog. The template and its items are constants
// that last as long as the program, so a kept reference stays valid.
void registerMordrelResources() {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD_REPORT), kReportDialog);
}
