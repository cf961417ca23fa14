/*
 * Holds the application object of the viewer library, from loading to the opening of a chosen
 * design. onLibraryLoad registers the resources and runs InitInstance; ShowViewer later creates
 * document, frame and view hidden, and shows them unless the catalog reports a connection error. A
 * design reaches the host through OpenDesign, OpenDesignRecord and CallHostOpenDesign in turn,
 * which fill a record, find the design's file and call the host callback. Settings and version
 * data live from InitInstance to ExitInstance.
 */
#include "pellory/PelloryDLLApp.h"
#include "core/platform.h"
#include "mfc/CControls.h"
#include "pellory/BrowseView.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CDesignDatabase.h"
#include "pellory/DlgLicenseAgreement.h"
#include "pellory/HostCallback.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "win32/dialog.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/libresource.h"
#include "win32/process.h"
#include "win32/registry.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

AFX_MODULE_STATE* PelloryModuleState() {
    // Never destroyed: windows of the library may still be served while
    // statics go.
    static AFX_MODULE_STATE* state = new AFX_MODULE_STATE(pellory::kResourceModule);
    return state;
}

CPelloryDLLApp& thePelloryApp() {
    // Never destroyed: the library's unload ends it (ExitInstance), and that
    // runs after the program's statics have gone.
    static CPelloryDLLApp* app = new CPelloryDLLApp;
    return *app;
}

namespace {

std::string loadString(UINT id) {
    char buf[1024];
    LoadString(nullptr, id, buf, sizeof buf);
    return buf;
}

// The value of the viewer's settings key ("DesignDB\InfoDir" ...); empty
// when it cannot be read. The viewer never writes the key.
std::string registrySetting(const std::string& valuePath) {
    // The part before the last backslash extends the key path and the rest names the value:
    // "DesignDB\InfoDir" reads InfoDir in the subkey DesignDB. Without a backslash the value is
    // read from the viewer's key itself.
    size_t slash = valuePath.rfind('\\');
    std::string sub = "Software\\Tavikon\\Pellory";
    if (slash != std::string::npos) sub += "\\" + valuePath.substr(0, slash);
    std::string name = slash == std::string::npos ? valuePath : valuePath.substr(slash + 1);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key) != 0) return {};
    char buf[512] = {};
    // One byte is held back so that the zeroed buffer still ends in a zero if the stored string
    // has none. A value longer than 511 bytes makes the query fail and so reads as empty.
    DWORD size = sizeof buf - 1, type = 0;
    LONG r = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (r != 0 || type != REG_SZ || size >= sizeof buf) return {};
    return std::string(buf, strnlen(buf, size));
}

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        std::string version = loadString(IDS_VERSION);
        SetDlgItemText(m_hWnd, IDC_ABOUT_PRODUCT, GetVersionField(CVersionInfo::ProductName).c_str());
        SetDlgItemText(m_hWnd, IDC_ABOUT_VERSION,
                       (version + " " + GetVersionField(CVersionInfo::ProductVersion)).c_str());
        SetDlgItemText(m_hWnd, IDC_ABOUT_LEGAL, GetVersionField(CVersionInfo::LegalCopyright).c_str());
        return TRUE;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override {
        if (LOWORD(wp) == IDC_ABOUT_LICENSE && HIWORD(wp) == BN_CLICKED) {
            // The licence opens on top of the About box, which is still there when the licence
            // closes.
            CDlgLicenseAgreement license;
            license.DoModal();
            return TRUE;
        }
        return CDialog::OnCommand(wp, lp);
    }
};

}  // namespace

BEGIN_MESSAGE_MAP(CPelloryDLLApp, CWinApp)
ON_COMMAND(57664, OnAppAbout)
ON_COMMAND(57600, OnFileNew)
END_MESSAGE_MAP()

CPelloryDLLApp::CPelloryDLLApp() : CWinApp("Pellory", PelloryModuleState()) {}

CPelloryDLLApp::~CPelloryDLLApp() = default;

BOOL CPelloryDLLApp::InitInstance() {
    m_pVersionInfo = std::make_unique<CVersionInfo>();
    // The catalog settings every catalog read goes through.
    m_pSettings.reset();
    // The old settings were dropped first because a plain assignment would build the new object
    // while the old one still existed.
    m_pSettings = std::make_unique<CRegSettings>();
    appName_ = m_pVersionInfo->GetField(CVersionInfo::ProductName);
    if (appName_.empty()) appName_ = loadString(IDS_APP_TITLE);
    // The base class gets a pointer into appName_, so that string must not change while the name
    // is in use.
    if (!appName_.empty()) m_pszAppName = appName_.c_str();
    AfxEnableControlContainer();
    return TRUE;
}

int CPelloryDLLApp::ExitInstance() {
    m_pVersionInfo.reset();
    m_pSettings.reset();
    if (m_bHostAttached) {
        hostWindow_ = nullptr;
        m_bHostAttached = FALSE;
    }
    return CWinApp::ExitInstance();
}

void CPelloryDLLApp::AttachHostWindow(HWND window) {
    hostWindow_ = window;
    m_bHostAttached = TRUE;
}

// Returns -1, also in result, when no frame could be made. The other outcomes return 0 and differ
// in result: 0 for a viewer now open, PELLORY_CATALOG_UNAVAILABLE for a failed connection. If the
// viewer is already open or the screen has too few colours, result is not written and the caller's
// value stands.
long CPelloryDLLApp::ShowViewer(_BrowseCDDesignInfo*, const std::string&, std::string&, int* result) {
    std::string title = loadString(IDS_VIEWER_TITLE);
    // The search works by window title. The frame bears this title only from the SetWindowText
    // below, after the catalog check has passed.
    if (FindWindow(nullptr, title.c_str())) return 0;  // already open: left as it is
    if (m_pSettings) m_pSettings->Publish();
    if (HDC screen = GetDC(nullptr)) {
        int bits = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
        if (bits < 16) {
            AfxMessageBox(loadString(IDS_MIN_COLORS).c_str(), MB_OK | MB_ICONERROR);
            return 0;
        }
    }
    // The template is made at the first showing and used again for later ones.
    if (!m_pDocTemplate) {
        m_pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPelloryDoc), RUNTIME_CLASS(CMainFrame),
                                                RUNTIME_CLASS(CBrowseView));
        AddDocTemplate(m_pDocTemplate);
    }
    // Cleared first, so that a pointer found after the call can only come from this opening. FALSE
    // keeps the frame hidden until the catalog has been checked.
    m_pMainWnd = nullptr;
    m_pDocTemplate->OpenDocumentFile(nullptr, FALSE);
    if (!m_pMainWnd) {
        if (result) *result = -1;
        return -1;
    }
    // A catalog that cannot be reached (a server down, a login refused)
    // is said once, in the driver's words; the viewer then closes and the
    // host may offer another catalog.
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* doc = frame ? dynamic_cast<CPelloryDoc*>(frame->GetActiveDocument()) : nullptr;
    CDesignDBInterface* db = doc ? doc->GetDBInterface() : nullptr;
    // Both signs are needed: a catalog that is closed but gives no error text does not stop the
    // viewer, which then opens with empty results.
    if (db && db->Database() && !db->Database()->IsOpen() && !db->Database()->ConnectError().empty()) {
        // Copied now, because the document owns the database interface and is about to be closed.
        const std::string why = db->Database()->ConnectError();
        std::string text = loadString(IDS_CATALOG_UNAVAILABLE);
        // The driver's words are put in by plain replacement, so percent signs in them have no
        // effect. A text without the marker is shown as it is.
        const size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, why);
        // The document goes with its frame at once (the viewer's own close
        // only marks the first of its two steps).
        if (doc)
            doc->CDocument::OnCloseDocument();
        else
            m_pMainWnd->DestroyWindow();
        m_pMainWnd = nullptr;
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        if (result) *result = PELLORY_CATALOG_UNAVAILABLE;
        return 0;
    }
    m_pMainWnd->SetWindowText(title.c_str());
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    if (result) *result = 0;
    return 0;
}

// Accepts a bare file stem such as "ROSE1" or "ROSE.1". "..\ROSE" and "C:ROSE" are refused, and so
// is "A..B", since two dots in a row are not allowed anywhere in the name.
bool pellory::isPlainDesignName(const std::string& name) {
    if (name.empty()) return false;
    if (name.find_first_of("/\\:") != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

long CPelloryDLLApp::OpenDesignRecord(_BrowseCDDesignInfo& record) {
    std::string name(record.szDesignName, strnlen(record.szDesignName, sizeof record.szDesignName));
    // A catalog row is outside input: a name that is not a plain file stem
    // would reach outside the information folder, so it is not present.
    if (!pellory::isPlainDesignName(name)) {
        AfxMessageBox(loadString(IDS_DESIGN_NOT_PRESENT).c_str(), MB_OK);
        return IDS_DESIGN_NOT_PRESENT;
    }
    const std::string folder = registrySetting("DesignDB\\InfoDir");
    std::string path = folder;
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    // With the folder "D:\Info" and the name "ROSE", status 0 gives "D:\Info\ROSE.TVO" and another
    // status "D:\Info\ROSE.TVF".
    path += name + "." + (record.dwStatus != 0 ? "TVF" : "TVO");
    WIN32_FIND_DATA found;
    HANDLE h = FindFirstFile(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        // Read at once, before another call can replace it. Errors other than the two below show
        // no message but return the same code.
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            AfxMessageBox(loadString(IDS_DESIGN_NOT_PRESENT).c_str(), MB_OK);
        } else if (error == ERROR_PATH_NOT_FOUND) {
            char text[1024];
            std::snprintf(text, sizeof text, loadString(IDS_NO_DIRECTORY).c_str(), folder.c_str());
            AfxMessageBox(text, MB_OK);
        }
        return IDS_DESIGN_NOT_PRESENT;
    }
    FindClose(h);
    return CallHostOpenDesign(&record, path.c_str());
}

_BrowseCDDesignInfo DesignRecordOf(const CDesignItem& item) {
    _BrowseCDDesignInfo record{};
    const auto put = [](char* field, const CString& text) {
        const std::string t = text.GetString();
        // The record starts zeroed and at most 255 bytes are copied, so a 256-byte field keeps its
        // closing zero. The fields must be at least that large.
        std::memcpy(field, t.data(), std::min<size_t>(t.size(), 255));
    };
    put(record.szDesignName, item.m_strName);
    put(record.szDescription, item.m_strDescription);
    record.lStitchCount = item.m_nStitches;
    // Tenths of a millimetre within 32 bits, truncated toward zero.
    const auto tenths = [](float mm) {
        const double v = static_cast<double>(mm) * 10.0;
        // Only NaN differs from itself. The clamp would let it through, and converting it to an
        // integer is undefined, so it becomes 0. An ordinary 12.34 mm gives 123, and infinities
        // end at the limits.
        if (!(v == v)) return int32_t{0};
        return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
    };
    record.lHeight = tenths(item.m_fHeight);
    record.lWidth = tenths(item.m_fWidth);
    record.dwStatus = item.m_nStatus;
    return record;
}

// The host receives a pointer to this local record, so what it writes there does not reach the
// item.
long CPelloryDLLApp::OpenDesign(const CDesignItem& item) {
    _BrowseCDDesignInfo record = DesignRecordOf(item);
    return OpenDesignRecord(record);
}

// A null, empty or longer than 255 character path returns -1 without calling the host. Otherwise
// the host gets its own writable copy of the path, valid only during the call. The 0 returned says
// that the host was called; its own answer is not passed on.
long CallHostOpenDesign(_BrowseCDDesignInfo* record, const char* path) {
    size_t n = path ? strnlen(path, 256) : 0;
    if (n == 0 || n >= 256) return -1;
    char buffer[256] = {};
    std::memcpy(buffer, path, n);
    int result = 0;
    pellory::hostCallback()(BrowseCDOpenDesign, record, buffer, &result);
    return 0;
}

void CPelloryDLLApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

// Does nothing before the first ShowViewer, which makes the template. Here the new document's
// frame is shown at once.
void CPelloryDLLApp::OnFileNew() {
    if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

// The resources come first because InitInstance may load the application title from them.
void pellory::onLibraryLoad() {
    AFX_MANAGE_STATE(PelloryModuleState())
    registerResources();
    thePelloryApp().InitInstance();
}
