// The common file dialogs (open and save) and their test seam: every run is
// answered by a script, in order; a run without a script throws
// platform::automation::UnscriptedModal (kit "filedialog"). On the display
// a person answers in a window of the dialog's own; a dialog script (see
// automation.h) may work that window as "FileDialog" ("FolderDialog" for the
// folder dialog).
#pragma once
#include "win32/automation.h"
#include "win32/wintypes.h"
#include <string>
#include <vector>

enum : DWORD {
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_ENABLETEMPLATE = 0x00000040,
    OFN_ALLOWMULTISELECT = 0x00000200,
    OFN_NONETWORKBUTTON = 0x00020000,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
    OFN_EXPLORER = 0x00080000
};
// Extended errors (CommDlgExtendedError).
enum : DWORD { CDERR_GENERALCODES = 0, CDERR_INITIALIZATION = 0x0002, FNERR_BUFFERTOOSMALL = 0x3003 };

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
};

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

// The next file dialog ends with the user choosing 'path' (a full path) and
// confirming; a non-zero filterIndex is the file type chosen with it.
void expectFileDialog(std::string path, DWORD filterIndex = 0);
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
