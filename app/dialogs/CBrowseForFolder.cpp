/*
 * Wraps the shell's folder dialog in an object that keeps the settings and the result. browse
 * hands the object's address to the dialog, and the static callback turns it back into the object,
 * notes the window and passes events to the virtual handlers. dialog_ is the shared state: while
 * it is set most setters do nothing, and the status and selection calls work only then.
 */
#include "dialogs/CBrowseForFolder.h"
#include "kestrow/PStringResManager.h"
#include "win32/filedialog.h"
#include "win32/windows.h"
#include <string>

namespace {

CString titleOfString(int id) { return id > 0 ? CString(getStringResManager()->get(id).c_str()) : CString(); }
}  // namespace

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, int titleId)
    : owner_(owner), root_(root), title_(titleOfString(titleId)) {}

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title)
    : owner_(owner), root_(root), title_(title) {}

void CBrowseForFolder::setOwner(HWND owner) {
    if (!dialog_) owner_ = owner;
}

void CBrowseForFolder::setRoot(LPCITEMIDLIST root) {
    if (!dialog_) root_ = root;
}

bool CBrowseForFolder::setTitleIfClosed(const CString& title) {
    if (dialog_) return false;
    title_ = title;
    return true;
}

void CBrowseForFolder::setTitle(const CString& title) { setTitleIfClosed(title); }

void CBrowseForFolder::setTitle(int titleId) {
    // Tested here as well, so that the string resource is not looked up for a title that would be
    // dropped.
    if (!dialog_) setTitleIfClosed(titleOfString(titleId));
}

void CBrowseForFolder::setFlags(UINT flags) {
    if (!dialog_) flags_ = flags;
}

bool CBrowseForFolder::browse() {
    BROWSEINFO info;
    info.hwndOwner = owner_;
    info.pidlRoot = root_;
    // An empty title is passed as null, not as an empty string.
    info.lpszTitle = title_.IsEmpty() ? nullptr : title_.GetString();
    info.ulFlags = flags_;
    // The platform's dialog opens on the start folder itself; the callback
    // selects it and shows it as the status text as well.
    info.lpszStartFolder = startFolder_.GetString();
    info.lpfn = &CBrowseForFolder::callback;
    // Comes back as the callback's last argument, which is how a static function finds its object.
    info.lParam = reinterpret_cast<LPARAM>(this);
    char chosen[MAX_PATH] = {};
    const bool confirmed = SHBrowseForFolder(&info, chosen) != FALSE;
    // The dialog has closed, so its handle must go: the setters work again and no message is sent
    // to a dead window.
    dialog_ = nullptr;
    if (!confirmed) return false;
    // A confirmed item without a file-system path is no choice: the path of
    // an earlier browse must not pass for it.
    chosenPath_ = CString();
    if (!chosen[0]) return false;
    displayName_ = CString(chosen);
    chosenPath_ = displayName_;
    return true;
}

int CBrowseForFolder::callback(HWND dialog, UINT what, LPARAM data, LPARAM self) {
    auto* browser = reinterpret_cast<CBrowseForFolder*>(self);
    if (!browser) return 0;
    // Noted before the events are handled, because onInit sends messages to this window.
    browser->dialog_ = dialog;
    if (what == BFFM_INITIALIZED) browser->onInit();
    if (what == BFFM_SELCHANGED) {
        const char* path = reinterpret_cast<const char*>(data);
        browser->onSelChanged(CString(path ? path : ""));
    }
    return 0;
}

void CBrowseForFolder::onInit() {
    setSelection(startFolder_);
    setStatusText(startFolder_);
}

void CBrowseForFolder::onSelChanged(const CString& path) { setStatusText(path); }

void CBrowseForFolder::setStatusText(const CString& path) {
    if (!dialog_) return;
    // The shortened text is a local; SendMessage returns only after the message is handled, so it
    // lives long enough.
    const CString shown = shortenPath(path, kMaxStatusLength);
    SendMessage(dialog_, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(shown.GetString()));
}

void CBrowseForFolder::setSelection(const CString& path) {
    if (!dialog_) return;
    // TRUE says that the last argument is a path string and not an item id list.
    SendMessage(dialog_, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(path.GetString()));
}

CString CBrowseForFolder::shortenPath(const CString& path, int max) {
    const std::string p = path.GetString();
    if (static_cast<int>(p.size()) <= max) return path;
    const char separator = p.find('\\') != std::string::npos ? '\\' : '/';
    const std::string drive = p.size() >= 2 && p[1] == ':' ? p.substr(0, 2) : std::string();
    const std::string rest = p.substr(drive.size());
    const size_t cut = rest.find_last_of(separator);
    std::string folder = cut == std::string::npos ? std::string() : rest.substr(0, cut + 1);
    std::string last = cut == std::string::npos ? rest : rest.substr(cut + 1);
    const size_t dot = last.find_last_of('.');
    if (dot != std::string::npos) last.erase(dot);
    // The 5 covers a separator and the four characters of the ellipsis with its own separator.
    const int budget = max - static_cast<int>(drive.size() + last.size() + 5);
    const std::string ellipsis = std::string("...") + separator;
    // No folder name fits in one character. The last name is not cut, so a long one can still take
    // the result beyond max.
    if (budget <= 1) return CString((drive + separator + ellipsis + last).c_str());
    // Folders come off the end, at least one, until the rest fits.
    do {
        // The trailing separator goes first, so that the search finds the one before it and a
        // whole folder name is dropped.
        if (!folder.empty()) folder.pop_back();
        const size_t up = folder.find_last_of(separator);
        folder = up == std::string::npos ? std::string() : folder.substr(0, up + 1);
    } while (static_cast<int>(folder.size()) > budget && !folder.empty());
    return CString((drive + folder + ellipsis + last).c_str());
}
