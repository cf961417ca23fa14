/*
 * Builds the program's settings sheets as trees of property pages and saves the result when the
 * user presses OK. Each entry point fetches its profile contexts from the console application,
 * collects its pages with their picture numbers and hands both to runSheet. That function runs the
 * sheet, writes the contexts, reports a failure and detaches the pages again. The page list stays
 * with the entry point, so the pages outlive the sheet that shows them. Without an application the
 * contexts are null; the pages still get them, and the saving step skips them.
 */
#include "mainwin/UserSettingsSheet.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CTreePropSheet.h"
#include "progsettings/CDrawingSetPage.h"
#include "progsettings/CEnvDisplaySetPage.h"
#include "progsettings/CEnvSetPage.h"
#include "progsettings/CEnvWarningsSetPage.h"
#include "progsettings/CFileLocationsSetPage.h"
#include "progsettings/CGeneralSetPage.h"
#include "progsettings/CImportArtworkSetPage.h"
#include "progsettings/CMelcoCondensedSetPage.h"
#include "progsettings/CPrintBarcodeSetPage.h"
#include "progsettings/CPrintFontsSetPage.h"
#include "progsettings/CPrintImagesSetPage.h"
#include "progsettings/CPrintSetPage.h"
#include "progsettings/CPrintWorksheetsSetPage.h"
#include "progsettings/CStitchGenSetPage.h"
#include "progsettings/CTextSetPage.h"
#include "progsettings/CThreadChartSetPage.h"
#include "progsettings/CUnitsSetPage.h"
#include "progsettings/CVelmoraSetPage.h"
#include "win32/ini.h"
#include "win32/resource.h"
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr int kCaption = 3861, kPrintCaption = 499, kCannotCreate = 510, kNotSaved = 3862;
constexpr int kTreeImages = 32, kPageIcons = 33, kTreeWidth = 170;
// Cell n of a picture strip starts at pixel 16 * n. With 18 cells the page strip is 288 pixels
// wide, and the picture numbers given to the pages must stay within 0 to 17; a new picture needs a
// higher count here.
constexpr int kIconSize = 16, kTreeImageCount = 2, kPageIconCount = 18;

// The tree's pictures: generated cells of 16 pixels, one figure each.
void addTreePictures() {
    // The initializer of a static local runs once, so a second sheet does not register the bitmaps
    // again. The bitmaps are static too, which keeps the addresses handed over valid after the
    // call.
    static const bool added = [] {
        static const ResourceBitmap images{kIconSize * kTreeImageCount, kIconSize, kIconSize, nullptr};
        static const ResourceBitmap icons{kIconSize * kPageIconCount, kIconSize, kIconSize, nullptr};
        platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(kTreeImages), &images, sizeof images);
        platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(kPageIcons), &icons, sizeof icons);
        return true;
    }();
    (void)added;
}

// Answers an empty string when there is no string manager.
PString userSettingsSheetText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

// Without an application the title falls back to "Error"; without an owner the box belongs to no
// window.
void tell(CWnd* owner, const PString& message) {
    IConsoleApp* app = getConsoleApp();
    const PString title = app ? app->getApplicationName() : PString("Error");
    ::MessageBox(owner ? owner->m_hWnd : nullptr, message.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

namespace {
using Pages = std::vector<std::pair<std::unique_ptr<CPropertyPage>, int>>;

// Runs a tree sheet of the pages (each with its picture); OK has the
// contexts write themselves to the configuration profile, in their order.
int runSheet(CWnd* owner, int captionId, Pages& pages, std::initializer_list<PProfileContext*> contexts) {
    // The pictures have to be registered before the sheet refers to them by id below.
    addTreePictures();
    CTreePropSheet sheet(userSettingsSheetText(captionId).c_str(), owner);
    sheet.SetTreeViewMode(TRUE, TRUE, TRUE, FALSE);
    sheet.SetTreeWidth(kTreeWidth);
    sheet.SetTreeDefaultImages(kTreeImages, kIconSize);
    // The flags are read when the sheet is created, so they are set before DoModal: no Apply
    // button and no Help button.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
    for (auto& [page, icon] : pages) {
        // The sheet gets a plain pointer; the unique_ptr in pages remains the owner.
        sheet.AddPage(page.get());
        sheet.SetPageIcon(page.get(), kPageIcons, icon);
    }
    const INT_PTR result = sheet.DoModal();
    if (result == IDOK) {
        // The contexts reach the profile in one write, which either replaces
        // the file whole or leaves it as it was.
        IConsoleApp* app = getConsoleApp();
        // Without a profile no context is written and no message appears, as there is no path to
        // name in it.
        PProfile* profile = app ? app->getConfigProfile() : nullptr;
        bool written = true;
        {
            platform::ini::WriteBatch batch;
            // One context's failure does not stop the ones after it, and the commit still follows.
            // Any failure among them ends in the same single message.
            for (PProfileContext* context : contexts)
                if (context && profile && !context->writeProfile(profile, PString())) written = false;
            if (!batch.commit()) written = false;
        }
        if (!written && profile) tell(owner, getStringResManager()->getFormatMsg(kNotSaved, profile->getPath()));
    } else if (result != IDCANCEL) {
        tell(owner, userSettingsSheetText(kCannotCreate));
    }
    // The sheet ends with this function while the pages belong to the caller, so each page is
    // taken off before either is destroyed.
    for (auto& [page, icon] : pages) {
        sheet.DestroyPageIcon(page.get());
        sheet.RemovePage(page.get());
    }
    // A save that failed has been reported by now and still answers IDOK; -1 stands for a sheet
    // that did not run.
    return result == IDOK || result == IDCANCEL ? static_cast<int>(result) : -1;
}

// Shared by the full settings sheet and the print sheet, so a page added here appears in both.
void addPrintPages(Pages& pages, PProfileWorkstationContext* workstation) {
    pages.emplace_back(std::make_unique<CPrintSetPage>(workstation), 9);
    pages.emplace_back(std::make_unique<CPrintImagesSetPage>(workstation), 11);
    pages.emplace_back(std::make_unique<CPrintWorksheetsSetPage>(workstation), 12);
    pages.emplace_back(std::make_unique<CPrintFontsSetPage>(workstation), 10);
    pages.emplace_back(std::make_unique<CPrintBarcodeSetPage>(workstation), 17);
}
}  // namespace

int showUserSettingsSheet(CWnd* owner) {
    IConsoleApp* app = getConsoleApp();
    PProfileMachineContext* machine = app ? app->getMachineContext() : nullptr;
    PProfileDesignContext* design = app ? app->getDesignContext() : nullptr;
    PProfileWorkstationContext* workstation = app ? app->getWorkstationContext() : nullptr;
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;

    // The pages in the tree's order, each with its picture.
    Pages pages;
    pages.emplace_back(std::make_unique<CGeneralSetPage>(user, workstation), 0);
    pages.emplace_back(std::make_unique<CEnvSetPage>(workstation), 3);
    pages.emplace_back(std::make_unique<CEnvDisplaySetPage>(workstation), 4);
    pages.emplace_back(std::make_unique<CEnvWarningsSetPage>(workstation), 5);
    pages.emplace_back(std::make_unique<CFileLocationsSetPage>(workstation), 6);
    addPrintPages(pages, workstation);
    pages.emplace_back(std::make_unique<CTextSetPage>(user), 14);
    // This page is built from settings inside the user context, so it is left out when there is no
    // such context.
    if (user) pages.emplace_back(std::make_unique<CMelcoCondensedSetPage>(user->getMelcoCondensedSettings()), 0);
    pages.emplace_back(std::make_unique<CStitchGenSetPage>(design), 13);
    pages.emplace_back(std::make_unique<CDrawingSetPage>(user), 2);
    pages.emplace_back(std::make_unique<CUnitsSetPage>(user), 15);
    pages.emplace_back(std::make_unique<CImportArtworkSetPage>(workstation), 8);
    pages.emplace_back(std::make_unique<CVelmoraSetPage>(workstation, 0), 1);
    pages.emplace_back(std::make_unique<CThreadChartSetPage>(), 16);
    // The contexts are written in the order given here, the machine context first and the user
    // context last.
    return runSheet(owner, kCaption, pages, {machine, design, workstation, user});
}

int showExchangeSettingsSheet(CWnd* owner) {
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* workstation = app ? app->getWorkstationContext() : nullptr;
    Pages pages;
    pages.emplace_back(std::make_unique<CVelmoraSetPage>(workstation, 0), 1);
    return runSheet(owner, kPrintCaption, pages, {workstation});
}

int showPrintSettingsSheet(CWnd* owner) {
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* workstation = app ? app->getWorkstationContext() : nullptr;
    Pages pages;
    addPrintPages(pages, workstation);
    return runSheet(owner, kPrintCaption, pages, {workstation});
}
