// The design print preview: the worksheet of a design window page by page,
// on screen, as the worksheet printer lays it out on the chosen paper. It
// covers the main window while open; its buttons page, zoom, print, set up
// the printer and open the print settings, and after the last three the
// worksheet is laid out again when the paper or the options changed.
#pragma once
#include "besko/geometry.h"
#include "printing/PPrintPreviewFrame.h"
#include "printing/PrintJob.h"
#include "printing/PrintWorksheetOptions.h"
#include <memory>

class IDesignWin;
class PImage;
class PPrintDialog;
class PrintStcDesign;

class Preview : public PPrintPreviewFrame {
public:
    // paperSize: the printable size in millimetres; paperOffset: the
    // printable area's corner on the sheet. The print dialog record is the
    // main window's, lent; the design window is not owned.
    Preview(PFrame* parent, IDesignWin* designWindow, PPrintDialog* dialog, DPoint paperSize, DPoint paperOffset);
    ~Preview() override;
    const char* getClassName() const override { return "Preview"; }

    int setupWindow() override;
    // Shows the design window's sequence view again.
    int canClose() override;

    void nextPage() override;
    void previousPage() override;
    void zoomIn() override;
    void zoomOut() override;
    void print() override;
    void printSetup() override;
    void printSettings() override;
    void margins() override {}
    void help() override {}
    void createScroller() override;

    // 0 prints, 1 sets up the printer, 2 opens the print settings; the
    // worksheet is laid out again from page 1 when the paper or what the
    // worksheet shows changed.
    void runPrintCommand(int kind);
    // The scroll range follows the zoom; the same relative point stays in
    // view.
    void updateScroller();

    int paintEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;

    // ---- read by tests ----
    double getZoom() const { return zoom; }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    int getLayoutCount() const { return layoutCount; }
    DPoint getPaperSize() const { return paperSize; }
    const PrintWorksheetOptions& getPrintOptions() const { return options; }
    // Where the page was drawn last (client pixels).
    DPoint getPageTopLeft() const { return pageTopLeft; }
    DPoint getPageBottomRight() const { return pageBottomRight; }

private:
    // Reads the options from the profiles (the document's path, units,
    // company and cost come along).
    void loadPrintOptions();
    // Makes the worksheet for the current paper and options and plans it.
    void layOut();
    // Takes the printer's printable area when it has one that differs;
    // answers 1 when the paper changed.
    int takePrinterPaper();
    DPoint pageSize() const { return DPoint(paperSize.x + 2 * paperOffset.x, paperSize.y + 2 * paperOffset.y); }

    DPoint pageTopLeft, pageBottomRight;
    DPoint paperSize, paperOffset;
    PPrintDialog* printDialog;
    IDesignWin* designWindow;
    int layoutMode = 0;
    int pageCount = 1;
    int currentPage = 0;
    // The logo and the stop symbols, loaded when the window is set up; the
    // worksheet (which goes before them) and the print command borrow
    // them.
    WorksheetPictures pictures;
    std::unique_ptr<PrintStcDesign> worksheet;
    double zoom = 1.0;
    PrintWorksheetOptions options;
    int layoutCount = 0;
};

// 1 when two option records lay a worksheet out alike: every shown part,
// both fonts and, unless at true size, the chosen scale.
int samePrintLayout(const PrintWorksheetOptions& a, const PrintWorksheetOptions& b);
