// The frame of the library's wizards: a Wizard97 sheet whose header picture
// the sheet paints across the band above the interior pages; the watermark's
// id is handed to the exterior pages, which paint it themselves.
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/CWizard97Bitmap.h"
#include "mfc/CPropertySheet.h"

class CWizard97Page;

class BROSKEL_API CWizard97Sheet : public CPropertySheet {
    DECLARE_DYNAMIC(CWizard97Sheet)
public:
    // A wizard with the caption (the library's string of that id, or the
    // text) and its first page.
    CWizard97Sheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    CWizard97Sheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // Adds the page; an exterior page first takes the sheet's watermark id.
    virtual void AddWizardPage(CWizard97Page* page);
    // Chooses the picture for the screen (the low-colour one on a screen of
    // 8 bits or fewer, when given): 1. The header is loaded at once; without
    // it the sheet shows no header band.
    int SetWatermark(UINT highColorId, UINT lowColorId);
    int SetHeader(UINT highColorId, UINT lowColorId);
    UINT GetWatermarkId() const { return watermarkId; }

    CWizard97Bitmap header;
    UINT watermarkId = 0;
    UINT headerId = 0;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
