/*
 * Passes the menu's work on to a CMenuSpawn engine held by value, adding the inherited m_hMenu
 * where a call concerns the menu as a whole. The program instance is fetched once, at
 * construction, while the main window is looked up anew for each measuring.
 */
#include "outlinewin/CCoolMenu.h"
#include "corrith/corrith.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CWnd.h"

namespace {
HINSTANCE programInstance() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getInstance() : nullptr;
}

HWND mainWindowHandle() {
    PAppInterface* app = getApplication();
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    return main ? main->getHWND() : nullptr;
}
}  // namespace

// Without a console application the engine is built with a null instance.
CCoolMenu::CCoolMenu() : spawn_(programInstance(), 0) {}

CCoolMenu::~CCoolMenu() = default;

void CCoolMenu::remapMenu(int flag) { spawn_.RemapMenu(m_hMenu, flag); }

void CCoolMenu::refreshMenu() { spawn_.RefreshMenu(m_hMenu); }

bool CCoolMenu::addToolBarResource(unsigned resourceId) { return spawn_.AddToolBarResource(resourceId, 0); }

bool CCoolMenu::loadToolBarResource(unsigned resourceId, unsigned short firstCommand) {
    return spawn_.LoadToolBarResource(resourceId, firstCommand);
}

void CCoolMenu::addImageItem(int imageIndex, unsigned short command) { spawn_.AddImageItem(imageIndex, command); }

void CCoolMenu::enableMenuItems(CWnd* window) {
    // A null window is passed on as a null handle, and the call to the engine is still made.
    spawn_.EnableMenuItems(m_hMenu, window ? window->GetSafeHwnd() : nullptr);
}

bool CCoolMenu::findKeyboardShortcut(unsigned character, unsigned flags, LRESULT& result) {
    return spawn_.FindKeyboardShortcut(m_hMenu, character, flags, result);
}

void CCoolMenu::DrawItem(DRAWITEMSTRUCT* item) { spawn_.DrawItem(item); }

// Measuring needs a window handle; it is null while there is no application or main window.
void CCoolMenu::MeasureItem(MEASUREITEMSTRUCT* item) { spawn_.MeasureItem(item, mainWindowHandle()); }
