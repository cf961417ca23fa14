/*
 * Shows, matches and stores the split laser pattern of a cut run, beside its corner and start/end
 * settings. The pattern edit holds a number counted from 1, while the design counts its patterns
 * from 0. Typing a number fills in the values through loadPattern; changing a value runs
 * matchPattern, which writes back the number found. The two would call each other in turn, so
 * current_ and the process-wide choice stop the echo. On the way out, transfer puts the number
 * into the changed settings and leaves a command with the pattern in the target.
 */
#include "stitchpages/PSControlPage.h"
#include "besko/PQuantity.h"
#include "core/platform.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "stitchpages/SplitLaserPatternCmd.h"
#include "stitchsettings/SettingsSheet.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The tables below and some calls use plain numbers for the same items, such as 5936 for
// kOscillatorGroup and 5914 for kLengthRange, so a changed id has to be followed there.
enum : int {
    kLaserPatternCaption = 5900,
    kPSControlPagePattern = 5901,
    kPatternSpin = 5902,
    kEditCurrent = 5903,
    kMatch = 5904,
    kEditAll = 5905,
    kCornerGroup = 5906,
    kCornerOff = 5907,
    kCornerOn = 5908,
    kSpeed = 5917,
    kRepeats = 5923,
    kAspirator = 5932,
    kSplitOff = 5934,
    kSplitOn = 5935,
    kOscillatorGroup = 5936,
    kGrid = 5937,
    kMaxSpeedNote = 5938,
    kAdjustCaption = 5939,
    kAdjustInclude = 5940,
    kAdjust = 5941,
    kLengthRange = 5914,
};
// The pattern's groups with every control in them, the grid and the note.
const int kPatternItems[] = {5915, 5916, kSpeed, 5918, 5919,       5920, kMaxSpeedNote, 5921,     5922, kRepeats,
                             5924, 5925, 5930,   5931, kAspirator, 5933, kSplitOff,     kSplitOn, 5936, kGrid};
// What the corner compensation governs: the effective angle and the overshoot jump.
const int kCornerItems[] = {5910, 5909, 5911, 5913, 5912, 5914};
constexpr double kMaxFrameSpeed = 83.0;  // mm/s

// The choice starts as 1, so the first page opens with editing the current pattern.
struct LaserControlChoice {
    int editCurrent = 1;
};
}  // namespace

int PSControlPage::getChoice() { return platform::processState<LaserControlChoice>().editCurrent; }
// Any value but 0 is stored as 1, so the tests for 1 and 0 elsewhere cover every case.
void PSControlPage::setChoice(int choice) { platform::processState<LaserControlChoice>().editCurrent = choice ? 1 : 0; }

PSControlPage::PSControlPage(PWindowObject* parent, LaserControlTarget* target)
    : TablePage<PSControlBase>(parent), target_(target) {}

// A null target, a null window, a window of another kind and a design of another kind all end as
// null here, so callers have one test to make.
UnifiedDesign* PSControlPage::design() const {
    auto* window = dynamic_cast<DozWin*>(target_ ? target_->designWindow : nullptr);
    return window ? dynamic_cast<UnifiedDesign*>(window->currentDesign()) : nullptr;
}

int PSControlPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gLaserCutRunPattern, &gLaserCutRunCornerCompensation, &gLaserCutRunEffectiveAngle,
                   &gLaserCutRunOvershootJump, &gLaserCutRunStartEndJump, &gLaserCutRunStartEndJumpLength})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

void PSControlPage::loadSettings(const PList<PSetting*>& list) {
    for (const PLabel* l : LabelList{&gLaserCutRunPattern, &gLaserCutRunEffectiveAngle, &gLaserCutRunOvershootJump,
                                     &gLaserCutRunStartEndJumpLength})
        loadEditText(list, setting(*l), l);
    loadCheckBox(list, setting(gLaserCutRunStartEndJump), &gLaserCutRunStartEndJump);
}

// Goes straight to the dialog item's window, so it also serves items that have no control object.
// Nothing happens before the page has a window or for an id it lacks.
void PSControlPage::showItem(int id, bool on) {
    if (HWND h = getHWND() ? GetDlgItem(getHWND(), id) : nullptr) ShowWindow(h, on ? SW_SHOW : SW_HIDE);
}

void PSControlPage::enableItem(int id, bool on) {
    if (HWND h = getHWND() ? GetDlgItem(getHWND(), id) : nullptr) EnableWindow(h, on ? TRUE : FALSE);
}

PString PSControlPage::maxSpeedText() const {
    // The speed in the page's units (2 millimetres, 4 inches), without the
    // width's leading blanks.
    PString speed = getMeasureUnits() == 4 ? PInch(kMaxFrameSpeed / 25.4).getString(4, 2)
                                           : PMillimeter(kMaxFrameSpeed).getString(4, 0);
    std::string s = speed.str();
    s.erase(0, s.find_first_not_of(' '));
    s += "/s";
    char text[256];
    // String 4034 is used as the format, so it must hold exactly one %s and no other placeholder.
    // A longer result is cut to 255 characters.
    std::snprintf(text, sizeof text, getStringResManager()->get(4034).c_str(), s.c_str());
    return text;
}

// The note's text, filled in at run time, may take more lines than the
// template's one: the note grows to them, its group with it, and what stands
// below the group in its column moves down as much.
void PSControlPage::fitMaxSpeedNote() {
    HWND page = getHWND();
    HWND note = page ? GetDlgItem(page, kMaxSpeedNote) : nullptr;
    HWND group = page ? GetDlgItem(page, kOscillatorGroup) : nullptr;
    if (!note || !group) return;
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client area, so both corners are converted.
    auto placeOf = [page](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(page, &a);
        ScreenToClient(page, &b);
        return RECT{a.x, a.y, b.x, b.y};
    };
    const RECT at = placeOf(note);
    char text[256] = {};
    GetWindowText(note, text, sizeof text);
    RECT need{0, 0, at.right - at.left, 0};
    HDC dc = GetDC(note);
    // A fresh device context holds the system font; without the note's own font the measured
    // height would be wrong.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(note, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing: it keeps the given width, breaks the words and extends the bottom
    // of the rectangle to the height needed.
    DrawText(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK);
    // The old font goes back before the context is released, as the note's font is not ours to
    // leave selected.
    SelectObject(dc, old);
    ReleaseDC(note, dc);
    // A note 16 pixels high whose text needs 48 gives 32, and everything below moves by that. The
    // note never shrinks, and a second call with the same text finds nothing to do.
    const int grow = (need.bottom - need.top) - (at.bottom - at.top);
    if (grow <= 0) return;
    const RECT box = placeOf(group);
    // Below the group in its column, in the page's coordinates before the move.
    std::vector<HWND> below;
    for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const RECT r = placeOf(h);
        // An item counts as in the column when it overlaps the group sideways. With a group from
        // 100 to 300, an item from 280 to 350 moves and one starting at 300 stays.
        if (h != group && r.top >= box.bottom && r.left < box.right && r.right > box.left) below.push_back(h);
    }
    MoveWindow(note, at.left, at.top, at.right - at.left, at.bottom - at.top + grow, TRUE);
    MoveWindow(group, box.left, box.top, box.right - box.left, box.bottom - box.top + grow, TRUE);
    for (HWND h : below) {
        const RECT r = placeOf(h);
        MoveWindow(h, r.left, r.top + grow, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

int PSControlPage::setupWindow() {
    // No pattern is shown yet, so the loadPattern call below cannot take its number for one
    // already on the page.
    current_ = -1;
    int r = PSControlBase::setupWindow();
    attachOscillatorGrid();
    UnifiedDesign* d = design();
    limitSpinRanges(d ? std::optional<int>(d->getNumSplitLaserPatterns()) : std::nullopt);
    if (auto* window = dynamic_cast<DozWin*>(target_ ? target_->designWindow : nullptr)) {
        PSelection* selection = window->getSelection(0);
        if (!selection || selection->getNumSegments() == 0) {
            // With no segment selected, only editing the current pattern is offered. The choice
            // itself is changed, not just the buttons, so this must come before the buttons are
            // set from it.
            setChoice(1);
            disable({kEditCurrent, kMatch});
        }
    }
    setChecked(kEditCurrent, getChoice() == 1);
    setChecked(kMatch, getChoice() == 0);
    if (auto* combo = ctlOf<PComboBox>(kAspirator)) {
        // The names end at the first empty one. They are added in number order because the list
        // index serves as the aspirator number in showPattern and readPattern.
        for (int i = 0;; ++i) {
            PString name = SplitLaserPattern::getAspiratorNameByNo(i);
            if (name.isEmpty()) break;
            combo->addString(name);
        }
        combo->setSelIndex(0);
    }
    bindControl({&gLaserCutRunPattern, kPSControlPagePattern, kLaserPatternCaption, RowBind::Edit});
    bindControl({&gLaserCutRunEffectiveAngle, 5909, 5910, RowBind::Edit});
    bindControl({&gLaserCutRunOvershootJump, 5912, 5913, RowBind::Edit});
    bindControl({&gLaserCutRunStartEndJumpLength, 5942, 5943, RowBind::Edit});
    bindControl({&gLaserCutRunStartEndJump, kAdjust, kAdjustCaption, RowBind::CheckBox, kAdjustInclude});

    const bool pattern = setting(gLaserCutRunPattern) != nullptr;
    for (int id : {kLaserPatternCaption, kPSControlPagePattern, kPatternSpin}) {
        showItem(id, pattern);
        enableItem(id, pattern);
    }
    // The values come from the design; without one, only the pattern's number can be shown.
    const bool groups = pattern && d;
    for (int id : kPatternItems) {
        showItem(id, groups);
        enableItem(id, groups);
    }
    if (groups) {
        if (PControl* note = ctl(kMaxSpeedNote)) {
            // The text must be in place before fitMaxSpeedNote, which measures what the window
            // holds.
            note->setText(maxSpeedText());
            fitMaxSpeedNote();
        }
        // Reads the number from the edit, so it has to follow the edit's bindControl.
        loadPattern();
    }
    // Arrays of their own: an initializer list nested in the loop's range
    // would not outlive the range's first step.
    struct LabelledRow {
        const PLabel* label;
        int ids[3];
    };
    const LabelledRow labelledRows[] = {{&gLaserCutRunEffectiveAngle, {5909, 5910, 5911}},
                                        {&gLaserCutRunOvershootJump, {5912, 5913, 5914}}};
    for (const LabelledRow& row : labelledRows)
        for (int id : row.ids) {
            showItem(id, setting(*row.label) != nullptr);
            enableItem(id, setting(*row.label) != nullptr);
        }
    if (PSetting* corner = setting(gLaserCutRunCornerCompensation)) {
        enable({kCornerOff, kCornerOn});
        setChecked(kCornerOn, corner->getSelectedInd() == 1);
        // Any index other than 1 is shown as off, and cornerRule then writes it back to the
        // setting as 0.
        setChecked(kCornerOff, corner->getSelectedInd() != 1);
        cornerRule();
    } else {
        hide({kCornerOff, kCornerOn});
    }
    // The frame stays as long as one of its three settings is there.
    const bool corners = setting(gLaserCutRunCornerCompensation) || setting(gLaserCutRunEffectiveAngle) ||
                         setting(gLaserCutRunOvershootJump);
    if (corners)
        enable({kCornerGroup});
    else
        hide({kCornerGroup});
    if (PControl* range = ctl(kLengthRange)) {
        const bool inches = getMeasureUnits() == 4;
        // The limits are held in millimetres. In inches 0.1 becomes about 0.004, which is why that
        // unit gets three decimals instead of one.
        auto length = [inches](double mm) {
            return inches ? PInch(mm / 25.4).getString(0, 3) : PMillimeter(mm).getString(0, 1);
        };
        range->setText(PString("(") + length(0.1) + " - " + length(12.00001) + ")");
    }
    if (setting(gLaserCutRunStartEndJump))
        startEndRule();
    else
        hide({kAdjust, kAdjustInclude, kAdjustCaption});
    return r;
}

// Accepts blanks around the number but nothing else. In a design with 8 patterns "3 " gives 3,
// while "3a", "0", "9" and an empty text give 0.
int PSControlPage::patternNumberOf(const PString& text) const {
    UnifiedDesign* d = design();
    const std::string s = text.str();
    if (!d || s.find('*') != std::string::npos) return 0;
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return 0;
    while (*end == ' ') ++end;
    if (*end) return 0;
    // The range is checked on the long, before narrowing, so a huge number cannot wrap round into
    // a valid one.
    return n >= 1 && n <= d->getNumSplitLaserPatterns() ? static_cast<int>(n) : 0;
}

void PSControlPage::loadPattern() {
    UnifiedDesign* d = design();
    PControl* edit = ctl(kPSControlPagePattern);
    if (!d || !edit) return;
    const int n = patternNumberOf(edit->getText(65));
    // An unusable number leaves the values as they are. The second test ends the echo when
    // matchPattern has just written the number of the pattern found into the edit.
    if (n == 0 || n == current_) return;
    SplitLaserPattern pattern;
    if (d->getSplitLaserPattern(n - 1, pattern) != 0) return;
    // Until all values are in, the page holds parts of two patterns, so no number is claimed; it
    // is set only at the end.
    current_ = -1;
    // Showing the values must not start a match.
    const int choice = getChoice();
    // matchPattern returns at once while the choice is 1, so the change messages from the fields
    // being filled do nothing. The user's choice is put back right after.
    setChoice(1);
    showPattern(pattern);
    setChoice(choice);
    current_ = n;
}

void PSControlPage::showPattern(const SplitLaserPattern& pattern) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", pattern.getSpeed());
    if (PControl* c = ctl(kSpeed)) c->setText(text);
    std::snprintf(text, sizeof text, "%d", pattern.getRepeat());
    if (PControl* c = ctl(kRepeats)) c->setText(text);
    if (auto* combo = ctlOf<PComboBox>(kAspirator)) combo->setSelIndex(pattern.getAspirator());
    setChecked(kSplitOn, pattern.getSplit() != 0);
    setChecked(kSplitOff, pattern.getSplit() == 0);
    if (oscillatorGrid.GetSafeHwnd()) oscillatorGrid.showPattern(pattern.getOscillatorPattern());
}

// The counterpart of showPattern: a value added to one has to be added to the other, or a pattern
// just shown would not be read back whole.
SplitLaserPattern PSControlPage::readPattern() {
    SplitLaserPattern pattern;
    pattern.init();
    auto number = [this](int id) {
        PControl* c = ctl(id);
        // A missing control, an empty field and text that does not begin with a number all read as
        // 0.
        return c ? std::atoi(c->getText(65).c_str()) : 0;
    };
    pattern.setSpeed(number(kSpeed));
    pattern.setRepeat(number(kRepeats));
    pattern.setAspirator(comboIndex(kAspirator));
    pattern.setSplit(isChecked(kSplitOn) ? 1 : 0);
    if (oscillatorGrid.GetSafeHwnd()) oscillatorGrid.readPattern(pattern.getOscillatorPattern());
    return pattern;
}

void PSControlPage::matchPattern() {
    UnifiedDesign* d = design();
    // In edit mode the values belong to the numbered pattern, so changing them must not move the
    // number.
    if (!d || getChoice() == 1) return;
    const int found = d->findSplitLaserPattern(readPattern());
    PControl* edit = ctl(kPSControlPagePattern);
    if (found < 0) {
        // The page is already without a pattern, so further changes need not write the asterisks
        // again.
        if (current_ == -1) return;
        current_ = -1;
        if (edit) edit->setText(kNoPattern);
        return;
    }
    // Set before the edit's text, since that change comes back through loadPattern, which must
    // find its number equal to current_ and stop. An index of 4 shows as "5".
    current_ = found + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d", current_);
    if (edit) edit->setText(text);
}

void PSControlPage::cornerRule() {
    const bool on = has(kCornerOn) && isChecked(kCornerOn);
    // No control of the base carries this choice, so the setting is written here, and transfer
    // later copies it to the output.
    if (PSetting* corner = setting(gLaserCutRunCornerCompensation)) corner->setSelectedInd(on ? 1 : 0);
    enable(kCornerItems, on && !lockedOut());
}

void PSControlPage::startEndRule() {
    if (!has(kAdjust)) return;
    // In style mode the length is open whatever the box says; otherwise the box must be ticked.
    enable({5943, 5942}, (isChecked(kAdjust) || styleMode()) && !lockedOut());
}

int PSControlPage::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND) return PSControlBase::processNotificationEvent(e);
    const int id = e.getCommandId();
    const int code = e.getNotifyCode();
    switch (id) {
    case kPSControlPagePattern:
        if (code == EN_CHANGE) {
            loadPattern();
            return 1;
        }
        // A number outside the design's patterns is refused as the page
        // refuses any invalid text: the old value comes back.
        if (code == EN_KILLFOCUS && design()) {
            PControl* edit = ctl(kPSControlPagePattern);
            const PString text = edit ? edit->getText(65) : PString();
            // The asterisks are let through, as they are the page's own sign for values that no
            // pattern has.
            if (edit && text.str() != kNoPattern && patternNumberOf(text) == 0) {
                MessageBeep(0);
                if (PSetting* s = setting(gLaserCutRunPattern)) edit->setText(s->getString());
            }
        }
        return PSControlBase::processNotificationEvent(e);
    case kEditCurrent:
    case kMatch:
        if (code == BN_CLICKED) {
            // True when "edit current" is now checked or "match" is now unchecked. Clicking
            // "match" on gives false == true, so the choice becomes 0.
            const bool edit = (id == kEditCurrent) == isChecked(id);
            setChoice(edit ? 1 : 0);
            setChecked(edit ? kMatch : kEditCurrent, false);
        }
        return 1;
    case kEditAll: {
        auto* window = target_ ? target_->designWindow : nullptr;
        // Climbs the window's parents to the first outline main window, which runs the editing;
        // without one the button does nothing.
        for (PWindowObject* up = window ? window->getParent() : nullptr; up; up = up->getParent())
            if (auto* main = dynamic_cast<IOutlineMainWindow*>(up)) {
                if (main->editAllLaserPatterns(window)) {
                    // The values behind the same number may have changed, and loadPattern would
                    // skip a number equal to current_.
                    current_ = -1;
                    loadPattern();
                }
                break;
            }
        return 1;
    }
    case kSpeed:
    case kRepeats:
        if (code == EN_CHANGE) matchPattern();
        return 1;
    case kAspirator:
        if (code == CBN_SELCHANGE) matchPattern();
        return 1;
    case kSplitOff:
    case kSplitOn:
        if (code == BN_CLICKED) matchPattern();
        return 1;
    case kGrid: matchPattern(); return 1;
    case kCornerOff:
    case kCornerOn:
        if (code == BN_CLICKED) {
            // The other button is cleared first, because cornerRule reads the state of the "on"
            // button.
            setChecked(id == kCornerOn ? kCornerOff : kCornerOn, false);
            cornerRule();
        }
        return 1;
    case kAdjust: {
        int answer = PSControlBase::processNotificationEvent(e);
        if (code == BN_CLICKED) startEndRule();
        return answer;
    }
    case kAdjustInclude: {
        int answer = PSControlBase::processNotificationEvent(e);
        if (code == BN_CLICKED) followInclude(kAdjust, kAdjustInclude);
        return answer;
    }
    default: return PSControlBase::processNotificationEvent(e);
    }
}

void PSControlPage::transfer(int direction) {
    PList<PSetting*>* output = getChangedSettings();
    // Remembers where this page's entries begin, so that the search below does not touch what was
    // in the list before.
    const int before = output ? output->length() : 0;
    PSControlBase::transfer(direction);
    // Only direction 1 goes on to the pattern and the corner choice, and only with a list to add
    // them to.
    if (direction != 1 || !output) return;
    UnifiedDesign* d = design();
    if (PSetting* number = setting(gLaserCutRunPattern); number && d && target_) {
        SplitLaserPattern pattern = readPattern();
        PControl* edit = ctl(kPSControlPagePattern);
        if (getChoice() == 1 && edit) {
            // Only a pattern the design has can be edited in place.
            const int n = patternNumberOf(edit->getText(65));
            // Without a usable number n is 0 and the index -1, so neither a number nor a command
            // is left below.
            pattern.setIndex(n - 1);
        } else {
            // Values the design already has reuse that pattern's index; a new pattern is asked for
            // only when none matches.
            int index = d->findSplitLaserPattern(pattern);
            if (index < 0) {
                // Collects the pattern numbers used by the laser cut runs, those outside the
                // selection apart from those in it, for newSplitLaserPattern to choose an index.
                // Without a selection they all count as others.
                PList<int> others, selected;
                auto* window = dynamic_cast<DozWin*>(target_->designWindow);
                PSelection* selection = window ? window->getSelection(0) : nullptr;
                for (int i = 0; i < d->getNumSegments(); ++i) {
                    auto* seg = dynamic_cast<PathSeg*>(d->getSegment(i));
                    if (!seg || !seg->isLaserCutRunSeg()) continue;
                    PList<PSetting*> all;
                    seg->getAllSettingList(all);
                    for (PSetting* s : all)
                        if (s && s->getLabel() && *s->getLabel() == gLaserCutRunPattern) {
                            const int n = std::atoi(s->getString().c_str());
                            (selection && selection->isSegmentIn(seg) ? selected : others).add(n);
                            break;
                        }
                }
                index = d->newSplitLaserPattern(pattern, others, selected);
                // An index beyond the most patterns allowed is treated as a failure, and the
                // pattern number stays as the base left it.
                if (index < 0 || index >= SplitLaserPattern::kMostPatterns) index = -1;
            }
            pattern.setIndex(index);
        }
        if (pattern.getIndex() >= 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%d", pattern.getIndex() + 1);
            // One entry of the label in the output: the base's, now naming the pattern.
            PSetting* entry = nullptr;
            for (int i = before; i < output->length(); ++i)
                if ((*output)[i]->getLabel() && *(*output)[i]->getLabel() == gLaserCutRunPattern) entry = (*output)[i];
            // The base may have added no entry for the number, so a copy of the setting is added
            // to carry it.
            if (!entry) {
                entry = number->copy();
                output->add(entry);
            }
            entry->setString(text);
            // The design is not changed through this command yet: it waits in the target, which
            // owns it, for the sheet's caller.
            target_->patternChange = std::make_unique<SplitLaserPatternCmd>(target_->designWindow, d, pattern);
        }
    }
    // The corner compensation is the page's own choice, on no control of the base.
    if (PSetting* corner = setting(gLaserCutRunCornerCompensation)) output->add(corner->copy());
}
