/*
 * Runs the chenille page: six line rows around a moss fill, held in tables that are bound, loaded
 * and joined to controls in turn. updateChenilleControls then enables the rows from the chosen
 * types, the style mode and the lock, and settles the run connections from the sew order. That
 * order is read from the effects page at set-up and again at each notification, while the moss
 * fill type travels the other way through tellMossFillType. Both exchanges are skipped when no
 * effects page is linked.
 */
#include "stitchpages/PSChenPage.h"
#include "stitchpages/PSChenEffectPage.h"

namespace {
// One line row: its labels and its controls.
struct ChenLine {
    // The table below fills these fields by position, seven labels and then nine control ids. Two
    // swapped ids would still compile and would tie a rule to the wrong control.
    const PLabel *type, *stitch, *offset, *height, *alwaysRun, *colorCheck, *color;
    int typeCombo, stitchEdit, offsetEdit, heightEdit, runBox, runInclude, colorBox, colorInclude, colorCombo;
};
// Before lines 1 to 3, then after lines 1 to 3.
const ChenLine kChenLines[] = {
    {&gBeforeFillLine1Type, &gBeforeFillLine1Stitch, &gBeforeFillLine1Offset, &gBeforeFillLine1Height,
     &gBeforeFillLine1AlwaysRun, &gBeforeFillLine1ColorCheck, &gBeforeFillLine1Color, 4513, 4514, 4515, 4516, 4580,
     4577, 4596, 4502, 4590},
    {&gBeforeFillLine2Type, &gBeforeFillLine2Stitch, &gBeforeFillLine2Offset, &gBeforeFillLine2Height,
     &gBeforeFillLine2AlwaysRun, &gBeforeFillLine2ColorCheck, &gBeforeFillLine2Color, 4517, 4518, 4519, 4520, 4581,
     4578, 4597, 4503, 4591},
    {&gBeforeFillLine3Type, &gBeforeFillLine3Stitch, &gBeforeFillLine3Offset, &gBeforeFillLine3Height,
     &gBeforeFillLine3AlwaysRun, &gBeforeFillLine3ColorCheck, &gBeforeFillLine3Color, 4521, 4522, 4523, 4524, 4582,
     4579, 4598, 4504, 4592},
    {&gAfterFillLine1Type, &gAfterFillLine1Stitch, &gAfterFillLine1Offset, &gAfterFillLine1Height,
     &gAfterFillLine1AlwaysRun, &gAfterFillLine1ColorCheck, &gAfterFillLine1Color, 4533, 4534, 4535, 4536, 4586, 4583,
     4599, 4505, 4593},
    {&gAfterFillLine2Type, &gAfterFillLine2Stitch, &gAfterFillLine2Offset, &gAfterFillLine2Height,
     &gAfterFillLine2AlwaysRun, &gAfterFillLine2ColorCheck, &gAfterFillLine2Color, 4537, 4538, 4539, 4540, 4587, 4584,
     4600, 4606, 4594},
    {&gAfterFillLine3Type, &gAfterFillLine3Stitch, &gAfterFillLine3Offset, &gAfterFillLine3Height,
     &gAfterFillLine3AlwaysRun, &gAfterFillLine3ColorCheck, &gAfterFillLine3Color, 4541, 4542, 4543, 4544, 4588, 4585,
     4601, 4607, 4595},
};
// Indexes 0 to 2 of kChenLines are the lines before the fill and 3 to 5 those after it; the loops
// and the coupling rely on this split.
constexpr int kLinesPerGroup = 3;
// The column headings, which the binders take as captions.
enum : int { kTypeHeading = 4506, kStitchHeading = 4507, kOffsetHeading = 4508, kHeightHeading = 4402 };
enum : int { kRunHeading = 4568, kColorCaption = 4608 };
enum : int { kMossType = 4526, kMossStitch = 4527, kMossOffset = 4528, kMossHeight = 4529 };
// Each group macro is a plain list of three ids, so that several groups fit into one enable or
// disable call.
#define CHEN_LATTICE_GROUP 4552, 4555, 4548
#define CHEN_CONTOUR_GROUP 4558, 4559, 4560
#define CHEN_SPIRO_GROUP 4545, 4546, 4547

const PageRow kSpacingRows[] = {
    {&gLatticeLineSpacing, 4548, 4555, RowBind::Edit},
    {&gContourFillSpacing, 4560, 4559, RowBind::Edit},
    {&gSpiroMossFillDensity, 4547, 4546, RowBind::Edit},
};
const PageRow kMossRows[] = {
    {&gMossFillType, kMossType, kTypeHeading, RowBind::ListCombo},
    {&gMossFillStitch, kMossStitch, kStitchHeading, RowBind::Edit},
    {&gMossFillOffset, kMossOffset, kOffsetHeading, RowBind::Edit},
    {&gMossFillHeight, kMossHeight, kHeightHeading, RowBind::Edit},
};
// The type, colour and moss fill choices that lock their rows.
constexpr int kNoLine = 2, kNoMossFill = 2;
constexpr int kContourFill = 0, kLatticeFill = 1, kSpiroFill = 3;
// Sew orders: lines of one type share run connections; no run connections.
constexpr int kCoupledByType = 0, kNoRunConnections = 2;

// The run, colour and thread rows are built from a line when needed, so binding and loading use
// the same ids. All six run boxes share one heading as their caption.
PageRow runRow(const ChenLine& l) { return {l.alwaysRun, l.runBox, kRunHeading, RowBind::CheckBox, l.runInclude}; }
PageRow colorRow(const ChenLine& l) {
    return {l.colorCheck, l.colorBox, kColorCaption, RowBind::CheckBox, l.colorInclude};
}
PageRow colorComboRow(const ChenLine& l) { return {l.color, l.colorCombo, 0, RowBind::Thread}; }
}  // namespace

// Takes the labels in the same order in which setupWindow joins the controls: run connections,
// lines before, moss fill, lines after, spacings, thread colours and colour checks. Answers 1 only
// when no label at all was bound.
int PSChenPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    auto take = [&](const PLabel* label) { found += bindLabel(list, *label) ? 1 : 0; };
    for (const ChenLine& l : kChenLines) take(l.alwaysRun);
    for (int i = 0; i < kLinesPerGroup; ++i)
        for (const PLabel* label :
             {kChenLines[i].type, kChenLines[i].stitch, kChenLines[i].offset, kChenLines[i].height})
            take(label);
    for (const PageRow& r : kMossRows) take(r.label);
    for (int i = kLinesPerGroup; i < 2 * kLinesPerGroup; ++i)
        for (const PLabel* label :
             {kChenLines[i].type, kChenLines[i].stitch, kChenLines[i].offset, kChenLines[i].height})
            take(label);
    for (const PageRow& r : kSpacingRows) take(r.label);
    for (const ChenLine& l : kChenLines) take(l.color);
    for (const ChenLine& l : kChenLines) take(l.colorCheck);
    return found ? 0 : 1;
}

void PSChenPage::loadSettings(const PList<PSetting*>& list) {
    for (const ChenLine& l : kChenLines) {
        loadRow(list, runRow(l));
        loadRow(list, {l.type, l.typeCombo, 0, RowBind::ListCombo});
        // These rows are made only for loading and carry no control ids, just the label and the
        // kind of row.
        for (const PLabel* label : {l.stitch, l.offset, l.height}) loadRow(list, {label, 0, 0, RowBind::Edit});
        loadRow(list, colorComboRow(l));
        loadRow(list, colorRow(l));
    }
    for (const PageRow& r : kMossRows) loadRow(list, r);
    for (const PageRow& r : kSpacingRows) loadRow(list, r);
    // The rule reads and changes controls, so it waits for a window; setupWindow runs it for
    // settings loaded earlier.
    if (this->getHWND()) updateChenilleControls();
}

int PSChenPage::setupWindow() {
    int r = PSChenBase::setupWindow();
    for (const ChenLine& l : kChenLines) bindControl(runRow(l));
    auto bindLine = [&](const ChenLine& l) {
        bindControl({l.type, l.typeCombo, kTypeHeading, RowBind::ListCombo});
        bindControl({l.stitch, l.stitchEdit, kStitchHeading, RowBind::Edit});
        bindControl({l.offset, l.offsetEdit, kOffsetHeading, RowBind::Edit});
        bindControl({l.height, l.heightEdit, kHeightHeading, RowBind::Edit});
    };
    for (int i = 0; i < kLinesPerGroup; ++i) bindLine(kChenLines[i]);
    for (const PageRow& row : kMossRows) bindControl(row);
    for (int i = kLinesPerGroup; i < 2 * kLinesPerGroup; ++i) bindLine(kChenLines[i]);
    for (const PageRow& row : kSpacingRows) bindControl(row);
    // Must come before updateChenilleControls, which decides the run boxes by this value. Without
    // an effects page it stays -1, which neither locks the run boxes nor couples them.
    if (effectsPage_) sewOrder_ = effectsPage_->getSewOrderChoice();
    for (const ChenLine& l : kChenLines) bindControl(colorComboRow(l));
    for (const ChenLine& l : kChenLines) bindControl(colorRow(l));
    updateChenilleControls();
    return r;
}

void PSChenPage::tellMossFillType() {
    if (effectsPage_ && setting(gMossFillType)) effectsPage_->setMossFillType(choiceOf(gMossFillType));
}

// Works in three steps whose order matters: the lines, the moss fill, then the run connections.
// The first step enables the run box of every line in use, and the last one disables those that
// the sew order locks or that follow another line, so running it earlier would lose its effect.
void PSChenPage::updateChenilleControls() {
    const bool s = styleMode(), r = lockedOut();
    for (const ChenLine& l : kChenLines) {
        if (!setting(*l.type)) continue;
        if (s || (!r && choiceOf(*l.type) != kNoLine)) {
            enable({l.stitchEdit, l.offsetEdit, l.heightEdit, l.runBox, l.colorBox});
            // The thread list is enabled only while the line's own colour box is checked, in style
            // mode too.
            enable({l.colorCombo}, isChecked(l.colorBox));
        } else {
            disable({l.stitchEdit, l.offsetEdit, l.heightEdit, l.runBox, l.colorBox, l.colorCombo});
        }
    }
    if (setting(gMossFillType)) {
        const int m = choiceOf(gMossFillType);
        tellMossFillType();
        // Style mode opens every spacing group. Otherwise only the group of the chosen fill is
        // enabled: type 1 gives the lattice group and turns off contour and spiro, while type 2 or
        // a locked page disables all three along with stitch, offset and height.
        if (s || (!r && m != kNoMossFill)) {
            enable({kMossStitch, kMossOffset, kMossHeight});
            if (m == kContourFill) {
                enable({CHEN_CONTOUR_GROUP});
                enable({CHEN_LATTICE_GROUP, CHEN_SPIRO_GROUP}, s);
            } else if (m == kLatticeFill) {
                enable({CHEN_LATTICE_GROUP});
                enable({CHEN_CONTOUR_GROUP, CHEN_SPIRO_GROUP}, s);
            } else if (m == kSpiroFill) {
                enable({CHEN_SPIRO_GROUP});
                // A spiro fill also turns off the offset that was enabled just above, so this call
                // has to follow that one.
                enable({CHEN_LATTICE_GROUP, CHEN_CONTOUR_GROUP, kMossOffset}, s);
            }
        } else {
            disable({kMossStitch, kMossOffset, kMossHeight, CHEN_LATTICE_GROUP, CHEN_CONTOUR_GROUP, CHEN_SPIRO_GROUP});
        }
    }
    // Sew order 2 disables the heading and all six run boxes. Order 0 couples them, but not in
    // style mode, where each line keeps its own run connection.
    if (s || (!r && sewOrder_ != kNoRunConnections)) {
        enable({kRunHeading});
        if (sewOrder_ == kCoupledByType && !s) coupleRunConnections();
    } else {
        disable({kRunHeading});
        for (const ChenLine& l : kChenLines) disable({l.runBox});
    }
}

void PSChenPage::coupleRunConnections() {
    for (int group = 0; group < 2; ++group)
        for (int type : {0, 1}) {
            // Starts empty for each type in each group, so lines before the fill never couple with
            // lines after it. With types 0, 1, 0 the third line follows the first and the second
            // stays free; lines of type 2 are never matched.
            const ChenLine* previous = nullptr;
            for (int i = 0; i < kLinesPerGroup; ++i) {
                const ChenLine& l = kChenLines[group * kLinesPerGroup + i];
                if (!setting(*l.type) || choiceOf(*l.type) != type) continue;
                if (previous) {
                    setChecked(l.runBox, isChecked(previous->runBox));
                    PSetting* mine = setting(*l.alwaysRun);
                    PSetting* leader = setting(*previous->alwaysRun);
                    // The stored choice is copied along with the check mark, so that the
                    // follower's setting agrees with its disabled box.
                    if (mine && leader) mine->setSelectedInd(leader->getSelectedInd());
                    disable({l.runBox});
                }
                // A follower becomes the next line's model. It has already taken the first line's
                // state, so a third line of the same type ends up with that state too.
                previous = &l;
            }
        }
}

int PSChenPage::processNotificationEvent(PEvent& e) {
    int answer = PSChenBase::processNotificationEvent(e);
    if (effectsPage_) {
        const int c = effectsPage_->getSewOrderChoice();
        // The sew order is compared here at each notification, and the rules run again only when
        // it differs from the one used last.
        if (c != sewOrder_) {
            sewOrder_ = c;
            updateChenilleControls();
        }
    }
    if (e.getMessage() == WM_COMMAND && e.getLParam()) {
        const int id = e.getCommandId();
        const int code = e.getNotifyCode();
        bool include = false;
        if (code == BN_CLICKED)
            for (const ChenLine& l : kChenLines)
                for (auto [box, value] : {std::pair{l.runInclude, l.runBox}, std::pair{l.colorInclude, l.colorBox}})
                    if (id == box) {
                        followInclude(value, box);
                        include = true;
                    }
        // A click on an include box is finished by followInclude, so the rules below are left out
        // for it.
        if (!include) {
            bool rule = code == CBN_SELCHANGE && id == kMossType;
            bool run = false;
            for (const ChenLine& l : kChenLines) {
                // A line's type decides its whole row and its colour box decides the thread list,
                // so both need the full rule.
                rule = rule || (code == CBN_SELCHANGE && id == l.typeCombo) || (code == BN_CLICKED && id == l.colorBox);
                run = run || (code == BN_CLICKED && id == l.runBox);
            }
            if (rule) updateChenilleControls();
            // A clicked run box changes no other row, so it is enough to pass its state on to the
            // lines that follow it.
            if (run && sewOrder_ == kCoupledByType && !styleMode()) coupleRunConnections();
        }
    }
    // Told after every notification, even when no rule ran, so the effects page holds the current
    // type before its own next update.
    tellMossFillType();
    return answer;
}
