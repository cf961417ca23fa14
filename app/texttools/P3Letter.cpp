/*
 * Turns a dragged line and height into a three-letter monogram segment. Mouse and key events go to
 * the text box until it reports done, while the status line follows the measurements; then the
 * dialog asks for the letters if no text is set, and buildMonogram makes the segment and leaves
 * its insertion as the pending command. The text box and the setting list are shared by these
 * steps, so they are read before the text and the box are cleared. Once the gesture is done,
 * monogramDone_ turns further events away until cleanup supplies a fresh box.
 */
#include "texttools/P3Letter.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "texttools/TextStatus.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <cmath>
#include <string>

namespace {
constexpr int kMonogramStatus = 852;  // "Three Letter Monogram"
// The first two are prompts for the next step of the gesture; the other three are formats for the
// measured values, joined into one status text.
constexpr int kP3LetterEnterBaseline = 511, kP3LetterEnterHeight = 512, kP3LetterLengthStatus = 513,
              kP3LetterHeightStatus = 514, kP3LetterAngleStatus = 515;
constexpr int kMonogramCaption = 1932;
constexpr int kMonogramArrow = 32512;
// The middle letter's share over the others' height, percent.
constexpr double kDefaultCompress = 150.0;

const DialogItem kMonogramItems[] = {
    {WC_STATIC, -1, "Text:", WS_VISIBLE | SS_LEFT, 1, 9, 60, 8},
    {WC_STATIC, -1, "Decorations:", WS_VISIBLE | SS_LEFT, 4, 24, 60, 8},
    {WC_EDIT, P3LetterDialog::kText, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 66, 6, 48, 12},
    {WC_EDIT, P3LetterDialog::kDecorations, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 66, 22, 48, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 17, 40, 45, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 68, 40, 45, 14},
};
const DialogTemplate kMonogramTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       "Three-Letter Monogram",
                                       "MS Sans Serif",
                                       8,
                                       0,
                                       0,
                                       127,
                                       58,
                                       kMonogramItems,
                                       static_cast<int>(sizeof kMonogramItems / sizeof kMonogramItems[0])};
// Runs during static initialisation, so the template is registered before a dialog asks for it by
// name.
const bool kMonogramResources = [] {
    platform::resources::addDialogTemplate(P3LetterDialog::kTemplate, kMonogramTemplate);
    return true;
}();

// Accepts mouse messages from WM_MOUSEMOVE to WM_RBUTTONDBLCLK, which leaves out the middle button
// and the wheel, the keyboard messages WM_KEYDOWN, WM_KEYUP and WM_CHAR, and five application
// messages above WM_USER.
bool isMonogramMessage(unsigned m) {
    return (m >= 0x200 && m <= 0x206) || (m >= 0x601 && m <= 0x605) || (m >= 0x100 && m <= 0x102);
}
}  // namespace

// ---- the dialog ----

P3LetterDialog::P3LetterDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate) {
    (void)app;
    (void)kMonogramResources;
}

P3LetterDialog::~P3LetterDialog() {
    textEdit_ = decorationsEdit_ = nullptr;
    text_ = decorations_ = nullptr;
}

// Keeps the pointers alone: setupWindow reads the strings and transfer writes them, so both must
// outlive execute.
void P3LetterDialog::setTexts(PString* text, PString* decorations) {
    text_ = text;
    decorations_ = decorations;
}

// The fields start with the caller's present texts. After an error in the base class the edit
// pointers stay null, which transfer checks.
int P3LetterDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    textEdit_ = new PEdit(this, kText);
    textEdit_->limitText(kTextLimit);
    if (text_) textEdit_->setText(*text_);
    decorationsEdit_ = new PEdit(this, kDecorations);
    decorationsEdit_->limitText(kTextLimit);
    if (decorations_) decorationsEdit_->setText(*decorations_);
    const PString caption = getStringResManager()->get(kMonogramCaption);
    if (!caption.isEmpty()) setCaption(caption);
    return ok;
}

// Acts for direction 1, reading the controls out. The main text is required: without its pointer
// the decorations are not copied either.
void P3LetterDialog::transfer(int direction) {
    if (direction != 1 || !text_ || !textEdit_) return;
    *text_ = textEdit_->getLine(0, kTextLimit + 1);
    if (decorations_ && decorationsEdit_) *decorations_ = decorationsEdit_->getLine(0, kTextLimit + 1);
}

// ---- the tool ----

P3Letter::P3Letter() : PGTextTool(0), textBox_(std::make_unique<PTextBox>(1)) {
    // A monogram stands on its line: no position, no base-curve type.
    dropSetting(gGTextPosition);
    dropSetting(gGTextBaseCurveType);
    // The decorations go in at index 1 and the compression at the end. Both come after the two
    // drops, so the index and the length refer to the shortened list.
    decorations_ = insertSetting(new PSetting(&g3LetterDecorationsLabel, PString()), 1);
    compress_ = insertSetting(new PSetting(&g3LetterCompress, kDefaultCompress), getMainSettings().length());
}

// The two setting pointers are cleared and not deleted, since the main list owns the settings.
P3Letter::~P3Letter() {
    textBox_.reset();
    decorations_ = compress_ = nullptr;
}

// Clearing monogramDone_ lets processEvent take events again, so the box is replaced in the same
// call and no measurement of the last gesture remains.
void P3Letter::cleanup(int flag) {
    PGTextTool::cleanup(flag);
    monogramDone_ = 0;
    textBox_ = std::make_unique<PTextBox>(1);
}

// Returns 0 without an outline window, before anything is set up. Otherwise the colour setting
// follows the window's current needle, the same one buildMonogram gives the segment.
int P3Letter::beforeActivation() {
    DozWin* w = getActiveOutlineWindow();
    if (!w) return 0;
    createBaseLineEntryTool(w);
    if (PSetting* colour = findSetting(gSegmentColor)) colour->setSelectedInd(w->getCurrentNeedle());
    setActiveGTextTool(this);
    // Escape and the other keys of the gesture go to the canvas.
    if (PWindowObject* canvas = w->getCanvas()) canvas->setFocus();
    textstatus::show(kMonogramStatus, 2);
    refreshTextSettingsRibbon();
    return 1;
}

// Shows the measurements known so far and moves the prompt on. Stage 0 means no prompt yet, 1 the
// base line prompt, 2 the height prompt. A length of -1 stands for a line with an unset end and is
// left out of the text.
void P3Letter::showMonogramStatus(DozWin* window) {
    const double s = millimetresPerUnit(window);
    const PBaseLine line = textBox_->getBaseLine();
    const DPoint start = line.getStartPoint(), end = line.getEndPoint();
    const double height = textBox_->getHeight();
    const double length = start == textBaseLineUnset || end == textBaseLineUnset ? -1 : start.distance(end) * s;
    const double hh = height * s;
    // A reference, so the assignments below are kept for the next call; each prompt is thus not
    // repeated at every mouse move once its stage is reached.
    int& stage = textstatus::promptStage(textstatus::kMonogramFamily);
    // A negative height returns to stage 1 whatever came before. With a height of 0 or more the
    // test below raises the stage to 2, in this same call if need be.
    if (stage == 0 || height < 0) {
        textstatus::show(kP3LetterEnterBaseline, 0);
        stage = 1;
    }
    PString text;
    if (length >= 0) text += textstatus::format(kP3LetterLengthStatus, textstatus::lengthText(length));
    if (hh >= 0) {
        text += textstatus::format(kP3LetterHeightStatus, textstatus::lengthText(hh));
        if (stage == 1) {
            textstatus::show(kP3LetterEnterHeight, 0);
            stage = 2;
        }
    }
    // A level line, 0 or 180 degrees, shows no angle; an unset line is treated as 0 for the same
    // effect.
    const int angle = length >= 0 ? textstatus::wholeDegrees(start, end) : 0;
    if (angle != 0 && angle != 180) text += textstatus::format(kP3LetterAngleStatus, PString(std::to_string(angle)));
    statusln(text.c_str(), 2);
}

// Returns 0 for events it leaves to others. An event that does not finish the gesture returns the
// text box's result; the one that does runs on through the dialog and the building of the segment.
int P3Letter::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventOutlineWindow(e);
    if (!window || !isMonogramMessage(e.getMessage())) return 0;
    if (monogramDone_) return 0;
    if (!getBaseLineTool()) {
        createBaseLineEntryTool(getActiveOutlineWindow() ? getActiveOutlineWindow() : window);
        refreshTextSettingsRibbon();
    }
    // The text box knows Escape as the character.
    PEvent escape(e.getWindow(), WM_CHAR, VK_ESCAPE, e.getLParam());
    const int result = textBox_->processEvent(isEscapeKey(e) ? escape : e, done);
    showMonogramStatus(window);
    monogramDone_ = done;
    if (!done) return result;
    for (int field : {0, 1, 2}) clearStatusLine(field);
    // A text set beforehand is used without asking.
    if (getText().isEmpty()) {
        PString text, decorations;
        P3LetterDialog dialog(window, nullptr);
        dialog.setTexts(&text, &decorations);
        // 2 is IDCANCEL: a cancelled dialog leaves the text empty, and the test below then ends
        // the tool just as it does for an OK with nothing typed.
        if (dialog.execute() != 2) {
            setText(text);
            decorations_->setString(decorations);
        }
    }
    if (getText().isEmpty()) {
        activateDefaultTool();
        showCursor(window, kMonogramArrow);
        done = 1;
        return 1;
    }
    // A failed build ends like an empty text: no command is left by this call, and the default
    // tool takes over.
    if (!buildMonogram(window, done)) {
        setText(PString());
        activateDefaultTool();
        showCursor(window, kMonogramArrow);
        done = 1;
        return 1;
    }
    showCursor(window, kMonogramArrow);
    // Only now may the text go, as buildMonogram has read it; empty, it makes the dialog ask again
    // for the next monogram.
    setText(PString());
    if (textBox_) textBox_->cleanup(1);
    return result;
}

int P3Letter::buildMonogram(DozWin* window, int& produce) {
    (void)produce;
    PWaitCursor wait(window);
    PDesign* design = window->currentDesign();
    GenericSegDesign* segDesign = window->getGenericSegDesign();
    if (!design || !segDesign) return 0;
    const double s = millimetresPerUnit(window);
    const PBaseLine line = textBox_->getBaseLine();
    DPoint start = line.getStartPoint(), end = line.getEndPoint();
    DPoint storedStart, storedEnd;
    window->getTextBaseline(storedStart, storedEnd);
    // No start means no line was drawn, so the stored one is used. A start without an end was a
    // single press, and the default line is centred on it: a press at (500, 200) gives (350, 200)
    // to (650, 200).
    if (start == textBaseLineUnset) {
        start = storedStart;
        end = storedEnd;
    } else if (end == textBaseLineUnset) {
        // The end must be computed first, since the next line overwrites the start it is measured
        // from.
        end = DPoint(start.x + kDefaultLine / 2, start.y);
        start = DPoint(start.x - kDefaultLine / 2, start.y);
    }
    // Across the line, to its left: where the letters stand.
    const DVector along = end - start;
    // For a line along (300, 0) this is (0, 300). With a height of 80 it is scaled to (0, 80), and
    // the step of 1.25 makes it (0, 100), the distance the stored line moves.
    DVector v(-along.y, along.x);
    PSetting* heightSetting = findSetting(gHeightLabel);
    double h = textBox_->getHeight();
    // Settings hold millimetres and the segment's geometry design units. Without a dragged height
    // the setting, or else the default, is divided by s: 20 mm at 0.1 mm per unit gives 200. A
    // dragged height goes the other way, into the setting, so that the segment receives it with
    // the rest.
    if (std::fabs(h) <= 1e-9) {
        const double* mm = heightSetting ? std::get_if<double>(&heightSetting->getValue()) : nullptr;
        h = (mm ? *mm : PGTextSeg::kDefaultHeight) / s;
    } else if (heightSetting) {
        heightSetting->setValue(PSetting(&gHeightLabel, h * s));
    }
    const double length = std::hypot(v.x, v.y);
    // The guard avoids dividing by zero when both ends coincide.
    if (length > 1e-9) v = v * (h / length);
    v = v * kNextLineStep;
    // A negative index means no insertion point, so the monogram goes behind the last segment.
    int index = window->getInsertIndex();
    if (index < 0) index = design->numSegs();
    auto* seg = new PGText3Seg(segDesign, getText(), decorations_->getString(), start, end, index);
    seg->setVirtualNeedle(window->getCurrentNeedle() + 1);
    PList<PSetting*> all;
    getAllSettingList(all);
    // A nonzero result is a refusal. The segment is still this method's to delete then, as no
    // command has been made for it.
    if (seg->setAllSettings(all) != 0) {
        // Refused: the stored line stays where it was.
        delete seg;
        return 0;
    }
    // The next monogram without a line goes a monogram and a quarter on.
    window->setTextBaseline(start + v, end + v);
    setPendingCommand(insertCommand(window, seg));
    return 1;
}
