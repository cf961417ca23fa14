/*
 * Bends the selected outlines into an envelope, undoes that, and lets the user pick the envelope
 * from a list. The command works on its own copy of the selection through two forms: envelopeForm_
 * makes the change and yields a memento, which plainForm_ uses to undo it. Each undo uses up the
 * memento, so an execute has to come before it. The dialog is separate from the command and only
 * writes an index to the caller's int.
 */
#include "editcmds/ApplyEnvelopeCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/EnvelopeForm.h"
#include "fosmere/PDesign.h"
#include "kestrow/PListBox.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"
#include "tamsic/tamsic.h"
#include "win32/dialog.h"
#include "win32/listbox.h"

namespace {
namespace envelopecmd {

constexpr int kManualType = 13;
// The list keeps the height the template gives it.
constexpr DWORD kNoIntegralHeight = 0x100;

// False for a null segment or one that is no PathSeg, since the cast then yields null.
bool isManual(GenericSegment* s) {
    auto* p = dynamic_cast<PathSeg*>(s);
    return p && p->getStitchClientType() == kManualType;
}

// The box turned over: its top corners where its bottom ones were.
PBoxForm turned(const PBoxForm& box) {
    DPoint c0 = box.getCornerHandle(0), c1 = box.getCornerHandle(1), c2 = box.getCornerHandle(2),
           c3 = box.getCornerHandle(3);
    // The corners go in as 2, 3, 0, 1, so turning an already turned box would bring the first one
    // back.
    return PBoxForm(c2.x, c2.y, c3.x, c3.y, c0.x, c0.y, c1.x, c1.y);
}

const DialogItem kEnvelopeItems[] = {
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 196, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 196, 24, 50, 14},
    {WC_LISTBOX, ApplyEnvelopeDlg::kPictureList, "",
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
         kNoIntegralHeight,
     7, 7, 175, 152},
};
const DialogTemplate kEnvelopeTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       "Apply Envelope",
                                       "MS Sans Serif",
                                       8,
                                       0,
                                       0,
                                       255,
                                       166,
                                       kEnvelopeItems,
                                       static_cast<int>(sizeof kEnvelopeItems / sizeof kEnvelopeItems[0])};

}  // namespace envelopecmd
}  // namespace

ApplyEnvelopeCmd::ApplyEnvelopeCmd(IDesignWin* window, int envelopeIndex, int generate)
    : PBaseCmd(window), window_(window), generate_(generate) {
    DozWin* w = editcmds::outlineLayer(window);
    PSelection* current = w ? w->getSelection(1) : nullptr;
    // Without an outline layer or a selection this is an empty selection, never null. Both forms
    // get a raw pointer to it, so it is made before them and, being declared first, destroyed
    // after them.
    selection_ = current ? std::make_unique<PSelection>(*current) : std::make_unique<PSelection>();
    plainForm_ = std::make_unique<PSelectionGroupForm>(selection_.get(), 1, 0, 0);
    envelopeForm_ = std::make_unique<PSelectionGroupForm>(selection_.get(), 1, 1, envelopeIndex);
}

// Defined here because the header only forward declares the classes held by unique_ptr, and
// deleting them needs the full types.
ApplyEnvelopeCmd::~ApplyEnvelopeCmd() = default;

void ApplyEnvelopeCmd::prepareManualSegments() {
    if (selection_->getNumSegments() <= 1) return;
    // Under an envelope already the boxes are turned from what they are.
    const bool resetFirst = !selection_->isUsingEnvelope();
    for (GenericSegment* s : selection_->getSegments()) {
        if (!envelopecmd::isManual(s)) continue;
        auto saved = manualForms_.find(s);
        if (saved == manualForms_.end()) {
            // The first execute keeps the box the segment has and the one to
            // turn, so that every later execute turns that same box once.
            PHandle<PBoxForm> original = s->getBoxform();
            // A segment skipped here gets no entry in manualForms_, so undo leaves its box alone.
            if (!original) continue;
            PBoxForm kept(*original.get());
            if (resetFirst) s->resetBoxform();
            PHandle<PBoxForm> base = s->getBoxform();
            if (!base) continue;
            saved = manualForms_.emplace(s, std::make_pair(kept, PBoxForm(*base.get()))).first;
        }
        // After an undo the live box is the kept original, which can differ from the base if the
        // first run reset it; hence the turn starts from the saved base.
        if (PHandle<PBoxForm> box = s->getBoxform()) *box.get() = envelopecmd::turned(saved->second.second);
    }
}

void ApplyEnvelopeCmd::handOverSelection(int usingEnvelope) {
    // The window gets a new PSelection over the same segments, so selection_ stays with the
    // command for undo and redo.
    if (DozWin* w = editcmds::outlineLayer(window_))
        w->replaceSelection(new PSelection(selection_->getSegments(), usingEnvelope));
}

void ApplyEnvelopeCmd::markSelectedOutOfDate() {
    for (GenericSegment* s : selection_->getSegments())
        if (auto* p = dynamic_cast<PathSeg*>(s)) p->markStitchesOutOfDate(1, 0);
}

int ApplyEnvelopeCmd::execute() {
    prepareManualSegments();
    memento_ = envelopeForm_->updateXForm();
    handOverSelection(1);
    UnifiedDesign* design = editcmds::unifiedWindow(window_) ? window_->getUnifiedDesign() : nullptr;
    if (generate_ && design) {
        // genState_ and commandData_ are filled here and handed to undoUnifiedSegmentCommand
        // later. The segments are marked out of date before generating, as generateDesignStitches
        // is given the design and not a list of segments.
        preprocessUnifiedSegmentCommand(*design, genState_, commandData_);
        for (GenericSegment* s : selection_->getSegments()) processUnifiedSegmentCommand(*design, commandData_, s);
        markSelectedOutOfDate();
        generateDesignStitches(*design);
        postprocessUnifiedSegmentCommand(*design, commandData_);
    }
    window_->repaint(1);
    return 1;
}

int ApplyEnvelopeCmd::undo() {
    // The memento is moved away, leaving memento_ empty until the next execute. The manual boxes
    // are written after this step, so the saved ones have the last word.
    plainForm_->undoXForm(std::move(memento_));
    // The manual segments get back the boxes they had before.
    for (auto& [segment, forms] : manualForms_)
        if (PHandle<PBoxForm> box = segment->getBoxform()) *box.get() = forms.first;
    handOverSelection(0);
    UnifiedDesign* design = editcmds::unifiedWindow(window_) ? window_->getUnifiedDesign() : nullptr;
    if (generate_ && design) {
        markSelectedOutOfDate();
        undoUnifiedSegmentCommand(*design, genState_, commandData_);
    }
    return 1;
}

int ApplyEnvelopeCmd::canPreserveStcEdits() {
    // Without generation or a unified design this command remakes no stitches, so hand edits are
    // not at stake.
    if (!generate_) return 1;
    UnifiedDesign* design = editcmds::unifiedWindow(window_) ? window_->getUnifiedDesign() : nullptr;
    if (!design) return 1;
    for (GenericSegment* s : selection_->getSegments())
        if (s && s->isStitchesModified()) return 0;
    return 1;
}

void fillPictureListFromSetting(PImgListBox& list, const PSetting& setting) {
    for (const PString& text : setting.getPossibleStrings()) list.addString(text);
    int selected = setting.getSelectedInd();
    // The strings are added first because the index is checked against the list's count: with 5
    // entries, 0 to 4 select one, while -1 or 5 leaves the selection as it is.
    if (selected >= 0 && selected < list.getCount()) {
        PList<long> one;
        one.add(selected);
        list.setSelIndexes(one);
    }
}

ApplyEnvelopeDlg::ApplyEnvelopeDlg(PWindowObject* parent, int* chosenIndex)
    : PDialog(parent, kTemplate), chosen_(chosenIndex) {
    platform::resources::ensureDialogTemplate(kTemplate, envelopecmd::kEnvelopeTemplate);
}

ApplyEnvelopeDlg::~ApplyEnvelopeDlg() { list_ = nullptr; }

int ApplyEnvelopeDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    // On an error the list and the setting are not made, which is why okEvent tests list_.
    if (isError()) return ok;
    list_ = new PImgListBox(this, kPictureList);
    setting_ = std::make_unique<PListData>(&gEnvelope, &gEnvelopeData, chosen_ ? *chosen_ : 0);
    fillPictureListFromSetting(*list_, *setting_);
    return ok;
}

void ApplyEnvelopeDlg::okEvent() {
    if (list_ && chosen_) {
        PList<long> selected;
        list_->getSelIndexes(selected);
        // With nothing selected the caller's int keeps its value.
        if (!selected.isEmpty()) *chosen_ = static_cast<int>(selected[0]);
    }
    PDialog::okEvent();
}
