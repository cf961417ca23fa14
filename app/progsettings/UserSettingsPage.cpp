/*
 * Gives the settings pages their shared helpers. Those for controls find the control by id in the
 * page's window, and do nothing or answer 0 or false when the page has no window or no such
 * control. Those for the whole program go step by step from the console application or string
 * manager and settle for a fallback when a link is null.
 */
#include "progsettings/UserSettingsPage.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "progsettings/ProgSettingsSeams.h"
#include "progsettings/UserSettingsTemplates.h"

ProgSettingsSeams& progSettingsSeams() { return platform::processState<ProgSettingsSeams>(); }

// The base gets only the id; the layouts are registered in the body, before any window can be
// created for the page.
UserSettingsPage::UserSettingsPage(UINT templateId) : CPropertyPage(templateId) { usersettings::registerTemplates(); }

int UserSettingsPage::isChecked(int id) const {
    HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
    // Only BST_CHECKED counts: an indeterminate box answers 0.
    return h && ::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void UserSettingsPage::setChecked(int id, int on) {
    if (HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr)
        ::SendMessage(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void UserSettingsPage::enableItem(int id, bool on) {
    if (HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr) ::EnableWindow(h, on ? TRUE : FALSE);
}

void UserSettingsPage::hideItem(int id) {
    if (HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr) ::ShowWindow(h, SW_HIDE);
}

bool UserSettingsPage::isItemEnabled(int id) const {
    HWND h = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
    return h && ::IsWindowEnabled(h);
}

PString UserSettingsPage::appTitle() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getApplicationName() : PString("Error");
}

CString UserSettingsPage::text(int stringId) {
    PStringResManager* strings = getStringResManager();
    return CString(strings ? strings->get(stringId).str() : std::string());
}

int UserSettingsPage::densityUnit() {
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return units ? units->getDensityUnits() : 1;
}

void UserSettingsPage::repaintActiveDesignWindow() {
    if (auto* window = dynamic_cast<PWindow*>(getActiveDesignChild())) window->repaint(1);
}

int UserSettingsPage::showMessage(const PString& message, UINT type) {
    // Held in a local so that the pointer from c_str() stays valid while the box is open.
    const PString title = appTitle();
    return ::MessageBox(m_hWnd, message.c_str(), title.c_str(), type);
}
