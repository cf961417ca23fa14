/*
 * Opens a browser window for the online services and watches its pages for a finished order.
 * openEServices first puts the notice to the user, then creates the frame with a CEServicesView
 * inside and goes to the home page. The view passes browser events on to the frame, which drives
 * the status bar and reads the META tags of each completed document. A ready order starts the
 * download from there, and until it returns m_bBusy shuts out progress calls made without force.
 */
#include "shell/EServicesFrame.h"
#include "corrith/corrith.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "resources/ToolBarPictures.h"
#include "shell/EServicesView.h"
#include "shell/HTMLMetaTags.h"
#include "shell/OrderDownload.h"
#include "shell/ShowMsgDlg.h"
#include "win32/resource.h"
#include <vector>

namespace {
constexpr UINT kLockPane = 3087, kTextPane = 3088, kProgressPane = 3086;
// The lock of the secured connection: the icon set's padlock, drawn once
// for the process as the program's icon resource.
constexpr int kLockIcon = 101, kLockIconSize = 16, kLockPaneWidth = 12;
const bool kLockIconResource = [] {
    // Static because the resource is given only a pointer to these pixels, which must stay valid
    // after the lambda has returned.
    static std::vector<uint32_t> pixels(size_t(kLockIconSize) * kLockIconSize);
    toolbarpictures::paintIcon(pixels.data(), kLockIconSize, kLockIconSize, "actions/lock",
                               "f#babdb6 s#555753 w1.5 M4.5,7.5 L4.5,5 C4.5,1 11.5,1 11.5,5 L11.5,7.5 . "
                               "f#edd400 s#8f5902 w1 R2.5,7.5,11,7 . f#2e3436 s- R7,9.5,2,3 .");
    const ResourceBitmap data{kLockIconSize, kLockIconSize, kLockIconSize, pixels.data()};
    platform::resources::addModuleResource(RT_GROUP_ICON, MAKEINTRESOURCE(kLockIcon), &data, sizeof data);
    return true;
}();
constexpr HRESULT kCancelled = static_cast<HRESULT>(0xA001000Cu);
constexpr HRESULT kFailed = static_cast<HRESULT>(0xA0000001u);
}  // namespace

HRESULT confirmWebLinkNotice() {
    if (!getApplication()) return kFailed;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* w = app ? app->getWorkstationContext() : nullptr;
    if (!w) return kFailed;
    if (!w->isShowWebLinkNotice()) return S_OK;
    CShowMsgDlg notice(w);
    return notice.DoModal() == IDOK ? S_OK : kCancelled;
}

int openEServices() {
    HRESULT confirmed = confirmWebLinkNotice();
    // kCancelled has its top bit set and so is negative too. It must be tested before the general
    // failure check, or a cancel would return -1 instead of 0.
    if (confirmed == kCancelled) return 0;
    if (confirmed < 0) return -1;
    auto* frame = new CEServicesFrame;
    CCreateContext context;
    context.m_pNewViewClass = [] { return new CEServicesView; };
    CWnd* parent = nullptr;
    PAppInterface* app = getApplication();
    CWnd owner;
    if (app && app->getMainWindow()) {
        // Only borrows the main window's handle, to pass it on as a CWnd parent.
        owner.Attach(app->getMainWindow()->getHWND());
        parent = &owner;
    }
    PString title = getStringResManager()->get(3085);
    BOOL created = frame->Create(nullptr, title.c_str(), WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, parent, nullptr,
                                 0, &context);
    // Needed whether or not Create succeeded: a CWnd that is still attached when it is destroyed
    // takes its window with it, here the main window.
    if (parent) owner.Detach();
    if (!created) {
        delete frame;
        return -1;
    }
    // In MFC this makes the new view the active one. NavigateHome finds the view through
    // GetActiveView, so it has to come later.
    frame->InitialUpdateFrame(nullptr, TRUE);
    frame->ShowWindow(SW_SHOW);
    frame->NavigateHome();
    return 0;
}

int CEServicesFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_STATUS_BAR)) return -1;
    (void)kLockIconResource;
    m_hLockIcon = static_cast<HICON>(LoadImage(GetModuleHandle(nullptr), MAKEINTRESOURCE(kLockIcon), IMAGE_ICON,
                                               kLockPaneWidth, kLockPaneWidth, LR_LOADMAP3DCOLORS));
    PStringResManager* strings = getStringResManager();
    const UINT withLock[] = {kLockPane, kTextPane, kProgressPane};
    // Without an icon the list starts one entry later. The text and progress panes are then 0 and
    // 1 instead of 1 and 2, which is why the code below counts them back from the end.
    const UINT* panes = m_hLockIcon ? withLock : withLock + 1;
    const int count = m_hLockIcon ? 3 : 2;
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(strings->get(static_cast<int>(panes[i])).str());
    if (!m_wndStatusBar.SetIndicators(panes, count, texts)) return -1;
    if (m_hLockIcon) {
        m_wndStatusBar.SetPaneInfo(0, kLockPane, SBPS_NORMAL, kLockPaneWidth);
        m_wndStatusBar.SetPaneText(0, "", 1, TRUE);
    }
    m_wndStatusBar.SetPaneStyle(count - 2, SBPS_STRETCH);
    m_wndStatusBar.SetPaneStyle(count - 1, SBPS_PERCENT);
    m_wndStatusBar.SetUpBar(count - 1, FALSE);
    if (m_hLockIcon) m_wndStatusBar.SetPaneIcon(0, m_hLockIcon);
    return 0;
}

CEServicesFrame::~CEServicesFrame() {
    // The icon was loaded without LR_SHARED, so the frame owns it and has to free it.
    if (m_hLockIcon) DestroyIcon(m_hLockIcon);
}

void CEServicesFrame::SetStatusText(const PString& text) {
    // Looked up by id because the position depends on whether there is a lock pane.
    int index = m_wndStatusBar.CommandToIndex(kTextPane);
    if (index < 0) return;
    PString shown = text.isEmpty() ? getStringResManager()->get(kTextPane) : text;
    m_wndStatusBar.SetPaneText(index, shown.c_str(), 1, TRUE);
}

// Also sets the bar back to 0, so a caller sets the range first and the position afterwards. While
// an order download runs, only calls with force get through.
void CEServicesFrame::SetProgressRange(int total, int force) {
    if (m_bBusy && !force) return;
    m_nProgressTotal = total;
    int index = m_wndStatusBar.CommandToIndex(kProgressPane);
    if (index >= 0) m_wndStatusBar.SetBarProgress(index, total, 0);
}

void CEServicesFrame::SetProgressPos(int pos, int force) {
    if (m_bBusy && !force) return;
    // The total grows rather than the position being cut: 120 against a total of 100 shows as 120
    // of 120.
    if (pos > m_nProgressTotal) m_nProgressTotal = pos;
    int index = m_wndStatusBar.CommandToIndex(kProgressPane);
    if (index >= 0) m_wndStatusBar.SetBarProgress(index, m_nProgressTotal, pos);
}

// Empties the bar but keeps the total, and returns the status text to its default.
void CEServicesFrame::ResetProgress(int force) {
    if (m_bBusy && !force) return;
    int index = m_wndStatusBar.CommandToIndex(kProgressPane);
    if (index >= 0) m_wndStatusBar.SetBarProgress(index, m_nProgressTotal, 0);
    SetStatusText(PString());
}

void CEServicesFrame::Navigate(const PString& url) {
    if (auto* view = dynamic_cast<CHtmlView*>(GetActiveView())) view->Navigate2(url.c_str());
}

HRESULT CEServicesFrame::NavigateHome() {
    auto* view = dynamic_cast<CHtmlView*>(GetActiveView());
    if (!view) return E_FAIL;
    view->Navigate2(OnlineServiceSettings::current().homePage.c_str());
    return S_OK;
}

int CEServicesFrame::GetMetaAttribute(const PString& outerHtml, const PString& name, PString& value) const {
    return getMetaAttribute(outerHtml, name, value);
}

void CEServicesFrame::ProcessMetaTags() {
    auto* view = dynamic_cast<CHtmlView*>(GetActiveView());
    if (!view) return;
    const platform::browser::HtmlDocument* document = view->GetHtmlDocument();
    if (!document) return;
    // Only the service's own pages, over HTTPS, may start an order.
    if (!OnlineServiceSettings::current().isServiceAddress(view->GetLocationURL().GetString())) return;
    CHTMLMetaTags tags;
    for (const auto& element : document->all()) {
        // Only elements with both a name and a content attribute become tags; others are passed
        // over.
        if (element.tagName != "META") continue;
        PString name, content;
        if (GetMetaAttribute(element.outerHtml.c_str(), "name", name) &&
            GetMetaAttribute(element.outerHtml.c_str(), "content", content))
            tags.SetTag(name, content);
    }
    PString status, order;
    if (!tags.Lookup("OrderStatus", status) || status != PString("Ready")) return;
    if (!tags.Lookup("OrderID", order) || order.isEmpty()) return;
    // Set around the whole download, so that page loading events, which come without force, do not
    // disturb its progress display.
    m_bBusy = 1;
    runOrderDownload(this, order);
    m_bBusy = 0;
}
