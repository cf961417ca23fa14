// The open and save dialog a person works on the display: the folder's
// subfolders and the files of the chosen type in a list, a name field that
// takes a name or a whole path, the file types, and for opening the
// read-only box. A name without an extension gets the type's (or the
// default one); opening asks for a file that exists, saving asks before it
// replaces one. The folder-browse dialog is the same window with folders
// only: OK chooses the folder selected in the list, else the one shown.
// A caller's panel (filedialog.h) sits under the file list, the dialog made
// wide and tall enough for it; a scripted run with a panel makes the same
// window headless and plays the user's steps on it.
#include "besko/StringConv.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/filedialog.h"
#include "win32/internal.h"
#include "win32/printdialog.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace win32impl {
namespace {

enum : int {
    kFolder = 1101,
    kList = 1120,
    kName = 1152,
    kType = 1136,
    kReadOnly = 1040,
    kNameLabel = 1090,
    kTypeLabel = 1089
};

// Dialog units: 2 pixels each way at the default base units. Every row is
// shown (WS_VISIBLE): a row without it is made hidden and never painted.
constexpr DWORD kShown = WS_VISIBLE;
const DialogItem kFiledialogwindowItems[] = {
    {"STATIC", -1, "Look in:", kShown, 7, 8, 42, 10},
    {"STATIC", kFolder, "", kShown | SS_LEFT, 50, 8, 203, 10},
    {"LISTBOX", kList, "", kShown | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 22, 246, 88},
    {"STATIC", kNameLabel, "File &name:", kShown, 7, 118, 50, 10},
    {"EDIT", kName, "", kShown | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 116, 140, 13},
    {"STATIC", kTypeLabel, "Files of &type:", kShown, 7, 135, 52, 10},
    {"COMBOBOX", kType, "", kShown | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 133, 140, 80},
    {"BUTTON", IDOK, "&Open", kShown | BS_DEFPUSHBUTTON | WS_TABSTOP, 206, 115, 47, 14},
    {"BUTTON", IDCANCEL, "Cancel", kShown | WS_TABSTOP, 206, 132, 47, 14},
    {"BUTTON", kReadOnly, "Open as &read-only", kShown | BS_AUTOCHECKBOX | WS_TABSTOP, 60, 151, 140, 10},
};
const DialogTemplate kFiledialogwindowTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               "Open",
                                               "MS Sans Serif",
                                               8,
                                               0,
                                               0,
                                               260,
                                               168,
                                               kFiledialogwindowItems,
                                               static_cast<int>(std::size(kFiledialogwindowItems))};

struct FiledialogwindowRun {
    OPENFILENAME* ofn = nullptr;
    bool open = true;
    std::vector<std::string> filters;  // description, pattern, ...
    fs::path folder;
    std::string chosen;
    DWORD filterIndex = 1;
    // The folder-browse dialog's request, when the run is one.
    const BROWSEINFO* browse = nullptr;
    // The caller's panel: its template (an empty one for a hook alone) and
    // its window once made.
    const DialogTemplate* panelTemplate = nullptr;
    HWND panel = nullptr;
    // The file type the run began with, given back when it is cancelled.
    DWORD startIndex = 0;
};

FiledialogwindowRun* runOf(HWND dialog) {
    return reinterpret_cast<FiledialogwindowRun*>(GetWindowLongPtr(dialog, DWLP_USER));
}

std::string itemText(HWND dialog, int id) {
    char buf[4096] = {};
    GetDlgItemText(dialog, id, buf, sizeof buf);
    return buf;
}

// The chosen type's patterns, split at ';'.
std::vector<std::string> patternsOf(const FiledialogwindowRun& r, int type) {
    std::vector<std::string> out;
    const size_t at = static_cast<size_t>(type) * 2 + 1;
    if (type < 0 || at >= r.filters.size()) return {"*"};
    std::string all = r.filters[at];
    for (size_t start = 0; start <= all.size();) {
        size_t semi = all.find(';', start);
        std::string p = all.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!p.empty()) out.push_back(p);
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out.empty() ? std::vector<std::string>{"*"} : out;
}

int currentType(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, kType, CB_GETCURSEL, 0, 0)); }

bool matchesType(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& p : patterns)
        if (p == "*.*" || fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

// The folder's subfolders (in brackets, the parent first) and its files of
// the chosen type, each group sorted.
void fillList(HWND dialog) {
    FiledialogwindowRun* r = runOf(dialog);
    if (!r) return;
    SetDlgItemText(dialog, kFolder, r->folder.string().c_str());
    SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> folders, files;
    const std::vector<std::string> patterns = patternsOf(*r, currentType(dialog));
    std::error_code ec;
    for (fs::directory_iterator it(r->folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back("[" + name + "]");
        else if (!r->browse && matchesType(patterns, name))
            files.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    if (r->folder.has_parent_path() && r->folder != r->folder.root_path()) folders.insert(folders.begin(), "[..]");
    for (const std::vector<std::string>* group : {&folders, &files})
        for (const std::string& s : *group)
            SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

std::string listSelection(HWND dialog) {
    const LRESULT sel = SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0);
    if (sel < 0) return {};
    char buf[4096] = {};
    if (SendDlgItemMessage(dialog, kList, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0) >= LRESULT(sizeof buf)) return {};
    SendDlgItemMessage(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
    return buf;
}

// Tells the caller's hook a step of the run; its answer (DWLP_MSGRESULT).
LRESULT notifyPanel(HWND dialog, UINT code) {
    FiledialogwindowRun* r = runOf(dialog);
    if (!r || !r->panel || !IsWindow(r->panel)) return 0;
    OFNOTIFY n{};
    n.hdr.hwndFrom = dialog;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    n.lpOFN = r->ofn;
    n.pszFile = nullptr;
    return SendMessage(r->panel, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

void enterFolder(HWND dialog, const fs::path& folder) {
    FiledialogwindowRun* r = runOf(dialog);
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    r->folder = ec ? folder : canonical;
    SetDlgItemText(dialog, kName, "");
    fillList(dialog);
    notifyPanel(dialog, CDN_FOLDERCHANGE);
    // The browse dialog's caller hears where the selection went.
    if (r->browse && r->browse->lpfn)
        r->browse->lpfn(dialog, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(r->folder.string().c_str()),
                        r->browse->lParam);
}

// The extension a name without one gets: the chosen type's when it names
// exactly one, else the dialog's default.
std::string extensionFor(const FiledialogwindowRun& r, int type) {
    const std::vector<std::string> patterns = patternsOf(r, type);
    if (patterns.size() == 1 && patterns[0].rfind("*.", 0) == 0 &&
        patterns[0].find_first_of("*?[", 2) == std::string::npos)
        return patterns[0].substr(2);
    return r.ofn->lpstrDefExt ? r.ofn->lpstrDefExt : "";
}

int filedialogwindowAsk(HWND dialog, const std::string& text, UINT type) {
    char caption[256] = {};
    GetWindowText(dialog, caption, sizeof caption);
    return MessageBox(dialog, text.c_str(), caption, type);
}

// Puts the choice where the caller's hook reads it (the file buffer, as the
// run's answer gives it, and the file type) and asks the hook: false when
// it refuses. A choice too long for the buffer is offered without it; the
// run then fails as too small.
bool offerChoice(HWND dialog, const std::vector<std::string>& parts) {
    FiledialogwindowRun* r = runOf(dialog);
    OPENFILENAME* ofn = r->ofn;
    size_t need = 1;
    for (const std::string& p : parts) need += p.size() + 1;
    if (ofn->lpstrFile && ofn->nMaxFile >= need) {
        char* out = ofn->lpstrFile;
        for (const std::string& p : parts) {
            std::memcpy(out, p.c_str(), p.size() + 1);
            out += p.size() + 1;
        }
        *out = '\0';
    }
    const int type = currentType(dialog);
    ofn->nFilterIndex = static_cast<DWORD>(std::max(0, type) + 1);
    return notifyPanel(dialog, CDN_FILEOK) == 0;
}

// OK: a folder is gone into; a file name (or path) is checked as the run
// asks, then chosen.
void confirm(HWND dialog) {
    FiledialogwindowRun* r = runOf(dialog);
    if (r->browse) {
        const std::string sel = listSelection(dialog);
        fs::path chosen = r->folder;
        if (sel.size() > 2 && sel.front() == '[' && sel != "[..]") chosen /= sel.substr(1, sel.size() - 2);
        r->chosen = chosen.lexically_normal().string();
        EndDialog(dialog, IDOK);
        return;
    }
    std::string typed = itemText(dialog, kName);
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(typed.begin());
    if (typed.empty()) {
        // An empty name with a folder selected in the list goes into it.
        const std::string sel = listSelection(dialog);
        if (sel.size() > 2 && sel.front() == '[') enterFolder(dialog, r->folder / sel.substr(1, sel.size() - 2));
        return;
    }
    fs::path path = fs::path(typed).is_absolute() ? fs::path(typed) : r->folder / typed;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        enterFolder(dialog, path);
        return;
    }
    const int type = currentType(dialog);
    if (!path.has_extension()) {
        const std::string ext = extensionFor(*r, type);
        if (!ext.empty()) path += "." + ext;
    }
    const DWORD flags = r->ofn->Flags;
    path = path.lexically_normal();
    const std::string shown = path.string();
    if (!fs::is_directory(path.parent_path(), ec)) {
        filedialogwindowAsk(dialog, shown + "\nThe folder does not exist.\nCheck the path and try again.",
                            MB_OK | MB_ICONWARNING);
        return;
    }
    const bool exists = fs::exists(path, ec);
    if (r->open && (flags & OFN_FILEMUSTEXIST) && !exists) {
        filedialogwindowAsk(dialog, shown + "\nFile not found.\nCheck the file name and try again.",
                            MB_OK | MB_ICONWARNING);
        return;
    }
    if (!r->open && (flags & OFN_OVERWRITEPROMPT) && exists &&
        filedialogwindowAsk(dialog, shown + " already exists.\nDo you want to replace it?",
                            MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    r->chosen = shown;
    r->filterIndex = static_cast<DWORD>(std::max(0, type) + 1);
    if (r->open && IsDlgButtonChecked(dialog, kReadOnly) == BST_CHECKED)
        r->ofn->Flags |= OFN_READONLY;
    else
        r->ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY);
    if (r->panel && !offerChoice(dialog, {shown})) return;
    EndDialog(dialog, IDOK);
}

// The folder-browse dialog: folders only, no name or type.
void initFolderDialog(HWND dialog, const FiledialogwindowRun& r) {
    const BROWSEINFO& info = *r.browse;
    SetWindowText(dialog, info.lpszTitle && *info.lpszTitle ? info.lpszTitle : "Browse for Folder");
    SetDlgItemText(dialog, IDOK, "OK");
    for (int id : {kName, kType, kReadOnly, kTypeLabel}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    // The name's label carries the status text the caller sends.
    SetDlgItemText(dialog, kNameLabel, "");
    fillList(dialog);
    SetFocus(GetDlgItem(dialog, kList));
}

// The panel's procedure: the caller's hook, which hears the panel's
// WM_INITDIALOG with the OPENFILENAME as the dialog's own init.
INT_PTR panelProc(HWND panel, UINT msg, WPARAM wp, LPARAM lp) {
    const OPENFILENAME* ofn = nullptr;
    if (msg == WM_INITDIALOG)
        ofn = reinterpret_cast<const OPENFILENAME*>(lp);
    else if (FiledialogwindowRun* r = runOf(GetParent(panel)))
        ofn = r->ofn;
    if (!ofn || !(ofn->Flags & OFN_ENABLEHOOK) || !ofn->lpfnHook) return FALSE;
    return static_cast<INT_PTR>(ofn->lpfnHook(panel, msg, wp, lp));
}

// A client area of the size, the window keeping its frame.
void setClientSize(HWND window, int width, int height) {
    RECT outer, inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    const int frameX = (outer.right - outer.left) - (inner.right - inner.left);
    const int frameY = (outer.bottom - outer.top) - (inner.bottom - inner.top);
    MoveWindow(window, outer.left, outer.top, width + frameX, height + frameY, FALSE);
}

// Makes the caller's panel under the dialog's own rows and sizes the dialog
// around both, as the panel left itself after its set-up; then the hook
// hears that the dialog is ready and where it opened.
void makePanel(HWND dialog, FiledialogwindowRun& r) {
    RECT own;
    GetClientRect(dialog, &own);
    DialogTemplate t = *r.panelTemplate;
    // A child of the dialog, whatever the template says of its frame.
    t.style = (t.style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD |
              WS_VISIBLE | DS_CONTROL;
    // The name keeps the keyboard whatever the panel's set-up answers.
    HWND focus = GetFocus();
    r.panel = CreateDialogIndirectParam(r.ofn->hInstance, &t, dialog, panelProc, reinterpret_cast<LPARAM>(r.ofn));
    if (focus && IsWindow(focus)) SetFocus(focus);
    if (!r.panel) return;
    RECT panel;
    GetWindowRect(r.panel, &panel);
    const int w = panel.right - panel.left, h = panel.bottom - panel.top;
    MoveWindow(r.panel, 0, own.bottom, w, h, FALSE);
    setClientSize(dialog, std::max<int>(own.right, w), own.bottom + h);
    notifyPanel(dialog, CDN_INITDONE);
    notifyPanel(dialog, CDN_FOLDERCHANGE);
}

// The panel's questions to the dialog (filedialog.h): copies the text when
// it fits and answers its length with the NUL.
LRESULT answerText(const std::string& text, WPARAM size, LPARAM buffer) {
    const size_t need = text.size() + 1;
    if (buffer && size >= need) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), need);
    return static_cast<LRESULT>(need);
}

LRESULT panelQuestion(HWND dialog, const FiledialogwindowRun& r, UINT msg, WPARAM wp, LPARAM lp) {
    const std::string spec = itemText(dialog, kName);
    switch (msg) {
    case CDM_GETSPEC: return answerText(spec, wp, lp);
    case CDM_GETFOLDERPATH: return answerText(r.folder.string(), wp, lp);
    case CDM_GETFILEPATH:
        return answerText(spec.empty()                   ? r.folder.string()
                          : fs::path(spec).is_absolute() ? spec
                                                         : (r.folder / spec).string(),
                          wp, lp);
    case CDM_SETCONTROLTEXT:
        SetDlgItemText(dialog, static_cast<int>(wp) == kFileDialogNameBox ? kName : static_cast<int>(wp),
                       reinterpret_cast<LPCSTR>(lp));
        return TRUE;
    }
    return 0;
}

INT_PTR filedialogwindowDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    // The folder dialog's messages share their numbers with the panel's
    // questions to the file dialog.
    const FiledialogwindowRun* run = runOf(dialog);
    if (run && run->browse && msg == BFFM_SETSTATUSTEXT) {
        SetDlgItemText(dialog, kNameLabel, reinterpret_cast<LPCSTR>(lp));
        return TRUE;
    }
    if (run && run->browse && msg == BFFM_SETSELECTION) {
        if (lp) {
            std::error_code ec;
            if (fs::is_directory(reinterpret_cast<LPCSTR>(lp), ec)) enterFolder(dialog, reinterpret_cast<LPCSTR>(lp));
        }
        return TRUE;
    }
    if (run && !run->browse &&
        (msg == CDM_GETSPEC || msg == CDM_GETFILEPATH || msg == CDM_GETFOLDERPATH || msg == CDM_SETCONTROLTEXT)) {
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, panelQuestion(dialog, *run, msg, wp, lp));
        return TRUE;
    }
    switch (msg) {
    case WM_INITDIALOG: {
        auto* r = reinterpret_cast<FiledialogwindowRun*>(lp);
        SetWindowLongPtr(dialog, DWLP_USER, lp);
        if (r->browse) {
            initFolderDialog(dialog, *r);
            return FALSE;
        }
        const OPENFILENAME* ofn = r->ofn;
        SetWindowText(dialog, ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : r->open ? "Open" : "Save As");
        SetDlgItemText(dialog, IDOK, r->open ? "&Open" : "&Save");
        for (size_t i = 0; i + 1 < r->filters.size(); i += 2)
            SendDlgItemMessage(dialog, kType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r->filters[i].c_str()));
        const DWORD index = ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0;
        SendDlgItemMessage(dialog, kType, CB_SETCURSEL, index < r->filters.size() / 2 ? index : 0, 0);
        if (r->open && !(ofn->Flags & OFN_HIDEREADONLY))
            CheckDlgButton(dialog, kReadOnly, (ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
        else
            ShowWindow(GetDlgItem(dialog, kReadOnly), SW_HIDE);
        fillList(dialog);
        // The proposed name, without its folder (which the list shows).
        std::string proposed =
            ofn->lpstrFile && ofn->nMaxFile ? std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)) : "";
        SetDlgItemText(dialog, kName, fs::path(proposed).filename().string().c_str());
        // The proposal is selected: what the person types replaces it.
        SendDlgItemMessage(dialog, kName, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, kName));
        if (r->panelTemplate) makePanel(dialog, *r);
        return FALSE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if (id == IDOK) {
            confirm(dialog);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (id == kType && code == CBN_SELCHANGE) {
            fillList(dialog);
            // The hook reads the new type from the OPENFILENAME.
            runOf(dialog)->ofn->nFilterIndex = static_cast<DWORD>(std::max(0, currentType(dialog)) + 1);
            notifyPanel(dialog, CDN_TYPECHANGE);
            return TRUE;
        }
        if (id == kList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
            const std::string sel = listSelection(dialog);
            const bool folder = sel.size() > 2 && sel.front() == '[';
            if (code == LBN_SELCHANGE && !folder) SetDlgItemText(dialog, kName, sel.c_str());
            if (code == LBN_SELCHANGE) notifyPanel(dialog, CDN_SELCHANGE);
            if (code == LBN_DBLCLK) {
                if (folder)
                    enterFolder(dialog, runOf(dialog)->folder / sel.substr(1, sel.size() - 2));
                else
                    confirm(dialog);
            }
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

// The folder the dialog starts in: the initial one, else the proposed
// name's, else the working folder.
fs::path startFolder(const OPENFILENAME& ofn) {
    std::error_code ec;
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir && fs::is_directory(ofn.lpstrInitialDir, ec))
        return ofn.lpstrInitialDir;
    if (ofn.lpstrFile && ofn.nMaxFile) {
        fs::path proposed(std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)));
        if (proposed.has_parent_path() && fs::is_directory(proposed.parent_path(), ec)) return proposed.parent_path();
    }
    fs::path here = fs::current_path(ec);
    return ec ? fs::path("/") : here;
}

}  // namespace

namespace {
// Shows the dialog centred on its owner (else on the screen) and runs it
// with the person; the owner (or the window active before) is the active
// window again after it.
INT_PTR runOnDisplay(FiledialogwindowRun& r, HWND ownerWindow, const std::function<void(HWND)>& opened = {}) {
    HWND owner = ownerWindow ? topLevelOf(ownerWindow) : nullptr;
    HWND previous = GetForegroundWindow();
    HWND dialog = CreateDialogIndirectParam(nullptr, &kFiledialogwindowTemplate, owner, filedialogwindowDialogProc,
                                            reinterpret_cast<LPARAM>(&r));
    if (!dialog) return -1;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, box;
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    GetWindowRect(dialog, &box);
    const int w = box.right - box.left, h = box.bottom - box.top;
    MoveWindow(dialog, area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2, w, h,
               FALSE);
    if (opened) opened(dialog);
    ShowWindow(dialog, SW_SHOW);
    // A dialog script may work the window by this name, as it works any
    // dialog the display shows.
    const INT_PTR answer = platform::dialogs::runModal(dialog, owner, {r.browse ? "FolderDialog" : "FileDialog"});
    if (HWND back = owner ? owner : previous; back && IsWindow(back)) SetForegroundWindow(back);
    return answer;
}
}  // namespace

DWORD filePanelTemplate(const OPENFILENAME& ofn, const DialogTemplate*& panel) {
    // A hook without a template of its own gets an empty panel to hear
    // through.
    static const DialogTemplate kEmpty{WS_CHILD | DS_CONTROL, "", "MS Sans Serif", 8, 0, 0, 0, 0, nullptr, 0};
    panel = nullptr;
    if (!(ofn.Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE))) return 0;
    if ((ofn.Flags & OFN_ENABLEHOOK) && !ofn.lpfnHook) return CDERR_NOHOOK;
    if (!(ofn.Flags & OFN_ENABLETEMPLATE)) {
        panel = &kEmpty;
        return 0;
    }
    if (!ofn.lpTemplateName) return CDERR_NOTEMPLATE;
    panel = platform::resources::findDialogTemplate(ofn.lpTemplateName);
    return panel ? DWORD{0} : DWORD{CDERR_FINDRESFAILURE};
}

int runFileDialogOnDisplay(OPENFILENAME* ofn, bool open, const std::vector<std::string>& filters, std::string& chosen,
                           DWORD& filterIndex) {
    FiledialogwindowRun r;
    r.ofn = ofn;
    r.open = open;
    r.filters = filters;
    r.folder = startFolder(*ofn);
    r.startIndex = ofn->nFilterIndex;
    if (filePanelTemplate(*ofn, r.panelTemplate) != 0) return -1;
    const INT_PTR answer = runOnDisplay(r, ofn->hwndOwner);
    if (answer != IDOK) ofn->nFilterIndex = r.startIndex;
    if (answer < 0) return -1;
    if (answer != IDOK) return 0;
    chosen = r.chosen;
    filterIndex = r.filterIndex;
    return 1;
}

int runFileDialogScripted(OPENFILENAME* ofn, bool open, const std::vector<std::string>& filters,
                          const ScriptedFileChoice& choice) {
    FiledialogwindowRun r;
    r.ofn = ofn;
    r.open = open;
    r.filters = filters;
    r.startIndex = ofn->nFilterIndex;
    // The person has gone to the folder of the choice already.
    if (choice.kind == 1)
        r.folder = fs::path(choice.path).parent_path();
    else if (choice.kind == 2)
        r.folder = choice.path;
    else
        r.folder = startFolder(*ofn);
    if (filePanelTemplate(*ofn, r.panelTemplate) != 0 || !r.panelTemplate) return -1;
    HWND owner = ofn->hwndOwner ? topLevelOf(ofn->hwndOwner) : nullptr;
    HWND dialog = CreateDialogIndirectParam(nullptr, &kFiledialogwindowTemplate, owner, filedialogwindowDialogProc,
                                            reinterpret_cast<LPARAM>(&r));
    if (!dialog) return -1;
    // Whatever the hook or the panel script does, the dialog goes and the
    // caller's type comes back unless a choice was taken.
    int answer = 0;
    struct Closing {
        HWND dialog;
        FiledialogwindowRun& r;
        int& answer;
        ~Closing() {
            if (answer != 1) r.ofn->nFilterIndex = r.startIndex;
            if (IsWindow(dialog)) DestroyWindow(dialog);
        }
    } closing{dialog, r, answer};
    if (!r.panel) return answer = -1;
    if (choice.kind == 0) return answer;
    if (choice.filterIndex && static_cast<int>(choice.filterIndex) - 1 != currentType(dialog) &&
        SendDlgItemMessage(dialog, kType, CB_SETCURSEL, choice.filterIndex - 1, 0) >= 0)
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kType, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, kType)));
    std::vector<std::string> parts;
    std::string typed;
    if (choice.kind == 1) {
        parts = {choice.path};
        typed = fs::path(choice.path).filename().string();
    } else {
        parts.push_back(choice.path);
        for (const std::string& n : choice.names) {
            parts.push_back(n);
            typed += (typed.empty() ? "\"" : " \"") + n + "\"";
        }
    }
    SetDlgItemText(dialog, kName, typed.c_str());
    notifyPanel(dialog, CDN_SELCHANGE);
    if (choice.panel) {
        platform::automation::ModalDialog panel(r.panel);
        choice.panel(panel);
    }
    if (!IsWindow(dialog)) return answer;
    answer = offerChoice(dialog, parts) ? 1 : 2;
    return answer;
}

bool runFolderDialogOnDisplay(const BROWSEINFO& info, std::string& chosen) {
    OPENFILENAME none;
    FiledialogwindowRun r;
    r.ofn = &none;
    r.browse = &info;
    std::error_code ec;
    if (info.lpszStartFolder && *info.lpszStartFolder && fs::is_directory(info.lpszStartFolder, ec))
        r.folder = fs::weakly_canonical(info.lpszStartFolder, ec);
    else
        r.folder = startFolder(none);
    const INT_PTR answer = runOnDisplay(r, info.hwndOwner, [&](HWND dialog) {
        if (info.lpfn) info.lpfn(dialog, BFFM_INITIALIZED, 0, info.lParam);
    });
    if (answer != IDOK) return false;
    chosen = r.chosen;
    return true;
}

}  // namespace win32impl
