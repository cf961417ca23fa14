// The program's file dialog: the framework's file dialog with filters given
// as description/pattern pairs, a large file-name buffer for multiple
// selections, a remembered initial folder and a machine format that the open
// dialog shows and hands back.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/StitchOptions.h"
#include "mfc/CFileDialog.h"

class CMachineFormatsComboBox;

class CCustomFileDialog : public CFileDialog {
public:
    static constexpr DWORD kFileNameBufferSize = 24000;

    // The arguments of the framework's file dialog (open or save, default
    // extension, file name, flags, filter, parent). OFN_EXPLORER is added.
    CCustomFileDialog(BOOL open, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                      DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                      CWnd* parent = nullptr);
    ~CCustomFileDialog() override;

    // ---- overridable steps ----
    // Copies a proposed name into the file-name buffer.
    virtual void setFileName(const PString& name);
    // Fills the list with description/pattern pairs; the base empties it and
    // answers 0.
    virtual int buildFilterList(PList<PString>& list, int a, int b);
    // Nonzero when the folder of the chosen files must not become the next
    // initial folder.
    virtual int keepsInitialDir(const PString& folder);
    // The first chosen path; path unchanged when there is none.
    virtual void getChosenFile(PString& path);
    // Appends the chosen full paths and remembers their folder.
    virtual void getChosenFiles(PList<PString>& paths);
    // The chosen name with the selected filter's extension applied.
    virtual void getChosenSaveName(PString& name);
    // The reaction to the file type, once the dialog is set up and at every
    // change of type; the base gives the name in the file-name box the
    // selected filter's extension.
    virtual void onFilterChanged();

    // ---- settings before a run ----
    void setTitle(const CString& title);
    void setInitialDir(const CString& folder);
    const CString& getInitialDir() const { return initialDir_; }
    // Filters from pairs; the first pattern less its "*." is the default
    // extension.
    void setFilterList(const PList<PString>& pairs);
    // Filters from a C array of strings (description, pattern, ...) ended
    // by an empty string.
    void setFilterPairs(const char* const* strings);
    const PList<PString>& getFilterList() const { return filterList_; }
    void setOpenFlags(int multiple);
    // An empty text clears the default extension, one beginning with "."
    // becomes it, anything else is ignored.
    void setDefaultExtension(const PString& extension);
    const PString& getDefaultExtension() const { return defaultExtension_; }
    // The read-only box is shown; its state before and after a run.
    void showReadOnlyBox();
    void setReadOnly(int on);
    int isReadOnly() const;
    void setMachineFormat(const PString& name, const StitchOptions& options);
    // An empty name and default options when no machine format is stored.
    void getMachineFormat(PString& name, StitchOptions& options) const;

    // ---- runs: each answers the framework's result (1 OK, 2 cancel, 0
    // failure) and changes the out argument only on OK ----
    int chooseFileToOpen(PString& path, const CString& title, const PList<PString>& filters);
    int chooseFileToOpenFromPairs(PString& path, const CString& title, const char* const* strings);
    int chooseFilesToOpen(PList<PString>& paths, const CString& title, const PList<PString>& filters, int multiple);
    // The proposed name in, the chosen name with its type's extension out.
    int chooseFileToSave(PString& name, const CString& title, const PList<PString>& filters);
    int chooseFileToSaveFromPairs(PString& name, const CString& title, const char* const* strings);

protected:
    // Both run the subclass's reaction to the file type.
    void OnInitDone() override;
    void OnTypeChange() override;
    // The selected filter's pattern ("*.DST"); empty when no filter is
    // selected or the list holds none for it.
    PString getSelectedFilterPattern() const;
    // The selected filter's pattern less its "*" (".DST"); empty when none
    // is selected.
    PString getSelectedFilterExtension() const;
    // The filter of the default extension, then that of the proposed
    // name's extension, becomes the selected one; with neither the last
    // choice stays.
    void preselectFilter(const PString& name);

    // The panel's machine-format combo set up from the format given before
    // the run; with none given, the combo's own first choice is taken.
    void showMachineFormats(CMachineFormatsComboBox& combo);
    // The combo's selection taken as the run's machine format (none when it
    // names none); nothing changes when it cannot be read.
    void takeMachineFormat(CMachineFormatsComboBox& combo);

    // The name the run left in the file-name buffer (its first string).
    PString bufferedName() const { return PString(std::string(fileNameBuffer_.c_str())); }
    // Applies the selected filter's extension to the buffered name: the
    // answer of applyFilterExtension.
    int applySelectedExtension(PString& name) const;

    void releaseFilterBuffer();
    int runOpen(PString& path);
    int runSave(PString& name);

    CString initialDir_;
    CString title_;
    PList<PString> filterList_;
    int keepInitialDirFlag_ = 0;
    CString machineFormatName_;
    StitchOptions machineFormatOptions_;

private:
    std::string filterBuffer_;
    std::string defaultPatternExtension_;
    std::string fileNameBuffer_;
    PString defaultExtension_;
};

// The drive and folder part of a path, ending in its separator; empty for a
// bare name.
void folderOfPath(const PString& path, CString& folder);
