/*
 * Keeps the current stitch, anchor and stitch selection of a stitch window and carries out edits
 * on its stitch list. A direct edit changes the list first, then notifies the stitch subject
 * through send, then repaints, so listeners find the new state. Edits that affect the structure
 * are announced as a change of the whole list, others with the one stitch and its index. Cut and
 * paste instead have a command built by the functions in stitchSeams and hand it to the
 * application.
 */
#include "designwin/PchWin.h"
#include "core/platform.h"
#include "corvane/UpdateMsg.h"
#include "designwin/PCanvas.h"
#include "designwin/PStcClipboardEdit.h"
#include "designwin/StitchSeams.h"
#include "kestrow/PCursor.h"
#include "tamsic/Sequins.h"

PchWin::PchWin(PWindow* parent, const PString& title, int unused) : DesignWin(parent, title, unused, 0) {}

PchWin::~PchWin() {
    // The navigator goes first: it refers to the layer.
    navigator_.reset();
    selection_.reset();
}

// The window owns the navigator and the caller only borrows it; a second call destroys the first
// one, so pointers to that must be dropped.
PStcNavigator* PchWin::createStitchNavigator() {
    navigator_ = std::make_unique<PStcNavigator>(this);
    return navigator_.get();
}

void PchWin::send(int id, PStcNode* node, int index) {
    PchUpdateMsg m(id);
    if (node) m.setStitch(node, index);
    getStcSubject().notify(this, m);
}

// Setting the same index again does nothing, which also ends a loop when a listener sets it back.
// The index is stored before the message goes out. The first stitch set also becomes the anchor
// (-1 means none yet). An index without a node is still stored, but it sends no message and
// selects no needle.
void PchWin::setCurrentStitch(int index) {
    if (index == current_) return;
    current_ = index;
    if (anchor_ == -1) anchor_ = index;
    PStcNode* node = getStcDesign().getStitchNode(index);
    if (!node) return;
    send(PUM_CurrentStitch, node, index);
    selectVirtualNeedle(node->getStitch().getColor());
}

void PchWin::setCurrentStitchNode(PStcNode* node, int) {
    int i = getStcDesign().find(node);
    if (i >= 0) setCurrentStitch(i);
}

PStcNode* PchWin::getCurrentStitchNode() { return getStcDesign().getStitchNode(current_); }

// Takes ownership of the selection in every case; null drops the present one.
void PchWin::setStcSelection(PStcSelection* selection) {
    std::unique_ptr<PStcSelection> handed(selection);
    if (selection == selection_.get()) {
        // Without the release, the local owner would delete the selection that the window still
        // holds.
        handed.release();  // already ours
        return;
    }
    if (selection && selection_ && *selection == *selection_) return;  // the equal copy is deleted
    selection_.reset();
    // Outside stitch mode a selection is not kept: it is deleted here.
    if (!selection || isInStitchMode()) selection_ = std::move(handed);
    repaint(1);
}

void PchWin::selectStitchIndices(const PIndexSelection* indices) {
    if (!indices || !isInStitchMode()) return;
    auto s = std::make_unique<PStcSelection>(getStcDesign());
    indices->traverse([&](int i) { s->add(getStcDesign().getStitchNode(i)); });
    setStcSelection(s.release());
}

// Extends the selection in place, skipping stitches already in it. Without a selection it starts
// one, which has no effect outside stitch mode.
void PchWin::addToStitchSelection(const PIndexSelection* indices) {
    if (!indices) return;
    if (!selection_) {
        selectStitchIndices(indices);
        return;
    }
    indices->traverse([&](int i) {
        PStcNode* n = i >= 0 ? getStcDesign().getStitchNode(i) : nullptr;
        if (n && !selection_->isIn(n)) selection_->add(n);
    });
    repaint(1);
}

// Indices 4, 5, 6 answer 1, as does a single stitch; 4, 6 answer 0, and so does an empty
// selection.
int PchWin::isSelectionConsecutive() const {
    if (!selection_) return 0;
    auto sorted = selection_->getIndexedSortedStitches();
    if (sorted.empty()) return 0;
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].index != sorted[i - 1].index + 1) return 0;
    return 1;
}

// The current stitch is tried first and with twice the reach, so it wins even over a nearer one:
// with tolerance 5 it is hit at distance 9, but not at 10.
PStcNode* PchWin::hitStitch(const DPoint& point, double tolerance) {
    if (PStcNode* cur = getCurrentStitchNode()) {
        const PStitch& s = cur->getStitch();
        if (point.distance(DPoint(s.xval(), s.yval())) < 2 * tolerance) return cur;
    }
    return getStcDesign().hit(point, tolerance);
}

namespace {
bool structural(int flags) { return flags == PSF_ColorChange || flags == PSF_Trim || flags == PSF_Stop; }
// The flags are compared as whole codes, not as bits. Each code that takes a colour is also one
// that takes data.
bool carriesData(int flags) { return flags == 15 || flags == 16 || (flags >= 38 && flags <= 48); }
bool carriesColour(int flags) { return flags == 15 || flags == 16 || flags == 38 || flags == 39; }
}  // namespace

namespace {
// The node to change: the list's own, where a list that shared its stitches
// has taken its copy first (a node of another list stays as given).
PStcNode* changeable(PStcDesign& list, PStcNode* node) {
    const int at = node ? list.find(node) : -1;
    return at < 0 ? node : list.getStitchNodeForChange(at);
}
}  // namespace

// Data and colour are ignored for codes that don't carry them, and a colour of 0 or less leaves
// the old one. Only the low 8 bits of the colour are kept: 300 is stored as 44.
void PchWin::setStitchFlags(PStcNode* node, int index, int flags, int data, int colour) {
    node = changeable(getStcDesign(), node);
    if (!node) return;
    PStitch& s = node->getStitch();
    int old = s.setFlags(flags);
    if (carriesData(flags)) s.setData(data);
    if (colour > 0 && carriesColour(flags)) s.setColor(colour & 0xFF);
    // The old flags count too: turning a trim into a plain stitch changes the structure just as
    // adding one does.
    if (structural(flags) || structural(old))
        send(PUM_StitchesChanged);
    else
        send(PUM_StitchChanged, node, index);
    repaint(1);
}

void PchWin::replaceStitch(PStcNode* node, int index, const PStitch& value) {
    node = changeable(getStcDesign(), node);
    if (!node) return;
    // Read before the assignment below overwrites them.
    const int old = node->getStitch().getFlags();
    node->getStitch() = value;
    if (structural(value.getFlags()) || structural(old))
        send(PUM_StitchesChanged);
    else
        send(PUM_StitchChanged, node, index);
    repaint(1);
}

// Answers 0, without a message or repaint, when there is no node or the list refuses the
// insertion.
int PchWin::insertStitchNode(const PStcNode* node, int index) {
    if (!node || !getStcDesign().insert(node->getStitch(), index)) return 0;
    send(PUM_StitchesChanged);
    repaint(1);
    return 1;
}

int PchWin::removeStitchAt(int index) {
    getStcDesign().remove(index);
    // Later stitches move down one index, so the whole list is announced as changed.
    send(PUM_StitchesChanged);
    repaint(1);
    return 1;
}

void PchWin::notifyStitchesChanged() { send(PUM_StitchesChanged); }

// Holds the functions that build the cut and paste commands; while one is empty, its operation
// logs no command.
StitchSeams& stitchSeams() { return platform::processState<StitchSeams>(); }

StitchSequinParams SequinChoice::asStitchParams() const {
    StitchSequinParams p;
    p.shape = sequinShapeNumberOf(shape);
    p.xRadius = p.yRadius = static_cast<int>(size);
    p.holeRadius = static_cast<int>(holeSize);
    p.needle = needle;
    return p;
}

void PchWin::copyStitches() {
    if (!selection_) return;
    PCursor(IDC_WAIT).set(this);
    PStcClipboardEdit(this).copy();
    PCursor(IDC_ARROW).set(this);
}

// Copies first, so the stitches reach the clipboard code before a command to delete them is made.
// Without an application or a delete function, the cut ends as a plain copy.
void PchWin::cutStitches() {
    if (!selection_) return;
    copyStitches();
    IToolApp* app = getToolApp();
    auto& make = stitchSeams().deleteStitches;
    if (!app || !make) return;
    if (PCommand* command = make(this, selection_.get())) app->logCommand(getCanvas(), command);
}

// Needs a current stitch, whose node is given to the command as the place to paste at; an empty
// clipboard leaves everything as it was.
void PchWin::pasteStitches() {
    PStcNode* node = getCurrentStitchNode();
    if (!node) return;
    std::vector<PStitch> stitches = PStcClipboardEdit(this).getClipboardStitches();
    IToolApp* app = getToolApp();
    auto& make = stitchSeams().addStitches;
    if (stitches.empty() || !app || !make) return;
    if (PCommand* command = make(this, node, stitches)) app->logCommand(getCanvas(), command);
}
