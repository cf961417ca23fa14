// The Print::Fonts page of User Settings: the worksheet's font and the
// bar-code font, each chosen in the font dialog and stored as soon as it is
// chosen, as a text "Face (Style)" with "/size" when the size is not 12
// points.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"
#include "win32/gdi.h"

class PProfileWorkstationContext;

class CPrintFontsSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CPrintFontsSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CPrintFontsSetPage();
    explicit CPrintFontsSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPrintFont() { chooseFont(false); }
    void OnBarcodeFont() { chooseFont(true); }

    // A stored font text as a font of the screen: the face (Arial for none),
    // weight and italic from the style, and the size in points after "/"
    // (12 without one, and for a size outside 1 to 1638 points).
    static LOGFONT parseFontText(const CString& text);
    // The text a font is stored as.
    static CString fontText(const LOGFONT& font);

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton barcodeFontButton, fontButton;
    CStatic printFontText, barcodeFontText;

private:
    void chooseFont(bool barcode);
};
