#include "mainwin/SequinCommands.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PchWin.h"
#include "dialogs/SequinLabels.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/PSetMultiCmd.h"
#include "stitchedit/StitchCommandCmds.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"

namespace mainwin {
namespace {
constexpr double kMillimetresPerFifth = 2.0 / 10.0;

// Gives the copy the value the sequin has for its label; false for a label
// that describes no sequin.
bool takeSequin(PSetting& s, const SequinChoice& first, const SequinChoice& second) {
    int head = 0;
    const SequinValue value = sequinValueOf(s.getLabel(), head);
    const SequinChoice& c = head == 0 ? first : second;
    switch (value) {
    case SequinValue::Size: s.setValue(PSetting(s.getLabel(), c.size * kMillimetresPerFifth)); return true;
    case SequinValue::Hole: s.setValue(PSetting(s.getLabel(), c.holeSize * kMillimetresPerFifth)); return true;
    case SequinValue::Shape: s.setString(sequinShapeNameOf(c.shape)); return true;
    case SequinValue::Colour: s.setSelectedInd(c.needle - 1); return true;
    case SequinValue::None: break;
    }
    if (s.getLabel() == &gStitchSequinIsUsePattern) {
        s.setSelectedInd(0);
        return true;
    }
    return false;
}

int runSequinCommand(PchWin* w, int id, const SequinChoice& first, const SequinChoice& second) {
    auto* window = dynamic_cast<UnifiedWindow*>(w);
    PCommandLog* log = w ? w->getCommandLog() : nullptr;
    PStcNode* current = w ? w->getCurrentStitchNode() : nullptr;
    if (!window || !log) return 0;
    const bool secondHead = id == 716 || id == 814;
    const StitchSequinParams sequin = (secondHead ? second : first).asStitchParams();
    auto* step = new PMetaCmd(w);
    if (id == 813 || id == 814) {
        if (!current) {
            delete step;
            return 0;
        }
        step->addCommand(PHandle<PCommand>(new PStitchAddCmdByMenu(w, id, current, 1, sequin)));
    } else if (PStcSelection* selection = w->getStitchSelection()) {
        step->addCommand(PHandle<PCommand>(new PMultiStitchCommandCmd(w, *selection, id, sequin)));
    } else {
        step->addCommand(PHandle<PCommand>(new PStitchCommandCmd(w, current, id, sequin)));
    }
    UnifiedDesign& design = *window->getUnifiedDesign();
    if (GenericSegment* holder = current ? design.getSegment(design.findSegment(current)) : nullptr) {
        PList<PSetting*> all;
        holder->getAllSettingList(all);
        PList<PSetting*> changed = copySequinSettings(all, first, second);
        if (!changed.isEmpty()) {
            PSelection only(holder, 0);
            step->addCommand(PHandle<PCommand>(new PSetMultiCmd(w, changed, all, &only)));
        }
        for (PSetting* s : changed) delete s;
    }
    PCommand* logged = step;
    log->add(logged);
    return 1;
}
}  // namespace

PList<PSetting*> copySequinSettings(const PList<PSetting*>& settings, const SequinChoice& first,
                                    const SequinChoice& second) {
    PList<PSetting*> out;
    for (PSetting* s : settings) {
        PSetting* copy = s ? s->copy() : nullptr;
        if (!copy) continue;
        if (takeSequin(*copy, first, second))
            out.add(copy);
        else
            delete copy;
    }
    return out;
}

void installSequinCommands() { stitchSeams().sequinCommand = runSequinCommand; }
}  // namespace mainwin
