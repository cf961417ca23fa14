// A worksheet of arbitrary input: stitches of any flag (0-49), colours
// beyond the palette and 16-bit extreme coordinates, note lines with and
// without tag lines, a design path, a hoop of any extent and the worksheet
// options, on a sheet of any size from a label to a poster. The worksheet
// plans its pages, every information text stays within its bound, and every planned page (the first few and the last
// few of long worksheets) draws on a small memory device without fault.
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "printing/PrintStcDesign.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include "win32/gdi.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Input {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int16_t coordinate() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    // A text up to the next zero byte, at most n bytes.
    std::string text(size_t n) {
        std::string s;
        while (at < size && s.size() < n) {
            const char c = static_cast<char>(data[at++]);
            if (c == '\0') break;
            s += c;
        }
        return s;
    }
};

// No information text grows with anything but the notes and the path it
// shows; the notes are bounded by the input.
void checkBounded(const PString& s, size_t inputSize) {
    if (s.str().size() > inputSize + 512) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    platform::automation::setStrictModals(false);
    static apptest::StartedApp* app = new apptest::StartedApp;
    (void)app;
    Input in{bytes, size};

    PrintWorksheetOptions o;
    int* flags[] = {&o.isExactSize,         &o.isSimplify,           &o.isPrntCompany,
                    &o.isPrntFile,          &o.isPrntMultFile,       &o.isPrntDimension,
                    &o.isPrntStc,           &o.isPrntColor,          &o.isPrntCost,
                    &o.isPrntColSequence,   &o.isPrintSequenceGhost, &o.isPrntTrims,
                    &o.isPrntThread,        &o.isPrntBobbin,         &o.isPrntOrigin,
                    &o.isPrntNotes,         &o.isPrntCreationDate,   &o.isPrntHideJumps,
                    &o.isPrntNumberOfStops, &o.isPrntBorerInfo,      &o.isPrntSequinInfo,
                    &o.isPrntCordingInfo,   &o.isPrntCustomerName,   &o.isPrntBarCode,
                    &o.isPrntCommands,      &o.isPrintScaleValue,    &o.isPrintPaletteName,
                    &o.isPrintHoopName,     &o.isPrintHoopSize,      &o.isPrintThreadMap,
                    &o.isPrintRecipeName,   &o.metricUnits,          &o.isPrintScaled,
                    &o.isPrint3D,           &o.isPrintAsStc};
    for (size_t i = 0; i < sizeof flags / sizeof flags[0]; ++i) *flags[i] = (in.byte() >> (i % 8)) & 1;
    o.getPrintGhostSize = in.byte() % 4;
    // The scale the profile offers (1 to 1000 percent).
    o.getDefaultPrintScale = 1 + in.byte() * 4;
    o.getCostPer1000Stitches = in.byte() / 7.0;
    o.getPrintFont = in.text(40);
    o.companyName = in.text(80);
    o.documentPath = in.text(300);
    // Sheets from a label (60 mm) to a poster (570 mm): a printer reports
    // no smaller printable area the worksheet is meant for, and a smaller
    // one tiles a large design into millions of pages.
    const DPoint page(60 + in.byte() * 2, 60 + in.byte() * 2), offset(in.byte() % 20, in.byte() % 20);

    UnifiedDesign design;
    ThreadPalette palette;
    const int threads = in.byte() % 5;
    for (int i = 0; i < threads; ++i) palette.add(ThreadProperty(RGB(50 * i, 90, 200), "t", "c", 2));
    design.setPalette(palette);
    PList<PString> notes;
    for (int n = in.byte() % 6; n > 0; --n) notes.add(PString(in.text(200)));
    design.setStcDesignNotes(notes);
    // A hoop of any extent, scale and place, printed or not.
    PBackdrop backdrop;
    auto hoop = std::make_unique<PHoop>();
    hoop->info.set(0, 0, DPoint(in.coordinate(), in.coordinate()), DPoint(in.coordinate(), in.coordinate()));
    hoop->scale = static_cast<int8_t>(in.byte()) / 4.0;
    hoop->offset = DPoint(in.coordinate() * 3.0, in.coordinate() * 3.0);
    hoop->shown = in.byte() & 1;
    hoop->path = PString(in.text(80));
    backdrop.setHoop(std::move(hoop));
    o.isPrntHoop = in.byte() & 1;
    // A small picture placed anywhere, printed or not.
    if (in.byte() & 1) {
        imaging::Image picture{3, 2, std::vector<uint32_t>(6, 0xFF336699u)};
        backdrop.setPicture(picture, PString("p.png"));
        const double x0 = in.coordinate() * 3.0, y0 = in.coordinate() * 3.0, x1 = in.coordinate() * 3.0,
                     y1 = in.coordinate() * 3.0;
        backdrop.setScaledMinMax(GRect(x0, y0, x1, y1));
    }
    o.isPrintImages = in.byte() & 1;

    std::vector<PStitch> stitches;
    while (in.at < in.size && stitches.size() < 400) {
        const uint8_t flag = in.byte() % 50, colour = in.byte();
        stitches.emplace_back(in.coordinate(), in.coordinate(), flag, colour);
    }
    design.addSegment(std::make_unique<PStitchSeg>(stitches));
    design.updateStitchDesign();

    PrintStcDesign sheet(design, page, offset, o, nullptr, nullptr, nullptr, 1.0, &backdrop);
    for (const PString& s :
         {sheet.creationDateText(), sheet.customerText(), sheet.borerText(), sheet.sequinText(), sheet.cordingText(),
          sheet.originText(0), sheet.originText(1), sheet.scaleValueText(), sheet.paletteNameText(), sheet.recipeText(),
          sheet.hoopNameText(), sheet.hoopSizeText(), sheet.notesText()})
        checkBounded(s, size);
    int pages = 0;
    const int mode = sheet.paginate(pages);
    if (pages < 1) abort();

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(160, 220, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        GDevice device(dc);
        for (int p = 0; p < pages; ++p) {
            if (p >= 3 && p < pages - 3) continue;
            sheet.printPage(device, mode, p, 0.7, DPoint(0, 0), DPoint(page.x * 0.7, page.y * 0.7), 0);
        }
        checkBounded(sheet.scaleValueText(), size);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return 0;
}
