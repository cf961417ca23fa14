// Print jobs: the worksheet of a design window on the printer the user
// chooses, the printer set-up, and the 3-D view's picture. A job shows the
// print dialog, opens the printer document, prints every page of the chosen
// range once per copy with a status window that can cancel it, and ends the
// document. While it runs the design window being printed cannot be closed
// or edited.
#pragma once
#include "kestrow/PImage.h"
#include "printing/PrintWorksheetOptions.h"
#include <memory>

class GDeviceCaps;
class GPrinterDevice;
class IDesignWin;
class PBackdrop;
class PPrintDialog;
class PWindowObject;
class UnifiedDesign;

// The Print command: 0 printed, 1 cancelled, 2 to 11 the dialog failed (the
// user was told).
int printDesignWorksheet(PPrintDialog& dialog, IDesignWin* window, PImage* logo, PImage* stopSignImage,
                         PImage* threeStopImage);
// The Print Setup command: the print-dialog code; a failure is shown with
// the owner's message box.
int showPrintSetup(PPrintDialog& dialog, PWindowObject* owner);
// Prints the picture of a 3-D view as the backdrop of an empty worksheet;
// notActualSize fits it to the page.
int print3DView(PPrintDialog& dialog, IDesignWin* window, PBackdrop* picture, int notActualSize);
// One copy of the worksheet on an open printer document: 0, or -1 when the
// printer has no printable area (nothing is printed).
int printWorksheet(GPrinterDevice& device, GDeviceCaps& caps, UnifiedDesign& design, PBackdrop* backdrop,
                   const PrintWorksheetOptions& options, PImage* logo, PImage* stopSignImage, PImage* threeStopImage,
                   int allPages, int fromPage, int toPage);
// A picture of the program's bitmap resources by name: the logo and the two
// stop symbols the worksheet prints. A resource the program lacks gives an
// empty picture, which the worksheet does not draw.
std::unique_ptr<PImage> loadProgramPicture(const char* name);
// The three pictures of a worksheet, as the Print command and the print
// preview hand them to it.
struct WorksheetPictures {
    std::unique_ptr<PImage> logo, stopSign, threeStop;
    // Loaded from the program's resources.
    static WorksheetPictures load();
};
// Fills the options from the program's profiles and the document's path.
PrintWorksheetOptions currentPrintOptions(const PString& documentPath);
