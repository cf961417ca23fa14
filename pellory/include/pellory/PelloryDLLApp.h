// The viewer's application object: one per process from the library's load,
// holding the version information, the catalog settings reader, the document
// template and the host window; it shows the viewer and sends the design the
// user opens back to the host.
#pragma once
#include "mfc/CDocument.h"
#include "pellory/CDesignItem.h"
#include "pellory/CRegSettings.h"
#include "pellory/Pellory.h"
#include "pellory/VersionInfo.h"
#include <memory>
#include <string>

class CPelloryDLLApp : public CWinApp {
public:
    CPelloryDLLApp();
    ~CPelloryDLLApp() override;

    // Reads the version information; its product name becomes the title of
    // every message box the viewer shows. Always TRUE.
    BOOL InitInstance() override;
    // Frees what InitInstance made and detaches the host window.
    int ExitInstance() override;

    // Shows the viewer (operation 1): 0 when shown or already open (the
    // display's colours too few: after the message), -1 with *result -1 when
    // its document or window cannot be made.
    virtual long ShowViewer(_BrowseCDDesignInfo* record, const std::string& text, std::string& reply, int* result);
    // Sends the design to the host: the record filled from the fields, the
    // design file looked up in the information folder. 62536 when the file
    // (or its folder: after message 62537) is missing or the name is not a
    // plain file name; else CallHostOpenDesign's answer.
    long OpenDesignRecord(_BrowseCDDesignInfo& record);
    // The open-design command of the result pages: the record made from the
    // design item (name and description cut to 255 bytes, sizes in tenths
    // of a millimetre truncated), then OpenDesignRecord.
    long OpenDesign(const CDesignItem& item);
    // Attaches the host's window (not owned), detaching one attached before.
    void AttachHostWindow(HWND window);
    HWND HostWindow() const { return hostWindow_; }

    void OnAppAbout();
    void OnFileNew();

    CSingleDocTemplate* DocTemplate() const { return m_pDocTemplate; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CVersionInfo> m_pVersionInfo;
    std::unique_ptr<CRegSettings> m_pSettings;
    CSingleDocTemplate* m_pDocTemplate = nullptr;  // owned by the application's template list
    BOOL m_bHostAttached = FALSE;
    HWND hostWindow_ = nullptr;  // not owned
    std::string appName_;
};

// The viewer's application object and module state.
CPelloryDLLApp& thePelloryApp();
// The exchange record of a design item.
_BrowseCDDesignInfo DesignRecordOf(const CDesignItem& item);
AFX_MODULE_STATE* PelloryModuleState();

// Calls the host's callback with operation 2 and the path (1 to 255 bytes):
// 0 once called, -1 when the path is empty or too long. The callback's own
// answer is not used.
long CallHostOpenDesign(_BrowseCDDesignInfo* record, const char* path);

namespace pellory {
// Makes the library ready as its load does: its resources and InitInstance,
// under its module state.
void onLibraryLoad();
// Whether the design name is a plain file stem (no folder separators, no
// drive, no parent folder) the viewer may look up.
bool isPlainDesignName(const std::string& name);
}  // namespace pellory
