/*
 * Sets lettering along an arc that the user draws. processEvent passes mouse and key events to the
 * arc object, which collects the points, and shows their measurements; when it reports done, the
 * text is asked for if none is set and buildArcText makes the pending insert command. If the
 * points lie on one line, a straight text segment is built in place of an arc segment. arcDone_
 * refuses further events until cleanup makes a new arc object.
 */
#include "texttools/PArc.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "texttools/TextStatus.h"
#include <cmath>
#include <string>

namespace {
constexpr int kArcStatus = 151;  // "Arc text"
constexpr int kArcEnterBaseline = 511, kArcEnterHeight = 512, kArcLengthStatus = 513, kArcHeightStatus = 514,
              kArcAngleStatus = 515, kPlaceMidpoint = 516, kArcRadiusStatus = 517;
constexpr int kArcArrow = 32512;

bool isArcMessage(unsigned m) {
    return (m >= 0x200 && m <= 0x206) || (m >= 0x601 && m <= 0x605) || (m >= 0x100 && m <= 0x102);
}
}  // namespace

// Index 1 of the base curve type is preset for arc text; buildArcText keeps this setting from a
// segment that turns out straight.
PArc::PArc() : PGTextTool(0), textArc_(std::make_unique<PTextArc>()) {
    if (PSetting* curve = findSetting(gGTextBaseCurveType)) curve->setSelectedInd(1);
}

PArc::~PArc() { textArc_.reset(); }

void PArc::cleanup(int flag) {
    PGTextTool::cleanup(flag);
    arcDone_ = 0;
    textArc_ = std::make_unique<PTextArc>();
}

int PArc::beforeActivation() {
    DozWin* w = getActiveOutlineWindow();
    if (!w) return 0;
    createBaseLineEntryTool(w);
    if (PSetting* colour = findSetting(gSegmentColor)) colour->setSelectedInd(w->getCurrentNeedle());
    setActiveGTextTool(this);
    // Escape and the other keys of the gesture go to the canvas.
    if (PWindowObject* canvas = w->getCanvas()) canvas->setFocus();
    textstatus::show(kArcStatus, 2);
    refreshTextSettingsRibbon();
    return 1;
}

// The stage runs from 0, no prompt yet, over 1, base line, and 2, midpoint, to 3, height. The
// tests stand in rising order, so one call can pass several stages: a complete arc met at stage 0
// goes through 1 and 2 to 3.
void PArc::showArcStatus(DozWin* window) {
    const double s = millimetresPerUnit(window);
    const DPoint start = textArc_->getStartPoint(), end = textArc_->getEndPoint();
    const double offset = textArc_->getRadiusOffset();
    const double radius = textArc_->getArcRadius();
    const double length = start.distance(end) * s, r = radius * s, h = std::fabs(offset) * s;
    const int angle = textstatus::wholeDegrees(start, end);
    int& stage = textstatus::promptStage(textstatus::kArcFamily);
    PString text;
    // An offset of 0 or less starts again at stage 1, and the tests below raise it as far as the
    // points allow.
    if (stage == 0 || offset <= 0) {
        textstatus::show(kArcEnterBaseline, 0);
        stage = 1;
    }
    if (r >= 0) {
        text += textstatus::format(kArcRadiusStatus, textstatus::lengthText(r));
        if (stage == 1) {
            textstatus::show(kPlaceMidpoint, 0);
            stage = 2;
        }
    }
    if (textArc_->isArcComplete()) {
        text += textstatus::format(kArcHeightStatus, textstatus::lengthText(h));
        if (stage == 2) {
            textstatus::show(kArcEnterHeight, 0);
            stage = 3;
        }
    }
    // A negative radius means the arc has none yet. While that holds, the line's length and angle
    // are shown, and the prompt stays at the base line.
    if (length > 0 && r < 0) {
        text += textstatus::format(kArcLengthStatus, textstatus::lengthText(length));
        textstatus::show(kArcEnterBaseline, 0);
        stage = 1;
    }
    if (angle != 0 && angle != 180 && r < 0)
        text += textstatus::format(kArcAngleStatus, PString(std::to_string(angle)));
    statusln(text.c_str(), 2);
}

int PArc::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventOutlineWindow(e);
    if (!window || !isArcMessage(e.getMessage())) return 0;
    if (arcDone_) return 0;
    if (!getBaseLineTool()) {
        createBaseLineEntryTool(getActiveOutlineWindow() ? getActiveOutlineWindow() : window);
        refreshTextSettingsRibbon();
    }
    int result = textArc_->processEvent(e, done);
    arcDone_ = done;
    showArcStatus(window);
    if (!done) return result;
    for (int field : {0, 1, 2}) clearStatusLine(field);
    if (getText().isEmpty()) {
        PList<PString> lines;
        // The 0 hides the multi-line switch, so the prompt yields one line, read below as the
        // first entry.
        MixSingleLinePromptDialog prompt(window, 0);
        prompt.setTarget(&lines);
        if (prompt.execute() != 2 && !lines.isEmpty()) setText(lines[0]);
    }
    // An empty text skips the build. Both failures still run through the clearing below, which
    // must follow buildArcText because that reads the text and the arc.
    if (getText().isEmpty() || !buildArcText(window)) {
        activateDefaultTool();
        result = 1;
    }
    setText(PString());
    if (textArc_) textArc_->cleanup(1);
    showCursor(window, kArcArrow);
    return result;
}

// Returns 1 with the insert command pending, or 0 when there is no design or the segment refuses
// its settings.
int PArc::buildArcText(DozWin* window) {
    PWaitCursor wait(window);
    PDesign* design = window->currentDesign();
    GenericSegDesign* segDesign = window->getGenericSegDesign();
    if (!design || !segDesign) return 0;
    DPoint centre, start, end, arcPoint;
    textArc_->getArcPoints(centre, start, end, arcPoint);
    int index = window->getInsertIndex();
    if (index < 0) index = design->numSegs();
    PGTextSeg* seg = nullptr;
    if (textArc_->isFlat()) {
        // Three points on one line make no arc: the lettering stands on the
        // straight line the feedback showed.
        SimplePath line;
        // Two vertices are enough for the straight base line; the third point adds nothing to it.
        line.addTriple(SimplePathVertexTriple(start));
        line.addTriple(SimplePathVertexTriple(end));
        seg = new PGTextSeg(segDesign, getText(), PHashablePointer<SimplePath>(&line), index, 0);
    } else {
        seg = new PGTextASeg(segDesign, getText(), centre, start, end, arcPoint, index);
    }
    seg->setVirtualNeedle(window->getCurrentNeedle() + 1);
    // The size of the offset becomes the letter height in millimetres: 50 units at 0.1 mm per unit
    // set 5 mm. A zero offset or a flat arc keeps the height already set. This has to come before
    // the settings are applied to the segment.
    const double offset = std::fabs(textArc_->getRadiusOffset());
    if (offset != 0 && !textArc_->isFlat())
        if (PSetting* height = findSetting(gHeightLabel))
            height->setValue(PSetting(&gHeightLabel, offset * millimetresPerUnit(window)));
    PList<PSetting*> all;
    getAllSettingList(all);
    adjustChenilleFontSettings(all);
    // A straight segment must not get the arc's base curve type. The loop runs from the end so
    // that a removal does not shift the entries still to be tested.
    if (textArc_->isFlat())
        for (int i = all.length() - 1; i >= 0; --i)
            if (*all[i]->getLabel() == gGTextBaseCurveType) all.remove(i);
    // On refusal no command exists yet, so the segment is deleted here.
    if (seg->setAllSettings(all) != 0) {
        delete seg;
        return 0;
    }
    setPendingCommand(insertCommand(window, seg));
    return 1;
}
