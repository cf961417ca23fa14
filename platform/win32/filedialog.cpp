/*
 * Answers the file and folder dialogs, from a queue of scripts when one is waiting, otherwise from
 * the display, and with neither by an exception or a cancel. The expect functions append scripts;
 * run and browseForFolder each take the front one, turn it into the caller's buffer and return
 * value, and append a record of what the dialog showed. Queue, records and last error form one
 * state behind one mutex, which is released while a display, hook or callback runs. Scripts are
 * matched to dialogs by order alone, so they must be queued in the order the dialogs open.
 */
#include "win32/filedialog.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/internal.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace platform::automation {
namespace {
// One queued answer. The kind decides which other members count, and value has two meanings, so
// read it only after checking the kind.
struct Script {
    enum Kind { Choose, ChooseMany, Cancel, Fail } kind;
    std::string path;  // Choose: the path; ChooseMany: the folder
    std::vector<std::string> names;
    DWORD value = 0;              // Choose: the filter index; Fail: the error
    FileDialogPanelScript panel;  // Choose: works the dialog's panel
    // Keeps run from playing the panel again for an answer that did not come from the queue.
    bool played = false;          // the answer of a run already over (the display's, or none possible)
    std::string describe() const {
        switch (kind) {
        case Choose: return "file dialog: " + path;
        case ChooseMany: return "file dialog: " + path + " (" + std::to_string(names.size()) + " files)";
        case Cancel: return "file dialog: cancel";
        case Fail: return "file dialog: error " + std::to_string(value);
        }
        return "file dialog";
    }
};
// Hold the mutex while reading or changing the scripts or the error. The mutex is not recursive,
// so code that already holds it must set lastError directly rather than through
// setCommDlgExtendedError.
struct FiledialogScripts {
    std::deque<Script> scripts;
    std::vector<ShownFileDialog> shown;
    DWORD lastError = 0;
};
using FiledialogState = platform::Guarded<FiledialogScripts>;
FiledialogState& st() { return platform::processState<FiledialogState>(); }

// Cuts the filter at each NUL and stops at the first empty piece: "Text\0*.txt\0\0" gives {"Text",
// "*.txt"}, labels and patterns alternating. A null filter gives an empty list.
std::vector<std::string> splitFilter(LPCSTR filter) {
    std::vector<std::string> r;
    if (!filter) return r;
    // A bounded walk: a buffer without its double NUL ends after 64 KiB.
    for (size_t total = 0; *filter && total < 65536;) {
        size_t n = std::strlen(filter);
        r.emplace_back(filter, n);
        total += n + 1;
        filter += n + 1;
    }
    return r;
}

// The chosen path, or the folder and the names, into the buffer; false when
// it does not fit.
bool filedialogFill(OPENFILENAME* ofn, const std::vector<std::string>& parts) {
    // Each part needs its own NUL and the list one more. "C:\DB\a.txt" has 11 characters, so it
    // needs 13 bytes. The size is checked before the first copy, so a refused buffer keeps its old
    // content.
    size_t need = 1;
    for (auto& p : parts) need += p.size() + 1;
    if (!ofn->lpstrFile || ofn->nMaxFile < need) return false;
    char* out = ofn->lpstrFile;
    for (auto& p : parts) {
        std::memcpy(out, p.c_str(), p.size() + 1);
        out += p.size() + 1;
    }
    *out = '\0';
    return true;
}

BOOL run(OPENFILENAME* ofn, bool open) {
    // A unique_lock, because the lock is dropped and retaken around code that may open dialogs or
    // queue scripts itself.
    std::unique_lock<std::mutex> g(st().m);
    // Cleared on each call, so that after a FALSE a zero error means the user cancelled and any
    // other value a failure.
    st().lastError = 0;
    if (!ofn) {
        st().lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    ShownFileDialog shown;
    shown.open = open;
    shown.owner = ofn->hwndOwner;
    shown.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    shown.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    // The proposed name is read before any answer overwrites the same buffer, and strnlen keeps
    // the read inside it when no NUL is present.
    if (ofn->lpstrFile && ofn->nMaxFile > 0)
        shown.proposedName = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
    shown.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    shown.filters = splitFilter(ofn->lpstrFilter);
    shown.flags = ofn->Flags;
    shown.filterIndex = ofn->nFilterIndex;
    if (st().scripts.empty()) {
        g.unlock();
        // A person chooses on the display; their answer is taken as a
        // script's would be.
        if (auto display = win32impl::display(); display && !display->isBroken()) {
            std::string chosen;
            DWORD index = 0;
            const DialogTemplate* panel = nullptr;
            // A panel template that cannot be used fails the dialog before anything is displayed,
            // and its error code takes precedence over the general one below.
            const DWORD problem = win32impl::filePanelTemplate(*ofn, panel);
            const int r = problem ? -1 : win32impl::runFileDialogOnDisplay(ofn, open, shown.filters, chosen, index);
            g.lock();
            Script answer{};
            answer.kind = r < 0 ? Script::Fail : r == 0 ? Script::Cancel : Script::Choose;
            answer.path = chosen;
            answer.value = r < 0 ? (problem ? problem : CDERR_INITIALIZATION) : index;
            answer.played = true;
            // Put at the front and popped below under the same hold of the lock, so this run gets
            // its own answer even if scripts were queued while the display was up.
            st().scripts.push_front(answer);
        } else if (platform::automation::strictModals())
            throw UnscriptedModal("filedialog", shown.title, shown.initialDir);
        else {
            // Nobody can choose a file here: the dialog is cancelled, and says so.
            std::fprintf(stderr, "%s: no file can be chosen here; cancelled.\n",
                         shown.title.empty() ? (open ? "Open" : "Save As") : shown.title.c_str());
            g.lock();
            Script cancel{};
            cancel.kind = Script::Cancel;
            cancel.played = true;
            st().scripts.push_front(cancel);
        }
    }
    // The queue cannot be empty here: it either held a script or was just given one. The script is
    // used up even if the run then throws.
    Script s = st().scripts.front();
    st().scripts.pop_front();
    if (ofn->lpTemplateName && (ofn->Flags & OFN_ENABLETEMPLATE))
        shown.panelTemplate = IS_INTRESOURCE(ofn->lpTemplateName)
                                  ? "#" + std::to_string(reinterpret_cast<uintptr_t>(ofn->lpTemplateName))
                                  : std::string(ofn->lpTemplateName);
    const bool withPanel = (ofn->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) != 0;
    // A panel script that could never be played means the expectation does not fit the dialog, so
    // it is reported instead of being dropped silently.
    if (s.panel && !withPanel) {
        g.unlock();
        throw UnscriptedModal("filedialog", shown.title, "a panel script for a dialog without a panel");
    }
    if (withPanel && !s.played && s.kind != Script::Fail) {
        // The caller's panel hears the run: the user's steps are played on
        // the dialog's window, headless. The hook may do anything a window
        // may, so the scripts are not held meanwhile.
        const win32impl::ScriptedFileChoice choice{s.kind == Script::Cancel   ? 0
                                                   : s.kind == Script::Choose ? 1
                                                                              : 2,
                                                   s.path, s.names, s.kind == Script::Choose ? s.value : 0, s.panel};
        const DWORD problem = [&] {
            const DialogTemplate* panel = nullptr;
            return win32impl::filePanelTemplate(*ofn, panel);
        }();
        g.unlock();
        const int r = problem ? -1 : win32impl::runFileDialogScripted(ofn, open, shown.filters, choice);
        g.lock();
        // A result of 1 leaves the script as it is, and the switch below delivers it. A negative
        // result becomes a failure; the rest become a cancel, with 2 also noted in the record as a
        // refused choice.
        if (r < 0) {
            s.kind = Script::Fail;
            s.value = problem ? problem : CDERR_INITIALIZATION;
        } else if (r != 1) {
            shown.choiceRefused = r == 2;
            s.kind = Script::Cancel;
        }
    }
    BOOL answer = FALSE;
    switch (s.kind) {
    case Script::Cancel: break;
    case Script::Fail: st().lastError = s.value; break;
    case Script::Choose:
        if (!filedialogFill(ofn, {s.path})) {
            st().lastError = FNERR_BUFFERTOOSMALL;
            break;
        }
        {
            // Offsets count from the start of the path. "C:\DB\a.txt" has its last separator at 5
            // and its dot at 7, giving a name offset of 6 and an extension offset of 8. In
            // "C:\DB.x\a" the dot at 5 lies before the name at 8, so it belongs to the folder and
            // the extension offset is 0.
            size_t slash = s.path.find_last_of("\\/");
            size_t name = slash == std::string::npos ? 0 : slash + 1;
            size_t dot = s.path.find_last_of('.');
            ofn->nFileOffset = static_cast<WORD>(name);
            ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name ? dot + 1 : 0);
        }
        // Zero means the script named no filter, and the caller's index stays.
        if (s.value) ofn->nFilterIndex = s.value;
        answer = TRUE;
        break;
    case Script::ChooseMany: {
        // The folder goes first and the names follow as separate strings: "C:\DB", "a.txt" and
        // "b.txt" take 6 + 6 + 6 + 1 = 19 bytes.
        std::vector<std::string> parts{s.path};
        parts.insert(parts.end(), s.names.begin(), s.names.end());
        if (!(ofn->Flags & OFN_ALLOWMULTISELECT) || !filedialogFill(ofn, parts)) {
            st().lastError = FNERR_BUFFERTOOSMALL;
            break;
        }
        // Skips the folder and its NUL: with "C:\DB" the first name starts at 6.
        ofn->nFileOffset = static_cast<WORD>(s.path.size() + 1);
        answer = TRUE;
        break;
    }
    }
    // Cancelled and failed runs are recorded too; a null structure or a thrown UnscriptedModal
    // leaves no record.
    shown.answer = answer;
    st().shown.push_back(std::move(shown));
    return answer;
}
}  // namespace

void expectFileDialog(std::string path, DWORD filterIndex, FileDialogPanelScript panel) {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(Script{Script::Choose, std::move(path), {}, filterIndex, std::move(panel)});
}

// Succeeds only in a dialog that allows multiple selection and whose buffer holds the folder and
// all the names.
void expectFileDialogFiles(std::string folder, std::vector<std::string> names) {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(Script{Script::ChooseMany, std::move(folder), std::move(names), 0, {}});
}

// Queues the same kind of script as a single file does, so nothing but its place in the queue ties
// it to a folder dialog.
void expectFolderDialog(std::string folder) {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(Script{Script::Choose, std::move(folder), {}, 0, {}});
}

// Whether the folder is the root or lies under it, whichever way its
// separators lean and in any case; everything lies under no root.
bool underRoot(const std::string& folder, const std::string& root) {
    auto plain = [](const std::string& p) {
        std::string r;
        for (char c : p) r += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        return r;
    };
    if (root.empty()) return true;
    const std::string f = plain(folder), r = plain(root);
    if (f.compare(0, r.size(), r) != 0) return false;
    // A matching prefix must end at a separator: under "C:\DB", "c:/db/x" passes and "C:\DBX" does
    // not. A root that is just "/" keeps its slash, hence the test of its last character.
    return f.size() == r.size() || r.back() == '/' || f[r.size()] == '/';
}

// The open folder dialog keeps what it is sent in the record of its run.
LRESULT folderDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Null until tellFolderCallback stores the record, so messages sent during creation take the
    // default path.
    auto* shown = reinterpret_cast<ShownFileDialog*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    const char* text = reinterpret_cast<const char*>(lp);
    if (shown && msg == BFFM_SETSTATUSTEXT) {
        shown->statusTexts.push_back(text ? text : "");
        return 0;
    }
    if (shown && msg == BFFM_SETSELECTION) {
        // The tree holds nothing outside its root to select.
        if (wp && text && underRoot(text, shown->root)) shown->selections.push_back(text);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Runs the caller's callback over a dialog window of the run: opened, then,
// for a chosen folder, the selection moved there.
void tellFolderCallback(const BROWSEINFO& info, ShownFileDialog& shown, const std::string* chosen) {
    // Registered at every run: a process reset forgets window classes.
    WNDCLASS wc{};
    wc.lpfnWndProc = folderDialogProc;
    wc.lpszClassName = "BrowseForFolder";
    RegisterClass(&wc);
    HWND dialog = CreateWindowEx(0, "BrowseForFolder", shown.title.c_str(), WS_POPUP, 0, 0, 0, 0, info.hwndOwner,
                                 nullptr, nullptr, nullptr);
    // Without a window the callback is not called, but the scripted answer still stands.
    if (!dialog) return;
    SetWindowLongPtr(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shown));
    info.lpfn(dialog, BFFM_INITIALIZED, 0, info.lParam);
    if (chosen) info.lpfn(dialog, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(chosen->c_str()), info.lParam);
    // Detached before destruction, so that messages sent while the window goes down no longer
    // touch the record.
    SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
    DestroyWindow(dialog);
}

BOOL browseForFolder(const BROWSEINFO* info, LPSTR path) {
    std::unique_lock<std::mutex> g(st().m);
    if (!info || !path) return FALSE;
    ShownFileDialog shown;
    shown.owner = info->hwndOwner;
    shown.title = info->lpszTitle ? info->lpszTitle : "";
    shown.root = info->pidlRoot ? info->pidlRoot->path : "";
    shown.initialDir = info->lpszStartFolder ? info->lpszStartFolder : "";
    // An empty start folder under a set root also fails the test and becomes the root.
    if (!underRoot(shown.initialDir, shown.root)) shown.initialDir = shown.root;
    shown.flags = info->ulFlags;
    if (st().scripts.empty()) {
        g.unlock();
        // A person chooses on the display, as in the file dialogs.
        if (auto display = win32impl::display(); display && !display->isBroken()) {
            std::string chosen;
            // The path must leave room for its NUL in a buffer of MAX_PATH characters; a longer
            // one counts as no choice.
            const bool ok = win32impl::runFolderDialogOnDisplay(*info, chosen) && chosen.size() < MAX_PATH;
            if (ok) std::memcpy(path, chosen.c_str(), chosen.size() + 1);
            shown.answer = ok ? TRUE : FALSE;
            g.lock();
            st().shown.push_back(shown);
            return shown.answer;
        }
        if (platform::automation::strictModals()) throw UnscriptedModal("filedialog", shown.title, shown.initialDir);
        std::fprintf(stderr, "%s: no folder can be chosen here; cancelled.\n",
                     shown.title.empty() ? "Browse for Folder" : shown.title.c_str());
        g.lock();
        st().shown.push_back(shown);
        return FALSE;
    }
    Script s = st().scripts.front();
    st().scripts.pop_front();
    // Any other kind of script, or a path too long for the buffer, makes the dialog return FALSE.
    // The last error is left alone here, unlike in run.
    const bool choose = s.kind == Script::Choose && s.path.size() < MAX_PATH;
    if (choose && !underRoot(s.path, shown.root)) {
        // Nobody can reach a folder outside the tree.
        g.unlock();
        throw UnscriptedModal("filedialog", shown.title, s.path + " lies outside the root " + shown.root);
    }
    if (info->lpfn) {
        // The callback may do anything a window may, so the scripts are not
        // held while it runs.
        g.unlock();
        // On a cancel the callback still hears that the dialog opened, but no selection change.
        tellFolderCallback(*info, shown, choose ? &s.path : nullptr);
        g.lock();
    }
    BOOL answer = FALSE;
    if (choose) {
        std::memcpy(path, s.path.c_str(), s.path.size() + 1);
        answer = TRUE;
    }
    shown.answer = answer;
    st().shown.push_back(std::move(shown));
    return answer;
}

void expectFileDialogCancel() {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(Script{Script::Cancel, {}, {}, 0, {}});
}

void expectFileDialogError(DWORD error) {
    std::lock_guard<std::mutex> g(st().m);
    st().scripts.push_back(Script{Script::Fail, {}, {}, error, {}});
}

// Refers to the live list: later dialogs append to it, which may move its elements, so don't keep
// references to single records across a dialog.
const std::vector<ShownFileDialog>& shownFileDialogs() { return st().shown; }

// Describes the scripts no dialog has taken, in queue order; an empty result means that each
// expected dialog was opened.
std::vector<std::string> unusedFileDialogScripts() {
    std::lock_guard<std::mutex> g(st().m);
    std::vector<std::string> r;
    for (auto& s : st().scripts) r.push_back(s.describe());
    return r;
}

}  // namespace platform::automation

BOOL GetOpenFileName(OPENFILENAME* ofn) { return platform::automation::run(ofn, true); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return platform::automation::run(ofn, false); }
BOOL SHBrowseForFolder(const BROWSEINFO* info, LPSTR path) { return platform::automation::browseForFolder(info, path); }

// A null or empty path gives null, which browseForFolder treats as no root. The caller owns the
// item and releases it with ILFree, which accepts null.
LPITEMIDLIST ILCreateFromPath(LPCSTR path) { return path && *path ? new ITEMIDLIST{path} : nullptr; }
void ILFree(LPITEMIDLIST item) { delete item; }

namespace win32impl {
// The value lasts until it is set again or the next file dialog starts, since run clears it.
void setCommDlgExtendedError(DWORD error) {
    std::lock_guard<std::mutex> g(platform::automation::st().m);
    platform::automation::st().lastError = error;
}
}  // namespace win32impl

DWORD CommDlgExtendedError() {
    std::lock_guard<std::mutex> g(platform::automation::st().m);
    return platform::automation::st().lastError;
}
