// The Machine Formats dialog: a sheet of three pages (Format, Settings,
// Advanced) in which the user picks a stored machine format, edits it, saves
// it under a name, deletes it or makes it the default, and applies it to the
// caller's design through one callback. Its static queries of the stored
// machine formats are what the host programs call directly; each takes the
// component manager's lock for its calls: 0 success, 6 no manager, 87 a bad
// argument, else the store's answer (2 not found, 4 failed).
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/MFAdvancedPage.h"
#include "broskel/MFMainPage.h"
#include "broskel/MFSettingsPage.h"
#include "firrow/StitchOptions.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"

// The caller's side of the dialog: (context, code, a buffer of 256
// characters, options or null) answering 0 for success. Codes: 0 give the
// design format, 1 apply the format named in the buffer, 3 give the format
// the caller's combo shows as selected.
typedef int (*MachineFormatsCallback)(void* context, int code, char* buffer, StitchOptions* options);

class BROSKEL_API CMachineFormats : public CPropertySheet {
    DECLARE_DYNAMIC(CMachineFormats)
public:
    explicit CMachineFormats(CWnd* parent = nullptr, void* context = nullptr,
                             MachineFormatsCallback callback = nullptr);
    // Destroys the pages, texts and options.
    ~CMachineFormats() override;

    // Asks the caller for its design format and selection, fills the state
    // and makes the first page: 0 when filling the state failed.
    BOOL OnInitDialog() override;
    // OK hands the edited format to the caller (code 1) before the sheet
    // closes; a refusal is told the user.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // The stored formats' names and the default's name (empty when none);
    // both outputs emptied first.
    static int GetMachineFormats(CStringList& names, CString& defaultName);
    // The stored options of the named format (default options first): 2 when
    // no such format is stored, 87 for an empty name.
    static int GetMachineFormatOptions(CString name, StitchOptions& options);
    // The default format's name and options (emptied and default first): 2
    // when there is no default or its file is gone.
    static int GetDefaultMachineFormat(CString& name, StitchOptions& options);
    // The format name an entry text stands for: empty for empty, "<unknown>"
    // for a text holding it, else the text before its first "<", trimmed.
    static CString filterString(CString text);

    // Fills the state from the store (and the caller's design format): the
    // last result of the store's operations.
    virtual int initialize();
    // The store operations the pages call with entry texts or names (87 for
    // an empty base name): make the format current, store the current
    // options under the name (the system error on failure), remove it, make
    // it the default (5 for the design format being edited).
    int loadFormat(CString name);
    int saveFormat(CString name);
    int deleteFormat(CString name);
    int makeDefault(CString name);

    // The state the pages show and change.
    void* context = nullptr;                    // the caller's, not owned
    MachineFormatsCallback callback = nullptr;  // may be null
    CStringList formatNames;
    CString defaultName;
    CString currentName;
    CString designEntry;
    CString designSuffix;
    int hasDesignFormat = 0;
    int designIsCurrent = 0;
    StitchOptions designOptions;
    StitchOptions currentOptions;
    int modified = 0;
    CString initialName;
    MFMainPage formatPage;
    MFSettingsPage settingsPage;
    MFAdvancedPage advancedPage;

protected:
    // The design format against its stored namesake: the design entry is
    // offered (and edited) when the namesake is missing or differs.
    void takeDesignFormat(int loadResult, const StitchOptions& stored);
};
