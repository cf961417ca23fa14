// A page of the library's Wizard97 wizards. Its exterior pages (first and
// last, shown without the header band) paint the wizard's watermark over
// their whole client area.
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/CWizard97Bitmap.h"
#include "mfc/CPropertySheet.h"

class CWizard97Sheet;

class BROSKEL_API CWizard97Page : public CPropertyPage {
    DECLARE_DYNAMIC(CWizard97Page)
public:
    // The page of the template; the header texts are the library's strings
    // of those ids (0: none).
    CWizard97Page(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId);

    // Loads the watermark of that bitmap id: true when loaded.
    bool SetWatermark(UINT id);
    // The dialog's own initialisation; an exterior page without a watermark
    // of its own then takes its sheet's.
    BOOL OnInitDialog() override;
    // Finishes only when the page's data pass their checks.
    BOOL OnWizardFinish() override;
    // The parent when it is a Wizard97 sheet, else null.
    CWizard97Sheet* GetWizardSheet() const;
    bool isExterior() const { return (m_psp.dwFlags & PSP_HIDEHEADER) != 0; }

    CWizard97Bitmap watermark;
    UINT watermarkId = 0;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    // The brush an exterior page's labels stand on: the white the
    // watermark leaves right of its panel, not the dialog face.
    LRESULT OnCtlColorStatic(WPARAM dc, LPARAM label);
    DECLARE_MESSAGE_MAP()
};
