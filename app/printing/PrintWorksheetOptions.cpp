/*
 * Turns stored profile values into what a worksheet needs: an options record copied field by
 * field, and a face, a style and a line height parsed from a font description such as "Arial
 * (Bold)/12". The three font functions each take the whole description, share no state and can be
 * called in any order. Text that lacks the wanted part gives a default instead of an error: Arial,
 * style 0 or 6 mm.
 */
#include "printing/PrintWorksheetOptions.h"
#include "corrith/contexts.h"
#include "kestrow/PStringResManager.h"
#include <cstdlib>
#include <string>

namespace {
// String resource ids. fontStyleCode compares a style with the texts behind them, so a match
// depends on the wording of the loaded strings.
constexpr int kBold = 1936, kItalic = 1937, kBoldItalic = 1938;
// A point is 1/72 inch and an inch is 25.4 mm, so one point is about 0.353 mm.
constexpr double kPointsToMm = 25.4 / 72.0;

PString printWorksheetOptionsText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}
}  // namespace

// A non-null user must have unit preferences and a company setting, since both are dereferenced
// directly. documentPath comes from neither profile and is left untouched.
void readPrintWorksheetOptions(PrintWorksheetOptions& o, PProfileWorkstationContext* ws, PProfileUserContext* user) {
    if (ws) {
        o.isExactSize = ws->isExactSize();
        o.isSimplify = ws->isSimplify();
        o.isPrint3D = ws->isPrint3D();
        o.isPrintAsStc = ws->isPrintAsStc();
        o.isPrntCompany = ws->isPrntCompany();
        o.isPrntFile = ws->isPrntFile();
        o.isPrntMultFile = ws->isPrntMultFile();
        o.isPrntDimension = ws->isPrntDimension();
        o.isPrntStc = ws->isPrntStc();
        o.isPrntColor = ws->isPrntColor();
        o.isPrntCost = ws->isPrntCost();
        o.isPrntColSequence = ws->isPrntColSequence();
        o.isPrintSequenceGhost = ws->isPrintSequenceGhost();
        o.getPrintGhostSize = ws->getPrintGhostSize();
        o.isPrntTrims = ws->isPrntTrims();
        o.isPrntThread = ws->isPrntThread();
        o.isPrntBobbin = ws->isPrntBobbin();
        o.isPrntOrigin = ws->isPrntOrigin();
        o.isPrntNotes = ws->isPrntNotes();
        o.isPrntCreationDate = ws->isPrntCreationDate();
        o.isPrntHideJumps = ws->isPrntHideJumps();
        o.isPrntNumberOfStops = ws->isPrntNumberOfStops();
        o.isPrntBorerInfo = ws->isPrntBorerInfo();
        o.isPrntSequinInfo = ws->isPrntSequinInfo();
        o.isPrntCordingInfo = ws->isPrntCordingInfo();
        o.isPrntCustomerName = ws->isPrntCustomerName();
        o.isPrntBarCode = ws->isPrntBarCode();
        o.getPrintFont = ws->getPrintFont();
        o.getPrintBarcodeFont = ws->getPrintBarcodeFont();
        o.isPrntCommands = ws->isPrntCommands();
        o.isPrntHoop = ws->isPrntHoop();
        o.isPrintScaleValue = ws->isPrintScaleValue();
        o.isExtendCrosshairs = ws->isExtendCrosshairs();
        o.isHideCrosshairs = ws->isHideCrosshairs();
        o.isPrintPaletteName = ws->isPrintPaletteName();
        o.isPrintImages = ws->isPrintImages();
        o.isPrintHoopName = ws->isPrintHoopName();
        o.isPrintHoopSize = ws->isPrintHoopSize();
        o.isPrintThreadMap = ws->isPrintThreadMap();
        o.isPrintRecipeName = ws->isPrintRecipeName();
        o.isPrintScaled = ws->isPrintScaled();
        o.getDefaultPrintScale = ws->getDefaultPrintScale();
        o.getCostPer1000Stitches = ws->getCostPer1000Stitches();
        o.getThreadConsumptionAdjustment = ws->getThreadConsumptionAdjustment();
    }
    if (user) {
        o.metricUnits = user->getUnitPreferences()->isMetric();
        o.companyName = user->getCompanySetting()->getCompanyName();
    }
}

PString fontFaceName(const PString& description) {
    std::string s = description.str();
    // With no "(" find answers npos, and substr then keeps the whole text.
    s = s.substr(0, s.find('('));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s.empty() ? PString("Arial") : PString(s.c_str());
}

// The brackets are sought from the end, so a face name with parentheses of its own does not hide
// the style: "Foo (X) (Bold)/10" gives "Bold". Missing or reversed brackets count as regular.
int fontStyleCode(const PString& description) {
    const std::string s = description.str();
    const size_t open = s.rfind('(');
    if (open == std::string::npos) return 0;
    const size_t close = s.rfind(')');
    if (close == std::string::npos || close < open) return 0;
    const std::string style = s.substr(open + 1, close - open - 1);
    // A hyphenated style is judged only by what stands before its last hyphen, against fixed
    // English words: "Bold-Italic" gives "Bold" and so 3, "Regular-Italic" gives 2, and
    // "Light-Italic" falls through to 0.
    if (const size_t hyphen = style.rfind('-'); hyphen != std::string::npos) {
        const std::string weight = style.substr(0, hyphen);
        if (weight == "Regular" || weight == "Normal") return 2;
        if (weight == "Bold") return 3;
        return 0;
    }
    // Unhyphenated styles must equal a resource text exactly, case included.
    if (style == printWorksheetOptionsText(kBold).str()) return 1;
    if (style == printWorksheetOptionsText(kItalic).str()) return 2;
    if (style == printWorksheetOptionsText(kBoldItalic).str()) return 3;
    return 0;
}

double fontLineHeight(const PString& description) {
    const std::string s = description.str();
    const size_t slash = s.rfind('/');
    if (slash == std::string::npos) return 6;
    // strtol stops at the first character that is not a digit, so "/10.5" counts as 10, and a
    // slash with nothing after it gives 0. A number too large for long comes back as LONG_MAX,
    // which the range test also turns into the default.
    const long points = std::strtol(s.c_str() + slash + 1, nullptr, 10);
    // A size beyond any printable font is taken as none.
    if (points <= 0 || points > 1000) return 6;
    // For "Arial (Bold)/12" this is 12 * 25.4 / 72, about 4.23 mm.
    return static_cast<double>(points) * kPointsToMm;
}
