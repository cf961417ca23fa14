// Stands in for the style dialog until program settings are built: it keeps
// its own copies of the settings and the hot-key table and records its modal
// run ("stubs", "PFlashDlg.execute" with the caption), answering OK. While a
// StylesDialogStub lives, the settings sheet's styles entry runs it.
#pragma once
#include "corvane/PHotTable.h"
#include "kestrow/PDialog.h"
#include "tamsic/tamsic.h"
#include <memory>

class PFlashDlg : public PDialog {
public:
    PFlashDlg(const PSetBag& settings, PWindowObject* parent, PHotTable* hotKeys, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PFlashDlg"; }
    const PSetBag& getSettings() const { return settings_; }
    const PHotTable* getHotTable() const { return hotKeys_.get(); }
    // Records the run; answers 1 (OK).
    int execute() override;

private:
    PSetBag settings_;
    std::unique_ptr<PHotTable> hotKeys_;
};

class StylesDialogStub {
public:
    StylesDialogStub();
    ~StylesDialogStub();
    StylesDialogStub(const StylesDialogStub&) = delete;
    StylesDialogStub& operator=(const StylesDialogStub&) = delete;
    // The settings the last run was given.
    const PSetBag& lastSettings() const { return last_; }

private:
    PSetBag last_;
};
