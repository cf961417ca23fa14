// The folder-browse dialog as the program asks for folders: its owner,
// title and flags kept between runs, a folder preselected when it opens,
// the selected folder's path as its status text (shortened to fit), and
// the chosen folder's path.
#pragma once
#include "mfc/CString.h"
#include "win32/filedialog.h"
#include "win32/wintypes.h"

class CBrowseForFolder {
public:
    static constexpr int kMaxStatusLength = 50;

    // The title from the string resources (no title for an id of 0 or
    // below, or one without a string). The root item is the caller's, kept
    // while the object lives (null: the whole file system).
    explicit CBrowseForFolder(HWND owner = nullptr, LPCITEMIDLIST root = nullptr, int titleId = 0);
    CBrowseForFolder(HWND owner, LPCITEMIDLIST root, const CString& title);
    virtual ~CBrowseForFolder() = default;
    CBrowseForFolder(const CBrowseForFolder&) = delete;
    CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

    // The parameters; each is ignored while the dialog is open.
    void setOwner(HWND owner);
    // The folder at the top of the tree; only it and what lies under it can
    // be chosen.
    void setRoot(LPCITEMIDLIST root);
    void setTitle(const CString& title);
    void setTitle(int titleId);
    void setFlags(UINT flags);
    // The folder selected when the dialog next opens (also while open).
    void setStartFolder(const CString& folder) { startFolder_ = folder; }

    const CString& getTitle() const { return title_; }
    UINT getFlags() const { return flags_; }
    LPCITEMIDLIST getRoot() const { return root_; }
    // After a successful browse, the chosen folder's path.
    const CString& getDisplayName() const { return displayName_; }
    const CString& getChosenPath() const { return chosenPath_; }

    // Runs the dialog: true when a folder was chosen (its path is then the
    // display name and the chosen path); false after Cancel, the chosen
    // path kept as it was, and false with the chosen path empty when the
    // confirmed item has no file-system path.
    bool browse();

    // The open dialog's status text: the path shortened to fit; nothing
    // while the dialog is closed.
    void setStatusText(const CString& path);
    // Selects the folder in the open dialog; nothing while it is closed.
    void setSelection(const CString& path);

    // The path cut to at most max characters where it can be: drive, the
    // leading folders that fit, "...\" and the last name without its
    // extension; drive, "\...\" and the last name when no folder fits.
    static CString shortenPath(const CString& path, int max);

protected:
    // The dialog opened: the start folder is selected and shown.
    virtual void onInit();
    // The user selected the folder (empty for an item that is no folder).
    virtual void onSelChanged(const CString& path);

private:
    // The dialog's callback: it notes the open dialog and tells the object.
    static int callback(HWND dialog, UINT what, LPARAM data, LPARAM self);
    bool setTitleIfClosed(const CString& title);
    HWND owner_ = nullptr;
    LPCITEMIDLIST root_ = nullptr;  // the caller's
    CString title_;
    UINT flags_ = 0;
    CString displayName_;
    CString chosenPath_;
    HWND dialog_ = nullptr;  // the open dialog, else null
    CString startFolder_;
};
