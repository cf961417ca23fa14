// The design worksheet: the printout of one design. It reads what it needs
// from the design once (stitches, stop table, counts, colours, extent),
// plans its pages for the printable area (paginate) and then draws one page
// at a time (printPage), scaling its millimetre plan to the device. Pages:
// the design picture (fitted, at true or chosen size, or tiled over several
// pages) with the information cells and the colour list, then the stop
// sequence table pages and the thread map pages.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "printing/PrintWorksheetOptions.h"
#include "win32/wintypes.h"
#include "yarrick/PStitch.h"
#include "yarrick/StopInfo.h"
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CPrintStatusDlg;
class GDevice;
class GFont;
class PBackdrop;
class PImage;
class UnifiedDesign;
struct View3DSettings;
namespace imaging {
struct Image;
}  // namespace imaging

// The most bytes one band of a worksheet's 3-D picture may take, 4 a pixel:
// the workstation's "PrintMaxBuffer" in kilobytes (absent: 8192; below 1: 1;
// at most what still fits in bytes), or 8192 KB without an application.
int getPrintMaxBuffer();
// The device rows of one band of a 3-D picture pixelWidth pixels wide,
// pixelHeight high and pixelsPerUnit device rows a design unit: as many as
// the byte limit holds, yet at least a millimetre (10 design units) and one
// row, and never more than the picture's height or a buffer's largest side.
int rowsPer3DBand(int pixelWidth, int pixelHeight, double pixelsPerUnit, int maxBufferBytes);

// Where the colour list continues on a page.
struct PrintPageInfo {
    int32_t colorIndex = 0;
    int32_t stitchIndex = 0;
    int32_t stopIndex = 0;
    int32_t sequenceNumber = 1;
    // Stitches of the cells before the page.
    long long runningTotal = 0;
};

class PrintStcDesign {
public:
    // pageSize: the sheet in millimetres (printable size plus twice the
    // offset); pageOffset: the printable area's corner. The design, pictures
    // and backdrop stay the caller's and must outlive the worksheet.
    PrintStcDesign(UnifiedDesign& design, DPoint pageSize, DPoint pageOffset, const PrintWorksheetOptions& options,
                   PImage* logo, PImage* stopSignImage, PImage* threeStopImage, double threadAdjustment,
                   PBackdrop* backdrop);
    PrintStcDesign(const PrintStcDesign&) = delete;
    PrintStcDesign& operator=(const PrintStcDesign&) = delete;

    // Computes the design box and the drawn size for the layout mode.
    virtual void fitDesign(int mode);
    // Draws the picture of modes 1 and 2 in the design box.
    virtual void drawDesign(GDevice& device, int preview);
    // Draws one tile of mode 3.
    virtual void drawDesignTile(GDevice& device, int column, int row, int preview);
    // Converts the plan to device units (s device units a millimetre).
    virtual void scaleLayout(double s, DPoint topLeft, DPoint bottomRight, int preview);
    // Makes the caption of the page.
    virtual void makeCaption(int mode, int page);
    virtual ~PrintStcDesign();
    // Plans the pages: answers the layout mode (0 empty area, 1 fit, 2 true
    // or chosen size, 3 tiled) and stores the number of pages (at least 1).
    virtual int paginate(int& pageCount);
    // Draws page 'page' (0-based) scaled by s into the rectangle.
    virtual void printPage(GDevice& device, int mode, int page, double s, DPoint topLeft, DPoint bottomRight,
                           int preview);
    // The progress units of a page, after the same scaling as printPage.
    int measurePage(GDevice& device, int mode, int page, double s, DPoint topLeft, DPoint bottomRight);

    // Page counts of the colour lists on pages of their own.
    int sequencePageCount();
    int ghostPageCount(int cells);

    void setStatusDialog(CPrintStatusDlg* dialog) { statusDialog = dialog; }
    // The shading of 3-D pictures: the main window's 3-D view settings (not
    // owned; null: the settings' defaults).
    void setView3DSettings(const View3DSettings* settings) { view3DSettings = settings; }

    // ---- the 3-D picture (options isPrint3D and isPrintAsStc) ----
    // The stitches between the design units minX..maxX and minY..maxY (y
    // up) rendered onto the device rectangle, in bands of at most
    // getPrintMaxBuffer bytes drawn one after the other: each band's buffer
    // is put on the page and released before the next is made. A cancel in
    // the status window stops after the current band.
    void drawDesign3D(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY);
    // The number of bands drawDesign3D draws the picture in.
    int count3DBands(const RECT& area, double minY, double maxY) const;
    // One band: the stitches rendered into a white buffer of the band's
    // size covering the design rectangle from (left, bottom) 'width' across
    // and 'height' up, put onto the device rectangle 'band'.
    void drawDesign3DBand(GDevice& device, const View3DSettings& settings, const RECT& band, double left, double bottom,
                          double width, double height);

    // ---- read by tests and the preview ----
    const PString& getCaption() const { return caption; }
    int getPageCount() const { return pageCount; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    double getHeaderHeight() const { return headerHeight; }
    double getBaseLine() const { return fontLineHeight(options.getPrintFont); }
    const StopTable& getStops() const { return stops; }
    const std::vector<int>& getUsedColors() const { return usedColors; }
    const std::vector<int>& getColorSequence() const { return colorSequence; }
    int getStopCount() const { return stopCount; }
    int getColorChangeCount() const { return colorChangeCount; }
    int getChainCount() const { return chainCount; }
    int getMossCount() const { return mossCount; }
    int getSequinCount() const { return sequinCount; }
    int getListedStopCount() const { return listedStopCount; }
    int getTrimCount() const { return trimCount; }
    int getStitchCount() const { return stitchCount; }
    int getStopTablePages() const { return stopTablePages; }
    int getThreadMapPages() const { return threadMapPages; }
    // Commands listed on a stop-table page, and rows a table page holds.
    int commandsPerTablePage() const { return std::max(1, tableRowsPerPage - 3); }
    // The entries of stop-table page index i (0-based within the table).
    std::vector<int> commandRowsOfTablePage(int index) const;

    // ---- the texts of the information cells, as drawn ----
    // "Date: " and the short date of the design file's last change (today
    // for a design without a file).
    PString creationDateText() const;
    // "Cost: " and the cost of the stitches in the user's currency, or
    // "Not available." without a price.
    PString costText() const;
    // "Customer: " and the value of the last customer tag line of the notes.
    PString customerText() const;
    PString borerText() const;
    PString sequinText() const;
    PString cordingText() const;
    // The distances from the start stitch to the extent's edges: axis 0
    // across, 1 up and down.
    PString originText(int axis) const;
    // The printed scale; read after the page was scaled (printPage).
    PString scaleValueText() const;
    PString paletteNameText() const;
    PString recipeText() const;
    PString hoopNameText() const;
    PString hoopSizeText() const;
    // The note lines that are not tag lines, each followed by a blank.
    PString notesText() const;
    // The date the creation-date cell shows; tests fix it.
    void setDateSource(long long secondsSinceEpoch) { dateSource = secondsSinceEpoch; }

private:
    // ---- sections ----
    void drawWorksheetPage(GDevice& device, int mode, int page, int preview);
    void drawCaption(GDevice& device, int mode, int page);
    void drawTextLine(GDevice& device, const PString& text, double x, double y, double width, unsigned format = 0);
    void selectFont(GDevice& device, double height, int style);
    // The header run from the cursor; answers nothing, moves the cursor.
    void drawHeaderRun(GDevice& device, DPoint& cursor, int perRow, double cellWidth);
    // The information items from the cursor in rows of perRow cells; with
    // perRow 1 (the side column) each item goes one line lower and the
    // origin's two lines are stacked. Answers the cursor after the last item.
    DPoint drawInfoRun(GDevice& device, DPoint cursor, int perRow, double cellWidth);
    void drawNotes(GDevice& device, double width, DPoint position);
    void drawThreadUsageTable(GDevice& device, DPoint position);
    // The thread usage table under the list on the last list page.
    void drawUsageTableAfterList(GDevice& device, DPoint listOrigin, int rowsDrawn, int page);
    // The value of the tag line 'key' of the notes (the last such line).
    PString noteTag(const char* key, bool& found) const;
    void drawStopSequencePage(GDevice& device, int page);
    // The chenille command (chain or moss) the design starts in, else 0.
    int startingChenille() const;
    // The stop sequence table has a height column.
    bool hasChenilleLayout() const;
    void drawThreadMapPage(GDevice& device, int page);
    // The colour list from 'origin'; answers the cell rows drawn.
    int drawColorSequence(GDevice& device, DPoint origin, int page, int aboveCaption);
    void drawSimpleColorSequence(GDevice& device, DPoint origin);
    // The stop symbols of the colour list, stretched whole into the
    // rectangle; nothing without the picture.
    void drawStopSignImage(GDevice& device, const RECT& r);
    void drawThreeStopImage(GDevice& device, const RECT& r);
    // The logo in the frame's bottom right corner, two lines high (or wide,
    // for a picture wider than high); nothing without the picture.
    void drawLogo(GDevice& device);
    // The start and end markers over a picture drawn in the rectangle:
    // 5 device pixels big in the preview, 30 on a printer.
    void drawMarkers(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY,
                     int preview);
    // Under the picture's mapping: a square 2 x size wide round the start
    // stitch with a crosshair through it (over the printed extent, or the
    // whole frame when the options extend it) and a circle of radius size
    // round the end stitch, all inverting the picture. Nothing when the
    // options hide the crosshairs.
    void drawStartEndMarkers(GDevice& device, double size);
    // A cross of arms 'size' long and a circle of half that radius.
    void drawCrosshair(GDevice& device, DPoint at, int size);
    // The design picture in the rectangle: 3-D when the options ask for it,
    // else flat lines.
    void drawPicture(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY);
    // The rectangle of the fitted picture (modes 1 and 2) and of a tile
    // (mode 3) with the design units they show.
    RECT designArea() const;
    RECT tileArea(int column, int row, double& minX, double& maxX, double& minY, double& maxY) const;
    bool is3D() const { return options.isPrint3D && options.isPrintAsStc; }
    // The backdrop's picture is printed (loaded, and pictures asked for).
    bool printsBackdrop() const;
    // The backdrop's picture where it lies under the design rectangle shown
    // on the device rectangle 'area' (flat pictures), drawn in strips.
    void drawBackdropPicture(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY);
    void drawStitches(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY, int from,
                      int to, int ghost);
    // The outline picture: every shown segment's outlines in its thread's
    // colour (isPrintAsStc off).
    void drawOutlines(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY);
    // The printed extent of an outline picture: the segments'.
    void outlineExtent();
    // The shown hoop over the picture, when the options print it.
    void drawHoop(GDevice& device, const RECT& area, double minX, double maxX, double minY, double maxY);
    void drawDoubleLine(GDevice& device, double y, double gap, double fromX = -1);
    PString designName() const;
    void widenExtentForPictures();
    // The plan of the colour list on a turned first page.
    void placeListInSideColumn(int mode, double W, int t, double L, bool simple, int G);
    // Lines the information items take in the side column.
    int sideColumnItemLines() const;
    // The top of the turned first page's side column.
    double sideColumnTop() const;
    PString lengthText(double mm) const;
    PString threadText(double mm) const;
    void threadUsageTableHeight(double& height) const;
    // Lays the list out for the pages before 'page' without drawing, so
    // that a print starting there continues the list where it would.
    void prepareListPages(int mode, int page);
    void startListOn(int page);
    DPoint listOrigin(int mode, int page) const;
    bool isTablePage(int page) const { return page >= pageCount - stopTablePages - threadMapPages; }
    int firstListPage(int mode) const;

    // ---- the plan, millimetres ----
    DPoint pageSize, pageOffset;
    double areaWidth = 0, areaHeight = 0;
    double headerHeight = 0, infoBand = 0, headerGap = 0, infoGap = 0, nameBandHeight = 0;
    // ---- device units ----
    DPoint frameTopLeft, frameBottomRight;
    double captionHeight = 0, lineHeight = 0;
    double scaledHeaderHeight = 0, scaledInfoBand = 0, scaledHeaderGap = 0, scaledInfoGap = 0;
    double companyHeight = 0;
    double designBoxWidth = 0, designBoxHeight = 0;
    DPoint designSize;
    double scaledNameBand = 0;
    PString caption;
    int columns = 1, rows = 1;
    int pageCount = 0;
    double lastScale = 0;
    int portrait = 0;
    PImage* logo;
    PrintWorksheetOptions options;
    UnifiedDesign& design;
    std::vector<PStitch> stitches;
    int stitchCount = 0;
    StopTable stops;
    int ghostSize = 18;
    double notesHeight = 0, scaledNotesHeight = 0, scaledGhostSize = 0;
    double scaled9mm = 0, scaled30mm = 0, scaled45mm = 0;
    double sequenceRowHeight = 0, scaledSequenceRowHeight = 0, scaled2mm = 0;
    double sequenceBand = 0, scaledSequenceBand = 0, sequenceGap = 0, scaledSequenceGap = 0;
    double ghostBand = 0, scaledGhostBand = 0, ghostGap = 0, scaledGhostGap = 0;
    PCoord<short> extentMin, extentMax, printMin, printMax;
    std::vector<PrintPageInfo> pageInfo;
    PImage* stopSignImage;
    PImage* threeStopImage;
    int stopCount = 0, trimCount = 0, colorChangeCount = 0, sequinCount = 0, listedStopCount = 0;
    int stopTablePages = 0, paletteSize = 0, threadMapPages = 0, chainCount = 0, mossCount = 0;
    int extraGhostPages = 0;
    double threadAdjustment = 1;
    PBackdrop* backdrop;
    std::vector<int> usedColors;
    std::vector<int> colorSequence;
    CPrintStatusDlg* statusDialog = nullptr;
    const View3DSettings* view3DSettings = nullptr;
    // The backdrop's picture while drawDesign3D draws its bands.
    const imaging::Image* bandPicture = nullptr;
    // The stitch indexes of the commands the stop sequence table lists,
    // found once.
    std::vector<int> commandStitches;
    // The needle in use before each of those commands.
    std::vector<int> needleBeforeCommand;
    mutable int chenilleLayout = -1;
    int tableRowsPerPage = 4;
    double totalThread = 0;
    int listPreparedFor = -1;
    // Figures of the stitch list read once: the borer, the sequins and the
    // thread of each colour block.
    int borerUsed = 0, sequinsSewn = 0;
    std::vector<std::pair<int, double>> blockThread;
    long long dateSource = -1;
    // The turned first page's list shares the side column with the items.
    int sideColumnShared = 0;
    // The fonts selected into devices, by height and style; a device that
    // outlives the worksheet must select another font first.
    std::map<std::pair<int, int>, std::unique_ptr<GFont>> fonts;
};

// The first stitch that is sewn, from index 1: a plain or colour-change
// stitch gives its own index, a stop or chenille start the one before it.
int findFirstSewnStitch(const std::vector<PStitch>& stitches);
