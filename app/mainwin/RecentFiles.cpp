// The recent files of the File menu, the names and making of new empty
// design windows, and the gate on design windows while a document of another
// program is hosted.
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/registry.h"
#include <cstdio>

namespace {

// Stands in the menu while the list is empty; entry i has id 131 + i, so the first file is 132.
constexpr int kPlaceholder = 131;
constexpr int kMostFiles = mainstate::kMostRecentFiles;
constexpr int kRecentFilesText = 3775;

PString entryText(int i, const PString& path) { return PString("&") + PString::fromInt(i) + " " + path; }

// The user's policy of keeping no list of recent documents.
bool noRecentDocsHistory() {
    DWORD value = 0;
    return MainWindow::readExplorerPolicy("NoRecentDocsHistory", value) == ERROR_SUCCESS && value == 1;
}

}  // namespace

int MainWindow::readRecentFilesSize(PAppInterface* app) {
    auto* console = dynamic_cast<IConsoleApp*>(app);
    return mainstate::readRecentFilesSize(console ? console->getStateProfile() : nullptr);
}

void MainWindow::loadRecentFiles(const PProfile& profile) {
    recentFiles_ = mainstate::readRecentFiles(profile, recentFilesSize_);
}

void MainWindow::saveRecentFiles(PProfile& profile) { mainstate::writeRecentFiles(profile, recentFiles_); }

// Updates the list first, then swaps the menu's entries, using the placeholder as the anchor for
// insertion. Under the history policy the list still changes but the menu is left alone.
void MainWindow::addRecentFile(const PString& path, int removeOnly) {
    // Taken before the list changes, because the menu still holds this many entries to delete.
    const int oldCount = recentFiles_.length();
    recentFiles_.removeValue(path);
    if (!removeOnly) recentFiles_.insert(path, 0);
    while (recentFiles_.length() > recentFilesSize_) recentFiles_.remove(recentFiles_.length() - 1);
    if (noRecentDocsHistory()) return;
    PStringResManager* strings = getStringResManager();
    // A filled menu has no placeholder, so it is put back before the old entries go: with three of
    // them it is placed by id 134, then 132 to 134 are deleted.
    if (oldCount > 0)
        menu_.insertString(kPlaceholder + oldCount, kPlaceholder, strings ? strings->get(kRecentFilesText) : "");
    for (int id = kPlaceholder + 1; id <= kPlaceholder + oldCount; ++id) menu_.deleteMenuItem(id);
    if (recentFiles_.isEmpty()) return;
    for (int i = 1; i <= recentFiles_.length(); ++i)
        menu_.insertString(kPlaceholder, kPlaceholder + i, entryText(i, recentFiles_[i - 1]));
    menu_.deleteMenuItem(kPlaceholder);
}

// Needs the placeholder to be in the menu, since entries are inserted by it and, unlike
// addRecentFile, nothing here puts it back. Clearing the whole id range makes an old count
// unnecessary.
void MainWindow::rebuildRecentFilesMenu() {
    if (noRecentDocsHistory()) return;
    for (int id = kPlaceholder + 1; id <= kPlaceholder + kMostFiles; ++id) menu_.deleteMenuItem(id);
    while (recentFiles_.length() > recentFilesSize_) recentFiles_.remove(recentFiles_.length() - 1);
    if (recentFiles_.isEmpty()) return;
    for (int i = 1; i <= recentFiles_.length(); ++i)
        menu_.insertString(kPlaceholder, kPlaceholder + i, entryText(i, recentFiles_[i - 1]));
    menu_.deleteMenuItem(kPlaceholder);
    menu_.syncSeparators();
}

void MainWindow::makeUntitledName(PString& name) {
    char text[32];
    // A number is used up even when no window comes of it: at 3 the name is Untitled3 and the
    // counter moves to 4.
    std::snprintf(text, sizeof text, "Untitled%d", untitledCounter_++);
    name = text;
}

int MainWindow::canOpenDesignWindow(int limit) {
    // While a drawing is hosted its window counts as one of the frame's.
    if (!getHostedDocument()) return 1;
    // With limit 3, two children pass (2 + 1 <= 3) and three do not.
    return getMDIChildren().length() + 1 <= limit ? 1 : 0;
}

// A design window made by the application, not yet shown; null when it
// could not be made.
static UnifiedWindow* makeFrameDesignWindow(MainWindow* frame, PAppInterface* app, const PString& name) {
    if (!app) return nullptr;
    auto* window = new UnifiedWindow(frame, name);
    // On failure the object is deleted here, so callers get either a made window or null.
    if (!app->makeWindow(window)) {
        delete window;
        return nullptr;
    }
    return window;
}

DozWin* MainWindow::newDesignWindow(const PString& name) {
    UnifiedWindow* window = makeFrameDesignWindow(this, getApp(), name);
    if (!window) return nullptr;
    window->show();
    activateChild(window);
    enableNewDesignCommands();
    return window;
}

// Skips the activation and command enabling of newDesignWindow, so the active child is not
// switched here.
DozWin* MainWindow::newHiddenDesignWindow(const PString& name) {
    UnifiedWindow* window = makeFrameDesignWindow(this, getApp(), name);
    if (!window) return nullptr;
    window->show(SW_HIDE);
    return window;
}

void MainWindow::discardHiddenDesignWindow(DozWin* window) {
    if (!window) return;
    // The window is destroyed while its object still exists; the caller's pointer is dead
    // afterwards.
    window->destroy();
    delete window;
}

DozWin* MainWindow::newUntitledDesignWindow() {
    PString name;
    makeUntitledName(name);
    return newDesignWindow(name);
}
