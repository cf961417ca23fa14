// Printing as a program does it: the print dialog answers a printer's
// context, map modes scale what is drawn, and a document lands as a PDF with
// its pages and text, or not at all.
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/printdialog.h"
#include "win32/windows.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

HDC choosePrinter(const automation::Printer& printer) {
    automation::expectPrintDialog(printer);
    PRINTDLG pd;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS;
    EXPECT_TRUE(PrintDlg(&pd));
    return pd.hDC;
}

uint32_t pixel(HDC dc, int x, int y) {
    COLORREF c = GetPixel(dc, x, y);
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace

TEST(Printing, ThePrintDialogAnswersThePrinterChosenOrNothing) {
    automation::expectPrintDialogCancel();
    PRINTDLG cancelled;
    cancelled.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&cancelled));
    EXPECT_EQ(cancelled.hDC, nullptr);

    HDC dc = choosePrinter({"unused.pdf", 300, 200, 2480, 2200});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 200);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2200);
    ASSERT_EQ(automation::shownPrintDialogs().size(), 2u);
    EXPECT_EQ(automation::shownPrintDialogs()[1].flags, PD_RETURNDC | PD_NOPAGENUMS);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(std::filesystem::exists("unused.pdf"));  // no document was started
    PRINTDLG unscripted;
    EXPECT_THROW(PrintDlg(&unscripted), automation::UnscriptedModal);
}

TEST(Printing, MapModesScaleLogicalUnitsOntoTheDevice) {
    HDC dc = CreateCompatibleDC(nullptr);
    struct {
        int mode;
        SIZE window, viewport;
        POINT device, logical;
    } cases[] = {
        {MM_TEXT, {100, 100}, {236, 236}, {4961, 7016}, {4961, 7016}},       // extents ignored
        {MM_ISOTROPIC, {100, 100}, {236, 236}, {4961, 7016}, {2102, 2973}},  // tenths of a millimetre at 600 dpi
        {MM_ISOTROPIC, {10, 10}, {20, 40}, {100, 100}, {50, 50}},            // the smaller scale on both axes
        {MM_ANISOTROPIC, {10, 10}, {20, 40}, {100, 100}, {50, 25}},
        {MM_ANISOTROPIC, {10, -10}, {20, 20}, {100, 100}, {50, -50}},  // y up
    };
    for (const auto& c : cases) {
        SetMapMode(dc, MM_TEXT);
        SetMapMode(dc, c.mode);
        SetWindowExtEx(dc, c.window.cx, c.window.cy, nullptr);
        SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr);
        POINT p = c.device;
        EXPECT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, c.logical.x) << c.mode;
        EXPECT_EQ(p.y, c.logical.y) << c.mode;
        EXPECT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_NEAR(p.x, c.device.x, 3) << c.mode;
        EXPECT_NEAR(p.y, c.device.y, 3) << c.mode;
    }
    DeleteDC(dc);
}

TEST(Printing, ShapesClippingAndStretchedPicturesFollowTheMapMode) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ oldBitmap = SelectObject(dc, target);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Scale 2: logical (2, 2) - (6, 6) is device (4, 4) - (12, 12), clipped
    // at logical 5, device 10.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 20, 20, nullptr);
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 5, 5);
    RECT clip;
    GetClipBox(dc, &clip);
    EXPECT_EQ(clip.right, 5);
    EXPECT_EQ(clip.bottom, 5);
    RECT square{2, 2, 6, 6};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, -1);
    // A monochrome 2 x 2 checker stretched to logical 4 x 4 (device 8 x 8)
    // at logical (10, 10): black in the text colour, white in the background's.
    const uint8_t checker[] = {0x40, 0, 0x80, 0};  // rows: black white / white black
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, checker);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ oldMono = SelectObject(source, mono);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SetStretchBltMode(dc, COLORONCOLOR);
    EXPECT_TRUE(StretchBlt(dc, 10, 10, 4, 4, source, 0, 0, 2, 2, SRCCOPY));
    SetMapMode(dc, MM_TEXT);
    struct {
        int x, y;
        uint32_t color;
    } expected[] = {{3, 3, 0xFFFFFF},   {4, 4, 0},          {9, 9, 0},          {10, 10, 0xFFFFFF}, {11, 4, 0xFFFFFF},
                    {20, 20, 0xFF0000}, {27, 23, 0x0000FF}, {23, 27, 0x0000FF}, {27, 27, 0xFF0000}, {28, 28, 0xFFFFFF}};
    for (const auto& e : expected) EXPECT_EQ(pixel(dc, e.x, e.y), e.color) << e.x << "," << e.y;
    SelectObject(source, oldMono);
    DeleteDC(source);
    DeleteObject(mono);
    SelectObject(dc, oldBitmap);
    DeleteObject(target);
    DeleteDC(dc);
}

TEST(Printing, ADocumentLandsAsAPdfOfItsPagesOrNotAtAll) {
    TempDir dir;
    const std::string pdf = (dir.path / "job.pdf").string();
    HDC dc = choosePrinter({pdf});
    DOCINFO doc;
    doc.lpszDocName = "Quarterly";
    EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet
    ASSERT_GT(StartDoc(dc, &doc), 0);
    EXPECT_EQ(StartDoc(dc, &doc), SP_ERROR);  // one at a time
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 236, 236, nullptr);
    LOGFONT lf{};
    lf.lfHeight = 50;  // 5 mm
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Courier");
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    for (const char* text : {"First page line", "Second page line"}) {
        ASSERT_GT(StartPage(dc), 0);
        RECT r{100, 100, 1900, 200};
        DrawText(dc, text, -1, &r, DT_LEFT);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(font);
    std::string text = pdfText(pdf);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "2");
    EXPECT_EQ(pdfInfo(pdf, "Title"), "Quarterly");
    EXPECT_EQ(pdfInfo(pdf, "Page size"), "595.32 x 841.92 pts (A4)");
    EXPECT_NE(text.find("First page line"), std::string::npos) << text;
    EXPECT_LT(text.find("First page line"), text.find('\f'));
    EXPECT_GT(text.find("Second page line"), text.find('\f'));

    // An aborted document, a document left open when the context goes, and
    // one that cannot be written leave nothing.
    const std::string aborted = (dir.path / "aborted.pdf").string(), open = (dir.path / "open.pdf").string();
    doc.lpszOutput = aborted.c_str();
    ASSERT_GT(StartDoc(dc, &doc), 0);
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(std::filesystem::exists(aborted));
    doc.lpszOutput = open.c_str();
    ASSERT_GT(StartDoc(dc, &doc), 0);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(open));
    HDC nowhere = choosePrinter({(dir.path / "no" / "such" / "folder.pdf").string()});
    EXPECT_EQ(StartDoc(nowhere, nullptr), SP_ERROR);
    DeleteDC(nowhere);
}
