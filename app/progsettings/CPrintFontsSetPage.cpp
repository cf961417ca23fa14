/*
 * Lets the user pick two fonts, each kept in the profile as a short text. chooseFont turns the
 * stored text into a LOGFONT with parseFontText, hands it to the system font dialog, and turns the
 * result back into text with fontText. These two conversions must stay each other's inverse, or a
 * font would change just by being opened and confirmed. A choice is stored at once, so the page
 * has no OnOK of its own and cancelling the page does not undo it.
 */
#include "progsettings/CPrintFontsSetPage.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"
#include "win32/fontdialog.h"
#include <cstdlib>
#include <cstring>
#include <string>

using namespace usersettings;

IMPLEMENT_DYNCREATE(CPrintFontsSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CPrintFontsSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_FONT_BUTTON, OnPrintFont)
ON_BN_CLICKED(IDC_BARCODE_FONT_BUTTON, OnBarcodeFont)
END_MESSAGE_MAP()

namespace {
constexpr int kRegular = 1935, kBold = 1936, kItalic = 1937, kBoldItalic = 1938;
constexpr int kDefaultPoints = 12, kMaxPoints = 1638;
// CF_INITTOLOGFONTSTRUCT makes the dialog open on the font parsed from the stored text.
// CF_SCALABLEONLY limits the list to scalable fonts, and CF_NOSCRIPTSEL turns off the choice of
// script.
constexpr DWORD kDialogFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_SCALABLEONLY | CF_NOSCRIPTSEL;

// The font the dialog last worked on, kept between choices.
struct FontRecord {
    LOGFONT font{};
};

// Falls back to 96 when there is no screen context or it reports no usable value, so fontText
// never divides by zero.
int screenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

CPrintFontsSetPage::CPrintFontsSetPage() : UserSettingsPage(kPrintFontsPage) {}

CPrintFontsSetPage::CPrintFontsSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kPrintFontsPage), workstationContext(workstation) {}

void CPrintFontsSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_BARCODE_FONT_BUTTON, barcodeFontButton);
    DDX_Control(dx, IDC_FONT_BUTTON, fontButton);
    DDX_Control(dx, IDC_PRINT_FONT, printFontText);
    DDX_Control(dx, IDC_BARCODE_FONT, barcodeFontText);
}

BOOL CPrintFontsSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        ::SetDlgItemText(m_hWnd, IDC_PRINT_FONT, ws->getPrintFont().c_str());
        ::SetDlgItemText(m_hWnd, IDC_BARCODE_FONT, ws->getPrintBarcodeFont().c_str());
    }
    return TRUE;
}

// Takes the text apart from the right. "Arial (Bold)/18" first gives up 18 points, then the style
// "Bold", and leaves the face "Arial"; at 96 pixels per inch the height becomes -24.
LOGFONT CPrintFontsSetPage::parseFontText(const CString& stored) {
    LOGFONT f{};
    std::string rest = stored.GetString();
    int points = kDefaultPoints;
    if (size_t slash = rest.find('/'); slash != std::string::npos) {
        // atoi gives 0 when no number follows the slash, and the range check below turns that into
        // the default size.
        points = std::atoi(rest.c_str() + slash + 1);
        rest.resize(slash);
    }
    // A size no font has would give no height or an overflowing one.
    if (points < 1 || points > kMaxPoints) points = kDefaultPoints;
    f.lfWeight = 400;
    f.lfItalic = 0;
    std::string face = rest;
    if (size_t open = rest.find('('); open != std::string::npos) {
        face = rest.substr(0, open);
        std::string style = rest.substr(open + 1);
        if (size_t close = style.find(')'); close != std::string::npos) style.resize(close);
        // A dash inside the brackets also means italic, and what stands before it is the style.
        // "Bold-Italic" sets the italic flag and goes on as "Bold".
        if (size_t dash = style.find('-'); dash != std::string::npos) {
            f.lfItalic = 1;
            style.resize(dash);
        }
        // Styles are compared with the program's own texts, the same ones fontText writes. An
        // unknown style stays at weight 400.
        if (style == text(kBold).GetString()) f.lfWeight = 700;
        if (style == text(kItalic).GetString()) f.lfItalic = 1;
        if (style == text(kBoldItalic).GetString()) {
            f.lfWeight = 700;
            f.lfItalic = 1;
        }
    }
    // Removes the blank that separates the face from the bracket.
    face = trimmedRight(face);
    if (face.empty()) face = "Arial";
    // Copies at most 31 characters; the structure was zeroed, so the name stays terminated.
    std::strncpy(f.lfFaceName, face.c_str(), sizeof f.lfFaceName - 1);
    // A negative height asks for the character height, not the cell height, and that is what a
    // point size measures.
    f.lfHeight = -MulDiv(points, screenPixelsPerInch(), 72);
    return f;
}

CString CPrintFontsSetPage::fontText(const LOGFONT& f) {
    // Only the four weights 100 to 400 count as regular; any other value is written as bold, so
    // 600 is read back as 700.
    const bool light = f.lfWeight == 100 || f.lfWeight == 200 || f.lfWeight == 300 || f.lfWeight == 400;
    const int style = light ? (f.lfItalic ? kItalic : kRegular) : (f.lfItalic ? kBoldItalic : kBold);
    std::string out = std::string(f.lfFaceName) + " (" + text(style).GetString() + ")";
    // Reverses the height formula of parseFontText: -24 at 96 pixels per inch gives 18 points.
    const int points = -MulDiv(f.lfHeight, 72, screenPixelsPerInch());
    if (points != kDefaultPoints) out += "/" + std::to_string(points);
    return CString(out);
}

void CPrintFontsSetPage::chooseFont(bool barcode) {
    PProfileWorkstationContext* ws = workstationContext;
    const CString stored = ws ? CString((barcode ? ws->getPrintBarcodeFont() : ws->getPrintFont()).c_str()) : CString();
    // The dialog writes its result into this shared record. It is refilled from the stored text on
    // each call, so an earlier choice for the other font does not leak in.
    LOGFONT& record = platform::processState<FontRecord>().font;
    record = parseFontText(stored);
    CHOOSEFONT choice;
    choice.hwndOwner = m_hWnd;
    choice.lpLogFont = &record;
    choice.Flags = kDialogFlags;
    // When the user cancels or the dialog fails, neither the shown text nor the profile changes.
    if (!ChooseFontA(&choice)) return;
    const CString chosen = fontText(record);
    ::SetDlgItemText(m_hWnd, barcode ? IDC_BARCODE_FONT : IDC_PRINT_FONT, chosen.GetString());
    // Without a profile the chosen font is only shown.
    if (!ws) return;
    if (barcode)
        ws->setPrintBarcodeFont(PString(chosen.GetString()));
    else
        ws->setPrintFont(PString(chosen.GetString()));
}
