#include "testing/stubs/NeedleBarStubs.h"
#include "core/platform.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include <string>

namespace {

// The thread command: the add form appends a needle to the bar and takes it
// back with the bar's view as it was; the replace form swaps a needle's
// thread.
class PThreadCmd : public PBaseCmd {
public:
    PThreadCmd(DozWin* window, INeedleBar* bar, const ThreadProperty& thread)
        : PBaseCmd(window), bar_(bar), newThread_(thread), add_(true) {
        platform::record("stubs", "PThreadCmd.add");
        currentNeedle_ = bar->getCurrentNeedle();
        lastVisible_ = bar->getLastVisible();
        firstVisible_ = bar->getFirstVisible();
        anchorLeft_ = bar->getAnchorLeft();
        palette_ = bar->getPalette();
    }
    PThreadCmd(DozWin* window, INeedleBar* bar, const ThreadProperty& oldThread, const ThreadProperty& newThread,
               int index)
        : PBaseCmd(window), bar_(bar), oldThread_(oldThread), newThread_(newThread), index_(index) {
        platform::record("stubs", "PThreadCmd.replace", std::to_string(index));
    }
    int execute() override {
        if (add_)
            bar_->addNeedle(newThread_);
        else
            bar_->setThread(newThread_, index_);
        return 1;
    }
    int undo() override {
        if (add_)
            bar_->undoAddNeedle(currentNeedle_, lastVisible_, firstVisible_, anchorLeft_, palette_);
        else
            bar_->setThread(oldThread_, index_);
        return 1;
    }
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override { return 1; }

private:
    INeedleBar* bar_;
    ThreadProperty oldThread_, newThread_;
    int index_ = -1;
    bool add_ = false;
    int currentNeedle_ = 0, lastVisible_ = 0, firstVisible_ = 0, anchorLeft_ = 1;
    ThreadPalette palette_;
};

// A palette command: gives the design the palette, and its old one back on
// undo.
class PaletteStubCmd : public PBaseCmd {
public:
    PaletteStubCmd(DozWin* window, const ThreadPalette& palette, const char* name)
        : PBaseCmd(window), window_(window), palette_(palette) {
        platform::record("stubs", name);
    }
    int execute() override {
        UnifiedDesign* d = window_->getUnifiedDesign();
        if (!d) return 0;
        old_ = d->getPalette();
        window_->applyPalette(palette_);
        return 1;
    }
    int undo() override {
        window_->applyPalette(old_);
        return 1;
    }
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override { return 1; }

private:
    DozWin* window_;
    ThreadPalette palette_, old_;
};

}  // namespace

void installNeedleBarStubs(NeedleBarDialogScript& script) {
    NeedleBarSeams& s = needleBarSeams();
    s.makeAddThreadCmd = [](DozWin* w, INeedleBar* bar, const ThreadProperty& t) -> PCommand* {
        return new PThreadCmd(w, bar, t);
    };
    s.makeReplaceThreadCmd = [](DozWin* w, INeedleBar* bar, const ThreadProperty& oldThread,
                                const ThreadProperty& newThread,
                                int index) -> PCommand* { return new PThreadCmd(w, bar, oldThread, newThread, index); };
    s.makeRemoveNeedlesCmd = [](DozWin* w, UnifiedDesign* d, const PList<int>& used) -> PCommand* {
        ThreadPalette kept;
        for (int i = 0; i < d->getPalette().length(); ++i)
            if (used.find(i) >= 0) kept.add(d->getPalette()[i]);
        return new PaletteStubCmd(w, kept, "PRemoveNeedlesCmd");
    };
    s.makeChangePaletteCmd = [](DozWin* w, UnifiedDesign*, const std::vector<int>&,
                                const ThreadPalette& edited) -> PCommand* {
        return new PaletteStubCmd(w, edited, "PChangePaletteCmd");
    };
    s.runThreadChart = [&script](PWindowObject*, ThreadPalette&, const PString& brand, int& index,
                                 const PString& caption, int& changed) {
        platform::record("stubs", "PTChartDialog", caption.str());
        script.chartBrand = brand;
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
        return needle < script.plotterChartEntries ? script.plotterAnswer : -1;
    };
}
