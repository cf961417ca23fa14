/*
 * Runs the sequin fill page: a block of fill rows, then two sequin columns whose shape and pattern
 * lists need their own binding. Rows are joined at set-up, after which the shown shapes are
 * written to their settings, an unused second heading is hidden and the line spacing rule is
 * applied. That rule enables the fill direction from the sign of the spacing. It reads the typed
 * text while the person edits and the stored setting once the edit loses the focus.
 */
#include "stitchpages/PSComplexSequinFillPage.h"
#include "besko/geometry.h"
#include "corvane/PSequinShapeCombo.h"
#include <cstdlib>
#include <string>
#include <variant>

namespace {
enum : int {
    kLineSpacing = 5004,
    kEdgeConnection = 5007,
    kEdgeConnectionInclude = 50010,
    kFitToShape = 50020,
    kFitToShapeInclude = 50021,
    kFillDirection = 50019,
    kFillDirectionCaption = 50017,
    kSequin2Heading = 5532,
    kPSComplexSequinFillPageShape = 5502,
    kPSComplexSequinFillPageShape2 = 5525,
};
constexpr double kMillimetresPerInch = 25.4;

// The page's rows before the sequin columns, in the order the page joins them.
const PageRow kFillLeadRows[] = {
    {&gSequinFillType, 5001, 5000, RowBind::ListCombo},
    {&gEdgeConnection, kEdgeConnection, 50013, RowBind::CheckBox, kEdgeConnectionInclude},
    {&gAutoFitToShape, kFitToShape, 50022, RowBind::CheckBox, kFitToShapeInclude},
    {&gSequinLineSpacing, kLineSpacing, 5003, RowBind::Edit},
    {&gSequinPatternOffset, 5006, 5005, RowBind::Edit},
    {&gSequinFittingTolerance, 50023, 50024, RowBind::Edit},
    {&gSequinFillTravellingRoute, 50012, 50011, RowBind::ImageCombo},
    {&gUniformFillDirection, 50018, 50016, RowBind::ImageCombo},
    {&gOneDirectionFill, kFillDirection, kFillDirectionCaption, RowBind::ImageCombo},
};
// The two sequin columns row by row (the second column has no captions).
const PageRow kFillEditColumns[] = {
    {&gSequinFillSize, 5453, 5450, RowBind::Edit},
    {&gSequinFill2Size, 5464, 0, RowBind::Edit},
    {&gSequinFillHoleSize, 5501, 5499, RowBind::Edit},
    {&gSequinFill2HoleSize, 5523, 0, RowBind::Edit},
    {&gSequinFillTackDownDiameter, 5491, 5488, RowBind::Edit},
    {&gSequinFill2TackDownDiameter, 5490, 0, RowBind::Edit},
    {&gSequinFillSpacing, 5455, 5452, RowBind::Edit},
    {&gSequinFill2Spacing, 5465, 0, RowBind::Edit},
    {&gSequinFillRepeat, 5485, 5483, RowBind::Edit},
    {&gSequinFill2Repeat, 5498, 0, RowBind::Edit},
};
// Kept apart from the edit columns because the shape lists are joined between the two.
const PageRow kFillColourRows[] = {
    {&gSequinFillColor, 5479, 5475, RowBind::Thread},
    {&gSequinFill2Color, 5477, 0, RowBind::Thread},
};
const PageRow kFillCountRows[] = {
    {&gSequinFillNumber, 5480, 5473, RowBind::Edit},
    {&gSequinFill2Number, 5478, 0, RowBind::Edit},
};
// The labels of the second column, whose heading goes without them.
const PLabel* const kSecondFillSequinLabels[] = {
    &gSequinFill2Size,  &gSequinFill2HoleSize, &gSequinFill2TackDownDiameter, &gSequinFill2Spacing, &gSequinFill2Repeat,
    &gSequinFill2Shape, &gSequinFill2Color,    &gSequinFill2Number,
};

// The whole text as a number (blanks around it allowed).
bool readSpacingNumber(const std::string& text, double& value) {
    // strtod skips leading blanks and leaves end at the first character it could not use. An empty
    // text leaves end at the start and fails, "-0.5 " gives -0.5, and "2mm" fails because the m
    // remains.
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ') ++end;
    return *end == '\0';
}
}  // namespace

// Answers 0 when at least one of the labels was bound. The pattern and shape labels are listed
// here by hand, as no row table holds them.
int PSComplexSequinFillPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l : LabelList{&gSequinFillType,
                                     &gUniformFillDirection,
                                     &gOneDirectionFill,
                                     &gEdgeConnection,
                                     &gAutoFitToShape,
                                     &gSequinLineSpacing,
                                     &gSequinPatternOffset,
                                     &gSequinFillTravellingRoute,
                                     &gSequinFittingTolerance,
                                     &gSequinFillPattern,
                                     &gSequinFillSize,
                                     &gSequinFillHoleSize,
                                     &gSequinFillTackDownDiameter,
                                     &gSequinFillSpacing,
                                     &gSequinFillRepeat,
                                     &gSequinFillShape,
                                     &gSequinFillColor,
                                     &gSequinFillNumber,
                                     &gSequinFill2Size,
                                     &gSequinFill2HoleSize,
                                     &gSequinFill2TackDownDiameter,
                                     &gSequinFill2Spacing,
                                     &gSequinFill2Repeat,
                                     &gSequinFill2Shape,
                                     &gSequinFill2Color,
                                     &gSequinFill2Number})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

int PSComplexSequinFillPage::setupWindow() {
    int r = PSComplexSequinFillBase::setupWindow();
    for (const PageRow& row : kFillLeadRows) bindControl(row);
    // Any pattern may fill an area, however many rows it has.
    bindSequinPatternCombo(setting(gSequinFillPattern), ctlOf<PComboBox>(5530), ctl(5529), 0);
    for (const PageRow& row : kFillEditColumns) bindControl(row);
    // Both columns list the regular shapes.
    bindSequinShapeCombo(setting(gSequinFillShape), ctlOf<PSequinShapeCombo>(kPSComplexSequinFillPageShape), ctl(5496),
                         0);
    bindSequinShapeCombo(setting(gSequinFill2Shape), ctlOf<PSequinShapeCombo>(kPSComplexSequinFillPageShape2), nullptr,
                         0);
    for (const PageRow& row : kFillColourRows) bindControl(row);
    for (const PageRow& row : kFillCountRows) bindControl(row);
    // Comes after both shape lists are bound, since it reads the selection they show.
    commitShapeCombos();
    updateSequinFillHeading();
    updateLineSpacingRule();
    return r;
}

// Shapes on screen are stored first, then the list's values are loaded over them. Type, pattern,
// shapes and colours go through loadControlText and the other rows through loadRow.
void PSComplexSequinFillPage::loadSettings(const PList<PSetting*>& list) {
    commitShapeCombos();
    for (const PLabel* l : LabelList{&gSequinFillType, &gSequinFillPattern, &gSequinFillShape, &gSequinFill2Shape,
                                     &gSequinFillColor, &gSequinFill2Color})
        loadControlText(list, setting(*l), l);
    for (const PageRow& r : kFillLeadRows)
        if (r.bind != RowBind::ListCombo) loadRow(list, r);
    for (const PageRow& r : kFillEditColumns) loadRow(list, r);
    for (const PageRow& r : kFillCountRows) loadRow(list, r);
    // No rule is run here: the loaded spacing, shown in its edit, tells the
    // page of its change as typing does.
}

void PSComplexSequinFillPage::commitShapeCombos() {
    for (auto [label, id] : {std::pair<const PLabel*, int>{&gSequinFillShape, kPSComplexSequinFillPageShape},
                             {&gSequinFill2Shape, kPSComplexSequinFillPageShape2}}) {
        PSetting* s = setting(*label);
        // The setting takes the shown text only if it is bound, has a control on the page and the
        // list has a selection; otherwise it keeps the string it had.
        if (s && this->getControlMap().controlOf(s) && comboIndex(id) >= 0) s->setString(comboText(id));
    }
}

// One bound label of the second column is enough to keep the heading.
void PSComplexSequinFillPage::updateSequinFillHeading() {
    for (const PLabel* l : kSecondFillSequinLabels)
        if (setting(*l)) return;
    hide({kSequin2Heading});
}

// The value may be held as a double or an int, and both are read as millimetres. An unbound
// setting or another kind of value answers false and leaves mm as it was.
bool PSComplexSequinFillPage::settingLineSpacingMm(double& mm) const {
    PSetting* s = setting(gSequinLineSpacing);
    if (!s) return false;
    const PSetting::Value& v = s->getValue();
    if (const double* d = std::get_if<double>(&v)) {
        mm = *d;
        return true;
    }
    if (const int* i = std::get_if<int>(&v)) {
        mm = *i;
        return true;
    }
    return false;
}

void PSComplexSequinFillPage::applyLineSpacingRule(double mm) {
    const double tenths = mm * 10;
    // A spacing of -0.5 mm gives -5 tenths and turns the fill direction off. The tolerance keeps a
    // tiny negative remainder, such as -1e-10 tenths, from counting as negative.
    const bool oneWay = tenths < 0 && !IS_ZERO(tenths, 1e-9);
    enable({kFillDirectionCaption, kFillDirection}, !oneWay && !lockedOut());
}

// Without a window or a readable spacing the fill direction keeps its present state.
void PSComplexSequinFillPage::updateLineSpacingRule() {
    double mm = 0;
    if (getHWND() && settingLineSpacingMm(mm)) applyLineSpacingRule(mm);
}

void PSComplexSequinFillPage::updateLineSpacingRuleWhileTyping() {
    // The setting takes the text only when the edit loses the focus; until
    // then the typed number is what the person sees.
    PControl* edit = ctl(kLineSpacing);
    double mm = 0;
    // A half-typed text such as a lone minus sign is no number yet, so the stored spacing decides
    // until the text can be read.
    if (!getHWND() || !setting(gSequinLineSpacing) || !edit || !readSpacingNumber(edit->getText().str(), mm))
        return updateLineSpacingRule();
    // The rule expects millimetres, so in this unit a typed -0.1 is passed on as -2.54.
    if (getMeasureUnits() == 4) mm *= kMillimetresPerInch;
    applyLineSpacingRule(mm);
}

// The base handles the event first and its answer is returned unchanged; the page only adds its
// rules for notifications that come from controls.
int PSComplexSequinFillPage::processNotificationEvent(PEvent& e) {
    int answer = PSComplexSequinFillBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    switch (e.getNotifyCode()) {
    case BN_CLICKED:
        if (id == kEdgeConnectionInclude) followInclude(kEdgeConnection, kEdgeConnectionInclude);
        if (id == kFitToShapeInclude) followInclude(kFitToShape, kFitToShapeInclude);
        break;
    case CBN_SELCHANGE:
        if (id == kPSComplexSequinFillPageShape || id == kPSComplexSequinFillPageShape2) commitShapeCombos();
        break;
    // An edit sends EN_UPDATE on each change of its text, which lets the fill direction respond
    // before the setting has changed.
    case EN_UPDATE:
        if (id == kLineSpacing) updateLineSpacingRuleWhileTyping();
        break;
    // The base has taken (or refused) the text by now.
    case EN_KILLFOCUS:
        // Reads the setting again, so a refused text no longer decides the fill direction.
        if (id == kLineSpacing) updateLineSpacingRule();
        break;
    default: break;
    }
    return answer;
}
