// What a printed worksheet shows: the options record the print job fills
// from the workstation and user profiles, copied into every worksheet.
// Every flag is nonzero for on.
#pragma once
#include "besko/PString.h"

class PProfileWorkstationContext;
class PProfileUserContext;

struct PrintWorksheetOptions {
    int isExactSize = 0;           // true size (overrides the chosen scale)
    int isSimplify = 0;            // the simplified colour list
    int isPrint3D = 0;             // with isPrintAsStc: a three-dimensional picture
    int isPrintAsStc = 0;          // stitches (else outlines)
    int isPrntCompany = 0;         // company line
    int isPrntFile = 0;            // "Design: " line
    int isPrntMultFile = 0;        // the design name on every further page
    int isPrntDimension = 0;       // dimension cells
    int isPrntStc = 0;             // stitch count
    int isPrntColor = 0;           // colour change count
    int isPrntCost = 0;            // cost
    int isPrntColSequence = 0;     // colour list
    int isPrintSequenceGhost = 0;  // ghost thumbnails; the detailed list on pages of its own
    int getPrintGhostSize = 0;     // 1: 22 mm, 2: 27 mm, else 18 mm
    int isPrntTrims = 0;
    int isPrntThread = 0;
    int isPrntBobbin = 0;
    int isPrntOrigin = 0;
    int isPrntNotes = 0;
    int isPrntCreationDate = 0;
    int isPrntHideJumps = 0;
    int isPrntNumberOfStops = 0;
    int isPrntBorerInfo = 0;
    int isPrntSequinInfo = 0;
    int isPrntCordingInfo = 0;
    int isPrntCustomerName = 0;
    int isPrntBarCode = 0;
    PString getPrintFont;         // "Face (Style)/size"
    PString getPrintBarcodeFont;  // the same for the bar code
    int isPrntCommands = 0;       // stop sequence table pages
    int isPrntHoop = 0;
    int isPrintScaleValue = 0;
    int isExtendCrosshairs = 0;
    int isHideCrosshairs = 0;
    int isPrintPaletteName = 0;
    int isPrintImages = 0;
    int isPrintHoopName = 0;
    int isPrintHoopSize = 0;
    int isPrintThreadMap = 0;
    int isPrintRecipeName = 0;
    int metricUnits = 1;  // 0: inches
    PString companyName;
    PString documentPath;
    double getCostPer1000Stitches = 0;
    double getThreadConsumptionAdjustment = 1;
    int isPrintScaled = 0;
    int getDefaultPrintScale = 100;  // percent
};

// Fills the options from the profiles (either may be null: its fields stay).
void readPrintWorksheetOptions(PrintWorksheetOptions& o, PProfileWorkstationContext* ws, PProfileUserContext* user);

// The face of a font description: the text before "(", trailing blanks
// removed; "Arial" when empty.
PString fontFaceName(const PString& description);
// 0 regular, 1 bold, 2 italic, 3 bold italic.
int fontStyleCode(const PString& description);
// The base line height in millimetres: the points after the last "/"; 6
// when there are none.
double fontLineHeight(const PString& description);
