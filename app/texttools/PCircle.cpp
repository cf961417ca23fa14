/*
 * Collects a centre, a radius and a second circle from mouse events and turns them, with an upper
 * and a lower text, into one lettering segment handed over as the pending command. stage_ drives
 * the gesture: 0 waits for the centre, 1 drags the radius, 2 drags the height. The release that
 * ends stage 2 sets circleDone_, which blocks further events until cleanup. The rubber-band
 * figures are drawn in XOR, so a figure has to be drawn again with its old points before they
 * change. The dialog writes into strings its caller supplies and runs when both texts are empty.
 */
#include "texttools/PCircle.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "texttools/TextStatus.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <cmath>
#include <memory>
#include <string>

namespace {
constexpr int kCircleStatus = 152;  // "Circle text"
constexpr int kDragRadius = 550, kCircleEnterHeight = 512, kCircleAngleStatus = 515, kCircleRadiusStatus = 517,
              kCircleHeightStatus = 514;
constexpr int kCircleCaption = 551;
constexpr int kCircleArrow = 32512, kCircleWait = 32514;

const DialogItem kCircleItems[] = {
    {WC_STATIC, -1, "Upper:", WS_VISIBLE | SS_LEFT, 5, 9, 40, 8},
    {WC_STATIC, -1, "Lower:", WS_VISIBLE | SS_LEFT, 5, 24, 40, 8},
    {WC_EDIT, PCircleDialog::kUpper, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 63, 7, 112, 12},
    {WC_EDIT, PCircleDialog::kLower, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 63, 23, 112, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 38, 42, 45, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 107, 42, 45, 14},
};
const DialogTemplate kCircleTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     "Circle Baseline Text",
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     179,
                                     61,
                                     kCircleItems,
                                     static_cast<int>(sizeof kCircleItems / sizeof kCircleItems[0])};
// The initialiser exists for its side effect: it registers the template under its name before a
// dialog can ask for it. The dialog's constructor mentions the constant so that it counts as used.
const bool kCircleResources = [] {
    platform::resources::addDialogTemplate(PCircleDialog::kTemplate, kCircleTemplate);
    return true;
}();

// Mouse, design-point mouse (0x601 to 0x605) and key messages pass. Of these, processEvent acts on
// 0x601 to 0x603; the others just refresh the status line and come back unused.
bool isCircleMessage(unsigned m) {
    return (m >= 0x200 && m <= 0x206) || (m >= 0x601 && m <= 0x605) || (m >= 0x100 && m <= 0x102);
}

// An XOR context with a white hairline and no fill on the event's design
// window; null without one.
std::unique_ptr<DesWinGC> circleXorContext(const PEvent& e) {
    PWindowObject* w = e.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return nullptr;
    auto gc = std::make_unique<DesWinGC>(window);
    gc->setXOR(1);
    gc->setPen(GPen(GColor::White, 0, 0));
    return gc;
}
}  // namespace

// ---- the dialog ----

PCircleDialog::PCircleDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate) {
    (void)app;
    (void)kCircleResources;
}

// Clears the pointers without deleting anything; the two strings belong to the caller.
PCircleDialog::~PCircleDialog() {
    upperEdit_ = lowerEdit_ = nullptr;
    upper_ = lower_ = nullptr;
}

void PCircleDialog::setTexts(PString* upper, PString* lower) {
    upper_ = upper;
    lower_ = lower;
}

// The edits are made after the base class has set up the window, and on an error they stay null,
// which transfer checks for. The template's title stands unless the string resource supplies a
// caption.
int PCircleDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    upperEdit_ = new PEdit(this, kUpper);
    upperEdit_->limitText(kTextLimit);
    if (upper_) upperEdit_->setText(*upper_);
    lowerEdit_ = new PEdit(this, kLower);
    lowerEdit_->limitText(kTextLimit);
    if (lower_) lowerEdit_->setText(*lower_);
    const PString caption = getStringResManager()->get(kCircleCaption);
    if (!caption.isEmpty()) setCaption(caption);
    return ok;
}

// Direction 1 copies from the edits to the caller's strings; other directions do nothing, since
// setupWindow has already filled the edits.
void PCircleDialog::transfer(int direction) {
    if (direction != 1 || !upper_ || !lower_ || !upperEdit_ || !lowerEdit_) return;
    *upper_ = upperEdit_->getLine(0, kTextLimit + 1);
    *lower_ = lowerEdit_->getLine(0, kTextLimit + 1);
}

// ---- the tool ----

PCircle::PCircle() : PGTextTool(0) {
    if (PSetting* curve = findSetting(gGTextBaseCurveType)) curve->setSelectedInd(2);
    if (PSetting* justify = findSetting(gGTextJustify)) justify->setSelectedInd(1);
    // The pointer is kept for direct access to the lower text; the setting itself belongs to the
    // list, so the destructor merely forgets it.
    bottomText_ = insertSetting(new PSetting(&gBottomTextLabel, PString()), 1);
}

PCircle::~PCircle() { bottomText_ = nullptr; }

// Both fields must be reset: with circleDone_ still set, processEvent would turn away the next
// gesture.
void PCircle::cleanup(int flag) {
    PGTextTool::cleanup(flag);
    stage_ = 0;
    circleDone_ = 0;
}

int PCircle::beforeActivation() {
    DozWin* w = getActiveOutlineWindow();
    if (!w) return 0;
    createBaseLineEntryTool(w);
    // The colour choice starts at the window's current needle.
    if (PSetting* colour = findSetting(gSegmentColor)) colour->setSelectedInd(w->getCurrentNeedle());
    setActiveGTextTool(this);
    // Escape and the other keys of the gesture go to the canvas.
    if (PWindowObject* canvas = w->getCanvas()) canvas->setFocus();
    textstatus::show(kCircleStatus, 2);
    refreshTextSettingsRibbon();
    return 1;
}

// Draws the ray to the dragged point and the circle through it. Call it with unchanged points to
// erase, then move the point and call it again to show the new figure.
void PCircle::drawRadiusFigure(PEvent& e) const {
    auto gc = circleXorContext(e);
    if (!gc) return;
    gc->moveTo(centre_);
    gc->lineTo(radiusPoint_);
    gc->circle(centre_, centre_.distance(radiusPoint_));
}

void PCircle::drawHeightFigure(PEvent& e) const {
    if (auto gc = circleXorContext(e)) gc->circle(centre_, centre_.distance(heightPoint_));
}

// Runs before the event is applied, so the figures shown are those left by the previous event. The
// shared prompt stage remembers the last stage seen, so the height prompt appears once, on the
// change from 1 to 2.
void PCircle::showCircleStatus(DozWin* window) {
    const double s = millimetresPerUnit(window);
    int& seen = textstatus::promptStage(textstatus::kCircleFamily);
    if (stage_ != 2) textstatus::show(kDragRadius, 0);
    if (stage_ == 2 && seen == 1) textstatus::show(kCircleEnterHeight, 0);
    seen = stage_;
    PString text;
    if (stage_ == 1 || stage_ == 2) {
        const int angle = textstatus::wholeDegrees(centre_, radiusPoint_);
        text += textstatus::format(kCircleAngleStatus, PString(std::to_string(angle)));
        const double r = centre_.distance(radiusPoint_) * s;
        if (r > 0) text += textstatus::format(kCircleRadiusStatus, textstatus::lengthText(r));
    }
    if (stage_ == 2) {
        // The text height is the gap between the circles, whichever is larger: radii of 30 and 42
        // units give 12 units, then scaled to millimetres.
        const double h = std::fabs(centre_.distance(radiusPoint_) - centre_.distance(heightPoint_)) * s;
        if (h > 0) text += textstatus::format(kCircleHeightStatus, textstatus::lengthText(h));
    }
    statusln(text.c_str(), 2);
}

// A full gesture is press (stage 1), release away from the centre (stage 2), then another release
// to finish. A message that is not part of the gesture returns 0.
int PCircle::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventOutlineWindow(e);
    if (!window || !isCircleMessage(e.getMessage())) return 0;
    // Finished: nothing more until the tool is cleaned up.
    if (circleDone_) return 0;
    if (!getBaseLineTool()) {
        createBaseLineEntryTool(getActiveOutlineWindow() ? getActiveOutlineWindow() : window);
        refreshTextSettingsRibbon();
    }
    showCircleStatus(window);
    const DPoint p = eventPoint(e);
    switch (e.getMessage()) {
    case 0x601:
        PCursor(IDC_CROSS).set(window->getCanvas());
        if (stage_ == 1) {
            drawRadiusFigure(e);
            radiusPoint_ = p;
            drawRadiusFigure(e);
        } else if (stage_ == 2) {
            drawHeightFigure(e);
            heightPoint_ = p;
            drawHeightFigure(e);
        } else {
            return 0;
        }
        break;
    case 0x602:
        // A press in stage 1 or 2 is used up without effect; the release after it is what counts.
        if (stage_ != 0) return 1;
        centre_ = radiusPoint_ = p;
        stage_ = 1;
        drawRadiusFigure(e);
        // The drag may leave the view, which pans after it.
        if (PWindowObject* canvas = window->getCanvas()) canvas->setMouseCapture();
        break;
    case 0x603:
        if (stage_ == 1) {
            // A release at the centre keeps the radius drag going.
            if (!(std::fabs(radiusPoint_.x - centre_.x) <= 1e-7 && std::fabs(radiusPoint_.y - centre_.y) <= 1e-7)) {
                // The height circle starts on top of the radius circle, so in XOR the two cancel
                // and only the ray shows. The first move erases the height circle, which brings
                // the radius circle back.
                heightPoint_ = radiusPoint_;
                drawHeightFigure(e);
                stage_ = 2;
            }
        } else if (stage_ == 2) {
            // Drawing both figures once more removes them. The release position is not read: the
            // height stays where the last move put it.
            drawRadiusFigure(e);
            drawHeightFigure(e);
            stage_ = 0;
            circleDone_ = 1;
        } else {
            return 0;
        }
        break;
    default: return 0;
    }
    if (!circleDone_) return 1;

    // Finished.
    if (PWindowObject* canvas = window->getCanvas()) canvas->releaseMouseCapture();
    PString upper, lower;
    // One text is enough to skip the dialog. Otherwise its strings go into the settings, where
    // buildCircleText finds the lower one again through bottomText_.
    if (getText().isEmpty() && bottomText_->getString().isEmpty()) {
        PCircleDialog dialog(window, nullptr);
        for (int field : {0, 1, 2}) clearStatusLine(field);
        dialog.setTexts(&upper, &lower);
        dialog.execute();
        setText(upper);
        bottomText_->setString(lower);
    } else {
        upper = getText();
        lower = bottomText_->getString();
    }
    done = 1;
    // With no text at all there is nothing to set, so the gesture ends with the default tool and
    // no command.
    if (upper.isEmpty() && lower.isEmpty()) {
        activateDefaultTool();
        showCursor(window, kCircleArrow);
        return 1;
    }
    showCursor(window, kCircleWait);
    if (!buildCircleText(window, upper, lower)) activateDefaultTool();
    // Both texts are emptied whether or not the build succeeded, so they do not carry over to the
    // next circle.
    setText(PString());
    bottomText_->setString(PString());
    showCursor(window, kCircleArrow);
    return 1;
}

// Returns 0 without a design or when the segment refuses its settings; the caller then falls back
// to the default tool.
int PCircle::buildCircleText(DozWin* window, const PString& upper, const PString& lower) {
    PDesign* design = window->currentDesign();
    GenericSegDesign* segDesign = window->getGenericSegDesign();
    if (!design || !segDesign) return 0;
    const double r = centre_.distance(radiusPoint_), h = centre_.distance(heightPoint_);
    double d = std::fabs(r - h);
    // The nearer circle is the inner one (the height circle when equal).
    DPoint inner = h > r ? radiusPoint_ : heightPoint_;
    // Example: radii 10 and 10.004 differ by 0.004, under the least 0.01, so the inner point moves
    // from 10 to 9.994 on its ray and d becomes 0.01. Circles equal to within 1e-9 skip this step.
    // The max with 0 keeps the point from crossing the centre.
    if (!(std::fabs(d) <= 1e-9) && d < kLeastHeight) {
        // Too thin to sew: the inner circle moves in along its ray.
        const double outer = std::max(r, h), at = std::max(outer - kLeastHeight, 0.0);
        const double was = centre_.distance(inner);
        if (was > 0) inner = centre_ + (inner - centre_) * (at / was);
        d = kLeastHeight;
    }
    // A negative insert index means the segment goes at the end of the design.
    int index = window->getInsertIndex();
    if (index < 0) index = design->numSegs();
    auto* seg = new PGTextCSeg(segDesign, upper, lower, centre_, inner, index);
    seg->setVirtualNeedle(window->getCurrentNeedle() + 1);
    // The height must be set, in millimetres, before the settings are gathered below, or the
    // segment would get the earlier value.
    if (PSetting* height = findSetting(gHeightLabel))
        height->setValue(PSetting(&gHeightLabel, d * millimetresPerUnit(window)));
    PList<PSetting*> all;
    all.add(bottomText_);
    getAllSettingList(all);
    adjustChenilleFontSettings(all);
    // A non-zero result is a refusal. No command has taken the segment yet, so it is deleted here.
    if (seg->setAllSettings(all) != 0) {
        delete seg;
        return 0;
    }
    setPendingCommand(insertCommand(window, seg));
    return 1;
}
