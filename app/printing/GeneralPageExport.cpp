// The General page's Export: a tab-separated report of the design that a
// spreadsheet opens, built in memory and written by one safe write, so an
// existing report is replaced whole or kept whole.
#include "core/SafeFile.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "files/CCustomFileDialog.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "printing/stc_property_page_general.h"
#include "printing/stc_property_page_needles.h"
#include "win32/windows.h"
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace {
PString str(int id) { return getStringResManager()->get(id); }

// printf into a string of any length the value needs.
template <class... A>
std::string generalPageExportFormat(const char* fmt, A... args) {
    // The first pass also measures: snprintf returns the length needed without the terminator. Up
    // to 63 characters fit here; 64 or more are formatted again into a string of exactly that size
    // plus one.
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, args...);
    big.resize(static_cast<size_t>(n));
    return big;
}

// Drops the folder before looking for the last dot, so a dot in a folder name cannot cut the name
// short.
PString baseName(const PString& path) {
    std::string s = path.str();
    size_t slash = s.find_last_of("\\/:");
    if (slash != std::string::npos) s = s.substr(slash + 1);
    size_t dot = s.rfind('.');
    if (dot != std::string::npos) s.resize(dot);
    return PString(s);
}

// The text of a machine command stitch; empty for a stitch of no command.
std::string generalPageExportCommandText(const PStitch& s) {
    // The whole flags value is compared, so a stitch with further bits set matches no case and
    // goes on to the begin and needle-up tests.
    switch (s.flags) {
    case PSF_Changeover: return str(2198).str();
    // Colour indexes count from 0 and are shown from 1: index 0 prints as 1.
    case PSF_ColorChange: return str(147).str() + generalPageExportFormat("%d", s.getColor() + 1);
    case PSF_Slow: return str(142).str();
    case PSF_Fast: return str(143).str();
    case PSF_Stop: return str(80).str();
    case PSF_EndRewind: return str(156).str();
    case PSF_BorerOn: return str(75).str();
    case PSF_BorerOff: return str(76).str();
    default: break;
    }
    if (s.isBegin()) return str(81).str();
    if (s.isNeedleUp()) return str(1452).str();
    return std::string();
}

CString windowString(const CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return s;
}
}  // namespace

// Mixes two sources: stitch figures come from the design, while customer, cording, start command
// and notes come from the page's controls as they stand, stored or not. Without a design the
// report is empty.
PString stc_property_page_general::buildReport(const PString& date) {
    auto* w = dynamic_cast<IDesignWin*>(window);
    UnifiedDesign* d = w ? w->getUnifiedDesign() : nullptr;
    if (!d) return PString();
    const PStcDesign& stitches = d->getStcDesign();
    const DesignFigures figures = countDesignFigures(stitches);
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    // Without a user context the report is metric.
    const bool metric = !user || user->getUnitPreferences()->isMetric();
    const std::string yes = str(64).str(), no = str(65).str();
    std::string r;
    auto line = [&](const std::string& text) { r += text + "\n"; };

    line(str(1410).str() + "\t" + baseName(w->getFileName()).str());
    line(str(2146).str() + "\t" + windowString(customerEdit).GetString());
    line(str(2145).str() + "\t" + date.str());
    line(str(1411).str() + "\t" + generalPageExportFormat("%i", stitches.getStcNumber()));
    // Coordinates are tenths of a millimetre, so a width of 1234 prints as 123.40.
    line(str(2160).str() + " X Y [mm]:\t" +
         generalPageExportFormat("%.2f\t%.2f", (extentMax.x - extentMin.x) / 10.0, (extentMax.y - extentMin.y) / 10.0));
    const PStcNode* first = stitches.getFirst();
    const PStcNode* last = stitches.getLast();
    // The distance from the first stitch to the last, per axis and signed. The last node is
    // touched only when there is a first one, so an empty design gives 0.00.
    const double lx = first ? (last->getStitch().xval() - first->getStitch().xval()) / 10.0 : 0.0;
    const double ly = first ? (last->getStitch().yval() - first->getStitch().yval()) / 10.0 : 0.0;
    line(str(87).str() + " [mm]:\t" + generalPageExportFormat("%.2f\t%.2f", lx, ly));
    line(str(2151).str() + "\t" + generalPageExportFormat("%i\t", stopCount));
    line(str(1413).str() + "\t" + generalPageExportFormat("%i\t", colorChangeCount));
    line(str(73).str() + ":\t" + (trimCount ? yes : no));
    line(str(2147).str() + "\t" + (figures.borer ? yes : no));
    line(str(2149).str() + "\t" + (cordingCheck.GetCheck() == BST_CHECKED ? yes : no));
    line(str(2150).str() + "\t" + (figures.chenille ? yes : no));
    line(str(2148).str() + "\t" +
         (sequinStopCount ? yes + " (" + generalPageExportFormat("%i", sequinStopCount) + ")" : no));

    // A temporary bag lets the combos give their choices as text. The texts are read back by
    // position, so the command must be added before the height.
    PSetBag start;
    start.add(new PListData(&gDesignStartCommand, &gDesignStartCommandData, 0));
    start.add(new PListData(&gDesignStartCommandHeight, &gChenilleHeightData, 0));
    startCommandCombo.storeToBag(start);
    chenilleHeightCombo.storeToBag(start);
    line(str(2900).str() + "\t" + start.get(0)->getString().str());
    line(str(2901).str() + "\t" + start.get(1)->getString().str());

    line(str(1859).str());
    if (needlesPage)
        for (int i = 0; i < needlesPage->rowCount(); ++i)
            line(str(147).str() + generalPageExportFormat("%i", i + 1) + ": \t" + needlesPage->cellText(1, i).str() +
                 "\t" + needlesPage->cellText(3, i).str() + "\t" + needlesPage->cellText(4, i).str() + "\t" +
                 needlesPage->cellText(5, i).str());

    PList<PString> notes = noteLines();
    // The label has no line end of its own: the first note, or the first blank line when there are
    // none, completes it.
    r += str(2157).str() + "\t";
    int written = 0;
    for (const PString& n : notes) {
        line(n.str());
        ++written;
    }
    // Pads the notes to ten lines, so three notes are followed by seven blank ones. More than ten
    // are all written, and the part below then moves down.
    for (; written < 10; ++written) line("");

    line("");
    line(str(2180).str());
    line(str(218).str() + (metric ? " (mm)" : " (in.)") + "\t" + str(2179).str());
    float bounds[4];
    // Without a workstation context all four bounds are 0.
    for (int i = 0; i < 4; ++i) bounds[i] = ws ? ws->getStatRange(i) : 0.0f;
    int counts[5];
    countStitchLengths(stitches, bounds, counts);
    const int n = stitches.getStcNumber();
    // Only labels the end of the fifth class; the counting receives just the four bounds.
    const float top = 12.7f;
    // Bounds are millimetres; an imperial report shows them in inches.
    const float toShown = metric ? 1.0f : 1.0f / 25.4f;
    const char* numberFormat = metric ? "%2.1f" : "%2.2f";
    // Each class is labelled from 0.1 mm above the previous bound. Bounds 2.0, 4.4, 6.6 and 9.1
    // give 0.0 - 2.0, 2.1 - 4.4, 4.5 - 6.6, 6.7 - 9.1 and 9.2 - 12.7. The step is added in
    // millimetres and converted afterwards, so in inches the second row reads 0.08 - 0.17.
    float low = 0;
    for (int j = 0; j < 5; ++j) {
        const float high = j < 4 ? bounds[j] : top;
        std::string row = generalPageExportFormat(numberFormat, low * toShown) + " - " +
                          generalPageExportFormat(numberFormat, high * toShown) + "\t";
        // A design without stitches shows bare counts, which avoids dividing by zero; otherwise 50
        // of 200 stitches print as 25.0%.
        row += n ? generalPageExportFormat("%i \t%2.1f%%", counts[j], counts[j] * 100.0 / n)
                 : generalPageExportFormat("%i \t", counts[j]);
        line(row);
        low = high + 0.1f;
    }

    line("");
    line(str(1408).str());
    int i = 0;
    // The end is tested after the body, so the last stitch is listed too; an empty design never
    // enters the loop.
    for (const PStcNode* node = first; node; ++node) {
        const PStitch& s = node->getStitch();
        const std::string text = generalPageExportCommandText(s);
        if (!text.empty()) {
            std::string entry = generalPageExportFormat("%i", i + 1) + "\t" + text;
            if (s.getComment()[0]) entry += std::string("\t") + s.getComment();
            line(entry);
        }
        // Counts every stitch, with or without a command, so the number printed is the stitch's
        // position in the design from 1.
        ++i;
        if (node == last) break;
    }
    return PString(r);
}

void stc_property_page_general::OnExportButton() {
    auto* w = dynamic_cast<IDesignWin*>(window);
    if (!w || !w->getUnifiedDesign()) return;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    const PString document = w->getFileName();
    CCustomFileDialog dialog(FALSE, nullptr, baseName(document).c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    if (ws) dialog.setInitialDir(CString(ws->getDesignPath().c_str()));
    std::string filter = str(2158).str().substr(0, 259);
    const char* pairs[] = {filter.c_str(), "*.xls", ""};
    dialog.setFilterPairs(pairs);
    dialog.setTitle(CString(str(399).c_str()));
    if (dialog.DoModal() != IDOK) return;
    PString path;
    dialog.getChosenFile(path);
    if (!path.length()) return;

    // The report carries the design file's modification time; a design with no file that can be
    // read keeps the present time.
    std::time_t when = std::time(nullptr);
    struct stat st {};
    if (document.length() && ::stat(hostPath(document).c_str(), &st) == 0) when = st.st_mtime;
    // Stays empty when the time cannot be converted, and the report then has a blank date.
    char date[128] = "";
    if (std::tm* t = std::localtime(&when)) std::strftime(date, sizeof date, "%x", t);
    const PString report = buildReport(PString(date));
    std::string why;
    if (!platform::files::writeFileSafely(hostPath(path), report.str(), &why)) {
        // The person asked for a file: say why there is none.
        MessageBox(("Couldn't write " + path.str() + ": " + why).c_str(),
                   app ? app->getApplicationName().c_str() : "Error", MB_OK | MB_ICONEXCLAMATION);
    }
}
