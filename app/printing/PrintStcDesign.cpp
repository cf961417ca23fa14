/*
 * Plans and draws the printed worksheet of a design. The constructor gathers counts, extents and
 * colour lists; paginate() then picks a mode (1 fitted to the page, 2 at a set scale on one page,
 * 3 spread over tiles) and sets the bands in millimetres. printPage() and measurePage() convert
 * these to device units through scaleLayout() and fitDesign(), so paginate() must run before them.
 * The colour list carries its position from page to page in pageInfo. Planned heights and drawing
 * code repeat the same cell counts and have to change together.
 */
#include "printing/PrintStcDesign.h"
#include "corrith/corrith.h"
#include "designwin/View3DSettings.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "hestor/PProfile.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "kestrow/PImage.h"
#include "kestrow/PStringResManager.h"
#include "printing/CPrintStatusDlg.h"
#include "printing/PchDraw3DCallback.h"
#include "printing/PrintingSeams.h"
#include "trevasse/DrawBuffer.h"
#include "ulmarex/StitchDrawState.h"
#include "win32/dates.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {
// The design rectangle (y up) shown on the device rectangle: its top-left
// corner on the rectangle's, each axis scaled by itself.
GMapMode pictureMapping(const RECT& area, double minX, double maxX, double minY, double maxY) {
    // The negative y extent turns the design's upward y into the device's downward one. With y
    // from 0 to 100 on an area at top 50 and 200 high, y 100 lands on 50 and y 0 on 250.
    GMapMode m(GMapMode::kWindowToViewport);
    m.setWindowOrg(DPoint(minX, maxY));
    m.setWindowExt(DPoint(maxX - minX, minY - maxY));
    m.setViewportOrg(GPoint(area.left, area.top));
    m.setViewportExt(GPoint(area.right - area.left, area.bottom - area.top));
    return m;
}

// Texts of the worksheet.
constexpr int kNeedle = 147, kMoss = 2627, kChain = 2190, kPercentOfOriginal = 997, kPageOf = 1650;
constexpr int kDesign = 1410, kDimension = 1023, kStitches = 1411, kColorChanges = 1413, kCost = 1414;
constexpr int kPrintStcDesignNotAvailable = 1019, kTrims = 1540, kThreadUsage = 1818, kBobbinUsage = 1819,
              kStops = 2151;
constexpr int kCommands = 598, kStitchNumber = 1828, kStitchType = 1754, kComments = 2157;
constexpr int kColor = 2152, kCode = 2156, kManufacturer = 2155;
constexpr int kDate = 2145, kCustomer = 2146, kBorer = 2147, kSequin = 2148, kCording = 2149, kYes = 64, kNo = 65;
constexpr int kOriginX = 1816, kOriginY = 1817, kScale = 2769, kPaletteName = 2812, kPaletteNumber = 2683;
constexpr int kColorSequence = 1026;
constexpr int kMetres = 2159, kInches = 1821, kStitchesOfCell = 1542;
constexpr int kRecipe = 3668, kNoHoop = 3417, kHoopName = 3418, kHoopSize = 3419, kColorsUsed = 1859;
// Tag lines of the notes: written by the properties sheet, never printed.
constexpr const char* kTagStart = "[-[";
// A tag line is read up to this many bytes, as the sheet writes them.
constexpr size_t kTagLineLimit = 999;
constexpr unsigned kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr double kCaptionBand = 4;  // mm
// The largest side of a band buffer.
constexpr int kMaxBandSide = 16384;

// Without a string manager the worksheet still prints, with empty labels.
PString text(int id) {
    PStringResManager* s = getStringResManager();
    return s ? s->get(id) : PString();
}
PString printStcDesignFormat(int id, const PString& a, const PString& b = PString()) {
    PStringResManager* s = getStringResManager();
    return s ? s->getFormatMsg(id, a, b) : PString();
}
PString number(long long v) { return PString(std::to_string(v)); }
// For divisors: a value of practically zero becomes 1, so a degenerate size gives an odd ratio
// rather than an infinite one.
double printStcDesignGuard(double v) { return std::abs(v) < 1e-9 ? 1.0 : v; }
// Rounds up, with a tiny allowance so that a quotient such as 2.0000000000001 from rounding noise
// still counts as 2. 7 over 3 gives 3, and a divisor of zero or less gives 0.
int ceilDiv(double a, double b) { return b > 0 ? static_cast<int>(std::ceil(a / b - 1e-12)) : 0; }

// The stop sequence table's commands: the stitch kind, its text, and
// whether its row names the needle (when it changes) and the chenille height.
struct CommandText {
    int kind;
    int text;
    bool chenille;
};
constexpr CommandText kCommandTexts[] = {{PSF_ColorChange, kNeedle, false},
                                         {PSF_Slow, 142, false},
                                         {PSF_Fast, 143, false},
                                         {PSF_Stop, 80, false},
                                         {PSF_EndRewind, 156, false},
                                         {PSF_BorerOn, 75, false},
                                         {PSF_BorerOff, 76, false},
                                         {PSF_Changeover, 1854, false},
                                         {PSF_Chain, 1989, true},
                                         {PSF_Moss, 1988, true},
                                         {PSF_FrameOut, 2754, false},
                                         {PSF_ThreeStop, 3965, false},
                                         {37, 3855, false},
                                         {38, 3932, true},
                                         {39, 3933, true},
                                         {40, 3934, false},
                                         {41, 3935, false},
                                         {42, 3936, false},
                                         {43, 3937, false},
                                         {44, 3938, false},
                                         {45, 3939, false},
                                         {46, 3940, false},
                                         {47, 3941, false},
                                         {48, 3942, false}};
// A null answer means the stitch gets no row in the stop sequence table; the constructor uses this
// to pick the command stitches.
const CommandText* findCommand(int kind) {
    for (const CommandText& c : kCommandTexts)
        if (c.kind == kind) return &c;
    return nullptr;
}
int printStcDesignCommandText(int kind) {
    const CommandText* c = findCommand(kind);
    return c ? c->text : 0;
}
constexpr int kStart = 81, kHeight = 2688;

// A block of the colour list: the records up to the one that ends it.
bool endsBlock(int kind) {
    // Other records, such as speed, borer and sequin changes, do not end a block: their stitches
    // and thread are added to the block they lie in.
    return kind == SK_End || kind == SK_Stop || kind == SK_Chain || kind == SK_Moss || kind == SK_ColorChange ||
           kind == SK_FrameOut || kind == SK_ThreeStop;
}

// The file-name part of a path: no drive, folder or extension, at most 255
// characters. Both separators count, as design paths may come from Windows.
std::string fileNamePart(const std::string& path) {
    // The last separator and the last dot count: C:\hoops\H130.big.hop gives H130.big. A name that
    // starts with its only dot is kept whole.
    size_t start = path.find_last_of("/\\:");
    std::string name = start == std::string::npos ? path : path.substr(start + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    if (name.size() > 255) name.resize(255);
    return name;
}

COLORREF threadColour(const UnifiedDesign& design, int index) {
    const ThreadPalette& p = design.getPalette();
    // An index outside the palette, including a negative one, draws black.
    if (index >= 0 && index < p.length()) return p[index].colour;
    return RGB(0, 0, 0);
}
}  // namespace

// Finds where the colour list starts reading stitches. Index 0 is passed over. A stop, chain or
// moss met first gives the stitch before it, but not less than 1: flags begin, jump, stop give 1.
// With nothing found the answer is the stitch count, so the list starts at the end.
int findFirstSewnStitch(const std::vector<PStitch>& stitches) {
    const int n = static_cast<int>(stitches.size());
    for (int i = 1; i < n; ++i) {
        const int k = stitches[static_cast<size_t>(i)].getFlags();
        if (k == PSF_Normal || k == PSF_ColorChange) return i;
        if (k == PSF_Stop || k == PSF_Chain || k == PSF_Moss) return std::max(1, i - 1);
    }
    return n;
}

PrintStcDesign::PrintStcDesign(UnifiedDesign& design_, DPoint pageSize_, DPoint pageOffset_,
                               const PrintWorksheetOptions& options_, PImage* logo_, PImage* stopSign,
                               PImage* threeStop, double adjustment, PBackdrop* backdrop_)
    : pageSize(pageSize_),
      pageOffset(pageOffset_),
      logo(logo_),
      options(options_),
      design(design_),
      stopSignImage(stopSign),
      threeStopImage(threeStop),
      threadAdjustment(adjustment),
      backdrop(backdrop_) {
    // The 3-D settings come through a hook that may be absent; drawDesign3D() then falls back to
    // its defaults.
    if (printingSeams().view3DSettings) view3DSettings = printingSeams().view3DSettings();
    // pageSize is the whole sheet; the area is what remains inside the offset on both sides.
    // paginate() takes the bands out of these two values and does not set them back first, so a
    // worksheet is planned once and a new plan needs a new object.
    areaWidth = pageSize.x - 2 * pageOffset.x;
    areaHeight = pageSize.y - 2 * pageOffset.y;
    portrait = areaWidth < areaHeight ? 1 : 0;
    const PStcDesign& stc = design.getStcDesign();
    stitches = stc.getStitches();
    for (const PStitch& s : stitches)
        if (s.isNormal()) ++stitchCount;
    // The table built from the real stitches is preferred; the plain stop table stands in when it
    // answers -1.
    if (getRealStitchesStopTable(stc, stops, threadAdjustment) == -1) getStopTable(stc, stops, threadAdjustment);
    // A design without an extent becomes a single point, which drawDesign() treats as nothing to
    // draw unless a picture widens it.
    if (stc.getExtent(printMin, printMax) == 0) printMin = printMax = PCoord<short>{0, 0};
    if (!options.isPrintAsStc) outlineExtent();
    // From here two extents exist: printMin and printMax stay the design's own and give the
    // printed dimensions, while extentMin and extentMax grow with hoop and backdrop and decide the
    // scale.
    extentMin = printMin;
    extentMax = printMax;
    widenExtentForPictures();

    // The first block's record: the thread the design starts on.
    for (const PStitch& s : stitches) {
        // A colour change ahead of any sewn stitch already names the first thread, so no record is
        // added. An added record carries the needle counted from 1 and is counted as a colour
        // change below: a design of one thread without commands ends with colorChangeCount 1.
        if (s.isColorChange()) break;
        if (s.isNormal() || s.isStop() || s.isJump()) {
            stops.insert(stops.begin(), StopInfo{SK_ColorChange, s.getColor() + 1, 0, 0});
            break;
        }
    }
    // A single begin stitch counted under the first colour record is moved to the next record. The
    // first record then holds no stitches, and drawColorSequence() can pass over it instead of
    // printing a cell for one stitch.
    if (!stitches.empty() && !stops.empty() && stitches.front().isBegin() && stops[0].kind == SK_ColorChange &&
        stops[0].stitches == 1) {
        stops[0].stitches = 0;
        if (stops.size() > 1) ++stops[1].stitches;
    }
    // No needle less 1 is expected at -2, so the first colour is entered. Needles 1, 1, 2, 1 give
    // the sequence 0, 1, 0 and the used colours 0, 1.
    int previous = -2;
    for (const StopInfo& r : stops) {
        switch (r.kind) {
        case SK_Stop:
        case SK_FrameOut:
        case SK_ThreeStop: ++stopCount, ++listedStopCount; break;
        case SK_ColorChange: ++colorChangeCount, ++listedStopCount; break;
        case SK_SequinStart: ++sequinCount, ++listedStopCount; break;
        case SK_SequinEnd:
        case SK_DropSequin: ++sequinCount; break;
        case SK_Chain: ++chainCount, ++listedStopCount; break;
        case SK_Moss: ++mossCount, ++listedStopCount; break;
        case SK_BorerOn:
        case SK_BorerOff:
        case SK_Slow:
        case SK_Fast:
        case SK_End: ++listedStopCount; break;
        default: break;
        }
        if (r.kind == SK_ColorChange || r.kind == SK_Chain || r.kind == SK_Moss) {
            const int n = r.needle - 1;
            if (n != previous) colorSequence.push_back(n);
            previous = n;
            if (n >= 0 && std::find(usedColors.begin(), usedColors.end(), n) == usedColors.end())
                usedColors.push_back(n);
        } else if (r.kind == SK_Stop || r.kind == SK_ThreeStop) {
            // -1 stands for a stop sign in the sequence. previous keeps its value, so the same
            // thread going on after the stop is not entered a second time.
            colorSequence.push_back(-1);
        }
        totalThread += r.threadLength;
    }

    // Trims: trim stitches, and runs of jumps as long as the machine's
    // jumps-per-trim.
    int jumpsPerTrim = design.getMachineFormat().getJumpsPerTrim();
    // Without a usable setting the limit becomes 65535, which in practice leaves only real trim
    // stitches to count.
    if (jumpsPerTrim < 1) jumpsPerTrim = 0xFFFF;
    int run = 0;
    for (const PStitch& s : stitches) {
        if (s.isTrim()) {
            ++trimCount;
            run = 0;
        } else if (s.isJump()) {
            // Equality counts a run once, at the moment it gets long enough: with three jumps per
            // trim, a run of five jumps is one trim.
            if (++run == jumpsPerTrim) ++trimCount;
        } else {
            run = 0;
        }
    }
    paletteSize = design.getPalette().length();
    // The figures give the thread length of each colour block. A needle may come back in several
    // blocks, so the usage tables add up the entries of a needle.
    const DesignFigures figures = countDesignFigures(stc, design.getMachineFormat().getJumpsPerTrim(),
                                                     design.getStcFabricThickness(), threadAdjustment);
    borerUsed = figures.borer;
    sequinsSewn = figures.sequins;
    for (const DesignColorBlock& b : figures.blocks) blockThread.emplace_back(b.needle, b.threadLength);
    // Runs through the stitches once and notes, for each command, the needle in force before it.
    // The two lists stay parallel, which lets a stop sequence page be drawn without the pages
    // before it.
    int needle = 0;
    for (int i = 0; i < static_cast<int>(stitches.size()); ++i) {
        const PStitch& st = stitches[static_cast<size_t>(i)];
        const CommandText* command = findCommand(st.getFlags());
        if (!command) continue;
        commandStitches.push_back(i);
        needleBeforeCommand.push_back(needle);
        // The needle is updated after it was stored, so a colour change keeps the old needle as
        // its starting point.
        if (command->kind == PSF_ColorChange || command->chenille) needle = st.getColor();
    }
}

PrintStcDesign::~PrintStcDesign() = default;

void PrintStcDesign::outlineExtent() {
    // An outline picture shows the segments' outlines: its extent is theirs,
    // in stitch units like the stitches' (a design without outlines keeps
    // the stitches' extent).
    DPoint lo, hi;
    const double f = design.getStitchFactor();
    // The negated test also turns away a factor that is not a number. Leaving here keeps the
    // stitches' extent.
    if (design.getEntireMinMax(lo, hi) != 0 || !(f > 0)) return;
    // Rounds outwards so that no part of an outline is cut off: with factor 1, an extent from 10.2
    // to 20.1 becomes 10 to 21. Clamping comes before the cast, because converting a double beyond
    // the range of short is undefined.
    auto unit = [f](double v, bool up) {
        const double u = v / f;
        if (!std::isfinite(u)) return short(0);
        return static_cast<short>(std::clamp(up ? std::ceil(u) : std::floor(u), -32768.0, 32767.0));
    };
    printMin = PCoord<short>{unit(lo.x, false), unit(lo.y, false)};
    printMax = PCoord<short>{unit(hi.x, true), unit(hi.y, true)};
}

void PrintStcDesign::widenExtentForPictures() {
    // The printed hoop and backdrop pictures widen the printed extent: the
    // lower corner truncated toward zero, the upper one rounded up, within
    // the 16-bit range of design coordinates.
    auto widen = [this](double x0, double y0, double x1, double y1) {
        // One bad coordinate drops the whole rectangle, so a damaged picture placement cannot
        // spoil the extent of the design.
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
        auto low = [](double v) { return static_cast<short>(std::clamp(std::trunc(v), -32768.0, 32767.0)); };
        auto high = [](double v) { return static_cast<short>(std::clamp(std::ceil(v), -32768.0, 32767.0)); };
        // The corners may come in either order, as with a mirrored picture, so each side is taken
        // by minimum and maximum. The extent can only grow here.
        extentMin.x = std::min(extentMin.x, low(std::min(x0, x1)));
        extentMin.y = std::min(extentMin.y, low(std::min(y0, y1)));
        extentMax.x = std::max(extentMax.x, high(std::max(x0, x1)));
        extentMax.y = std::max(extentMax.y, high(std::max(y0, y1)));
    };
    if (!backdrop) return;
    if (const PHoop* hoop = backdrop->getHoop(); hoop && hoop->shown && options.isPrntHoop) {
        DPoint lo, hi;
        // The hoop's outline is stored unscaled; scale and then offset place it in the units of
        // the stitches.
        hoop->getVectorsExtents(lo, hi);
        widen(lo.x * hoop->scale + hoop->offset.x, lo.y * hoop->scale + hoop->offset.y,
              hi.x * hoop->scale + hoop->offset.x, hi.y * hoop->scale + hoop->offset.y);
    }
    if (backdrop->isLoaded() && options.isPrintImages) {
        const GRect r = backdrop->getScaledMinMax();
        widen(r.left, r.top, r.right, r.bottom);
    }
}

// Estimates the pages of the simple list in text lines, two per row of cells. With a width of 190
// mm and lines of 4 mm a row holds 4 used colours or 8 sequence entries; 5 colours and 10 entries
// without stops need 4 + 4 + 2 = 10 lines. The added 1 is the cell that the title takes up.
int PrintStcDesign::sequencePageCount() {
    const double L = fontLineHeight(options.getPrintFont);
    const double wf = pageSize.x - 2 * pageOffset.x, hf = pageSize.y - 2 * pageOffset.y - kCaptionBand;
    const int p = static_cast<int>(wf / 45), q = static_cast<int>(wf / 22.5), r2 = static_cast<int>(wf / L);
    // A page too narrow for a single cell plans no list page at all, which also avoids dividing by
    // zero.
    if (p == 0 || q == 0 || r2 == 0) return 0;
    const int n = 2 * ceilDiv(static_cast<double>(usedColors.size()) + 1, p) +
                  2 * static_cast<int>(std::ceil(static_cast<double>(colorSequence.size()) / q +
                                                 static_cast<double>(stopCount) / r2)) +
                  2;
    const int lines = static_cast<int>(hf / L);
    return lines > 0 ? ceilDiv(n, lines) : 0;
}

// Gives 0 when the table is not printed, so callers can subtract the height without asking first.
// With 190 mm, 4 mm lines and 12 needles, 10 fit in a row, and two rows make 16 mm.
void PrintStcDesign::threadUsageTableHeight(double& height) const {
    height = 0;
    if (!options.isPrntColSequence || options.isSimplify || !options.isPrntThread) return;
    const double L = fontLineHeight(options.getPrintFont);
    const double wf = pageSize.x - 2 * pageOffset.x;
    // One 18 mm cell per needle used, each a number line and a length line.
    const int perRow = static_cast<int>(wf / 18);
    if (perRow <= 0) return;
    height = L * 2 * ceilDiv(static_cast<double>(usedColors.size()), perRow);
}

// The last page has less room because the usage table follows the list. With 3 cells across, 10
// rows a page and 8 beside the table, a full page takes 30 cells and the last one 24: 70 cells
// leave 46 for full pages, so 2 + 1 = 3 pages.
int PrintStcDesign::ghostPageCount(int cells) {
    const double wf = pageSize.x - 2 * pageOffset.x, hf = pageSize.y - 2 * pageOffset.y - kCaptionBand;
    const int c = static_cast<int>(wf / (ghostSize + 30));
    const double rowHeight = sequenceRowHeight + 2;
    const int perPage = c * static_cast<int>(hf / rowHeight);
    // Not even one cell fits: no pages are planned, and the divisions below are avoided.
    if (perPage == 0) return 0;
    double t = 0;
    threadUsageTableHeight(t);
    const int last = std::max(0, c * static_cast<int>((hf - t) / rowHeight));
    if (cells <= last) return 1;
    if (cells % perPage == 0) ++extraGhostPages;
    return ceilDiv(cells - last, perPage) + 1;
}

// Returns the mode and, through count, the number of pages. Mode 0 means there is no printable
// area; count is then 1, and printPage() draws nothing. Page order is design or tiles, list pages,
// stop sequence tables, thread map.
int PrintStcDesign::paginate(int& count) {
    const double L = fontLineHeight(options.getPrintFont);
    // The thumbnail's side in millimetres; the larger sizes apply only when the thumbnails show
    // the whole design in grey.
    ghostSize = options.isPrintSequenceGhost && options.getPrintGhostSize == 1   ? 22
                : options.isPrintSequenceGhost && options.getPrintGhostSize == 2 ? 27
                                                                                 : 18;
    headerHeight = infoBand = headerGap = infoGap = notesHeight = sequenceBand = sequenceGap = ghostBand = ghostGap =
        sequenceRowHeight = nameBandHeight = 0;
    extraGhostPages = 0;
    sideColumnShared = 0;
    columns = rows = 1;
    pageCount = 1;
    pageInfo.clear();
    listPreparedFor = -1;
    if (std::abs(areaWidth * areaHeight) < 1e-9) {
        count = pageCount;
        return 0;
    }
    // A row must hold six text lines beside the thumbnail. With 4 mm lines these need 18.2 mm,
    // just more than the 18 mm thumbnail; a thumbnail of 27 mm decides the height itself.
    if (options.isPrntColSequence) sequenceRowHeight = std::max(L * 0.8 * 6 - 1, static_cast<double>(ghostSize));
    if (options.isPrntFile && options.isPrntMultFile) nameBandHeight = 1.5 * L;

    // Table pages hold a name line, a header line and the rows below them;
    // the table pages use the same count, so every entry lands on a planned
    // page.
    tableRowsPerPage = std::max(4, static_cast<int>((pageSize.y - 2 * pageOffset.y - 1) / L));
    const int perTablePage = commandsPerTablePage();
    // A chosen table gets a page even when it has no entries, so its headings are still printed.
    stopTablePages =
        options.isPrntCommands ? std::max(1, ceilDiv(static_cast<double>(commandStitches.size()), perTablePage)) : 0;
    threadMapPages = options.isPrintThreadMap ? std::max(1, ceilDiv(paletteSize, perTablePage)) : 0;
    pageCount += stopTablePages + threadMapPages;

    if (options.isPrntCompany) headerHeight = 1.5 * L;
    // h counts the header cells that drawHeaderRun() will fill. An item added there must be
    // counted here with the same width, or the header runs into the design; dimension and hoop
    // size take two cells.
    int h = 0;
    h += options.isPrntFile ? 1 : 0;
    h += options.isPrntDimension ? 2 : 0;
    h += options.isPrntStc ? 1 : 0;
    h += options.isPrntColor ? 1 : 0;
    h += options.isPrntCost ? 1 : 0;
    h += options.isPrntCreationDate ? 1 : 0;
    h += options.isPrntCustomerName ? 1 : 0;
    h += options.isPrintScaleValue ? 1 : 0;
    h += options.isPrintPaletteName ? 1 : 0;
    h += options.isPrintHoopName ? 1 : 0;
    h += options.isPrintHoopSize ? 2 : 0;
    h += options.isPrintRecipeName ? 1 : 0;
    const bool tallArea = areaHeight > areaWidth;
    // Reserves two rows below the cells for the bar code. On an upright page with 4 cells h
    // becomes 4 + 1 + 5 = 10, which is four rows of three: two for the cells, two for the bars. On
    // a turned page 4 cells give 12, three rows of four.
    if (options.isPrntBarCode) h = tallArea ? h + (h % 3) + 5 : 4 * ((h - 1) / 4) + 12;
    // t counts the information items as drawInfoRun() draws them; the origin takes two cells.
    // sideColumnItemLines() repeats this count for the side column.
    int t = 0;
    t += options.isPrntTrims ? 1 : 0;
    t += options.isPrntThread ? 1 : 0;
    t += options.isPrntBobbin ? 1 : 0;
    t += options.isPrntOrigin ? 2 : 0;
    t += options.isPrntNumberOfStops ? 1 : 0;
    t += options.isPrntBorerInfo ? 1 : 0;
    t += options.isPrntSequinInfo ? 1 : 0;
    t += options.isPrntCordingInfo ? 1 : 0;
    if (options.isPrntNotes) notesHeight = 3 * L;
    if (h > 0 || headerHeight > 0) headerGap = 0.5;
    if (t > 0 || notesHeight > 0) infoGap = 0.5;
    // Upright, items and notes share one band at the bottom, so only the taller of the two is
    // subtracted. Five items at two a row need three lines. A turned page puts them into a column
    // on the right that takes 38 percent of the width instead of height.
    if (tallArea) {
        headerHeight += ceilDiv(h, 3) * L;
        infoBand = ceilDiv(t, 2) * L;
        areaHeight -= std::max(infoBand, notesHeight) + headerHeight + headerGap + kCaptionBand + infoGap;
    } else {
        if (h > 0) headerHeight += ((h - 1) / 4 + 1) * L;
        if (t > 0 || notesHeight > 0) infoBand = 0.38 * areaWidth;
        areaHeight -= headerHeight + headerGap + kCaptionBand;
        areaWidth -= infoBand + infoGap;
    }

    int mode = 1;
    // Stitch units are tenths of a millimetre, so W and H are the design's size in millimetres.
    double W = (extentMax.x - extentMin.x) / 10.0, H = (extentMax.y - extentMin.y) / 10.0;
    if (options.isPrintScaled && !options.isExactSize) {
        W *= options.getDefaultPrintScale / 100.0;
        H *= options.getDefaultPrintScale / 100.0;
    }
    // A design that is a straight line has one side of zero; that side gets a tiny size so that
    // later ratios stay finite. A design without any extent keeps both at zero.
    if (W != 0 || H != 0) {
        W = std::max(W, 1e-6);
        H = std::max(H, 1e-6);
    }
    // The number of cells in the detailed colour list, one for each block that a colour, stop,
    // chain or moss record starts.
    const int G = colorChangeCount + stopCount + chainCount + mossCount;
    double T = 0;
    threadUsageTableHeight(T);
    const double cellRow = sequenceRowHeight + 2;
    if (options.isExactSize || options.isPrintScaled) {
        // At a fixed size the design cannot be shrunk: when it does not fit beside the bands it is
        // spread over tiles.
        if (areaWidth <= W || areaHeight <= H) {
            mode = 3;
            // Tiles use the whole printable page except the caption and the file name band.
            // Header, items and notes move to a page of their own after the tiles.
            areaWidth = printStcDesignGuard(pageSize.x - 2 * pageOffset.x);
            areaHeight = printStcDesignGuard(pageSize.y - 2 * pageOffset.y - kCaptionBand - nameBandHeight);
            // A design of 250 by 300 mm on tiles of 190 by 283 mm needs 2 columns and 2 rows.
            // These four pages include the one already counted, so 3 are added.
            columns = static_cast<int>(std::ceil(W / areaWidth));
            rows = static_cast<int>(std::ceil(H / areaHeight));
            if (columns != 0 || rows != 0) {
                columns = std::max(columns, 1);
                rows = std::max(rows, 1);
            }
            pageCount += columns * rows - 1;
            // On the page after the tiles the items have the full width, three or four to a row,
            // rather than the two a row or the side column of a single page.
            infoBand = (areaHeight > areaWidth ? ceilDiv(t, 3) : ceilDiv(t, 4)) * L;
            headerGap = headerHeight + infoBand > 0 ? 0.5 : 0;
            infoGap = notesHeight > 0 ? 0.5 : 0;
            // F is the height left for the list on the page after the tiles, below header, items
            // and notes. Hp is the height on the pages that follow, which carry only the name band
            // and the caption.
            const double F = areaHeight - headerHeight - infoBand - notesHeight - headerGap - infoGap - kCaptionBand;
            const double Hp = pageSize.y - 2 * pageOffset.y - kCaptionBand - nameBandHeight;
            if (options.isPrntColSequence && options.isSimplify) {
                pageCount += 1;
                const int p = std::max(1, static_cast<int>(areaWidth / 45));
                const int q = std::max(1, static_cast<int>(areaWidth / 22.5));
                const int r2 = std::max(1, static_cast<int>(areaWidth / L));
                const int n = 2 * ceilDiv(static_cast<double>(usedColors.size()) + 1, p) +
                              2 * static_cast<int>(std::ceil(static_cast<double>(colorSequence.size()) / q +
                                                             static_cast<double>(stopCount) / r2)) +
                              2;
                const int linesF = static_cast<int>(F / L), linesHp = static_cast<int>(Hp / L);
                // The simple list is not split between the two kinds of page in this count: when
                // it does not fit below the items, pages are added for all of its lines.
                if (linesF < n && linesHp > 0) pageCount += ceilDiv(n, linesHp);
            } else if (options.isPrntColSequence) {
                pageCount += 1;
                const int c = static_cast<int>(areaWidth / (ghostSize + 30));
                const int q = static_cast<int>(F / cellRow);
                // With 3 cells across and 5 rows here, 40 blocks leave 25 over. At 3 by 13 cells
                // on a full page that is one more page, with 9 rows in use on it.
                if (c * q < G) {
                    const int left = G - c * q;
                    const int c2 = static_cast<int>((pageSize.x - 2 * pageOffset.x) / (ghostSize + 30));
                    const int q2 = static_cast<int>(Hp / cellRow);
                    if (c2 * q2 != 0) {
                        pageCount += ceilDiv(left, c2 * q2);
                        const int r = ceilDiv(left % (c2 * q2), c2);
                        // The usage table goes below the last row of the list. When the rest of
                        // that page is too short, one more page is planned for it.
                        if (Hp - r * cellRow < T) ++pageCount, ++extraGhostPages;
                    }
                } else if (c != 0 && F - ceilDiv(G, c) * cellRow < T) {
                    ++pageCount, ++extraGhostPages;
                }
            } else if (headerHeight > 0 || infoBand > 0 || notesHeight > 0) {
                // Without a colour list the extra page is still needed for whatever header, items
                // or notes were chosen.
                pageCount += 1;
            }
            pageInfo.assign(static_cast<size_t>(pageCount), PrintPageInfo{});
            count = pageCount;
            return mode;
        }
        // The design fits at its set size, so it stays on the first page, but from here on it may
        // not be made smaller to give way to a list.
        mode = 2;
    }
    if (options.isPrntColSequence) {
        const bool tall = portrait != 0;
        if (options.isSimplify) {
            const int p = std::max(1, static_cast<int>(areaWidth / 45));
            const int q = std::max(1, static_cast<int>(areaWidth / 22.5));
            const int r2 = std::max(1, static_cast<int>(areaWidth / L));
            const int n = 2 * ceilDiv(static_cast<double>(usedColors.size()) + 1, p) +
                          2 * static_cast<int>(std::ceil(static_cast<double>(colorSequence.size()) / q +
                                                         static_cast<double>(stopCount) / r2)) +
                          2;
            if (!tall) {
                placeListInSideColumn(mode, W, t, L, true, 0);
            } else if (n < 16) {
                // A short list, under 16 lines on an upright page, shares the first page with the
                // design and takes its height from the design's area.
                sequenceBand = n * L;
                sequenceGap = 0.5;
                areaHeight -= sequenceBand + sequenceGap;
                // In mode 2 the design would no longer fit at its size. The band is given back and
                // the list moves to its own pages; mode 1 simply draws the design smaller.
                if (mode == 2 && H > areaHeight) {
                    pageCount += sequencePageCount();
                    areaHeight += sequenceBand + sequenceGap;
                    sequenceBand = sequenceGap = 0;
                }
            } else {
                pageCount += sequencePageCount();
            }
        } else {
            const int c = std::max(1, static_cast<int>(areaWidth / (ghostSize + 30)));
            // The usage table is expressed in rows of cells so that both can be held against one
            // limit: more than three rows together, or thumbnails with the whole design, go to
            // separate pages.
            const int k = ceilDiv(G, c), tr = ceilDiv(T, cellRow);
            if (!tall) {
                placeListInSideColumn(mode, W, t, L, false, G);
            } else if (k + tr > 3 || options.isPrintSequenceGhost) {
                pageCount += ghostPageCount(G);
            } else {
                sequenceBand = k * cellRow;
                sequenceGap = 0.5;
                ghostBand = T;
                ghostGap = 0.5;
                areaHeight -= sequenceBand + sequenceGap + ghostBand + ghostGap;
                // Undoes the bands in the same way as for the simple list. All four values go back
                // to zero, since the drawing code takes a zero sequenceBand as a list on other
                // pages.
                if (mode == 2 && H > areaHeight) {
                    pageCount += ghostPageCount(G);
                    areaHeight += sequenceBand + sequenceGap + ghostBand + ghostGap;
                    sequenceBand = sequenceGap = ghostBand = ghostGap = 0;
                }
            }
        }
    }
    // One record per page, made only now that the page count is final. drawColorSequence() writes
    // the record of the next page into it.
    pageInfo.assign(static_cast<size_t>(pageCount), PrintPageInfo{});
    count = pageCount;
    return mode;
}

void PrintStcDesign::placeListInSideColumn(int mode, double W, int t, double L, bool simple, int G) {
    // On a turned sheet the list goes into the right side column, below the
    // information items when there are any, else in a column of its own.
    const int t3 = t + (notesHeight > 0 ? 3 : 0);
    // Works like the upright case, but the list competes with the items for height and with the
    // design for width.
    const double cellRow = sequenceRowHeight + 2;
    double T = 0;
    if (!simple) threadUsageTableHeight(T);
    sequenceGap = 0.5;
    ghostGap = simple ? 0 : 0.5;
    ghostBand = simple ? 0 : T;
    // What remains of the column after the item lines, the notes and the usage table; it may come
    // out negative, which counts as not fitting below.
    sequenceBand = areaHeight - t3 * L - sequenceGap - ghostBand - ghostGap;
    bool fits;
    if (simple) {
        // The column is taken to hold 3 used colours, 6 sequence entries or 9 stop signs in a row,
        // in place of the full page's width divided by the cell sizes.
        const int n = 2 * ceilDiv(static_cast<double>(usedColors.size()) + 1, 3) +
                      2 * static_cast<int>(std::ceil(static_cast<double>(colorSequence.size()) / 6 +
                                                     static_cast<double>(stopCount) / 9)) +
                      2;
        fits = sequenceBand > 0 && static_cast<int>(sequenceBand / L) >= n;
    } else {
        // Two cells stand side by side in the column: 7 blocks need 4 free rows. Thumbnails with
        // the whole design are kept out of the column whatever the room.
        const int rowsFree = sequenceBand > 0 ? static_cast<int>(sequenceBand / cellRow) : 0;
        fits = 2 * rowsFree >= G && !options.isPrintSequenceGhost;
    }
    // Clearing the bands is what tells firstListPage() and drawWorksheetPage() that the list
    // starts on the second page.
    auto ownPages = [&] {
        pageCount += simple ? sequencePageCount() : ghostPageCount(G);
        sequenceBand = sequenceGap = ghostBand = ghostGap = 0;
    };
    if (!fits) return ownPages();
    if (infoBand > 0) {
        // Shared with the information items (notesHeight marks it).
        sideColumnShared = 1;
        // Shrinks the band from all the free height to the rows really used, so that the usage
        // table follows directly below the last cell.
        if (!simple) sequenceBand = cellRow * ceilDiv(G, 2);
        return;
    }
    // A column made for the list alone.
    infoBand = 0.38 * (pageSize.x - 2 * pageOffset.x);
    infoGap = 0.5;
    areaWidth -= infoBand + infoGap;
    // The new column takes width from the design, which mode 2 cannot give up. Width and bands are
    // then put back before the list is sent to its own pages.
    if (mode == 2 && W > areaWidth) {
        // The design at its size needs the whole width: the list goes to
        // pages of its own.
        areaWidth += infoBand + infoGap;
        infoBand = infoGap = 0;
        return ownPages();
    }
    sideColumnShared = 0;
    if (!simple) sequenceBand = cellRow * ceilDiv(G, 2);
}

// Converts the plan from millimetres to device units with s, device units per millimetre. It does
// not touch the planned values, so it can run again for another scale or position.
void PrintStcDesign::scaleLayout(double s, DPoint topLeft, DPoint bottomRight, int preview) {
    const double L = fontLineHeight(options.getPrintFont);
    lineHeight = L * s;
    companyHeight = 1.5 * L * s;
    captionHeight = kCaptionBand * s;
    scaledHeaderHeight = headerHeight * s;
    scaledInfoBand = infoBand * s;
    scaledHeaderGap = headerGap * s;
    scaledInfoGap = infoGap * s;
    scaledNotesHeight = notesHeight * s;
    scaledSequenceBand = sequenceBand * s;
    scaledSequenceGap = sequenceGap * s;
    scaledGhostBand = ghostBand * s;
    scaledGhostGap = ghostGap * s;
    scaledGhostSize = ghostSize * s;
    scaled9mm = 9 * s;
    scaled30mm = 30 * s;
    scaled45mm = 45 * s;
    scaledSequenceRowHeight = sequenceRowHeight * s;
    scaled2mm = 2 * s;
    scaledNameBand = nameBandHeight * s;
    // A few device units are left free between the given corners and the frame, which keeps lines
    // and text off the very edge; a preview draws the frame in by the page offset as well.
    frameTopLeft = DPoint(topLeft.x + 2, topLeft.y + 2);
    frameBottomRight = DPoint(bottomRight.x - 3, bottomRight.y - 3);
    if (preview) {
        frameTopLeft = DPoint(frameTopLeft.x + pageOffset.x * s, frameTopLeft.y + pageOffset.y * s);
        frameBottomRight = DPoint(frameBottomRight.x - pageOffset.x * s, frameBottomRight.y - pageOffset.y * s);
    }
}

// Finds the box that the design may use and the size it is drawn at, both in device units. It
// needs the frame and bands that scaleLayout() has just set.
void PrintStcDesign::fitDesign(int mode) {
    double w0 = (extentMax.x - extentMin.x) / 10.0, h0 = (extentMax.y - extentMin.y) / 10.0;
    if (w0 != 0 || h0 != 0) {
        w0 = std::max(w0, 1e-6);
        h0 = std::max(h0, 1e-6);
    }
    // The divisors are guarded before use, since an empty design or a plan whose bands use up the
    // area leaves zeros here.
    areaWidth = printStcDesignGuard(areaWidth);
    areaHeight = printStcDesignGuard(areaHeight);
    w0 = printStcDesignGuard(w0);
    h0 = printStcDesignGuard(h0);
    double w = w0, h = h0;
    if (options.isPrintScaled && !options.isExactSize) {
        w *= options.getDefaultPrintScale / 100.0;
        h *= options.getDefaultPrintScale / 100.0;
    }
    const double frameW = frameBottomRight.x - frameTopLeft.x, frameH = frameBottomRight.y - frameTopLeft.y;
    if (mode == 3) {
        designBoxWidth = frameW;
        designBoxHeight = frameH - captionHeight - scaledNameBand;
        // designBoxHeight over areaHeight is the number of device units per millimetre: a box of
        // 2830 for 283 mm gives 10, so a design 300 mm high becomes 3000 high and runs over two
        // tiles.
        designSize = DPoint(w * designBoxHeight / areaHeight, h * designBoxHeight / areaHeight);
        return;
    }
    if (portrait) {
        // The same bands that paginate() took from the area are taken from the frame, so box and
        // area keep describing the same rectangle. A band left out on one side would distort the
        // scale in mode 2.
        designBoxWidth = frameW;
        designBoxHeight = frameH - scaledHeaderHeight - scaledHeaderGap - scaledInfoGap - captionHeight -
                          std::max(scaledInfoBand, scaledNotesHeight) - scaledSequenceBand - scaledSequenceGap -
                          scaledGhostBand - scaledGhostGap;
    } else {
        designBoxWidth = frameW - scaledInfoBand - scaledInfoGap;
        designBoxHeight = frameH - scaledHeaderHeight - scaledHeaderGap - captionHeight;
    }
    if (mode == 2) {
        designSize = DPoint(w * designBoxHeight / areaHeight, h * designBoxHeight / areaHeight);
    } else if (h0 / designBoxHeight < w0 / designBoxWidth) {
        // The width is the tighter side here. A 100 by 50 design in a 500 by 400 box gives 0.2 for
        // the width against 0.125 for the height, so it is drawn 500 by 250.
        designSize = DPoint(designBoxWidth, h0 * designBoxWidth / w0);
    } else {
        designSize = DPoint(w0 * designBoxHeight / h0, designBoxHeight);
    }
}

// A fitted design's first page shows the percentage it is printed at, other pages their number and
// the page count. An area of 190 by 200 mm for a design of 100 by 100 mm gives 190 percent.
void PrintStcDesign::makeCaption(int mode, int page) {
    if (mode == 1 && page == 0) {
        const double w0 = printStcDesignGuard((extentMax.x - extentMin.x) / 10.0),
                     h0 = printStcDesignGuard((extentMax.y - extentMin.y) / 10.0);
        const long percent = std::lround(100 * std::min(areaWidth / w0, areaHeight / h0));
        caption = printStcDesignFormat(kPercentOfOriginal, number(percent));
    } else {
        caption = printStcDesignFormat(kPageOf, number(page + 1), number(pageCount));
    }
}

void PrintStcDesign::printPage(GDevice& device, int mode, int page, double s, DPoint topLeft, DPoint bottomRight,
                               int preview) {
    // A printed job keeps one scale and the same corners, so the layout is computed once, often
    // already by measurePage(). A preview recomputes it on every call, because scrolling moves the
    // corners without changing the scale.
    if (preview || s != lastScale) {
        lastScale = s;
        scaleLayout(s, topLeft, bottomRight, preview);
        fitDesign(mode);
    }
    if (mode == 0) return;
    // Must come before the drawing: it fills in the list record of this page when the pages before
    // it were not drawn.
    prepareListPages(mode, page);
    makeCaption(mode, page);
    drawCaption(device, mode, page);
    drawWorksheetPage(device, mode, page, preview);
}

// Answers how many progress steps the page will take, without drawing. The numbers have to agree
// with the stepUnits(1) calls made while printing.
int PrintStcDesign::measurePage(GDevice& device, int mode, int page, double s, DPoint topLeft, DPoint bottomRight) {
    (void)device;
    if (s != lastScale) {
        lastScale = s;
        scaleLayout(s, topLeft, bottomRight, 0);
        fitDesign(mode);
    }
    makeCaption(mode, page);
    // A page with the design picture draws it in one band, or a 3-D one in
    // the bands its buffer limit asks for.
    if (mode == 0 || isTablePage(page)) return 0;
    if (mode == 3) {
        // The pages after the tiles hold only lists and text and count for nothing.
        if (page >= columns * rows) return 0;
        if (!is3D()) return 1;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        const int c = std::max(1, columns);
        const RECT area = tileArea(page % c, page / c, minX, maxX, minY, maxY);
        return std::max(1, count3DBands(area, minY, maxY));
    }
    if (page != 0) return 0;
    if (!is3D()) return 1;
    // The height is taken as at least one unit, as drawDesign() does, so a flat design is measured
    // with the same bands it is drawn with.
    return std::max(1, count3DBands(designArea(), extentMin.y, std::max(extentMax.y, short(extentMin.y + 1))));
}

// ---- drawing ----

void PrintStcDesign::selectFont(GDevice& device, double height, int style) {
    // Fonts are made once per whole height and style and kept in the worksheet, so 12.3 and 12.9
    // share one font. Style bit 1 means bold, bit 2 italic. A device must have another font
    // selected before the worksheet goes.
    const std::pair<int, int> key(static_cast<int>(height), style);
    auto& font = fonts[key];
    if (!font) {
        LOGFONT lf{};
        lf.lfHeight = key.first;
        lf.lfWeight = (style & 1) ? 700 : 400;
        lf.lfItalic = (style & 2) ? 1 : 0;
        const PString face = fontFaceName(options.getPrintFont);
        // The copy is bounded to the fixed field of LOGFONT, so a longer face name is cut and
        // still ends with a zero.
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
        font = std::make_unique<GFont>(lf);
    }
    device.setFont(*font);
}

// Draws within one text line and cuts what is too long with an ellipsis, so neighbouring cells do
// not run into each other. lineHeight must have been set by scaleLayout().
void PrintStcDesign::drawTextLine(GDevice& device, const PString& s, double x, double y, double width, unsigned extra) {
    RECT r{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + width),
           static_cast<LONG>(y + lineHeight - 1)};
    device.drawText(s, r, kLineFormat | extra);
}

void PrintStcDesign::drawCaption(GDevice& device, int mode, int page) {
    // The text takes 60 percent of the caption band, in the style the user chose for the print
    // font.
    selectFont(device, 0.6 * captionHeight, fontStyleCode(options.getPrintFont));
    device.setTextColor(RGB(0, 0, 0));
    RECT r{static_cast<LONG>(frameTopLeft.x), static_cast<LONG>(frameBottomRight.y - captionHeight),
           static_cast<LONG>(frameBottomRight.x), static_cast<LONG>(frameBottomRight.y)};
    // The first page's caption stands under the design, above the bands
    // below it; the other pages have it at the bottom of the frame.
    if (page == 0 && (mode == 1 || mode == 2)) {
        const double y = frameTopLeft.y + scaledHeaderHeight + scaledHeaderGap + designBoxHeight;
        r = RECT{static_cast<LONG>(frameTopLeft.x), static_cast<LONG>(y),
                 static_cast<LONG>(frameTopLeft.x + designBoxWidth), static_cast<LONG>(y + captionHeight)};
    }
    device.drawText(caption, r, kLineFormat | DT_CENTER);
}

void PrintStcDesign::drawDoubleLine(GDevice& device, double y, double gap, double fromX) {
    // A negative fromX stands for the left edge of the frame. The second line is drawn only for a
    // positive gap.
    const double x0 = fromX < 0 ? frameTopLeft.x - 2 : fromX, x1 = frameBottomRight.x + 2;
    device.setPen(GPen(GColor(0, 0, 0), 1));
    device.moveTo(x0, y);
    device.lineTo(x1, y);
    if (gap > 0) {
        device.moveTo(x0, y + gap);
        device.lineTo(x1, y + gap);
    }
}

PString PrintStcDesign::designName() const {
    if (options.documentPath.isEmpty()) return PString();
    // Folder and last extension are dropped: /work/rose.dst prints as rose. The 255 characters
    // limit both the text and the bar code made from it.
    std::string name = std::filesystem::path(options.documentPath.str()).stem().string();
    if (name.size() > 255) name.resize(255);
    return PString(name);
}

PString PrintStcDesign::lengthText(double mm) const {
    // Values within a hundredth of a millimetre of zero are set to zero, so that rounding noise
    // does not print as -0.0.
    if (std::abs(mm) < 0.01) mm = 0;
    char buf[64];
    if (options.metricUnits)
        std::snprintf(buf, sizeof buf, "%.1f mm", mm);
    else
        std::snprintf(buf, sizeof buf, "%4.2f\"", mm / 25.4);
    return PString(buf);
}

// Thread is given in metres or in inches, unlike lengthText() with its millimetres: 12340 mm
// prints as 12.34m.
PString PrintStcDesign::threadText(double mm) const {
    char buf[64];
    if (options.metricUnits)
        std::snprintf(buf, sizeof buf, "%6.2fm", mm / 1000);
    else
        std::snprintf(buf, sizeof buf, "%5.2f\"", mm / 25.4);
    return PString(buf);
}

// ---- the texts of the information cells ----

PString PrintStcDesign::noteTag(const char* key, bool& found) const {
    // The key is compared up to the first equals sign, so [-[Customer Name]=Rose yields Rose. The
    // loop runs on after a match, and the last matching line wins. A line without an equals sign
    // counts as found, with an empty value.
    found = false;
    PString value;
    const std::string wanted(key);
    for (const PString& line : design.getStcDesignNotes()) {
        if (!line.startsWith(kTagStart)) continue;
        std::string copy = line.str().substr(0, kTagLineLimit);
        const size_t eq = copy.find('=');
        const std::string k = copy.substr(0, eq);
        if (k != wanted) continue;
        found = true;
        value = PString(eq == std::string::npos ? std::string() : copy.substr(eq + 1));
    }
    return value;
}

PString PrintStcDesign::creationDateText() const {
    // A dateSource of zero or more takes precedence. Otherwise the file's modification time is
    // used, and the current time when there is no path or the file cannot be read.
    std::time_t when = dateSource >= 0 ? static_cast<std::time_t>(dateSource) : std::time(nullptr);
    struct stat st {};
    if (dateSource < 0 && !options.documentPath.isEmpty() &&
        ::stat(platform::files::hostPath(options.documentPath.str()).c_str(), &st) == 0)
        when = st.st_mtime;
    SYSTEMTIME t;
    PString date;
    if (TimeToLocalSystemTime(when, &t)) {
        char buf[64];
        // The first call only asks for the length needed. A date that would not fit the buffer, or
        // a failed call, leaves the date empty after its label.
        const int n = GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, nullptr, 0);
        if (n > 0 && n <= static_cast<int>(sizeof buf) &&
            GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, buf, sizeof buf) > 0)
            date = buf;
    }
    return text(kDate) + " " + date;
}

PString PrintStcDesign::costText() const {
    // The text for an unavailable cost stays when the price is zero, negative or not finite. At
    // 2.50 per 1000, 12000 stitches cost 30.00.
    PString value = text(kPrintStcDesignNotAvailable);
    const double per1000 = options.isPrntCost ? options.getCostPer1000Stitches : -1;
    if (per1000 > 0 && std::isfinite(per1000)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%4.2f", per1000 * std::max(0, stitchCount) / 1000);
        // In the user's currency.
        value = PUserLocale().formatCurrency(PString(buf));
    }
    return text(kCost) + value;
}

// A design without a customer tag prints the label alone, since noteTag() then returns an empty
// string.
PString PrintStcDesign::customerText() const {
    bool found = false;
    return text(kCustomer) + " " + noteTag("[-[Customer Name]", found);
}

PString PrintStcDesign::borerText() const { return text(kBorer) + text(borerUsed ? kYes : kNo); }

// Whether sequins are used is decided by the stop records; the number in brackets is the count of
// sequins sewn, which comes from the design figures.
PString PrintStcDesign::sequinText() const {
    if (sequinCount == 0) return text(kSequin) + " " + text(kNo);
    return text(kSequin) + " " + text(kYes) + " (" + number(sequinsSewn) + ")";
}

PString PrintStcDesign::cordingText() const {
    // Only a line that matches in full, up to the tag length limit, means yes. Any other value, or
    // no such line, prints as no.
    for (const PString& line : design.getStcDesignNotes())
        if (line.startsWith(kTagStart) && line.str().substr(0, kTagLineLimit) == "[-[Cording Info]=Y")
            return text(kCording) + " " + text(kYes);
    return text(kCording) + " " + text(kNo);
}

// Gives the distances from the first stitch to both edges of the extent along one axis. A start at
// 125 between -300 and 400 gives 42 and 27 mm; in inches the first is computed from the 42 and
// prints as 1.65.
PString PrintStcDesign::originText(int axis) const {
    const PStitch start = stitches.empty() ? PStitch() : stitches.front();
    const int s = axis == 0 ? start.xval() : start.yval();
    const int low = axis == 0 ? extentMin.x : extentMin.y, high = axis == 0 ? extentMax.x : extentMax.y;
    // Whole millimetres, truncated; inches come from those millimetres.
    const int first = (s - low) / 10, second = (high - s) / 10;
    PString unit("mm"), a = number(first), b = number(second);
    if (!options.metricUnits) {
        char buf[64];
        unit = "\"";
        std::snprintf(buf, sizeof buf, "%4.2f", first / 25.4);
        a = buf;
        std::snprintf(buf, sizeof buf, "%4.2f", second / 25.4);
        b = buf;
    }
    PStringResManager* m = getStringResManager();
    return m ? m->getFormatMsg(axis == 0 ? kOriginX : kOriginY, unit, a, b) : PString();
}

// Reports the scale really printed. At true size or at a chosen percentage it is known; for a
// fitted design it is worked back from the drawn size, so fitDesign() has to run first.
PString PrintStcDesign::scaleValueText() const {
    long long percent = 100;
    if (options.isExactSize) {
        percent = 100;
    } else if (options.isPrintScaled) {
        percent = options.getDefaultPrintScale;
    } else if (std::abs(designBoxWidth) < 1e-9) {
        percent = 100;
    } else {
        // The width serves as the measure; a design without width, such as an upright line, is
        // measured by its height.
        double a = extentMax.x, b = extentMin.x, d = designSize.x;
        if (a == b) a = extentMax.y, b = extentMin.y, d = designSize.y;
        if (a == b) {
            percent = 1000;
        } else {
            // The drawn width is turned back into millimetres: 1500 of a box of 1900 that stands
            // for 190 mm is 150 mm, and against a design of 100 mm this gives 150 percent.
            // Clamping keeps the conversion to an integer defined.
            const double v = d * areaWidth / designBoxWidth / ((a - b) / 10) * 100;
            percent = std::isfinite(v) ? static_cast<long long>(std::clamp(v, -1e12, 1e12)) : 0;
        }
    }
    return printStcDesignFormat(kScale, number(percent));
}

PString PrintStcDesign::paletteNameText() const {
    const ThreadPalette& p = design.getPalette();
    PString name = p.getPaletteName();
    // A palette without a name is shown by its number, counted from 1.
    if (name.isEmpty()) name = printStcDesignFormat(kPaletteNumber, number(p.getActivePalette() + 1));
    return printStcDesignFormat(kPaletteName, name);
}

PString PrintStcDesign::recipeText() const { return printStcDesignFormat(kRecipe, design.getUserStyleId()); }

// The hoop's stored name may be a path, so only its file part is shown. Without a hoop the text
// for no hoop takes the name's place.
PString PrintStcDesign::hoopNameText() const {
    PString name = text(kNoHoop);
    if (backdrop && backdrop->getHoop()) name = PString(fileNamePart(backdrop->getHoop()->getHoopName().str()));
    return printStcDesignFormat(kHoopName, name);
}

PString PrintStcDesign::hoopSizeText() const {
    double w = 0, h = 0;
    if (backdrop && backdrop->getHoop()) {
        const PHoop& hoop = *backdrop->getHoop();
        DPoint lo, hi;
        hoop.getVectorsExtents(lo, hi);
        // The offset cancels out in a difference, so only the scale matters. abs() keeps the size
        // positive for a mirrored hoop, and dividing by 10 gives millimetres.
        w = std::abs((hi.x - lo.x) * hoop.scale) / 10;
        h = std::abs((hi.y - lo.y) * hoop.scale) / 10;
        if (!std::isfinite(w) || !std::isfinite(h)) w = h = 0;
    }
    return printStcDesignFormat(kHoopSize, lengthText(w), lengthText(h));
}

// Joins the note lines with spaces into one text that drawNotes() wraps again. A tag line leaves
// only its space behind.
PString PrintStcDesign::notesText() const {
    std::string all;
    for (const PString& line : design.getStcDesignNotes()) {
        if (!line.startsWith(kTagStart)) all += line.str();
        all += ' ';
    }
    return PString(all);
}

// ---- the information cells ----

void PrintStcDesign::drawHeaderRun(GDevice& device, DPoint& p, int perRow, double cw) {
    // k counts the cells filled so far, and a multiple of perRow starts a new row. The order and
    // widths below decide the number of rows, which must stay within the height paginate()
    // reserved.
    int k = 0;
    auto nextRow = [&] { p = DPoint(frameTopLeft.x, p.y + lineHeight); };
    auto item = [&](const PString& s, int cells) {
        drawTextLine(device, s, p.x, p.y, cells * cw - 2);
        k += cells;
        if (k % perRow == 0)
            nextRow();
        else
            p.x += cells * cw;
    };
    if (options.isPrntCompany) {
        RECT band{static_cast<LONG>(p.x), static_cast<LONG>(p.y), static_cast<LONG>(frameBottomRight.x),
                  static_cast<LONG>(p.y + companyHeight)};
        selectFont(device, 0.8 * companyHeight, 1);
        device.drawText(options.companyName, band, kLineFormat | DT_CENTER);
        // The company line uses a larger font of its own; the font for the cells is chosen again
        // before they are drawn.
        selectFont(device, 0.8 * lineHeight, 1);
        p.y += companyHeight;
    }
    if (options.isPrntFile) item(text(kDesign) + designName(), 1);
    if (options.isPrntDimension)
        item(printStcDesignFormat(kDimension, lengthText((printMax.x - printMin.x) / 10.0),
                                  lengthText((printMax.y - printMin.y) / 10.0)),
             2);
    if (options.isPrntStc) item(text(kStitches) + number(stitchCount), 1);
    if (options.isPrntColor) item(text(kColorChanges) + number(colorChangeCount), 1);
    if (options.isPrntCost) item(costText(), 1);
    if (options.isPrntCreationDate) item(creationDateText(), 1);
    if (options.isPrntCustomerName) item(customerText(), 1);
    if (options.isPrintPaletteName) item(paletteNameText(), 1);
    if (options.isPrintRecipeName) item(recipeText(), 1);
    if (options.isPrintScaleValue) item(scaleValueText(), 1);
    if (options.isPrintHoopName) item(hoopNameText(), 1);
    if (options.isPrintHoopSize) {
        // Two cells: a row with one cell left starts the next row first.
        if (perRow > 1 && k % perRow == perRow - 1) {
            // The skipped cell has to be counted as well, or later rows would break in the wrong
            // place. With three cells a row and k at 5, one cell is left: the row ends, k becomes
            // 6, and the hoop size starts the next row.
            nextRow();
            ++k;
        }
        item(hoopSizeText(), std::min(2, perRow));
    }
    if (options.isPrntBarCode) {
        // The file name as a bar code at the start of a row, over the two
        // rows the plan reserved; the cursor stays.
        if (k % perRow != 0) nextRow();
        // The bars may use three cells but stay inside the frame.
        const double right = std::min(p.x + 3 * cw, frameBottomRight.x);
        RECT bars{static_cast<LONG>(p.x), static_cast<LONG>(p.y), static_cast<LONG>(right - 2),
                  static_cast<LONG>(p.y + 1.1 * companyHeight)};
        // Code 39 frames its data with an asterisk as start and stop sign, so they are added
        // around the name.
        device.drawCode39(PString("*") + designName() + "*", bars);
    }
}

// Returns the position after the last item, where the caller may set the notes. perRow 1 means the
// side column, in which each item gets its own line.
DPoint PrintStcDesign::drawInfoRun(GDevice& device, DPoint p, int perRow, double cw) {
    int k = 0;
    const double x0 = p.x;
    const bool column = perRow == 1;
    auto advance = [&](int cells) {
        k += cells;
        if (column || k % perRow == 0)
            p = DPoint(x0, p.y + lineHeight);
        else
            p.x += cells * cw;
    };
    auto item = [&](const PString& s) {
        drawTextLine(device, s, p.x, p.y, cw - 2);
        advance(1);
    };
    if (options.isPrntOrigin) {
        if (column) {
            drawTextLine(device, originText(0), p.x, p.y, cw - 2);
            drawTextLine(device, originText(1), p.x, p.y + lineHeight, cw - 2);
            // In the column the origin uses two lines: one is added here, the other by advance().
            p.y += lineHeight;
            advance(1);
        } else {
            // Two cells side by side; a row with one cell left starts the
            // next row first.
            if (perRow > 1 && k % perRow == perRow - 1) advance(1);
            drawTextLine(device, originText(0), p.x, p.y, cw - 2);
            if (perRow > 1) {
                drawTextLine(device, originText(1), p.x + cw, p.y, cw - 2);
                advance(2);
            } else {
                advance(1);
                drawTextLine(device, originText(1), p.x, p.y, cw - 2);
                advance(1);
            }
        }
    }
    if (options.isPrntTrims) item(printStcDesignFormat(kTrims, number(trimCount)));
    if (options.isPrntThread) item(text(kThreadUsage) + threadText(totalThread));
    // Bobbin thread is estimated as a third of the thread used on top.
    if (options.isPrntBobbin) item(text(kBobbinUsage) + threadText(totalThread / 3));
    if (options.isPrntNumberOfStops) item(text(kStops) + " " + number(stopCount));
    if (options.isPrntSequinInfo) item(sequinText());
    if (options.isPrntBorerInfo) item(borerText());
    if (options.isPrntCordingInfo) item(cordingText());
    return p;
}

// Three lines are available, the height planned as notesHeight. Longer notes are wrapped and end
// in an ellipsis.
void PrintStcDesign::drawNotes(GDevice& device, double width, DPoint position) {
    RECT r{static_cast<LONG>(position.x), static_cast<LONG>(position.y), static_cast<LONG>(position.x + width),
           static_cast<LONG>(position.y + 3 * lineHeight - 2)};
    device.drawText(notesText(), r, DT_WORDBREAK | DT_END_ELLIPSIS);
}

void PrintStcDesign::drawThreadUsageTable(GDevice& device, DPoint position) {
    selectFont(device, 0.8 * lineHeight, 0);
    const PString title = text(kColorsUsed);
    const GPoint titleSize = device.getStringSize(title);
    // The width of three digits is reserved for each needle number, so numbers align on the right
    // and the swatches stand in line.
    const GPoint box = device.getStringSize(PString("999"));
    // 0.4 of 45 mm is 18 mm, the cell width that threadUsageTableHeight() plans with; changing one
    // without the other would break the planned height.
    const double swatch = std::max(1.0, scaledSequenceRowHeight / 6), cell = 0.4 * scaled45mm;
    RECT t{static_cast<LONG>(position.x), static_cast<LONG>(position.y), static_cast<LONG>(position.x + titleSize.x),
           static_cast<LONG>(position.y + titleSize.y)};
    device.drawText(title, t, DT_SINGLELINE);
    // The used colours are held in the order they are sewn, which the simple list relies on, so a
    // copy is sorted for this table.
    std::vector<int> needles = usedColors;
    std::sort(needles.begin(), needles.end());
    DPoint g(position.x + titleSize.x + 2, position.y);
    for (int m : needles) {
        double length = 0;
        for (const auto& b : blockThread)
            if (b.first == m) length += b.second;
        RECT n{static_cast<LONG>(g.x), static_cast<LONG>(g.y), static_cast<LONG>(g.x + box.x),
               static_cast<LONG>(g.y + box.y)};
        device.drawText(number(m + 1), n, DT_SINGLELINE | DT_RIGHT);
        RECT sq{static_cast<LONG>(g.x + box.x + 2), static_cast<LONG>(g.y), static_cast<LONG>(g.x + box.x + 2 + swatch),
                static_cast<LONG>(g.y + swatch)};
        device.fillRectangle(sq, threadColour(design, m));
        char buf[64];
        if (options.metricUnits)
            std::snprintf(buf, sizeof buf, "%6.2f m", length / 1000);
        else
            std::snprintf(buf, sizeof buf, "%5.2f \"", length / 25.4);
        RECT v{static_cast<LONG>(g.x), static_cast<LONG>(g.y + lineHeight), static_cast<LONG>(g.x + cell),
               static_cast<LONG>(g.y + lineHeight + std::max(swatch, lineHeight))};
        device.drawText(PString(buf), v, DT_SINGLELINE);
        g.x += cell;
        // Wrapped rows begin at the left edge below the title, while the first row starts to the
        // right of it.
        if (g.x + cell > frameBottomRight.x) g = DPoint(position.x, g.y + 2 * lineHeight);
    }
}

void PrintStcDesign::drawUsageTableAfterList(GDevice& device, DPoint origin, int rowsDrawn, int page) {
    // The table belongs after the end of the list, on the last page before the tables. With 6
    // pages, one of them a stop table and one a thread map, that is the page at index 3.
    if (options.isSimplify || !options.isPrntThread || page + 1 != pageCount - stopTablePages - threadMapPages) return;
    // When the list has pages of its own the planned gap is zero, and half a millimetre is used
    // instead.
    const double gap = scaledGhostGap > 0 ? scaledGhostGap : 0.5 * lastScale;
    // rowsDrawn comes from drawColorSequence() and places the table directly below the last row of
    // cells.
    const double y = origin.y + (scaledSequenceRowHeight + scaled2mm) * rowsDrawn;
    drawDoubleLine(device, y, gap, origin.x);
    drawThreadUsageTable(device, DPoint(origin.x + 1, y + gap + 1));
}

// A list band on the first page means the list starts there, otherwise it starts on the page
// after. With tiles it starts on the page that follows them.
int PrintStcDesign::firstListPage(int mode) const {
    if (mode == 3) return columns * rows;
    return scaledSequenceBand > 0 ? 0 : 1;
}

void PrintStcDesign::startListOn(int page) {
    // The first record starts at the first sewn stitch and at stop record 0, with cells numbered
    // from 1. A page outside the plan is ignored.
    if (page >= 0 && page < static_cast<int>(pageInfo.size()))
        pageInfo[static_cast<size_t>(page)] = PrintPageInfo{0, findFirstSewnStitch(stitches), 0, 1};
}

// Drawing and the unseen layout in prepareListPages() both take the start of the list from here,
// so they place the cells from the same point.
DPoint PrintStcDesign::listOrigin(int mode, int page) const {
    if (mode == 3 && page == columns * rows)
        return DPoint(frameTopLeft.x, frameTopLeft.y + scaledHeaderHeight + scaledInfoBand + scaledHeaderGap +
                                          scaledNotesHeight + scaledInfoGap);
    if (page == 0 && !portrait) {
        // The side column: below the items and notes behind a double line,
        // or from the top of a column of its own.
        const double x = frameBottomRight.x - scaledInfoBand + 1;
        // The top is the same as the one the items start from, so a shared column only has to skip
        // the lines the items and notes took.
        const double top = sideColumnTop() + 1;
        if (!sideColumnShared) return DPoint(x + 1, top + 1);
        return DPoint(x + 1, top + sideColumnItemLines() * lineHeight + scaledSequenceGap + 1);
    }
    if (page == 0)
        return DPoint(frameTopLeft.x - 1, frameTopLeft.y + scaledHeaderHeight + scaledHeaderGap + designBoxHeight +
                                              captionHeight + scaledSequenceGap + 1);
    return DPoint(frameTopLeft.x, frameTopLeft.y + scaledNameBand);
}

// Below the header when there is one, otherwise 2 units above the frame, where its outer lines
// begin.
double PrintStcDesign::sideColumnTop() const {
    return scaledHeaderHeight > 0 ? frameTopLeft.y + scaledHeaderHeight + scaledHeaderGap : frameTopLeft.y - 2;
}

// Must match the lines drawInfoRun() draws in a column, plus three for notes. A wrong count would
// put the list on top of the items or leave a hole.
int PrintStcDesign::sideColumnItemLines() const {
    int lines = options.isPrntOrigin ? 2 : 0;
    for (int on : {options.isPrntTrims, options.isPrntThread, options.isPrntBobbin, options.isPrntNumberOfStops,
                   options.isPrntSequinInfo, options.isPrntBorerInfo, options.isPrntCordingInfo})
        lines += on ? 1 : 0;
    return lines + (options.isPrntNotes ? 3 : 0);
}

void PrintStcDesign::prepareListPages(int mode, int page) {
    // The list's record of a page is written while the page before it is
    // laid out; a print that starts later lays those pages out unseen.
    // Table pages carry no list: they need no record.
    if (!options.isPrntColSequence || options.isSimplify || mode == 0 || isTablePage(page)) return;
    // Printing may start in the middle. If the list starts on page index 1 and index 3 is asked
    // for first, pages 1 and 2 are laid out here, and the second pass writes the record for 3.
    const int first = firstListPage(mode);
    // The first list page sets its own record, and a page whose predecessor has been laid out
    // already has one.
    if (page <= first || listPreparedFor >= page - 1) return;
    GDevice none;
    for (int p = first; p < page && !isTablePage(p); ++p) {
        if (p == first) startListOn(p);
        // The -1 turns drawing off, so the empty device is not drawn on; only the records are
        // advanced.
        drawColorSequence(none, listOrigin(mode, p), p, -1);
    }
}

// Picks the kind of page from its index. Counted from the end come the thread map pages, then the
// stop sequence tables; with 6 pages and one of each, index 4 is the stop table and 5 the map.
// What remains is a tile, the page after the tiles, a list page or the first page.
void PrintStcDesign::drawWorksheetPage(GDevice& device, int mode, int p, int preview) {
    device.setBackgroundMode(1);
    device.setTextColor(RGB(0, 0, 0));
    const int n = pageCount, s = stopTablePages, m = threadMapPages;
    if (options.isPrntCommands && p >= n - s - m && p <= n - m - 1) return drawStopSequencePage(device, p);
    if (options.isPrintThreadMap && p >= n - m) return drawThreadMapPage(device, p);
    selectFont(device, 0.8 * lineHeight, 1);
    const bool tall = portrait != 0;
    const double frameW = frameBottomRight.x - frameTopLeft.x;
    if (mode == 3 && p < columns * rows) {
        const int c = std::max(1, columns);
        if (options.isPrntFile && options.isPrntMultFile) {
            RECT band{static_cast<LONG>(frameTopLeft.x), static_cast<LONG>(frameTopLeft.y),
                      static_cast<LONG>(frameBottomRight.x), static_cast<LONG>(frameTopLeft.y + companyHeight)};
            device.drawText(text(kDesign) + designName(), band, kLineFormat | DT_CENTER);
        }
        // Tiles are printed row by row: with two columns, page index 2 is the first tile of the
        // second row.
        drawDesignTile(device, p % c, p / c, preview);
        // Marks at the tile's corners to lay the sheets edge to edge.
        const int size = static_cast<int>(lineHeight);
        const DPoint t(frameTopLeft.x, frameTopLeft.y + scaledNameBand);
        drawCrosshair(device, t, size);
        drawCrosshair(device, DPoint(t.x + designBoxWidth, t.y), size);
        drawCrosshair(device, frameBottomRight, size);
        drawCrosshair(device, DPoint(frameBottomRight.x - designBoxWidth, frameBottomRight.y), size);
        return;
    }
    if (mode == 3 && p == columns * rows) {
        // drawHeaderRun() moves the cursor it is given, so it works on a copy and the frame's
        // corner stays as it is.
        DPoint cursor = frameTopLeft;
        const int perRow = tall ? 3 : 4;
        const double cw = frameW / perRow;
        if (scaledHeaderHeight + scaledInfoBand > 0)
            drawDoubleLine(device, frameTopLeft.y + scaledHeaderHeight + scaledInfoBand, scaledHeaderGap);
        drawHeaderRun(device, cursor, perRow, cw);
        drawInfoRun(device, DPoint(frameTopLeft.x, frameTopLeft.y + scaledHeaderHeight), perRow, cw);
        if (scaledNotesHeight > 0) {
            const double y = frameTopLeft.y + scaledHeaderHeight + scaledInfoBand + scaledHeaderGap;
            drawDoubleLine(device, y + scaledNotesHeight, scaledInfoGap);
            selectFont(device, 0.8 * lineHeight, 0);
            drawNotes(device, frameW, DPoint(frameTopLeft.x, y));
        }
        if (options.isPrntColSequence) {
            const DPoint origin = listOrigin(mode, p);
            // With tiles the list begins on this page. Its record must be written before
            // drawColorSequence() reads it.
            startListOn(p);
            if (options.isSimplify) {
                drawSimpleColorSequence(device, origin);
            } else {
                const int listRows = drawColorSequence(device, origin, p, 1);
                drawUsageTableAfterList(device, origin, listRows, p);
            }
        }
        drawLogo(device);
        return;
    }
    if (p >= 1) {
        if (options.isPrntFile && options.isPrntMultFile) {
            RECT band{static_cast<LONG>(frameTopLeft.x), static_cast<LONG>(frameTopLeft.y),
                      static_cast<LONG>(frameBottomRight.x), static_cast<LONG>(frameTopLeft.y + companyHeight)};
            device.drawText(text(kDesign) + designName(), band, kLineFormat | DT_CENTER);
        }
        if (options.isPrntColSequence) {
            const DPoint origin = listOrigin(mode, p);
            // Without a list band on the first page the list begins here, at index 1. Later pages
            // continue from the record the page before has left.
            if (mode != 3 && p == 1 && scaledSequenceBand <= 0) startListOn(p);
            if (options.isSimplify) {
                drawSimpleColorSequence(device, origin);
            } else {
                const int listRows = drawColorSequence(device, origin, p, 1);
                drawUsageTableAfterList(device, origin, listRows, p);
            }
        }
        drawLogo(device);
        return;
    }
    // The first page: header, information band, list band, design.
    DPoint cursor = frameTopLeft;
    // Band by band the first page repeats the order planned by paginate(); the design comes last
    // and fills the box that is left.
    if (scaledHeaderHeight > 0) {
        drawDoubleLine(device, frameTopLeft.y + scaledHeaderHeight, scaledHeaderGap);
        drawHeaderRun(device, cursor, tall ? 3 : 4, tall ? designBoxWidth / 3 : frameW / 4);
    }
    if (scaledInfoBand > 0 || scaledNotesHeight > 0) {
        if (tall) {
            const double b = std::max(scaledInfoBand, scaledNotesHeight);
            drawDoubleLine(device, frameBottomRight.y - b, -scaledInfoGap);
            const double third = designBoxWidth / 3;
            // Items and notes share the band: the notes take the right third
            // behind a line, the items two cells a row.
            const bool beside = scaledInfoBand > 0 && scaledNotesHeight > 0;
            // The vertical line is needed only when both share the band. With items or notes alone
            // the band is not divided, and the items stand three to a row.
            if (beside) {
                device.setPen(GPen(GColor(0, 0, 0), 1));
                device.moveTo(frameBottomRight.x - third, frameBottomRight.y + 2);
                device.lineTo(frameBottomRight.x - third, frameBottomRight.y + 2 - b);
            }
            const DPoint after =
                drawInfoRun(device, DPoint(frameTopLeft.x, frameBottomRight.y - b + 1), beside ? 2 : 3, third);
            if (scaledNotesHeight > 0) {
                selectFont(device, 0.8 * lineHeight, 0);
                if (beside)
                    drawNotes(device, third, DPoint(frameBottomRight.x - third + 1, frameBottomRight.y + 2 - b));
                else
                    drawNotes(device, designBoxWidth, after);
            }
        } else {
            const double x = frameBottomRight.x - scaledInfoBand;
            const double top = sideColumnTop();
            device.setPen(GPen(GColor(0, 0, 0), 1));
            device.moveTo(x, frameBottomRight.y + 2);
            device.lineTo(x, top);
            if (scaledInfoGap > 0) {
                device.moveTo(x - scaledInfoGap, frameBottomRight.y + 2);
                device.lineTo(x - scaledInfoGap, top);
            }
            // The column width serves as the cell width, and the returned position puts the notes
            // directly under the last item.
            const DPoint after = drawInfoRun(device, DPoint(x + 1, top + 1), 1, scaledInfoBand);
            if (scaledNotesHeight > 0) {
                selectFont(device, 0.8 * lineHeight, 0);
                drawNotes(device, scaledInfoBand - 2, after);
            }
        }
        drawLogo(device);
    }
    if (scaledSequenceBand > 0) {
        const DPoint origin = listOrigin(mode, 0);
        double y = frameTopLeft.y + scaledHeaderHeight + scaledHeaderGap + designBoxHeight + captionHeight;
        double tableX = frameTopLeft.x - 1;
        if (!tall) {
            // listOrigin() already includes the gap, so going back by it gives the position of the
            // double line above the list.
            y = origin.y - scaledSequenceGap - 1;
            tableX = origin.x - 1;
            if (sideColumnShared) drawDoubleLine(device, y, scaledSequenceGap, origin.x - 1);
        } else {
            drawDoubleLine(device, y, scaledSequenceGap);
            if (scaledInfoBand <= 0 && scaledNotesHeight <= 0) drawLogo(device);
        }
        // Redrawing the first page, as a preview does, starts the list over from its first record.
        startListOn(0);
        if (options.isSimplify) {
            drawSimpleColorSequence(device, origin);
        } else {
            // The 0 lets the cells run down to the bottom of the frame: on the first page the
            // caption stands directly under the design, not at the bottom.
            drawColorSequence(device, origin, 0, 0);
            if (options.isPrntThread && scaledGhostBand > 0) {
                const double t = y + scaledSequenceGap + scaledSequenceBand;
                drawDoubleLine(device, t, scaledGhostGap, tall ? -1 : tableX);
                drawThreadUsageTable(device, DPoint(tableX, t + scaledGhostGap + 1));
            }
        }
    }
    drawDesign(device, preview);
}

// Draws the stitches from index from up to but not including to, each as a line from the one
// before. The first stitch only sets the starting point, so a caller that wants the line into a
// block starts one stitch earlier.
void PrintStcDesign::drawStitches(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY,
                                  int from, int to, int ghost) {
    // The worksheet draws everything else in device units: the device's
    // own mapping is selected again afterwards.
    const GMapMode kept = device.getMapMode();
    device.setMapMode(pictureMapping(area, minX, maxX, minY, maxY));
    const PStitch* last = nullptr;
    int pen = -1;
    for (int i = std::max(0, from); i < to && i < static_cast<int>(stitches.size()); ++i) {
        const PStitch& s = stitches[static_cast<size_t>(i)];
        const bool jump = s.isJump() || s.isTrim();
        // A colour change, or a jump or trim while jumps are hidden, draws no line but still
        // becomes the last point, so the next line starts from where it ended.
        if (last && !s.isColorChange() && !(jump && options.isPrntHideJumps)) {
            const int colour = ghost ? -2 : s.getDisplayColor();
            // A new pen is made only when the colour changes. Ghost drawing uses -2 as its one
            // colour, which differs from the initial -1, so the grey pen is set once.
            if (colour != pen) {
                device.setPen(GPen(ghost ? GColor(200, 200, 200) : GColor(threadColour(design, colour)), 1));
                pen = colour;
            }
            device.moveTo(last->xval(), last->yval());
            device.lineTo(s.xval(), s.yval());
        }
        last = &s;
    }
    device.setMapMode(kept);
}

// Centres the design in its box, below header and gap. A design 1500 wide in a box of 1900 leaves
// 200 on each side.
RECT PrintStcDesign::designArea() const {
    const double x = frameTopLeft.x + (designBoxWidth - designSize.x) / 2;
    const double y = frameTopLeft.y + scaledHeaderHeight + scaledHeaderGap + (designBoxHeight - designSize.y) / 2;
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + designSize.x),
                static_cast<LONG>(y + designSize.y)};
}

RECT PrintStcDesign::tileArea(int column, int row, double& minX, double& maxX, double& minY, double& maxY) const {
    // The tile shows its share of the design at the printed scale: a box
    // of the frame's size over the design, from its top left corner.
    const double top = frameTopLeft.y + scaledNameBand;
    // Converts device lengths to stitch units. At 1 unit per device pixel and a box 1900 wide,
    // column 1 shows the units from 1900 to 3800 right of the extent's left edge. Rows count down
    // from the top, so a higher row has a smaller y.
    const double unitsPerDevice = designSize.x > 0 ? (extentMax.x - extentMin.x) / designSize.x : 1;
    minX = extentMin.x + column * designBoxWidth * unitsPerDevice;
    maxX = minX + designBoxWidth * unitsPerDevice;
    maxY = extentMax.y - row * designBoxHeight * unitsPerDevice;
    minY = maxY - designBoxHeight * unitsPerDevice;
    return RECT{static_cast<LONG>(frameTopLeft.x), static_cast<LONG>(top),
                static_cast<LONG>(frameTopLeft.x + designBoxWidth), static_cast<LONG>(top + designBoxHeight)};
}

namespace {
// Device pixels over a design rectangle: the design point at a pixel's
// centre, and the pixels a picture placed in the design covers.
struct PixelMap {
    RECT area;
    double minX, maxY, unitsPerPixelX, unitsPerPixelY;
    // Width and height are taken as at least one pixel, which keeps the units per pixel finite for
    // an empty area.
    PixelMap(const RECT& a, double x0, double x1, double y0, double y1)
        : area(a),
          minX(x0),
          maxY(y1),
          unitsPerPixelX((x1 - x0) / std::max<LONG>(1, a.right - a.left)),
          unitsPerPixelY((y1 - y0) / std::max<LONG>(1, a.bottom - a.top)) {}
    // The pixels of the area (within 'clip') that the placed rectangle
    // covers; empty when none.
    RECT cover(const GRect& placed, const RECT& clip) const {
        const double lo = std::min(placed.left, placed.right), hi = std::max(placed.left, placed.right);
        const double bottom = std::min(placed.top, placed.bottom), top = std::max(placed.top, placed.bottom);
        auto col = [&](double x) { return area.left + (x - minX) / unitsPerPixelX; };
        auto row = [&](double y) { return area.top + (maxY - y) / unitsPerPixelY; };
        // Clamped before the cast, since a picture placed far away could exceed the range of LONG.
        auto pixel = [](double v) { return static_cast<LONG>(std::clamp(std::round(v), -1e9, 1e9)); };
        // Rounds the edges to whole pixels and cuts them to clip. At 2 units per pixel from 0, a
        // picture from 10 to 31 covers pixels 5 up to 16.
        RECT r{std::max(clip.left, pixel(col(lo))), std::max(clip.top, pixel(row(top))),
               std::min(clip.right, pixel(col(hi))), std::min(clip.bottom, pixel(row(bottom)))};
        if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
        return r;
    }
    // The picture's pixels at the device pixels of 'part' (nearest source
    // pixel), into 'out' with the row stride, from its top-left pixel.
    void sample(const imaging::Image& picture, const GRect& placed, const RECT& part, uint32_t* out, int stride) const {
        const double lo = std::min(placed.left, placed.right), hi = std::max(placed.left, placed.right);
        const double bottom = std::min(placed.top, placed.bottom), top = std::max(placed.top, placed.bottom);
        // A picture without area has no source pixels to choose from, and the divisions below
        // would fail.
        if (hi <= lo || top <= bottom) return;
        // The source column is the same for each row, so it is worked out once per pixel column
        // and reused.
        std::vector<int> columns(static_cast<size_t>(part.right - part.left));
        for (LONG x = part.left; x < part.right; ++x) {
            // The added half takes the centre of the pixel. For a picture 4 pixels wide placed
            // from 0 to 8, a centre at 5 gives 2.5 and so source column 2; the clamp keeps the
            // edges inside the picture.
            const double u = minX + (x - area.left + 0.5) * unitsPerPixelX;
            columns[static_cast<size_t>(x - part.left)] =
                static_cast<int>(std::clamp((u - lo) / (hi - lo) * picture.width, 0.0, picture.width - 1.0));
        }
        for (LONG y = part.top; y < part.bottom; ++y) {
            const double v = maxY - (y - area.top + 0.5) * unitsPerPixelY;
            const int source =
                static_cast<int>(std::clamp((top - v) / (top - bottom) * picture.height, 0.0, picture.height - 1.0));
            const uint32_t* from = picture.pixels.data() + static_cast<size_t>(source) * picture.width;
            uint32_t* to = out + static_cast<size_t>(y - part.top) * stride;
            // The alpha byte is forced to opaque, so transparency in the picture does not reach
            // the device.
            for (size_t i = 0; i < columns.size(); ++i) to[i] = from[columns[i]] | 0xFF000000u;
        }
    }
};
}  // namespace

bool PrintStcDesign::printsBackdrop() const { return backdrop && backdrop->isLoaded() && options.isPrintImages; }

void PrintStcDesign::drawBackdropPicture(GDevice& device, const RECT& area, double minX, double maxX, double minY,
                                         double maxY) {
    if (!printsBackdrop() || maxX <= minX || maxY <= minY) return;
    const imaging::Image picture = backdrop->picture();
    if (!picture.isValid()) return;
    const PixelMap map(area, minX, maxX, minY, maxY);
    const GRect placed = backdrop->getScaledMinMax();
    const RECT part = map.cover(placed, area);
    const int w = part.right - part.left;
    if (w <= 0) return;
    // Strips of a bounded size: a page at printer resolution is never held
    // whole.
    const int stripRows = std::max(1, static_cast<int>(std::min<long long>(part.bottom - part.top, (1 << 20) / w)));
    // A strip holds at most about a million pixels, but at least one row: at 4800 pixels across
    // that is 218 rows. The buffer is used again for each strip.
    std::vector<uint32_t> strip(static_cast<size_t>(w) * static_cast<size_t>(stripRows));
    for (LONG y = part.top; y < part.bottom; y += stripRows) {
        const RECT piece{part.left, y, part.right, std::min<LONG>(part.bottom, y + stripRows)};
        map.sample(picture, placed, piece, strip.data(), w);
        device.stretchImage(strip.data(), w, piece.bottom - piece.top, piece);
    }
}

void PrintStcDesign::drawPicture(GDevice& device, const RECT& area, double minX, double maxX, double minY,
                                 double maxY) {
    // A picture wider than the largest band buffer is drawn flat.
    if (is3D() && area.right - area.left <= kMaxBandSide)
        drawDesign3D(device, area, minX, maxX, minY, maxY);
    else {
        // The order is the stacking: the backdrop lies under the stitches or outlines, and the
        // hoop is drawn over both.
        drawBackdropPicture(device, area, minX, maxX, minY, maxY);
        if (options.isPrintAsStc)
            drawStitches(device, area, minX, maxX, minY, maxY, 0, static_cast<int>(stitches.size()), 0);
        else
            drawOutlines(device, area, minX, maxX, minY, maxY);
    }
    drawHoop(device, area, minX, maxX, minY, maxY);
}

void PrintStcDesign::drawOutlines(GDevice& device, const RECT& area, double minX, double maxX, double minY,
                                  double maxY) {
    // Counts this picture as one step first; a true answer means the job was cancelled, and
    // nothing is drawn.
    if (statusDialog && statusDialog->stepUnits(1)) return;
    // Segments are drawn in design units: the stitch-unit window scaled.
    const double f = design.getStitchFactor() > 0 ? design.getStitchFactor() : 1;
    // Mapping and pen are changed for the segments and have to be put back at the end, because the
    // rest of the page draws in device units.
    const GMapMode kept = device.getMapMode();
    const GPen keptPen = device.getPen();
    device.setMapMode(pictureMapping(area, minX * f, maxX * f, minY * f, maxY * f));
    const ThreadPalette& palette = design.getPalette();
    const PFilterMap& filter = design.getFilterMap();
    const int n = design.getNumSegments();
    for (int i = 0; i < n; ++i) {
        const GenericSegment* s = design.segment(i);
        if (s && !filter.isHidden(s)) {
            // A segment with outlines draws them in its thread's colour; one
            // of stitches alone (a design read from a stitch file) draws its
            // stitches, each block in its thread's colour.
            const bool outlines =
                s->isGroupSeg() || (s->isPathSeg() && !static_cast<const PathSeg*>(s)->getSimplePaths().isEmpty());
            // The PathSeg cast in the test above is made only after isPathSeg(); a path without
            // simple paths falls through to drawing its stitches.
            if (outlines) {
                const int thread = PFilterMap::getThread(s);
                device.setPen(
                    GPen(thread >= 0 && thread < palette.length() ? GColor(palette[thread].colour) : GColor::Black, 1));
                s->draw(device, f, 0);
            } else {
                s->drawBitmapWithStitches(device, palette, 0);
            }
        }
        // The status window is told after every 100 segments and may end the loop; the remainder
        // below 100 is reported after it.
        if (statusDialog && (i + 1) % 100 == 0 && statusDialog->stepSegments(100)) break;
    }
    if (statusDialog && n % 100) statusDialog->stepSegments(n % 100);
    device.setPen(keptPen);
    device.setMapMode(kept);
}

void PrintStcDesign::drawHoop(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY) {
    const PHoop* hoop = backdrop ? backdrop->getHoop() : nullptr;
    // A hoop must exist, be marked as shown and be wanted in the options, the same conditions
    // under which it widened the extent.
    if (!hoop || !hoop->shown || !options.isPrntHoop) return;
    // The hoop lies over the stitches, in design units like them.
    const GMapMode kept = device.getMapMode();
    device.setMapMode(pictureMapping(area, minX, maxX, minY, maxY));
    backdrop->drawHoop(device);
    device.setMapMode(kept);
}

void PrintStcDesign::drawDesign(GDevice& device, int preview) {
    // A line still has one side and is drawn; a single point is not. The side without length is
    // then widened by one unit so that the mapping has no zero extent.
    if (extentMax.x > extentMin.x || extentMax.y > extentMin.y) {
        const RECT area = designArea();
        const double maxX = std::max(extentMax.x, short(extentMin.x + 1));
        const double maxY = std::max(extentMax.y, short(extentMin.y + 1));
        drawPicture(device, area, extentMin.x, maxX, extentMin.y, maxY);
        drawMarkers(device, area, extentMin.x, maxX, extentMin.y, maxY, preview);
    }
    // Flat stitches are reported in one go after drawing. The 3-D picture reports its own steps,
    // and outlines report their segments.
    if (statusDialog && !is3D() && options.isPrintAsStc) statusDialog->stepStitches(static_cast<int>(stitches.size()));
}

void PrintStcDesign::drawDesignTile(GDevice& device, int column, int row, int preview) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const RECT area = tileArea(column, row, minX, maxX, minY, maxY);
    // The tile's stitches, hoop and markers reach beyond it wherever the
    // design goes on: the drawing is kept to the tile, out of the caption
    // band below it and the name band above it.
    RECT kept{};
    const int clipped = device.getClipRegion(kept);
    // A device that reports no clip region is drawn on without clipping, as there would be nothing
    // to restore afterwards.
    if (clipped) {
        const LONG captionTop = static_cast<LONG>(frameBottomRight.y - captionHeight);
        // The tile's box is computed in fractions and cut to whole pixels, so its bottom is also
        // held to the top of the caption.
        device.intersectClip(RECT{area.left, area.top, area.right, std::min(area.bottom, captionTop)});
    }
    drawPicture(device, area, minX, maxX, minY, maxY);
    drawMarkers(device, area, minX, maxX, minY, maxY, preview);
    if (clipped) device.selectClipRegion(kept);
    if (statusDialog && !is3D() && options.isPrintAsStc) statusDialog->stepStitches(static_cast<int>(stitches.size()));
}

void PrintStcDesign::drawMarkers(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY,
                                 int preview) {
    // The markers lie in the picture's units, and are as big on the page
    // whatever the scale: a few pixels on the screen, more on a printer.
    const GMapMode kept = device.getMapMode();
    device.setMapMode(pictureMapping(area, minX, maxX, minY, maxY));
    // The size is given in device pixels, 5 for a preview and 30 for a printer, and converted
    // under the picture's mapping, so that the marks keep their size at any scale.
    drawStartEndMarkers(device, device.lengthDeviceToLogical(preview ? 5 : 30));
    device.setMapMode(kept);
}

// Marks the first stitch with a box and a cross and the last with a circle. The mapping of
// drawMarkers() must be in force, as the positions are stitch coordinates.
void PrintStcDesign::drawStartEndMarkers(GDevice& device, double size) {
    if (options.isHideCrosshairs || stitches.empty()) return;
    const GPen keptPen = device.getPen();
    // Drawn inverting the picture, so that the marks show on any colour.
    device.setPen(GPen(GColor::DarkGrey, 2, 0));
    // Inverting stays on for each later call on the device, so it is switched off again below
    // before the pen is restored.
    device.setXOR(1);
    const DPoint s(stitches.front().xval(), stitches.front().yval());
    device.rectangle(DPoint(s.x - size, s.y - size), DPoint(s.x + size, s.y + size));
    // The cross normally spans the printed extent; the option stretches it to the frame.
    double left = extentMin.x, right = extentMax.x, bottom = extentMin.y, top = extentMax.y;
    if (options.isExtendCrosshairs) {
        // The frame's corners are device points: the mapping takes them
        // into the picture's units as it is.
        const DPoint a = device.deviceToLogical(frameTopLeft.x, frameTopLeft.y);
        const DPoint b = device.deviceToLogical(frameBottomRight.x, frameBottomRight.y);
        left = a.x, top = a.y, right = b.x, bottom = b.y;
    }
    device.moveTo(s.x, top);
    device.lineTo(s.x, bottom);
    device.moveTo(left, s.y);
    device.lineTo(right, s.y);
    device.circle(DPoint(stitches.back().xval(), stitches.back().yval()), size);
    device.setXOR(0);
    device.setPen(keptPen);
}

// ---- the 3-D picture ----

int getPrintMaxBuffer() {
    // The largest int is the default handed to the profile, so coming back with it means that no
    // value is stored. The limit is then 8192 KB.
    constexpr int kDefaultKB = 8192, kAbsent = std::numeric_limits<int>::max();
    IConsoleApp* console = getConsoleApp();
    if (!console) return kDefaultKB * 1024;
    PProfile* profile = console->getConfigProfile();
    const int kb = profile ? profile->getIntVal("Workstation Context", "PrintMaxBuffer", kAbsent) : kAbsent;
    // The setting is in kilobytes. Clamping it to 1 up to 2097151 keeps the product with 1024
    // positive and within an int.
    if (kb == kAbsent) return kDefaultKB * 1024;
    // The band arithmetic needs a positive limit that fits in bytes.
    return std::clamp(kb, 1, std::numeric_limits<int>::max() / 1024) * 1024;
}

// Chooses how many pixel rows one band holds at 4 bytes a pixel. With 8 MB and 4800 pixels across,
// 2097152 pixels make 436 rows, so a picture 6000 high needs 14 bands.
int rowsPer3DBand(int pixelWidth, int pixelHeight, double pixelsPerUnit, int maxBufferBytes) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1;
    const long long pixels = std::max(1, maxBufferBytes) / 4;
    long long rows = pixels / pixelWidth;
    // Every band walks all the stitches: no band is less than a millimetre
    // high, however small the limit.
    const double mm = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? std::ceil(10 * pixelsPerUnit - 1e-9) : 1;
    // A unit is a tenth of a millimetre, so ten times pixelsPerUnit is the height of one: at 2.36
    // pixels per unit a band has at least 24 rows, even if that exceeds the buffer limit.
    rows = std::max<long long>(rows, static_cast<long long>(std::min(mm, 1e9)));
    // A band is not higher than the picture or the largest buffer side, and not lower than one
    // row, so the loops over bands move forward.
    rows = std::clamp<long long>(rows, 1, std::min(pixelHeight, kMaxBandSide));
    return static_cast<int>(rows);
}

// Rounds up, so a last shorter band counts too. It must use the same arguments as drawDesign3D(),
// or the progress range would not match the bands drawn.
int PrintStcDesign::count3DBands(const RECT& area, double minY, double maxY) const {
    const int pw = area.right - area.left, ph = area.bottom - area.top;
    if (pw <= 0 || ph <= 0 || maxY <= minY) return 0;
    const int bandRows = rowsPer3DBand(pw, ph, ph / (maxY - minY), getPrintMaxBuffer());
    return (ph + bandRows - 1) / bandRows;
}

void PrintStcDesign::drawDesign3D(GDevice& device, const RECT& area, double minX, double maxX, double minY,
                                  double maxY) {
    const int pw = area.right - area.left, ph = area.bottom - area.top;
    if (pw <= 0 || ph <= 0 || maxX <= minX || maxY <= minY) return;
    static const View3DSettings kDefaults;
    const View3DSettings& settings = view3DSettings ? *view3DSettings : kDefaults;
    // The backdrop's picture is read once for all the bands.
    imaging::Image picture;
    if (printsBackdrop()) picture = backdrop->picture();
    // bandPicture points at a local variable, so it is valid only during the loop and is cleared
    // before the function ends.
    bandPicture = picture.isValid() ? &picture : nullptr;
    const int bandRows = rowsPer3DBand(pw, ph, ph / (maxY - minY), getPrintMaxBuffer());
    // Bands are whole device rows: each band's design rectangle is exactly
    // the share of the picture its rows show, so the bands join seamlessly.
    const double unitsPerRow = (maxY - minY) / ph;
    // The last band takes only the rows that remain. Cancelling in the status window ends the loop
    // between two bands.
    for (int top = 0; top < ph; top += bandRows) {
        const int high = std::min(bandRows, ph - top);
        const RECT band{area.left, area.top + top, area.right, area.top + top + high};
        const double bandTop = maxY - top * unitsPerRow;
        drawDesign3DBand(device, settings, band, minX, bandTop - high * unitsPerRow, maxX - minX, high * unitsPerRow);
        if (statusDialog && statusDialog->stepUnits(1)) break;
    }
    bandPicture = nullptr;
}

// Draws the whole design into a buffer the size of one band; left, bottom, width and height are
// the part of the design that the band shows.
void PrintStcDesign::drawDesign3DBand(GDevice& device, const View3DSettings& settings, const RECT& band, double left,
                                      double bottom, double width, double height) {
    const int n = static_cast<int>(stitches.size());
    const int w = band.right - band.left, h = band.bottom - band.top;
    if (n == 0 || w <= 0 || h <= 0) return;
    // The band's one buffer, released as soon as it is on the page: white,
    // or the backdrop's picture on white.
    std::unique_ptr<DrawBuffer, void (*)(DrawBuffer*)> buffer(nullptr, DrawBuffer::Destroy);
    const imaging::Image* picture = bandPicture;
    imaging::Image own;
    // Called without a shared picture, the band reads the backdrop itself.
    if (!picture && printsBackdrop()) {
        own = backdrop->picture();
        picture = &own;
    }
    if (picture && picture->isValid()) {
        // The pixels start out white, so parts of the band that the picture does not cover look
        // like paper.
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFFFFu);
        const PixelMap map(RECT{0, 0, w, h}, left, left + width, bottom, bottom + height);
        const GRect placed = backdrop->getScaledMinMax();
        const RECT part = map.cover(placed, RECT{0, 0, w, h});
        if (part.right > part.left)
            map.sample(*picture, placed, part, pixels.data() + static_cast<size_t>(part.top) * w + part.left, w);
        buffer.reset(DrawBuffer::Build(w, h, pixels.data()));
    } else {
        buffer.reset(DrawBuffer::Build(w, h));
        if (buffer) buffer->fill(255, 255, 255, 255);
    }
    // When the buffer could not be made the band is left out, and the next ones are still tried.
    if (!buffer) return;
    const GMapMode kept = device.getMapMode();
    device.setDeviceArea(band);
    {
        PchDraw3DCallback callback(device, settings.shadeAngle1, settings.shadeAngle2, settings.shadeFactor,
                                   design.getPalette(), left, bottom, width, height, buffer.get());
        StitchDrawState state(&callback, 1);
        // A design that starts in a chenille condition sews its first
        // stitches as chain or moss.
        if (const int start = startingChenille()) state.setChenilleMode(start == PSF_Chain ? 1 : 2, 0);
        state.setJumpsAsSequins(design.getMachineFormat().getFileFormat() == 36 ? 0 : 1);
        callback.setColor(static_cast<uint8_t>(stitches.front().getColor()));
        for (int i = 0; i < n;) {
            // The index moves on only when the stitch is finished; otherwise the same stitch is
            // handed in again.
            if (state.execute(&stitches[static_cast<size_t>(i)])) ++i;
            if (statusDialog && i % 100 == 0 && statusDialog->stepStitches(100)) break;
        }
        // The last drawing has to be flushed while callback, buffer and device area still exist.
        // The mapping goes back after the block has ended them.
        callback.flush(0);
    }
    device.setMapMode(kept);
}

// Lays out the list from the page's record until the page is full, and returns the number of rows
// used. aboveCaption is 1 to stop above the caption, 0 to use the frame down to its bottom, and -1
// to lay out as for 1 without drawing.
int PrintStcDesign::drawColorSequence(GDevice& device, DPoint origin, int page, int aboveCaption) {
    const bool draw = aboveCaption >= 0;
    const size_t pi = static_cast<size_t>(std::max(0, page));
    if (pi >= pageInfo.size()) return 0;
    const PrintPageInfo info = pageInfo[pi];
    const double cellW = scaledGhostSize + scaled30mm, cellH = scaledSequenceRowHeight + scaled2mm;
    const double bottom = aboveCaption ? frameBottomRight.y - captionHeight : frameBottomRight.y;
    // At least one cell goes across, even if it is wider than the room, so the division into rows
    // below is defined.
    const int across = std::max(1, static_cast<int>((frameBottomRight.x - origin.x) / cellW));
    int cell = 0, rowsUsed = 0;
    int stop = info.stopIndex, stitch = info.stitchIndex, seq = info.sequenceNumber;
    long long running = info.runningTotal;
    const int nStops = static_cast<int>(stops.size());
    while (stop < nStops) {
        // One block: the records up to the one that ends it.
        int end = stop;
        int count = 0;
        double length = 0;
        // A record carries the stitches sewn before it, while the record in front of the block
        // names its thread. With needle 1 and 0 stitches, needle 2 and 500, then the end and 300,
        // the cells read needle 1 with 500 stitches and needle 2 with 300.
        while (end < nStops) {
            count += stops[static_cast<size_t>(end)].stitches;
            length += stops[static_cast<size_t>(end)].threadLength;
            if (endsBlock(stops[static_cast<size_t>(end)].kind)) break;
            ++end;
        }
        // The record put in front for the thread the design starts on ends
        // no sewn block of its own.
        if (stop == 0 && count == 0 && end == 0 && nStops > 1) {
            // Only the record is skipped: no cell, number or stitch position is used up, so the
            // first real block still gets number 1.
            stop = 1;
            continue;
        }
        const int col = cell % across, row = cell / across;
        const double x = origin.x + col * cellW, y = origin.y + row * cellH;
        // The page is full. The first cell is placed even when it is too high, so that each page
        // moves the list forward.
        if (y + cellH > bottom + 1 && cell > 0) break;
        const StopInfo& head = stops[static_cast<size_t>(stop == 0 ? 0 : stop - 1)];
        // The running total goes on over page breaks, as it is carried in the page record.
        running += count;
        if (draw) {
            // The thumbnail with the cell's number in its corner.
            device.setPen(GPen(GColor(0, 0, 0), 1));
            device.rectangle(DPoint(x, y), DPoint(x + scaledGhostSize, y + scaledGhostSize));
            selectFont(device, 0.8 * lineHeight, fontStyleCode(options.getPrintFont));
            const PString numberText = number(seq);
            const GPoint numberSize = device.getStringSize(numberText);
            RECT corner{static_cast<LONG>(x + 1), static_cast<LONG>(y + 1), static_cast<LONG>(x + 1 + numberSize.x),
                        static_cast<LONG>(y + 1 + numberSize.y)};
            device.drawText(numberText, corner, DT_SINGLELINE | DT_END_ELLIPSIS);
            // The text column: six lines of a sixth of the row each.
            const double step = scaledSequenceRowHeight / 6, tx = x + scaledGhostSize + 3, right = x + cellW - 2;
            // Each line moves ty down by one step, so the order of the calls below is the order of
            // the lines in the cell.
            double ty = y;
            auto line = [&](const PString& s, double from) {
                RECT r{static_cast<LONG>(from), static_cast<LONG>(ty), static_cast<LONG>(right),
                       static_cast<LONG>(ty + step - 1)};
                device.drawText(s, r, kLineFormat);
                ty += step;
            };
            const bool stopCell =
                stop > 0 && (head.kind == SK_Stop || head.kind == SK_FrameOut || head.kind == SK_ThreeStop);
            if (stopCell) {
                const RECT sign{static_cast<LONG>(tx), static_cast<LONG>(ty), static_cast<LONG>(tx + scaled9mm),
                                static_cast<LONG>(ty + scaled9mm)};
                if (head.kind == SK_ThreeStop)
                    drawThreeStopImage(device, sign);
                else
                    drawStopSignImage(device, sign);
                // The stop sign takes the place of the needle, thread name and code lines, so
                // thread length and stitch count stand at the same height in every cell.
                ty += 3 * step;
            } else {
                selectFont(device, 0.8 * lineHeight, 1);
                if (head.kind == SK_Moss)
                    line(text(kMoss), tx);
                else if (head.kind == SK_Chain)
                    line(text(kChain), tx);
                else if (head.kind == SK_ColorChange)
                    line(text(kNeedle) + number(head.needle), tx);
                selectFont(device, 0.8 * lineHeight, 0);
                // The needle the block's header names, else the thread of
                // its first stitch.
                const int colour = head.needle > 0 ? head.needle - 1
                                   : stitch < static_cast<int>(stitches.size())
                                       ? stitches[static_cast<size_t>(stitch)].getColor()
                                       : 0;
                // A thread outside the palette prints with an empty ThreadProperty, and
                // threadColour() gives it a black swatch.
                const ThreadPalette& palette = design.getPalette();
                const ThreadProperty thread = colour < palette.length() ? palette[colour] : ThreadProperty();
                RECT swatch{static_cast<LONG>(tx), static_cast<LONG>(ty), static_cast<LONG>(tx + step - 1),
                            static_cast<LONG>(ty + step - 1)};
                device.fillRectangle(swatch, threadColour(design, colour));
                line(thread.name, tx + step + 3);
                line(thread.code, tx);
            }
            selectFont(device, 0.8 * lineHeight, 0);
            char buf[64];
            if (options.metricUnits)
                std::snprintf(buf, sizeof buf, "%5.2f", length / 1000);
            else
                std::snprintf(buf, sizeof buf, "%4.2f", length / 25.4);
            line(printStcDesignFormat(options.metricUnits ? kMetres : kInches, PString(buf)), tx);
            line(printStcDesignFormat(kStitchesOfCell, number(count)) + " (" + number(running) + ")", tx);
            RECT thumb{static_cast<LONG>(x + 1), static_cast<LONG>(y + 1), static_cast<LONG>(x + scaledGhostSize - 1),
                       static_cast<LONG>(y + scaledGhostSize - 1)};
            // The whole design goes in first in grey, and the block's own stitches are drawn over
            // it in colour. One unit is added to the extent so that a flat design still has a size
            // to map.
            if (options.isPrintSequenceGhost)
                drawStitches(device, thumb, extentMin.x, extentMax.x + 1, extentMin.y, extentMax.y + 1, 0,
                             static_cast<int>(stitches.size()), 1);
            // Looks ahead for the block's end without moving stitch, since the common code below
            // advances it for drawn and undrawn passes alike.
            int next = stitch;
            int sewn = 0;
            while (next < static_cast<int>(stitches.size()) && sewn < count) {
                if (stitches[static_cast<size_t>(next)].isNormal()) ++sewn;
                ++next;
            }
            drawStitches(device, thumb, extentMin.x, extentMax.x + 1, extentMin.y, extentMax.y + 1,
                         std::max(0, stitch - 1), next, 0);
        }
        // The thumbnail's stitches run to the next command that ends a block.
        int sewn = 0;
        // Only normal stitches count towards the block; jumps and other commands in between are
        // passed over with them.
        while (stitch < static_cast<int>(stitches.size()) && sewn < count) {
            if (stitches[static_cast<size_t>(stitch)].isNormal()) ++sewn;
            ++stitch;
        }
        // Command stitches that have a stop record of their own are skipped, so the next block
        // starts on its first real stitch.
        while (stitch < static_cast<int>(stitches.size()) &&
               stopKindOfFlag(stitches[static_cast<size_t>(stitch)].getFlags()))
            ++stitch;
        ++seq;
        ++cell;
        rowsUsed = row + 1;
        stop = end + 1;
    }
    // This record is what makes the next page continue: its stitch, stop record, cell number and
    // running total start where this page ended. The last page has nowhere to write.
    if (pi + 1 < pageInfo.size()) pageInfo[pi + 1] = PrintPageInfo{info.colorIndex, stitch, stop, seq, running};
    listPreparedFor = page;
    return rowsUsed;
}

void PrintStcDesign::drawCrosshair(GDevice& device, DPoint at, int size) {
    device.setPen(GPen(GColor(0, 0, 0), 1));
    device.moveTo(at.x - size, at.y);
    device.lineTo(at.x + size, at.y);
    device.moveTo(at.x, at.y - size);
    device.lineTo(at.x, at.y + size);
    // The circle as a polygon of short chords.
    const double r = size / 2;
    // The radius is half of size, cut to a whole number: 13 gives 6. Twenty-four chords turn 15
    // degrees each and look round at this size.
    constexpr int kChords = 24;
    device.moveTo(at.x + r, at.y);
    for (int k = 1; k <= kChords; ++k) {
        const double a = 2 * 3.14159265358979 * k / kChords;
        device.lineTo(at.x + r * std::cos(a), at.y + r * std::sin(a));
    }
}

namespace {
// The whole picture stretched into the device rectangle; nothing for a
// missing or empty picture.
void drawWholePicture(GDevice& device, const PImage* picture, const RECT& r) {
    if (!picture) return;
    // Kept in 64 bits so that the product of the two sides cannot overflow an int.
    const long long w = picture->getWidth(), h = picture->getHeight();
    if (w * h == 0) return;
    device.zoomImage(*picture, RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)}, r, SRCCOPY);
}
}  // namespace

void PrintStcDesign::drawStopSignImage(GDevice& device, const RECT& r) { drawWholePicture(device, stopSignImage, r); }

void PrintStcDesign::drawThreeStopImage(GDevice& device, const RECT& r) { drawWholePicture(device, threeStopImage, r); }

// Needs lineHeight and the frame from scaleLayout(). A line height of zero is replaced by 1 for
// this and later drawing, as it sets the size of the logo.
void PrintStcDesign::drawLogo(GDevice& device) {
    if (std::abs(lineHeight) < 1e-9) lineHeight = 1;
    if (!logo) return;
    const double w = logo->getWidth(), h = logo->getHeight();
    if (w * h == 0) return;
    // Two lines high, or two lines wide when wider than high, in the
    // frame's bottom right corner.
    const double b = 2 * lineHeight;
    // The longer side becomes two lines and the other keeps the proportion: with b at 40, a logo
    // of 300 by 100 becomes 40 by 13.3 and one of 100 by 200 becomes 20 by 40.
    const DPoint size = h / b < w / b ? DPoint(b, h * b / w) : DPoint(w * b / h, b);
    const RECT to{static_cast<LONG>(frameBottomRight.x - size.x), static_cast<LONG>(frameBottomRight.y - size.y),
                  static_cast<LONG>(frameBottomRight.x), static_cast<LONG>(frameBottomRight.y)};
    device.zoomImage(*logo, RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)}, to, SRCCOPY);
}

// Prints the short form of the list: first each used colour once, then the sewing order as
// numbered swatches. It stops when the frame is full and keeps no page record, so each call starts
// from the beginning.
void PrintStcDesign::drawSimpleColorSequence(GDevice& device, DPoint origin) {
    const double L = lineHeight, h = 0.8 * lineHeight, cell = scaled45mm;
    const double right = frameBottomRight.x, bottom = frameBottomRight.y;
    const ThreadPalette& palette = design.getPalette();
    auto rect = [](double x0, double y0, double x1, double y1) {
        return RECT{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1), static_cast<LONG>(y1)};
    };
    // Text on a swatch: black on a light thread, white on a dark one.
    auto onSwatch = [&device](COLORREF c) {
        // The limit is close to half of the largest sum, 765: yellow with 510 gets black text,
        // pure blue with 255 gets white.
        const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
        device.setTextColor(sum > 379 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    };
    auto code = [&palette](int needle) {
        return needle >= 0 && needle < palette.length() ? palette[needle].code : PString();
    };
    auto name = [&palette](int needle) {
        return needle >= 0 && needle < palette.length() ? palette[needle].name : PString();
    };
    selectFont(device, h, 1);
    device.setTextColor(RGB(0, 0, 0));
    DPoint y = origin;

    // Colours used: a cell per needle with its number, its swatch with the
    // thread's code, and its name with the thread's length.
    const PString title = text(kColorsUsed);
    const GPoint titleSize = device.getStringSize(title);
    device.drawText(title, rect(y.x, y.y, y.x + titleSize.x, y.y + titleSize.y), kLineFormat);
    // r is the lower right corner of the current cell, so the tests against the frame's edges
    // check whether the cell still fits. The first row starts to the right of the title.
    DPoint r(y.x + titleSize.x + 2 + cell, y.y + h);
    bool room = true;
    for (int needle : usedColors) {
        if (r.x > right) {
            y.y += 2 * L;
            r = DPoint(y.x + cell, y.y + h);
            if (r.y > bottom) {
                // When the used colours already fill the frame, the sequence below them is left
                // out too.
                room = false;
                break;
            }
        }
        double length = 0;
        for (const auto& b : blockThread)
            if (b.first == needle) length += b.second;
        DPoint m(r.x - (cell - 1), r.y - (h - 1));
        const PString numberText = number(needle + 1);
        const GPoint numberSize = device.getStringSize(numberText);
        device.setTextColor(RGB(0, 0, 0));
        device.drawText(numberText, rect(m.x, m.y, m.x + numberSize.x, m.y + numberSize.y), kLineFormat);
        const COLORREF colour = threadColour(design, needle);
        const RECT swatch = rect(m.x + numberSize.x + 2, m.y, r.x, r.y);
        device.fillRectangle(swatch, colour);
        onSwatch(colour);
        device.drawText(code(needle), swatch, DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
        device.setTextColor(RGB(0, 0, 0));
        // Moves to the cell's second line for the name and the length; r goes back up by the same
        // amount when the next cell begins.
        m.y += L, r.y += L;
        m.x += numberSize.x + 2;
        if (options.isPrntThread) {
            char buf[64];
            if (options.metricUnits)
                std::snprintf(buf, sizeof buf, "%6.2fm", length / 1000);
            else
                std::snprintf(buf, sizeof buf, "%5.2f\"", length / 25.4);
            selectFont(device, h, 0);
            const GPoint lengthSize = device.getStringSize(PString(buf));
            // The length is measured first and stands at the right; the name gets the width that
            // is left and is cut with an ellipsis.
            device.drawText(name(needle), rect(m.x, m.y, r.x - lengthSize.x, r.y), DT_SINGLELINE | DT_END_ELLIPSIS);
            device.drawText(PString(buf), rect(r.x - lengthSize.x, r.y - (h - 1), r.x, r.y), DT_SINGLELINE | DT_RIGHT);
            selectFont(device, h, 1);
        } else {
            device.drawText(name(needle), rect(m.x, m.y, r.x, r.y), DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
        }
        r = DPoint(r.x + cell + 4, r.y - L);
    }
    if (!room) return;

    // The colour sequence: a numbered cell per block in sewing order, the
    // thread's swatch and code, or a stop sign for a stop.
    y.y += 2 * L;
    drawTextLine(device, text(kColorSequence), y.x, y.y, right - y.x);
    y.y += L;
    // A stop entry is a square for the sign, a colour takes half a cell. Cells differ in width, so
    // the size of the next entry must be known before its right edge can be set.
    auto sizeOf = [&](int entry) { return entry < 0 ? DPoint(h, h) : DPoint(cell / 2, h); };
    if (colorSequence.empty()) return;
    DPoint size = sizeOf(colorSequence.front());
    r = DPoint(y.x + size.x, y.y + size.y);
    int counter = 1;
    for (size_t i = 0; i < colorSequence.size(); ++i) {
        const int entry = colorSequence[i];
        // A wrapped row goes two lines down, one for the numbers and one for the swatches.
        if (r.x > right) {
            y.y += 2 * L;
            r = DPoint(y.x + size.x, y.y + size.y);
            if (r.y > bottom) return;
        }
        DPoint o(r.x - size.x + 1, r.y - size.y + 1);
        device.setTextColor(RGB(0, 0, 0));
        device.drawText(number(counter), rect(o.x, o.y, r.x, r.y), DT_SINGLELINE | DT_CENTER);
        o.y += L, r.y += L;
        if (entry < 0) {
            drawStopSignImage(device, rect(o.x, o.y, r.x, r.y));
        } else {
            const COLORREF colour = threadColour(design, entry);
            const RECT swatch = rect(o.x, o.y, r.x, r.y);
            device.fillRectangle(swatch, colour);
            onSwatch(colour);
            device.drawText(code(entry), swatch, DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
        }
        // The size for the next entry is taken before r moves, as r is the right edge of that next
        // cell.
        if (i + 1 < colorSequence.size()) size = sizeOf(colorSequence[i + 1]);
        r = DPoint(r.x + size.x, r.y - L);
        ++counter;
    }
    device.setTextColor(RGB(0, 0, 0));
}

// Each page takes its own stretch of the command list: at 70 commands a page, index 1 returns
// entries 70 to 139, or fewer at the end of the list.
std::vector<int> PrintStcDesign::commandRowsOfTablePage(int index) const {
    std::vector<int> rowsOut;
    const int per = commandsPerTablePage();
    for (int i = index * per; i < (index + 1) * per && i < static_cast<int>(commandStitches.size()); ++i)
        rowsOut.push_back(commandStitches[static_cast<size_t>(i)]);
    return rowsOut;
}

int PrintStcDesign::startingChenille() const {
    // A design that starts on a chenille chain or moss command, before any
    // stitch is sewn, starts in that condition.
    for (const PStitch& st : stitches) {
        // Returns the flag of the chain or moss command that comes before the first normal stitch,
        // or 0. The 3-D drawing and the start row of the table both depend on it.
        if (st.isChain() || st.isMoss()) return st.getFlags();
        if (st.isNormal()) break;
    }
    return 0;
}

bool PrintStcDesign::hasChenilleLayout() const {
    // Found once: every stop-table page asks.
    if (chenilleLayout < 0) {
        // A value below zero means not yet looked up; afterwards 0 or 1 is kept, so the stitches
        // are searched once.
        chenilleLayout = startingChenille() ? 1 : 0;
        for (size_t i = 0; !chenilleLayout && i < stitches.size(); ++i)
            if (stitches[i].isChenille()) chenilleLayout = 1;
    }
    return chenilleLayout != 0;
}

// Draws one page of the command table: name line, headings, then a row per command. The first page
// has one row more, for the start of the design, which the number of rows per page has to allow
// for.
void PrintStcDesign::drawStopSequencePage(GDevice& device, int page) {
    selectFont(device, 0.8 * lineHeight, 1);
    device.setTextColor(RGB(0, 0, 0));
    const double u = designBoxWidth / 10;
    // Stop tables come just before the thread map, so the index within the table is found by
    // counting back from the end.
    const int index = page - (pageCount - threadMapPages - stopTablePages);
    const bool chenille = hasChenilleLayout();
    // The command keeps its three units: the height column follows it, the
    // comments take the rest.
    const double commandWidth = 3 * u, heightX = 7 * u + 6, commentX = chenille ? 8 * u + 8 : 6 * u + 6;
    // The width is divided into ten units. With the height column the comments start at 8 units
    // and 8 pixels and are 2 units less 8 wide, which ends exactly at the tenth unit.
    const double commentWidth = chenille ? 2 * u - 8 : 5 * u;
    // Heights are shown as a single digit, so larger values print as 9.
    auto height = [](const PStitch& st) { return number(std::min(st.getData(), 9)); };
    DPoint c = frameTopLeft;
    drawTextLine(device, text(kDesign) + designName(), c.x, c.y, 10 * u - 2);
    c.y += lineHeight;
    drawTextLine(device, text(kCommands), c.x, c.y, u, DT_RIGHT);
    drawTextLine(device, text(kStitchNumber), c.x + u + 2, c.y, 2 * u, DT_RIGHT);
    drawTextLine(device, text(kStitchType), c.x + 4 * u + 4, c.y, commandWidth);
    if (chenille) drawTextLine(device, text(kHeight), c.x + heightX, c.y, u);
    drawTextLine(device, text(kComments), c.x + commentX, c.y, commentWidth);
    c.y += lineHeight;
    device.setPen(GPen(GColor(0, 0, 0), 1));
    device.moveTo(c.x, c.y);
    device.lineTo(c.x + designBoxWidth, c.y);
    selectFont(device, 0.8 * lineHeight, 0);
    const int per = commandsPerTablePage();
    if (index == 0 && !stitches.empty()) {
        // The start row: the condition the machine starts in, at stitch 1.
        const PStitch& first = stitches.front();
        const int start = startingChenille();
        drawTextLine(device, text(kStart), c.x, c.y, u, DT_RIGHT);
        drawTextLine(device, PString("1"), c.x + u + 2, c.y, 2 * u, DT_RIGHT);
        const PString comment(first.getComment());
        if (chenille && start) {
            const PStitch* cond = nullptr;
            // startingChenille() found its flag among these stitches, so the search ends with cond
            // set.
            for (const PStitch& st : stitches)
                if (st.getFlags() == start) {
                    cond = &st;
                    break;
                }
            drawTextLine(device,
                         text(printStcDesignCommandText(start)) + ", " + text(kNeedle) + number(cond->getColor() + 1),
                         c.x + 4 * u + 4, c.y, commandWidth);
            drawTextLine(device, height(*cond), c.x + heightX, c.y, u);
            if (!comment.isEmpty()) drawTextLine(device, comment, c.x + commentX, c.y, commentWidth);
        } else {
            drawTextLine(device, text(kNeedle) + number(first.getColor() + 1), c.x + 4 * u + 4, c.y, 5 * u);
            if (!comment.isEmpty()) drawTextLine(device, comment, c.x + 6 * u + 6, c.y, 3 * u);
        }
        c.y += lineHeight;
    }
    // The current needle runs from stitch 0, through commands of earlier
    // pages: the needle before each command was found with the commands.
    const int first = std::max(0, index * per);
    // Taken from the list made in the constructor, so a page printed alone knows the needle that
    // earlier pages ended with. An empty page starts from needle 0.
    int needle =
        first < static_cast<int>(needleBeforeCommand.size()) ? needleBeforeCommand[static_cast<size_t>(first)] : 0;
    for (int i = first; i < static_cast<int>(commandStitches.size()) && i < (index + 1) * per; ++i) {
        const int at = commandStitches[static_cast<size_t>(i)];
        const PStitch& st = stitches[static_cast<size_t>(at)];
        const int kind = st.getFlags();
        const CommandText* command = findCommand(kind);
        // command is not null here: commandStitches holds only stitches that findCommand()
        // recognised.
        PString what = text(command->text);
        if (kind == PSF_ColorChange) {
            what += number(st.getColor() + 1);
            needle = st.getColor();
        } else if (command->chenille && st.getColor() != needle) {
            // A chain or moss command names its needle only when it differs from the current one,
            // while a colour change names it each time.
            what += PString(", ") + text(kNeedle) + number(st.getColor() + 1);
            needle = st.getColor();
        }
        drawTextLine(device, number(i + 1), c.x, c.y, u, DT_RIGHT);
        // Stitches are stored from 0 and printed from 1, in line with the start row, which prints
        // stitch 1.
        drawTextLine(device, number(at + 1), c.x + u + 2, c.y, 2 * u, DT_RIGHT);
        drawTextLine(device, what, c.x + 4 * u + 4, c.y, commandWidth);
        if (chenille && command->chenille) drawTextLine(device, height(st), c.x + heightX, c.y, u);
        drawTextLine(device, PString(st.getComment()), c.x + commentX, c.y, commentWidth);
        c.y += lineHeight;
    }
}

// Lists the whole palette, used or not, with needle number, swatch, name and code. The column of
// the manufacturer has a heading only.
void PrintStcDesign::drawThreadMapPage(GDevice& device, int page) {
    selectFont(device, 0.8 * lineHeight, 1);
    device.setTextColor(RGB(0, 0, 0));
    const double u = designBoxWidth / 10;
    // The thread map takes the last pages of the worksheet, so its first page has index 0 here.
    const int index = page - (pageCount - threadMapPages);
    DPoint c = frameTopLeft;
    drawTextLine(device, text(kDesign) + designName(), c.x, c.y, 10 * u - 2);
    c.y += lineHeight;
    drawTextLine(device, text(kNeedle), c.x, c.y, 2 * u, DT_CENTER);
    drawTextLine(device, text(kColor), c.x + 2 * u + 2, c.y, 3 * u);
    drawTextLine(device, text(kCode), c.x + 5 * u + 4, c.y, u);
    drawTextLine(device, text(kManufacturer), c.x + 6 * u + 6, c.y, 3 * u);
    c.y += lineHeight;
    selectFont(device, 0.8 * lineHeight, 0);
    const ThreadPalette& palette = design.getPalette();
    const int per = commandsPerTablePage();
    for (int i = index * per; i < (index + 1) * per && i < palette.length(); ++i) {
        const ThreadProperty& t = palette[i];
        drawTextLine(device, number(i + 1), c.x, c.y, 2 * u, DT_CENTER);
        // The swatch is about one line wide; the name starts after it and loses that width, so the
        // code column keeps its place.
        RECT swatch{static_cast<LONG>(c.x + 2 * u + 2), static_cast<LONG>(c.y + 1),
                    static_cast<LONG>(c.x + 2 * u + 2 + lineHeight), static_cast<LONG>(c.y + lineHeight - 2)};
        device.fillRectangle(swatch, t.colour);
        drawTextLine(device, t.name, c.x + 2 * u + 4 + lineHeight, c.y, 3 * u - lineHeight - 2);
        drawTextLine(device, t.code, c.x + 5 * u + 4, c.y, u);
        c.y += lineHeight;
    }
}
