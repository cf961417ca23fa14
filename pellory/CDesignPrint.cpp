/*
 * Lays out one design on a page, with a header picture, the design's picture and rows of labelled
 * values, for a printer or for an on-screen preview. PrintPage does the drawing for both in
 * logical units, the size of the rectangle it is given, and maps them to a device size.
 * PrintWithDialog passes the printer's own resolution, while the preview passes a fixed page size
 * shrunk to a bitmap. The preview dialog borrows the CDesignPrint, which must therefore outlive
 * it.
 */
#include "pellory/CDesignPrint.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CImagePicture.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/printdialog.h"
#include "win32/printer.h"
#include <cstdio>
#include <cstring>

namespace {
// Draws the bitmap stretched into the rectangle.
void drawStretched(HDC dc, HBITMAP bitmap, int x, int y, int w, int h) {
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return;
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, bitmap);
    StretchBlt(dc, x, y, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap must leave the DC before its owner can delete it.
    SelectObject(src, old);
    DeleteDC(src);
}

HFONT makeFont(int height, int weight) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // The structure was zeroed and one byte is held back, so the face name stays terminated.
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}
}  // namespace

// The design is copied, so the caller's item may change or go away before printing; the document
// is only pointed to and must stay alive.
CDesignPrint::CDesignPrint(const CDesignItem& item, CPelloryDoc* doc)
    : m_pDoc(doc), m_pDesign(std::make_unique<CDesignItem>(item)) {}

// Without a design, PrintPage draws the header picture alone.
CDesignPrint::CDesignPrint(CPelloryDoc* doc) : m_pDoc(doc) {}

CDesignPrint::~CDesignPrint() {
    if (m_hBodyFont) DeleteObject(m_hBodyFont);
    if (m_hSecondFont) DeleteObject(m_hSecondFont);
}

// Builds the label and value pairs in the order they are printed, top to bottom. Without a design
// or a document the list is empty.
std::vector<std::pair<std::string, std::string>> CDesignPrint::Lines() const {
    std::vector<std::pair<std::string, std::string>> lines;
    if (!m_pDesign || !m_pDoc) return lines;
    using pellory::pages::LoadText;
    const auto label = [](unsigned id) { return std::string(LoadText(id).GetString()) + ":"; };
    char text[128];
    lines.emplace_back(label(IDS_COLUMN_NAME), m_pDesign->m_strName.GetString());
    std::snprintf(text, sizeof text, "%d", m_pDesign->m_nStitches);
    lines.emplace_back(label(IDS_STITCH_COUNT), text);
    std::snprintf(text, sizeof text, "%d", m_pDesign->m_nColors);
    lines.emplace_back(label(IDS_NUMBER_OF_COLORS), text);
    const std::string unit = m_pDoc->GetUnitName();
    // Sizes are converted only for display: 123.4 with a unit factor of 0.1 prints as 12.34 and
    // the unit's name.
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(m_pDesign->m_fWidth) * m_pDoc->GetUnitFactor(),
                  unit.c_str());
    lines.emplace_back(label(IDS_WIDTH), text);
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(m_pDesign->m_fHeight) * m_pDoc->GetUnitFactor(),
                  unit.c_str());
    lines.emplace_back(label(IDS_HEIGHT), text);
    return lines;
}

void CDesignPrint::PrintPage(HDC dc, const RECT& drawRect, SIZE device) {
    if (!dc) return;
    // Mapping mode, extents, colours and background mode all change below; RestoreDC at the end
    // gives the caller's DC back as it was.
    const int saved = SaveDC(dc);
    // Logical units are the drawing rectangle's pixels.
    const int Px = drawRect.right - drawRect.left, Py = drawRect.bottom - drawRect.top;
    // With no device size given, one logical unit is one device pixel.
    if (device.cx <= 0 || device.cy <= 0) device = SIZE{Px, Py};
    // The extents set below are ignored in the default mapping mode. With Px = 1000 and a device
    // 250 wide, x = 500 lands on pixel 125.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, device.cx, device.cy, nullptr);
    SetWindowExtEx(dc, Px, Py, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    if (!m_hBodyFont) {
        m_hBodyFont = makeFont(static_cast<int>(Py * 0.02), 300);
        m_hSecondFont = makeFont(static_cast<int>(Py * 0.02), 700);
    }
    // The header picture, 0.6 of the width, centred, its top at 200.
    CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
    CImagePicture header;
    if (header.Load((db ? db->GetProgramFolder() : ProgramFolder()) + "lmheader.bmp")) {
        // For Px = 2000 and a header of 600 by 150, w is 1200, h is 300 and the left edge is at
        // 400.
        const int w = static_cast<int>(Px * 0.6);
        const int h = static_cast<int>(static_cast<double>(w) * header.GetHeight() / header.GetWidth());
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        // Rendered at its own size, so that the only scaling is the stretch onto the page.
        std::unique_ptr<CBitmap> picture(header.Render(&screen, header.GetWidth(), header.GetHeight()));
        if (picture) drawStretched(dc, static_cast<HBITMAP>(*picture), (Px - w) / 2, 200, w, h);
    }
    if (m_pDesign && db) {
        const int s = static_cast<int>(Px * 0.5), t = static_cast<int>(Py * 0.13);
        // The picture comes back fitted into a square with white margins, so stretching it to s by
        // s keeps the design's proportions.
        if (HBITMAP picture = db->GetDesignPicture(m_pDesign->m_strName, SIZE{400, 400}, dc)) {
            drawStretched(dc, picture, (Px - s) / 2, t, s, s);
            DeleteObject(picture);
        }
        // The text starts below the picture. For a page of 2000 by 3000, t = 390 and s = 1000, so
        // y = 40 + 390 + 1000 + 90 = 1520.
        int y = static_cast<int>(Px * 0.02) + t + s + static_cast<int>(Py * 0.03);
        const int labelX = static_cast<int>(Px * 0.2), valueX = static_cast<int>(Px * 0.45);
        HGDIOBJ oldFont = SelectObject(dc, m_hBodyFont);
        TEXTMETRIC tm{};
        // Measured after the font is selected, since the row step depends on it: a height of 60
        // gives rows 90 apart.
        GetTextMetrics(dc, &tm);
        const int step = static_cast<int>(1.5 * tm.tmHeight);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        for (const auto& [label, value] : Lines()) {
            TextOut(dc, labelX, y, label.c_str(), static_cast<int>(label.size()));
            TextOut(dc, valueX, y, value.c_str(), static_cast<int>(value.size()));
            y += step;
        }
        SelectObject(dc, oldFont);
    }
    RestoreDC(dc, saved);
}

BOOL CDesignPrint::PrintWithDialog(HWND owner) {
    int maxPage = 1;
    PreparePrinting(maxPage);
    PRINTDLG pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_ALLPAGES;
    pd.nMinPage = 1;
    pd.nMaxPage = static_cast<WORD>(maxPage);
    pd.nFromPage = 1;
    pd.nToPage = static_cast<WORD>(maxPage);
    // Covers a cancelled dialog as well as a missing DC. With PD_RETURNDC the DC belongs to this
    // method, which deletes it at the end.
    if (!PrintDlg(&pd) || !pd.hDC) return FALSE;
    HDC dc = pd.hDC;
    // Held in a local because info only points at the characters while the document is started.
    const std::string title = m_pDesign ? m_pDesign->m_strName.GetString() : std::string("Design");
    DOCINFO info;
    info.lpszDocName = title.c_str();
    BOOL ok = StartDoc(dc, &info) > 0 && StartPage(dc) > 0;
    if (ok) {
        // The rectangle is the printable area in printer pixels, and no device size is passed, so
        // the layout is not scaled.
        PrintPage(dc, RECT{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)});
        ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
    }
    DeleteDC(dc);
    return ok;
}

CDesignPrintPreview::CDesignPrintPreview(CDesignPrint* print, CWnd* parent)
    : CDialog(IDD_PRINT_PREVIEW, parent), m_pPrint(print) {}

CDesignPrintPreview::~CDesignPrintPreview() {
    // STM_SETIMAGE does not hand the bitmap over to the control, so the dialog deletes it.
    if (m_hPage) DeleteObject(m_hPage);
}

BOOL CDesignPrintPreview::OnInitDialog() {
    CDialog::OnInitDialog();
    // The page in the place of the picture control, in the sheet's proportions.
    RECT place = pellory::pages::ControlRect(m_hWnd, IDC_PREVIEW_PAGE);
    const int h = place.bottom - place.top;
    // The height of the control is kept and the width follows the sheet: a 2100 by 2970 page in a
    // place 594 high would be 420 wide.
    const int w = static_cast<int>(static_cast<double>(h) * kPageSize.cx / kPageSize.cy);
    if (w > 0 && h > 0 && m_pPrint) {
        HDC screen = ::GetDC(nullptr);
        // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield
        // another.
        m_hPage = CreateCompatibleBitmap(screen, w, h);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, m_hPage);
        RECT all{0, 0, w, h};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        // A new bitmap has undefined contents, and PrintPage paints no paper of its own.
        FillRect(dc, &all, white);
        DeleteObject(white);
        // Laid out at full page size and mapped down to w by h, so positions keep their
        // proportions to the sheet.
        m_pPrint->PrintPage(dc, RECT{0, 0, kPageSize.cx, kPageSize.cy}, SIZE{w, h});
        // The bitmap is released from this DC before the control has to draw it.
        SelectObject(dc, old);
        DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        pellory::pages::PlaceControl(m_hWnd, IDC_PREVIEW_PAGE, place.left + (place.right - place.left - w) / 2,
                                     place.top, w, h);
        SendDlgItemMessage(m_hWnd, IDC_PREVIEW_PAGE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPage));
    }
    return TRUE;
}

BOOL CDesignPrintPreview::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == IDC_PREVIEW_PRINT && HIWORD(wp) == BN_CLICKED) {
        // The preview closes only after a successful print; cancelling the printer dialog leaves
        // it open.
        if (m_pPrint && m_pPrint->PrintWithDialog(m_hWnd)) EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}
