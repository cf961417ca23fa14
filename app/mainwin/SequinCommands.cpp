#include "mainwin/SequinCommands.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PchWin.h"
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

// The name the shape table holds the shape under; "" for none.
PString shapeName(const PGUIDWrapper& id) {
    for (const PString& name : gSequinShapeManager.getNames())
        if (auto shape = gSequinShapeManager.lookup(name); shape && shape->getID() == id) return shape->getName();
    return PString();
}

bool isOne(const PLabel* l, const PLabel& a, const PLabel& b, const PLabel& c) { return l == &a || l == &b || l == &c; }

// Gives the copy the value the sequin has for its label; false for a label
// that describes no sequin.
bool takeSequin(PSetting& s, const SequinChoice& first, const SequinChoice& second) {
    const PLabel* l = s.getLabel();
    for (int head = 0; head < 2; ++head) {
        const SequinChoice& c = head == 0 ? first : second;
        const bool one = head == 0;
        if (one ? isOne(l, gSequinSize, gStitchSequinSize, gSequinFillSize)
                : isOne(l, gSequin2Size, gStitchSequin2Size, gSequinFill2Size)) {
            s.setValue(PSetting(l, c.size * kMillimetresPerFifth));
            return true;
        }
        if (one ? isOne(l, gSequinHoleSize, gStitchSequinHoleSize, gSequinFillHoleSize)
                : isOne(l, gSequin2HoleSize, gStitchSequin2HoleSize, gSequinFill2HoleSize)) {
            s.setValue(PSetting(l, c.holeSize * kMillimetresPerFifth));
            return true;
        }
        if (one ? isOne(l, gSequinShape, gStitchSequinShape, gSequinFillShape)
                : isOne(l, gSequin2Shape, gStitchSequin2Shape, gSequinFill2Shape)) {
            s.setString(shapeName(c.shape));
            return true;
        }
        if (one ? isOne(l, gSequinColor, gStitchSequinColor, gSequinFillColor)
                : isOne(l, gSequin2Color, gStitchSequin2Color, gSequinFill2Color)) {
            s.setSelectedInd(c.needle - 1);
            return true;
        }
    }
    if (l == &gStitchSequinIsUsePattern) {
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
