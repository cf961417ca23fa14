/*
 * Runs the styles entry of the settings sheet without showing a dialog. Constructing the stub sets
 * the seam; each run builds a short-lived dialog, keeps its settings and returns 1.
 */
#include "testing/stubs/PFlashDlg.h"
#include "core/platform.h"
#include "stitchsettings/SettingsSheetSeams.h"

PFlashDlg::PFlashDlg(const PSetBag& settings, PWindowObject* parent, PHotTable* hotKeys, PAppInterface* app)
    : PDialog(parent, "PFlashDlg", app),
      settings_(settings),
      hotKeys_(hotKeys ? std::make_unique<PHotTable>(*hotKeys) : nullptr) {}

int PFlashDlg::execute() {
    platform::record("stubs", "PFlashDlg.execute", [&] { return getTitle().str(); });
    return 1;
}

StylesDialogStub::StylesDialogStub() {
    // The lambda captures this, so the seam must not outlive the stub; the destructor clears it.
    settingsSheetSeams().runStylesDialog = [this](const PSetBag& settings, PWindowObject* parent, PHotTable* hotKeys,
                                                  const PString& caption) {
        PFlashDlg dlg(settings, parent, hotKeys);
        // Copied out because dlg ends with this call.
        last_ = dlg.getSettings();
        dlg.setCaption(caption);
        return dlg.execute();
    };
}

StylesDialogStub::~StylesDialogStub() { settingsSheetSeams().runStylesDialog = nullptr; }
