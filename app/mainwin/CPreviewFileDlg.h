// The open dialog for pictures and drawings: the file dialog with a preview
// of the file selected in its list and a "Clip Art" choice. The main window
// keeps one for the program's run, so the choices stay from one run to the
// next.
#pragma once
#include "mainwin/CPictureStatic.h"
#include "mfc/CFileDialog.h"
#include "mfc/CString.h"

class CPreviewFileDlg : public CFileDialog {
public:
    enum { IDD = 103, kPreviewBox = 1001, kPicture = 1002, kStandardPlace = 1119, kClipArtBox = 1004 };

    CPreviewFileDlg(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                    CWnd* parent = nullptr);
    ~CPreviewFileDlg() override;

    // Keep a copy of the text and show it as the dialog's initial folder or
    // title.
    void setInitialDir(LPCTSTR folder);
    void setTitle(LPCTSTR title);
    // A filter written with "|" between its parts ("Pictures|*.png||"):
    // kept with each "|" made a NUL, and made the dialog's filter. A null
    // text changes nothing.
    void setFilter(LPCTSTR filter);
    // The dialog's filter as it stands, its NULs included.
    const CString& getFilter() const { return filter_; }
    // Whether the "Clip Art" box shows when the dialog opens.
    void setClipArtVisible(int visible) { clipArtVisible_ = visible ? 1 : 0; }
    // The box was shown and checked when the dialog closed.
    int isClipArt() const { return clipArtVisible_ && clipArt_ ? 1 : 0; }
    int isPreviewOn() const { return preview_; }
    CPictureStatic& getPicture() { return picture_; }

protected:
    BOOL OnInitDialog() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnPreviewClicked();
    void OnClipArtClicked();
    DECLARE_MESSAGE_MAP()

private:
    // The path the dialog's list has selected, "" when none.
    PString selectedPath() const;

    int clipArtVisible_ = 1;
    int clipArt_ = 0;
    int preview_ = 1;
    CPictureStatic picture_;
    CString initialDir_, title_, filter_;
};
