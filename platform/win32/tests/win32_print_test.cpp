// Printing as a program does it: the print dialog answers a printer's
// context, map modes scale what is drawn, and a document lands as a PDF with
// its pages and text, or not at all.
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/filedialog.h"
#include "win32/printdialog.h"
#include "win32/printer.h"
#include "win32/windows.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace automation = platform::automation;

namespace {

// The script is queued before the dialog opens, so this PrintDlg call is the one that answers it.
// The context returned belongs to the caller, who must end with DeleteDC. A failure here is not
// fatal, so a caller that depends on the context has to check it.
HDC choosePrinter(const automation::Printer& printer) {
    automation::expectPrintDialog(printer);
    PRINTDLG pd;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS;
    EXPECT_TRUE(PrintDlg(&pd));
    return pd.hDC;
}

// COLORREF keeps red in its low byte. Repacking it as 0xRRGGBB lets the expected colours be
// written the usual way: RGB(255, 0, 0) is 0x0000FF as a COLORREF and comes back as 0xFF0000.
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

    // The two resolutions differ on purpose of the checks below: with equal values a mix-up of the
    // axes would go unseen.
    HDC dc = choosePrinter({"unused.pdf", 300, 200, 2480, 2200});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 200);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2200);
    // The cancelled dialog counts as shown too, so choosePrinter's dialog stands at index 1. The
    // size is asserted first because the next line indexes the list.
    ASSERT_EQ(automation::shownPrintDialogs().size(), 2u);
    EXPECT_EQ(automation::shownPrintDialogs()[1].flags, PD_RETURNDC | PD_NOPAGENUMS);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(std::filesystem::exists("unused.pdf"));  // no document was started
    PRINTDLG unscripted;
    // Both scripts queued above have been used up, so a further dialog throws instead of waiting
    // for an answer.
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
        // Passing through MM_TEXT gives each case a real change of mode, even where neighbouring
        // cases share one.
        SetMapMode(dc, MM_TEXT);
        SetMapMode(dc, c.mode);
        // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
        // viewport is fitted to the window's proportions.
        SetWindowExtEx(dc, c.window.cx, c.window.cy, nullptr);
        SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr);
        POINT p = c.device;
        // The point is converted in place and rounded to the nearest unit: 4961 * 100 / 236 =
        // 2102.1 gives 2102, and 7016 * 100 / 236 = 2972.9 gives 2973.
        EXPECT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, c.logical.x) << c.mode;
        EXPECT_EQ(p.y, c.logical.y) << c.mode;
        EXPECT_TRUE(LPtoDP(dc, &p, 1));
        // The way back starts from the rounded logical point, so it need not hit the device point
        // exactly. At 2.36 pixels a unit, half a unit of rounding is already more than one pixel.
        EXPECT_NEAR(p.x, c.device.x, 3) << c.mode;
        EXPECT_NEAR(p.y, c.device.y, 3) << c.mode;
    }
    DeleteDC(dc);
}

TEST(Printing, ShapesClippingAndStretchedPicturesFollowTheMapMode) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 40, 40);
    // The old bitmap is kept so that it can be selected back at the end; a bitmap still selected
    // into a context cannot be deleted.
    HGDIOBJ oldBitmap = SelectObject(dc, target);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Scale 2: logical (2, 2) - (6, 6) is device (4, 4) - (12, 12), clipped
    // at logical 5, device 10.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 20, 20, nullptr);
    // Saving and restoring confines the clip to the square. Left in force, it would cut away the
    // picture drawn at logical (10, 10).
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 5, 5);
    RECT clip;
    // The clip box is answered in logical units, hence 5 and not device 10.
    GetClipBox(dc, &clip);
    EXPECT_EQ(clip.right, 5);
    EXPECT_EQ(clip.bottom, 5);
    RECT square{2, 2, 6, 6};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, -1);
    // A monochrome 2 x 2 checker stretched to logical 4 x 4 (device 8 x 8)
    // at logical (10, 10): black in the text colour, white in the background's.
    const uint8_t checker[] = {0x40, 0, 0x80, 0};  // rows: black white / white black
    // Rows of a CreateBitmap bitmap are padded to 16 bits, so each takes two bytes with the
    // leftmost pixel in the top bit: 0x40 is 0 then 1, 0x80 is 1 then 0.
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, checker);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ oldMono = SelectObject(source, mono);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SetStretchBltMode(dc, COLORONCOLOR);
    EXPECT_TRUE(StretchBlt(dc, 10, 10, 4, 4, source, 0, 0, 2, 2, SRCCOPY));
    // GetPixel takes logical coordinates. Under the scale of 2, a probe at (20, 20) would read
    // device (40, 40), outside the 40 x 40 bitmap.
    SetMapMode(dc, MM_TEXT);
    struct {
        int x, y;
        uint32_t color;
    } expected[] = {{3, 3, 0xFFFFFF},   {4, 4, 0},          {9, 9, 0},          {10, 10, 0xFFFFFF}, {11, 4, 0xFFFFFF},
                    {20, 20, 0xFF0000}, {27, 23, 0x0000FF}, {23, 27, 0x0000FF}, {27, 27, 0xFF0000}, {28, 28, 0xFFFFFF}};
    // The probes sit on the edges. (9, 9) is the last black pixel inside the clip, and (11, 4)
    // lies in the square but beyond the clip. Each checker cell covers 4 x 4 device pixels, so
    // (27, 23) is in the upper right cell and (28, 28) is just outside.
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
    // 236 pixels at 600 dpi are 9.99 mm, so 100 logical units are about 10 mm and one unit is a
    // tenth of a millimetre.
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
    // The font must leave the context before it is deleted.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(font);
    std::string text = pdfText(pdf);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "2");
    EXPECT_EQ(pdfInfo(pdf, "Title"), "Quarterly");
    // The sheet's 4961 x 7016 pixels at 600 dpi give 4961 * 72 / 600 = 595.32 and 7016 * 72 / 600
    // = 841.92 points.
    EXPECT_EQ(pdfInfo(pdf, "Page size"), "595.32 x 841.92 pts (A4)");
    EXPECT_NE(text.find("First page line"), std::string::npos) << text;
    // A form feed divides the pages in the extracted text, so its place tells which page a line
    // landed on.
    EXPECT_LT(text.find("First page line"), text.find('\f'));
    EXPECT_GT(text.find("Second page line"), text.find('\f'));

    // An aborted document, a document left open when the context goes, and
    // one that cannot be written leave nothing.
    const std::string aborted = (dir.path / "aborted.pdf").string(), open = (dir.path / "open.pdf").string();
    // The output named here takes the place of the printer's own for this document. The structure
    // holds a bare pointer, so the string must outlive its use.
    doc.lpszOutput = aborted.c_str();
    ASSERT_GT(StartDoc(dc, &doc), 0);
    StartPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(std::filesystem::exists(aborted));
    doc.lpszOutput = open.c_str();
    ASSERT_GT(StartDoc(dc, &doc), 0);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(open));
    // The folder does not exist, so the failure already shows at StartDoc rather than when the
    // document ends.
    HDC nowhere = choosePrinter({(dir.path / "no" / "such" / "folder.pdf").string()});
    EXPECT_EQ(StartDoc(nowhere, nullptr), SP_ERROR);
    DeleteDC(nowhere);
}

// A printed page has no pixels to combine with: an inverting pen draws in
// the colour it would give over the white sheet, rather than nothing.
TEST(Printing, AnXorPenPrintsAsOverTheWhiteSheet) {
    TempDir dir;
    const std::string pdf = (dir.path / "xor.pdf").string();
    HDC dc = choosePrinter({pdf});
    DOCINFO doc;
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ASSERT_GT(dpi, 0);
    // Each channel of the pen combines with white as 128 ^ 255 = 127, the grey counted at the end.
    HPEN pen = CreatePen(PS_SOLID, dpi / 4, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    SetROP2(dc, R2_XORPEN);
    MoveToEx(dc, 0, dpi, nullptr);  // an inch down, a quarter inch thick
    LineTo(dc, 2 * dpi, dpi);
    SelectObject(dc, old);
    DeleteObject(pen);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // At 72 pixels an inch, without the margin: the line's row at 72.
    const std::string page = (dir.path / "page").string();
    // With -singlefile the picture is named page.ppm, without a page number.
    commandOutput("pdftoppm -r 72 -singlefile -cropbox '" + pdf + "' '" + page + "'");
    std::ifstream in(page + ".ppm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // One whitespace byte parts the header from the samples. Extraction stops before it, and
    // leaving it there would shift each colour by a byte.
    in.get();
    ASSERT_EQ(magic, "P6");
    // The scan below reads down to row 139, so a shorter picture would run past the buffer.
    ASSERT_GT(h, 140);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    int grey = 0;
    for (int y = 40; y < 140; ++y) {
        // Column 36 is half an inch in, well within the two inch line. A quarter inch is 18 rows
        // here, about 63 to 81, so more than 5 grey ones leaves room for softened edges.
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + 36) * 3];
        if (std::abs(p[0] - 127) <= 3 && std::abs(p[1] - 127) <= 3 && std::abs(p[2] - 127) <= 3) ++grey;
    }
    EXPECT_GT(grey, 5);
}

namespace {
// The abort procedure is a plain function with no argument for user data, so it records its calls
// in this shared list. A test must clear it before counting.
std::vector<int>& abortCalls() {
    static std::vector<int> calls;
    return calls;
}
int stopAfter = 1000;
// The call is recorded before the comparison, so with stopAfter at 3 the first two calls answer
// TRUE and the third FALSE, which asks for the abort.
BOOL countingAbortProc(HDC, int) {
    abortCalls().push_back(static_cast<int>(abortCalls().size()));
    return static_cast<int>(abortCalls().size()) < stopAfter;
}
}  // namespace

TEST(Printing, ThePrintableAreaStartsAtItsOffsetAndMeasuresInMillimetres) {
    automation::Printer a4;
    a4.output = "unused.pdf";
    a4.offsetX = 118;
    a4.offsetY = 100;
    HDC dc = choosePrinter(a4);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 4961);
    // The offset is taken off both sides, 2 * 118 across and 2 * 100 down, while the physical
    // width stays that of the whole sheet.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4961 - 236);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 7016 - 200);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 200);  // (4961 - 236) / 600 inch
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 118);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 100);
    DeleteDC(dc);
    // A landscape choice turns the sheet.
    a4.landscape = 1;
    dc = choosePrinter(a4);
    // Turning exchanges the offsets along with the sides: the former vertical offset of 100 is now
    // the horizontal one.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 7016);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 100);
    DeleteDC(dc);
}

TEST(Printing, AnAbortedDocumentKeepsTheOlderFileAndTheAbortProcedureIsAskedPerPageAndBand) {
    TempDir dir;
    const std::string pdf = (dir.path / "job.pdf").string();
    { std::ofstream(dir.path / "job.pdf") << "the older document"; }
    HDC dc = choosePrinter({pdf});
    abortCalls().clear();
    stopAfter = 1000;
    ASSERT_GT(SetAbortProc(dc, countingAbortProc), 0);
    // Without a DOCINFO the document goes to the output chosen with the printer.
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    // A band of a picture.
    uint32_t band[4 * 2] = {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A negative height means the rows run from the top down.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // The result counts the 20 lines drawn on the page, not the 2 rows of the source.
    EXPECT_EQ(StretchDIBits(dc, 10, 10, 40, 20, 0, 0, 4, 2, band, &info, DIB_RGB_COLORS, SRCCOPY), 20);
    EXPECT_EQ(abortCalls().size(), 1u);
    ASSERT_GT(EndPage(dc), 0);
    EXPECT_EQ(abortCalls().size(), 2u);
    // While the document is open, the old file is still whole.
    EXPECT_EQ(readFile(dir.path / "job.pdf"), "the older document");
    // The procedure says stop at the next page: the document is aborted.
    stopAfter = 3;
    ASSERT_GT(StartPage(dc), 0);
    // This is the third call of the procedure, so it answers FALSE. The document is gone by then,
    // and EndDoc has nothing left to end.
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(readFile(dir.path / "job.pdf"), "the older document");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "nothing left beside it";
    // A whole document replaces it only at its end.
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The page is still open here; EndDoc closes it, and it counts as the document's one page.
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    DeleteDC(dc);
}

TEST(Printing, ScriptsChooseCopiesRangeAndOrientationOrFailWithAReason) {
    automation::Printer p;
    p.output = "unused.pdf";
    p.copies = 3;
    p.fromPage = 2;
    p.toPage = 4;
    automation::expectPrintDialog(p);
    PRINTDLG pd;
    EXPECT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(pd.nCopies, 3);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 4);
    // The scripted range 2 to 4 is what sets PD_PAGENUMS in the answer.
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    // The set-up variant's orientation is kept for the next run.
    p.landscape = 1;
    p.fromPage = p.toPage = 0;
    automation::expectPrintDialog(p);
    // Assigning the flags also clears the PD_PAGENUMS left by the call before, so the check below
    // sees this answer alone.
    pd.Flags = PD_PRINTSETUP;
    EXPECT_TRUE(PrintDlg(&pd));
    EXPECT_FALSE(pd.Flags & PD_PAGENUMS);
    ASSERT_TRUE(pd.hDevMode);
    // Here hDevMode points to an automation::Printer, not to a DEVMODE, so code that reads it must
    // cast accordingly.
    EXPECT_EQ(static_cast<automation::Printer*>(pd.hDevMode)->landscape, 1);
    automation::expectPrintDialogError(PDERR_NODEVICES);
    EXPECT_FALSE(PrintDlg(&pd));
    // PrintDlg returns FALSE both for a failure and for a cancel; the extended error tells them
    // apart, and a cancel sets it back to 0.
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEVICES));
    automation::expectPrintDialogCancel();
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}
