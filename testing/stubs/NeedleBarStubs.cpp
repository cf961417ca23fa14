/*
 * Fills the needle bar's seams with lambdas that answer from one script instead of opening
 * dialogs. Each lambda records its call, copies scripted results into the caller's reference
 * arguments and returns the scripted answer. They hold the script by reference and read it when
 * called, so a test may change the answers between two dialogs, and the script must outlive the
 * seams.
 */
#include "testing/stubs/NeedleBarStubs.h"
#include "core/platform.h"
#include <string>

void installNeedleBarStubs(NeedleBarDialogScript& script) {
    NeedleBarSeams& s = needleBarSeams();
    s.runThreadChart = [&script](PWindowObject*, ThreadPalette&, const PString& brand, int& index,
                                 const PString& caption, int& changed) {
        platform::record("stubs", "PTChartDialog", caption.str());
        script.chartBrand = brand;
        // Saved before the next line overwrites index, which carries both the start value in and
        // the choice out.
        script.chartStartIndex = index;
        index = script.chartIndex;
        changed = script.chartChangedDatabase;
        return script.chartAnswer;
    };
    s.runThreadProperties = [&script](PWindowObject*, const ThreadProperty&, int readOnly, const PString& caption,
                                      const PString& page) {
        platform::record("stubs", "PTPropertyPG", caption.str() + "/" + page.str() + " " + std::to_string(readOnly));
        return script.propertiesAnswer;
    };
    s.runRenamePalette = [&script](PWindowObject*, PString& name) {
        platform::record("stubs", "CRenamePaletteDlg", name.str());
        script.proposedName = name;
        // The name changes only on answer 1 with a text: answer 1 and an empty renameText leave
        // the proposal.
        if (script.renameAnswer == 1 && !script.renameText.isEmpty()) name = script.renameText;
        return script.renameAnswer;
    };
    s.runEditPalette = [&script](PWindowObject*, ThreadPalette& edited, std::vector<int>& mapping) {
        platform::record("stubs", "CEditPaletteDlg");
        edited = script.edited;
        mapping = script.mapping;
        return script.editAnswer;
    };
    s.runPlotterSettings = [&script](DozWin*, int needle, double, PWindowObject*) {
        platform::record("stubs", "PSEITPlotterSettings", std::to_string(needle));
        // With plotterChartEntries 3, needles 0 to 2 get plotterAnswer and needle 3 gets -1.
        return needle < script.plotterChartEntries ? script.plotterAnswer : -1;
    };
}
