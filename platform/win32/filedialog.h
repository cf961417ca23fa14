// The common file dialogs (open and save) and their test seam: every run is
// answered by a script, in order; a run without a script throws
// platform::automation::UnscriptedModal (kit "filedialog"). On the display
// a person answers in a window of the dialog's own; a dialog script (see
// automation.h) may work that window as "FileDialog" ("FolderDialog" for the
// folder dialog).
//
// A caller may add a panel of its own under the file list: a child dialog
// from its template (OFN_ENABLETEMPLATE with lpTemplateName, a dialog
// resource of the program) whose procedure is the caller's hook
// (OFN_ENABLEHOOK with lpfnHook). The hook hears WM_INITDIALOG (lParam: the
// OPENFILENAME), then WM_NOTIFY with an OFNOTIFY for each step of the run, in
// this order: CDN_INITDONE, CDN_FOLDERCHANGE for the folder it opens in, and
// then, as the user works, CDN_TYPECHANGE (nFilterIndex already the new
// type), CDN_SELCHANGE, CDN_FOLDERCHANGE, and CDN_FILEOK when the user
// confirms (the file buffer and nFilterIndex already hold the choice). A
// non-zero DWLP_MSGRESULT answer to CDN_FILEOK refuses the choice: the dialog
// stays open (a scripted run then ends as cancelled). The panel's own
// controls send their commands to the hook. A scripted run with a panel
// makes the dialog headless and plays these steps, working the panel through
// the script's callback between CDN_SELCHANGE and CDN_FILEOK.
#pragma once
#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/wintypes.h"
#include <functional>
#include <string>
#include <vector>

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_ENABLEHOOK = 0x00000020,
    OFN_ENABLETEMPLATE = 0x00000040,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_NONETWORKBUTTON = 0x00020000,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000
};
// Extended errors (CommDlgExtendedError); a panel whose template is no
// dialog resource fails with CDERR_FINDRESFAILURE (printdialog.h).
enum : DWORD {
    CDERR_GENERALCODES = 0,
    CDERR_INITIALIZATION = 0x0002,
    CDERR_NOTEMPLATE = 0x0003,  // a panel asked for without a template name
    CDERR_NOHOOK = 0x000B,      // a hook asked for without a procedure
    FNERR_BUFFERTOOSMALL = 0x3003
};

// The caller's hook: the procedure of its panel (see above).
using LPOFNHOOKPROC = UINT_PTR (*)(HWND panel, UINT msg, WPARAM wp, LPARAM lp);

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    // Pairs of description and pattern, each ended by a NUL, the whole ended
    // by a second NUL.
    LPCSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;  // 1-based; 0: the first
    // In: the proposed name; out: the chosen path (a single selection) or
    // the folder followed by the names (a multiple selection), each ended by
    // a NUL, the whole by a second NUL.
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;  // with OFN_ENABLEHOOK
    LPCSTR lpTemplateName = nullptr;   // with OFN_ENABLETEMPLATE: the panel's dialog resource
    HINSTANCE hInstance = nullptr;     // the module of the template (the program's resources)
};

// The notifications to the hook (WM_NOTIFY, the NMHDR's code).
constexpr UINT CDN_FIRST = 0u - 601u;
constexpr UINT CDN_INITDONE = CDN_FIRST, CDN_SELCHANGE = CDN_FIRST - 1, CDN_FOLDERCHANGE = CDN_FIRST - 2,
               CDN_FILEOK = CDN_FIRST - 5, CDN_TYPECHANGE = CDN_FIRST - 6;
struct OFNOTIFY {
    NMHDR hdr;  // hwndFrom: the file dialog; idFrom 0
    OPENFILENAME* lpOFN;
    LPSTR pszFile;  // null
};
// What the panel may ask the file dialog (its parent) while it runs: the
// typed name (CDM_GETSPEC), the full path it stands for (CDM_GETFILEPATH),
// the folder shown (CDM_GETFOLDERPATH), each into the buffer of wParam
// bytes at lParam, answering the length with its NUL (the length needed
// when the buffer is smaller, which is then left alone); and a text for one
// of its controls (CDM_SETCONTROLTEXT: the control's id, the text).
constexpr UINT CDM_FIRST = 0x0400 + 100;  // WM_USER + 100
constexpr UINT CDM_GETSPEC = CDM_FIRST, CDM_GETFILEPATH = CDM_FIRST + 1, CDM_GETFOLDERPATH = CDM_FIRST + 2,
               CDM_SETCONTROLTEXT = CDM_FIRST + 4;
// The file dialog's file-name box (its control id), which CDM_SETCONTROLTEXT
// reaches.
constexpr int kFileDialogNameBox = 1148;

// TRUE when the user confirmed: the file buffer and the filter index hold the
// choice. FALSE when the user cancelled (CommDlgExtendedError answers 0) or
// the run failed (it answers the error).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

// The folder-browse dialog's callback: the dialog, what happened (opened or
// the selection moved, its path in the last-but-one argument) and the
// caller's data; it answers 0.
using BFFCALLBACK = int (*)(HWND dialog, UINT what, LPARAM data, LPARAM callerData);
constexpr UINT BFFM_INITIALIZED = 1, BFFM_SELCHANGED = 2;
// Sent to the open dialog: its status text (the text as the last argument)
// and the folder to select (TRUE, the path as the last argument).
constexpr UINT BFFM_SETSTATUSTEXT = 0x0400 + 100, BFFM_SETSELECTION = 0x0400 + 102;  // WM_USER + n

// An item of the shell's name space, here a folder by its path; the
// folder-browse dialog takes one as the root of its tree.
struct ITEMIDLIST {
    std::string path;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
// The item of a folder path (null for an empty path); ILFree frees it.
LPITEMIDLIST ILCreateFromPath(LPCSTR path);
void ILFree(LPITEMIDLIST item);

// The folder-browse dialog: its owner, the root of its tree (null: the whole
// file system), the text above its tree, its flags, the folder it opens on
// and the callback told while it is open.
struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr;
    LPCSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    LPCSTR lpszStartFolder = nullptr;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
};
// TRUE with the chosen folder in path (room for MAX_PATH characters); FALSE
// when the user cancelled. Answered by the file-dialog scripts in their
// order (shown among the file dialogs, with its start folder as the
// initial folder). While it is open the callback hears that it opened and,
// when the user chooses a folder, that the selection moved there; the
// dialog keeps the status texts and the selections it is sent. Only the root
// and the folders under it can be selected or chosen: a start folder or a
// selection elsewhere is ignored (the tree opens on its root), and a script
// choosing a folder elsewhere throws UnscriptedModal.
BOOL SHBrowseForFolder(const BROWSEINFO* info, LPSTR path);

namespace platform::automation {

// Works a file dialog's panel by its controls' ids, as the user would.
using FileDialogPanelScript = std::function<void(ModalDialog& panel)>;
// The next file dialog ends with the user choosing 'path' (a full path) and
// confirming; a non-zero filterIndex is the file type chosen with it. A
// dialog with a panel has the panel worked by 'panel' after the type and
// the name are chosen, before OK; a panel script for a dialog without a
// panel throws UnscriptedModal.
void expectFileDialog(std::string path, DWORD filterIndex = 0, FileDialogPanelScript panel = {});
// The next file dialog ends with the user choosing several files of one
// folder (multiple selection only; else the run fails).
void expectFileDialogFiles(std::string folder, std::vector<std::string> names);
// The next folder-browse dialog ends with the user choosing the folder.
void expectFolderDialog(std::string folder);
// The next file dialog is cancelled.
void expectFileDialogCancel();
// The next file dialog fails with the extended error.
void expectFileDialogError(DWORD error);

// A file dialog as it was shown.
struct ShownFileDialog {
    bool open = true;
    HWND owner = nullptr;
    std::string title;
    std::string initialDir;
    std::string proposedName;
    std::string defaultExtension;
    std::vector<std::string> filters;  // description, pattern, description, pattern ...
    DWORD flags = 0;
    DWORD filterIndex = 0;
    BOOL answer = FALSE;
    // The panel's template name ("#7036" for a number; "" without one) and
    // whether the caller's hook refused the user's choice (CDN_FILEOK).
    std::string panelTemplate;
    bool choiceRefused = false;
    // A folder dialog: the root of its tree ("" for the whole file system),
    // the status texts and the folders selected through its messages, in
    // order.
    std::string root;
    std::vector<std::string> statusTexts;
    std::vector<std::string> selections;
};
const std::vector<ShownFileDialog>& shownFileDialogs();
// File-dialog scripts that were never used.
std::vector<std::string> unusedFileDialogScripts();

}  // namespace platform::automation
