/*
 * Feeds mouse and key events to an embedded text box and, once that reports done, turns its base
 * line and height into lettering. processEvent settles the height in millimetres, stores it in the
 * height setting, and builds either plain path points or a box form, depending on the
 * justification and the vertical flag. createTextSegment then asks for the lines of text and
 * builds the segments. Heights are held in millimetres in the setting and in design units in the
 * geometry, with millimetresPerUnit converting between them.
 */
#include "texttools/PGFillTool.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "kestrow/PEvent.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "texttools/TextStatus.h"
#include "wexlin/PBoxForm.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPGFillToolEnterBaseline = 511, kPGFillToolEnterHeight = 512, kPGFillToolLengthStatus = 513,
              kPGFillToolHeightStatus = 514, kPGFillToolAngleStatus = 515;

bool isUnset(const DPoint& p) { return p == textBaseLineUnset; }

SimplePathLocationTriple locationAt(const DPoint& p) { return SimplePathLocationTriple(p); }
}  // namespace

// ---- the fill-type setting ----

PGFillType::PGFillType(PGTextTool* tool, const PLabel* label, const PSettingChoices* choices)
    : PListData(label, choices, 0), tool_(tool) {}

// Returns 1 whatever the base class reports.
int PGFillType::setValue(const PSetting& o, PSettingMemento** memento) {
    PListData::setValue(o, memento);
    return 1;
}

int PGFillType::setValueNoGenerate(const PSetting& o) {
    PListData::setValue(o);
    return 1;
}

// ---- the tool ----

PGFillTool::PGFillTool(int vertical) : PGTextTool(vertical), textBox_(std::make_unique<PTextBox>(1)) {
    // Box justification is the starting choice; processEvent makes a box form only while it is
    // selected and the tool is not vertical.
    if (PSetting* justify = findSetting(gGTextJustify)) justify->setSelectedInd(kBoxJustify);
}

PGFillTool::~PGFillTool() { textBox_.reset(); }

int PGFillTool::paintEvent(GContext& gc) { return textBox_ ? textBox_->paintEvent(gc) : 0; }

void PGFillTool::setActiveWindow(PWindowObject* w) {
    if (textBox_) textBox_->setActiveWindow(w);
    PGTextTool::setActiveWindow(w);
}

// The text box reports -1 for a length or height that does not apply, and the sign survives
// scaling, so that part is left out. A negative height also returns the prompt to the base line;
// the first height of 0 or more moves it on, once.
void PGFillTool::showTextBoxStatus(DozWin* window) {
    const double scale = millimetresPerUnit(window);
    const PBaseLine line = textBox_->getBaseLine();
    const double lengthMm = line.getLength() * scale;
    const double heightMm = textBox_->getHeight() * scale;
    int& stage = textstatus::promptStage(textstatus::kFillFamily);
    if (stage == 0 || heightMm < 0) {
        textstatus::show(kPGFillToolEnterBaseline, 0);
        stage = 1;
    }
    PString text;
    if (lengthMm >= 0) text += textstatus::format(kPGFillToolLengthStatus, textstatus::lengthText(lengthMm));
    if (heightMm >= 0) {
        text += textstatus::format(kPGFillToolHeightStatus, textstatus::lengthText(heightMm));
        if (stage == 1) {
            textstatus::show(kPGFillToolEnterHeight, 0);
            stage = 2;
        }
    }
    const int angle = textstatus::wholeDegrees(line.getStartPoint(), line.getEndPoint());
    if (angle != 0 && angle != 180) text += textstatus::format(kPGFillToolAngleStatus, PString(std::to_string(angle)));
    status_ = text;
    statusln(text.c_str(), 2);
}

int PGFillTool::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventOutlineWindow(e);
    if (!window || !textBox_) return 0;
    const double scale = millimetresPerUnit(window);
    if (done_) return 0;
    // The text box knows Escape as the character.
    PEvent escape(e.getWindow(), WM_CHAR, VK_ESCAPE, e.getLParam());
    const int used = textBox_->processEvent(isEscapeKey(e) ? escape : e, done);
    showTextBoxStatus(window);
    // Remembering done makes later events return 0 while it stays set.
    done_ = done;
    if (!done) return used;
    for (int field : {0, 1, 2}) clearStatusLine(field);

    // The height: the dragged one (at least the least height), else the
    // setting's.
    PSetting* heightSetting = findSetting(gHeightLabel);
    const double* current = heightSetting ? std::get_if<double>(&heightSetting->getValue()) : nullptr;
    // A height of 0, as after a cancelled drag, takes the setting's value or else the default. A
    // small positive one is raised to the least height.
    double mm = textBox_->getHeight() * scale;
    if (std::fabs(mm) < 1e-9)
        mm = current ? *current : PGTextSeg::kDefaultHeight;
    else if (mm < kLeastHeight)
        mm = kLeastHeight;
    if (heightSetting) heightSetting->setValue(PSetting(&gHeightLabel, mm));
    const double h = mm / scale;

    std::list<SimplePathLocationTriple> points;
    PHandle<PBoxForm> box;
    const PBaseLine line = textBox_->getBaseLine();
    DPoint s = line.getStartPoint(), e2 = line.getEndPoint();
    PSetting* justify = findSetting(gGTextJustify);
    if (isVerticalLine() || !justify || justify->getSelectedInd() != kBoxJustify) {
        if (isUnset(s)) s = DPoint(0, 0);
        points.push_back(locationAt(s));
        if (!isUnset(e2)) points.push_back(locationAt(e2));
    } else {
        // Both points are unset when the line was cancelled before a press; the window then
        // supplies the base line.
        if (isUnset(s)) {
            window->getTextBaseline(s, e2);
        } else if (isUnset(e2)) {
            // No end: a line of the monogram's default length centred on
            // the press.
            e2 = DPoint(s.x + 150, s.y);
            s = DPoint(s.x - 150, s.y);
        }
        const DVector d = s - e2;
        const double length = std::hypot(d.x, d.y);
        // The box stands on the side the height was dragged to: left of
        // the line from its start to its end.
        DVector n(d.y, -d.x);
        // Example: a line from (0, 0) to (100, 0) with h 20 gives d (-100, 0) and n (0, 100),
        // scaled to (0, 20), so the box's far side runs from (0, 20) to (100, 20). A line of no
        // length is not scaled, which avoids dividing by zero.
        if (length > 1e-9) n = n * (h / length);
        const DPoint u = s + n, v = e2 + n;
        box = PHandle<PBoxForm>(new PBoxForm(u.x, u.y, v.x, v.y, s.x, s.y, e2.x, e2.y));
        // The points passed along with the box form a horizontal pair as far apart as the base
        // line is long; its slope is held by the box corners alone.
        const DVector w(length, 0);
        const DPoint c = u + DVector(0, h) + w * 0.5;
        points.push_back(locationAt(c - w * 0.5));
        points.push_back(locationAt(c + w * 0.5));
    }
    createTextSegment(window, points, 0, box);
    // Puts the text box back to its base-line step; the points were copied out before.
    textBox_->cleanup(1);
    return used;
}

// If no lines are given, nothing is built, but finishTextSegment still runs to close the
// operation.
void PGFillTool::createTextSegment(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                                   PHandle<PBoxForm> box) {
    PWaitCursor wait(window);
    PList<PString> lines;
    int split = 0;
    if (promptLines(window, lines, split)) {
        std::list<SimplePathLocationTriple> entered = points;
        const DPoint r = entered.empty() ? DPoint(0, 0) : entered.front().vertex;
        BuildOptions options;
        options.adjustChenille = 0;
        if (isVerticalLine() && entered.size() == 1) {
            // A single click: the line runs up from it as far as the longest
            // line of letters reaches at the height.
            size_t longest = 0;
            // The longest line is measured by its string size. With 5 characters, 10 mm and 0.1 mm
            // per unit, the run below is 5 * 10 / 0.1 = 500 units upwards.
            for (int i = 0; i < lines.length(); ++i) longest = std::max(longest, lines[i].str().size());
            PSetting* heightSetting = findSetting(gHeightLabel);
            const double* mm = heightSetting ? std::get_if<double>(&heightSetting->getValue()) : nullptr;
            const double run =
                static_cast<double>(longest) * (mm ? *mm : PGTextSeg::kDefaultHeight) / millimetresPerUnit(window);
            entered.push_back(locationAt(r + DVector(0, run)));
            options.alignBoxToY = 1;
            options.y = r.y;
        }
        buildTextSegments(window, entered, pathKind, box, lines, split, options);
    }
    finishTextSegment(window);
}
