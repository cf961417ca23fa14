/*
 * Runs the style dialog, where named styles are loaded, edited, given a hot key, saved and
 * deleted. Choosing or typing a name copies that style's settings into styleSettings, the form's
 * working list; the settings sheet replaces this list, the summary grid displays it, and Save
 * writes it to a stored style. The flag unsaved marks a changed list, and loadedName tells which
 * style the form came from, so that a move to another style or closing can ask first.
 * Notifications from the controls enter through processNotificationEvent.
 */
#include "stitchsettings/PFlashDlg.h"
#include "corrith/corrith.h"
#include "corvane/PHotTable.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/PClipboard.h"
#include "kestrow/PHotKey.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "stitchsettings/ICellGrid.h"
#include "stitchsettings/SettingsSheet.h"
#include <algorithm>
#include <map>
#include <vector>

namespace {
constexpr int kButtonClicked = 0;
// The combo box codes CBN_SELCHANGE, CBN_EDITCHANGE and CBN_EDITUPDATE of Windows.
constexpr int kSelectionChanged = 1, kTextTyped = 5, kTextAboutToShow = 6;
constexpr int kLabelColumnWidth = 200, kValueColumnWidth = 250;
constexpr int kStaticTextCell = 2;

// The fallback is used both when there is no string manager and when the manager has no text for
// the id.
PString stringOf(int id, const char* fallback) {
    PStringResManager* strings = getStringResManager();
    PString text = strings ? strings->get(id) : PString();
    return text.isEmpty() ? PString(fallback) : text;
}

// Creates a window object's window through its application, else directly.
void createWindowOf(PWindowObject* window) {
    if (PAppInterface* app = window->getApp()) {
        app->makeWindow(window);
        return;
    }
    if (window->registerWindow()) window->create();
}
}  // namespace

// ---- the clipboard edit ----
PFlashDlg::PStyleClipboardEdit::PStyleClipboardEdit(PWindowObject* owner) : PClipboardEdit(owner) {
    registerFormat("STYLECLIPBOARD");
}

PFlashDlg::PStyleClipboardEdit::~PStyleClipboardEdit() = default;

// Replaces the clipboard's content with the text. Each way out after a successful open closes the
// clipboard again, because other programs can't use it while it is held open. Returns 0 when it
// can't be opened or emptied, else the result of setData.
int PFlashDlg::PStyleClipboardEdit::copy() {
    if (!getOwner()) return 0;
    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return 0;
    if (!clipboard->empty()) {
        clipboard->close();
        return 0;
    }
    // Plain-text readers expect the terminating zero with the text.
    int done = clipboard->setData(PClipboard::kTextFormat, text.c_str(), static_cast<size_t>(text.length()) + 1);
    clipboard->close();
    return done;
}

int PFlashDlg::PStyleClipboardEdit::cut() { return 0; }

int PFlashDlg::PStyleClipboardEdit::paste() {
    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return 0;
    (void)clipboard->getData(PClipboard::kTextFormat);
    clipboard->close();
    return 1;
}

int PFlashDlg::PStyleClipboardEdit::undoCut() { return 0; }
int PFlashDlg::PStyleClipboardEdit::undoPaste() { return 0; }

// ---- the dialog ----
PFlashDlg::PFlashDlg(const PSetBag& all, PWindowObject* parent, PHotTable* table, PAppInterface* app)
    : FlashDlgBase(parent, app), allSettings(all), hotTable(table) {
    // The density is taken from the design, if the application has one; the settings sheet and the
    // summary use it to show values in units.
    if (auto* console = dynamic_cast<IConsoleApp*>(getApp()))
        if (PProfileDesignContext* design = console->getDesignContext())
            designDensity = static_cast<double>(design->getDesignDensity());
}

PFlashDlg::~PFlashDlg() { dropStyleSettings(); }

// The list owns its settings, so they are deleted here and the list emptied at once to leave no
// dangling pointers.
void PFlashDlg::dropStyleSettings() {
    for (PSetting* s : styleSettings) delete s;
    styleSettings.clear();
}

int PFlashDlg::message(int kind, const PString& text) { return showAppMessageBox(this, text, kind); }

PString PFlashDlg::formatString(int id, const PString& arg) const {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->getFormatMsg(id, arg) : arg;
}

// True when the form may be overwritten. Any answer but Yes counts as a wish to keep the settings.
bool PFlashDlg::mayDropUnsaved() {
    if (!unsaved) return true;
    PMBYesNo box(this, 4, 1);
    return box.execute(stringOf(kSaveStyleCaption, "Save Style"),
                       stringOf(kDropUnsaved, "Style has not been saved. \nDo you want to drop its settings?")) ==
           PMessageBox::Yes;
}

int PFlashDlg::setupWindow() {
    int done = FlashDlgBase::setupWindow();
    // A dialog that could not be made binds no control: nothing more to set up.
    if (isError() || !nameBox) return done;
    hotKeyField->forceControl();
    PFStyle::List list;
    PFStyle::getStyles(list);
    PString select = "Normal";
    for (const PString& id : list.getIds()) {
        PHandle<PFStyle> style(new PFStyle);
        if (PFStyle::loadStyle(id, *style) < 0) continue;  // left out, as a file that is no style
        styles.add(style);
        // The first selection is found by id, because the name shown for "Normal" may be a
        // different one.
        if (style->getId() == PString("Normal")) select = style->getName();
    }
    // The list must be filled before a name can be selected in it, and loadSelectedStyle reads
    // that selection.
    fillNameList();
    summaryPlace->setText(stringOf(kNoSettingsText, "No settings"));
    nameBox->setSelString(select, -1);
    loadSelectedStyle();
    return done;
}

void PFlashDlg::fillNameList() {
    // The text in the box stays: it may be a name typed for a new style.
    const PString text = nameBox->getText();
    nameBox->clearList();
    for (const PHandle<PFStyle>& s : styles)
        if (s) nameBox->addString(s->getName());
    // A name that is in the list is selected, not just shown as text, so that getSelString finds
    // it afterwards.
    if (nameBox->findStringExact(text, -1) >= 0)
        nameBox->setSelString(text, -1);
    else
        nameBox->setText(text);
}

// Gives the first style with exactly this name, or a null handle, which callers must test for.
PHandle<PFStyle> PFlashDlg::findStyleByName(const PString& name) const {
    for (const PHandle<PFStyle>& s : styles)
        if (s && s->getName() == name) return s;
    return PHandle<PFStyle>();
}

// Save and the hot-key field stay usable for a read-only style, because saveEvent still lets its
// hot key be changed.
void PFlashDlg::lockStyleControls(int readOnly) {
    const int on = readOnly ? 0 : 1;
    description->enable(on);
    addToStyleButton->enable(on);
    deleteButton->enable(on);
}

// Fills the form from the selected entry and forgets unsaved changes without asking, so callers
// check mayDropUnsaved first. When the selection names no known style, the form keeps its content.
void PFlashDlg::loadSelectedStyle() {
    PWaitCursor wait(this);
    unsaved = 0;
    PHandle<PFStyle> style = findStyleByName(nameBox->getSelString());
    if (!style) return;
    lockStyleControls(style->getReadOnly());
    // nameEvent compares with this name and goes back to it when the user declines a change.
    loadedName = style->getName();
    if (!style->getName().isEmpty()) nameBox->setText(style->getName());
    description->setText(style->getDescription());
    PHotKeyHandle key;
    // getHotKey returns 0 when the style has a key.
    if (hotTable && hotTable->getHotKey(&key, style) == 0)
        hotKeyField->setHotKey(key);
    else
        hotKeyField->setHotKey(PHotKeyHandle());
    dropStyleSettings();
    // The form works on copies, so edits leave the style untouched until it is saved.
    for (PSetting* s : style->getSettings())
        if (s)
            if (PSetting* c = s->copy()) styleSettings.add(c);
    refreshSummary();
}

// Returns 1 for the notifications dealt with here and 0 for the rest.
int PFlashDlg::nameEvent(PEvent& e) {
    switch (e.getNotifyCode()) {
    case kSelectionChanged: {
        // Choosing another style would drop the form's unsaved settings.
        if (nameBox->getSelString() != loadedName && !mayDropUnsaved()) {
            nameBox->setSelString(loadedName, -1);
            return 1;
        }
        loadSelectedStyle();
        return 1;
    }
    case kTextTyped: {
        const PString typed = nameBox->getText();
        PHandle<PFStyle> style = findStyleByName(typed);
        if (!style) {
            // A name of no style is no entry of the list: the box shows what
            // was typed, not the entry chosen before.
            if (nameBox->getSelIndex() >= 0) nameBox->setSelIndex(-1);
            lockStyleControls(0);
            return 1;
        }
        // The typed text has become the name of another style. If the user won't drop the changes,
        // the text stays as a mere name over the present settings; otherwise that style is loaded.
        if (typed != loadedName) {
            if (!mayDropUnsaved()) {
                if (nameBox->getSelIndex() >= 0) nameBox->setSelIndex(-1);
                lockStyleControls(0);
                return 1;
            }
            nameBox->setSelString(typed, -1);
            loadSelectedStyle();
        } else {
            // Typing has led back to the loaded style: after "Normalx" has unlocked the controls,
            // "Normal" locks them again if that style is read-only.
            lockStyleControls(style->getReadOnly());
        }
        return 1;
    }
    case kTextAboutToShow: return 1;
    default: return 0;
    }
}

namespace {
// Whether the two lists hold the same value for each label, in any order
// (a label given twice counts by its last setting, as a saved style keeps).
bool sameSettings(const PList<PSetting*>& a, const PList<PSetting*>& b) {
    auto lastOf = [](const PList<PSetting*>& list, const PLabel* label) -> const PSetting* {
        const PSetting* found = nullptr;
        for (const PSetting* s : list)
            if (s && s->getLabel() && *s->getLabel() == *label) found = s;
        return found;
    };
    auto covers = [&](const PList<PSetting*>& from, const PList<PSetting*>& in) {
        for (const PSetting* s : from) {
            if (!s || !s->getLabel()) continue;
            const PSetting* other = lastOf(in, s->getLabel());
            // The last setting of the label is compared, not s itself: a list with 1 and then 2
            // for a label equals one with just 2.
            if (!other || !lastOf(from, s->getLabel())->isEqual(*other)) return false;
        }
        return true;
    };
    // Both directions are needed: {A} is covered by {A, B}, but not the other way round.
    return covers(a, b) && covers(b, a);
}
}  // namespace

void PFlashDlg::editStyleSettings() {
    PList<PSetting*> current;
    // The settings move to a local list while the sheet is open. Afterwards either they or the
    // sheet's output become the form's list, and the other list is deleted, so each setting keeps
    // exactly one owner.
    std::swap(current, styleSettings);
    PList<PSetting*> output;
    int answer = showStyleSettingsSheet(this, allSettings.getSettings(), current, output,
                                        stringOf(kStyleSettingsCaption, "Style Settings"), designDensity);
    // An answer of 0 means that the sheet was accepted.
    if (answer == 0) {
        // Only a change is something to save: OK on the settings as they
        // were leaves the form as saved as it was.
        if (!sameSettings(current, output)) unsaved = 1;
        for (PSetting* s : current) delete s;
        styleSettings = output;
    } else {
        for (PSetting* s : output) delete s;
        styleSettings = current;
    }
    refreshSummary();
}

// Makes the hot-key table match the field for this style. Returns 1 when there is nothing to do or
// the key is bound, and 0 after a refusal, when the user has been told and the field shows the
// earlier key.
int PFlashDlg::applyHotKey(PHandle<PFStyle> style) {
    if (!hotTable) return 1;
    PHotKeyHandle newKey = hotKeyField->getHotKey();
    const bool hasNew = newKey.getId() != 0;
    PHotKeyHandle oldKey;
    const bool hasOld = hotTable->getHotKey(&oldKey, style) == 0;
    bool removed = false;
    // The old key is given up only if the field is empty or the new key is free. When the new key
    // is already in use the old binding stays, so a refusal costs the style nothing.
    if (hasOld && (!hasNew || hotTable->isHotKeyUsed(newKey) == 0)) {
        hotTable->removeHotKeyStyle(oldKey);
        removed = true;
    }
    // Nothing is left to bind if the field is empty or the key is unchanged. An unchanged key
    // counts as used, so it was not removed above.
    if (!hasNew || (hasOld && oldKey == newKey && !removed)) return 1;
    const int bound = hotTable->setHotKeyStyle(newKey, style);
    if (bound == 0) {
        hotTable->write();
        return 1;
    }
    // Refused, or bound but not registered: the key is not the style's. The
    // previous binding comes back and the field shows it again.
    if (bound != 1) hotTable->removeHotKeyStyle(newKey);
    if (removed) hotTable->setHotKeyStyle(oldKey, style);
    hotKeyField->setHotKey(hasOld ? oldKey : PHotKeyHandle());
    // A result of 1 means the key was refused; other non-zero results mean it was bound but not
    // registered.
    const int id = bound == 1 ? kHotKeyNotAvailable : kHotKeyNotRegistered;
    message(0, formatString(id, newKey.getHotKeyString()));
    return 0;
}

int PFlashDlg::hotKeyEvent(PEvent& e) {
    (void)e;
    return 0;
}

// Reduces the list to one setting per label. A later setting takes the place of the earlier one:
// label ids 5, 7, 5 give the second 5, then 7. The pointers still belong to styleSettings, so the
// result must not be deleted or kept after that list is dropped.
PList<PSetting*> PFlashDlg::settingsByLabel() const {
    std::map<int, size_t> at;
    std::vector<PSetting*> kept;
    for (PSetting* s : styleSettings) {
        if (!s || !s->getLabel()) continue;
        auto [it, added] = at.emplace(s->getLabel()->getId(), kept.size());
        if (added)
            kept.push_back(s);
        else
            kept[it->second] = s;  // the later value is the current one
    }
    PList<PSetting*> out;
    for (PSetting* s : kept) out.add(s);
    return out;
}

void PFlashDlg::saveEvent() {
    const PString name = nameBox->getText();
    if (name.isEmpty()) {
        message(0, stringOf(kNoName, "Cannot save a style without a name."));
        nameBox->setFocus();
        return;
    }
    PHandle<PFStyle> style = findStyleByName(name);
    // A read-only style keeps its settings and description; just its hot key can change.
    if (style && style->getReadOnly()) {
        applyHotKey(style);
        return;
    }
    if (styleSettings.isEmpty()) {
        message(0, stringOf(kNoSettings, "Cannot save a style without any settings."));
        addToStyleButton->setFocus();
        return;
    }
    PString text;
    // The lines of the description are joined with spaces, so "a" over "b" is stored as "a b".
    for (int i = 0, n = description->getNumLines(); i < n; ++i) {
        if (i) text += " ";
        text += description->getLine(i, 4096);
    }
    // The style is stored first; the list and the box change only once it is.
    PFStyle stored = style ? *style : PFStyle();
    // The changes go into a copy, so a failed save leaves the style in the list as it was.
    if (!style) stored.setName(name);
    stored.setDescription(text);
    stored.copySettings(settingsByLabel());
    if (PFStyle::saveStyle(stored) != 0) {
        message(0, formatString(kCannotSave, name));
        return;
    }
    // Deleting goes by id, so a style that still has none after saving takes its name as id.
    if (stored.getId().isEmpty()) stored.setId(name);
    if (!style) {
        style = PHandle<PFStyle>(new PFStyle(stored));
        styles.add(style);
        nameBox->setText(name);
    } else {
        *style = stored;
    }
    fillNameList();
    // If the hot key is refused the form still counts as unsaved, although the style itself has
    // been stored, so closing will ask.
    if (applyHotKey(style)) unsaved = 0;
}

void PFlashDlg::deleteEvent() {
    const PString name = nameBox->getText();
    PHandle<PFStyle> style = findStyleByName(name);
    if (!style) {
        message(0, formatString(kCannotLocate, name));
        nameBox->setFocus();
        return;
    }
    PMBOkayCancel ask(this, 4, 1);
    if (ask.execute(appTitle(), formatString(kConfirmDelete, name)) != PMessageBox::OK) return;
    // A style without an id is deleted under its name.
    const PString id = style->getId().isEmpty() ? style->getName() : style->getId();
    // The stored style goes first. If that fails, its hot key and its list entry both stay.
    if (PFStyle::deleteStyle(id) != 0) {
        message(0, formatString(kCannotDelete, name));
        return;
    }
    PHotKeyHandle key;
    if (hotTable && hotTable->getHotKey(&key, style) == 0) hotTable->removeHotKeyStyle(key);
    for (int i = 0; i < styles.length(); ++i)
        if (styles[i] && styles[i]->getId() == style->getId()) {
            styles.remove(i);
            break;
        }
    // The form is cleared before the list is refilled, because fillNameList keeps the box's text
    // and would otherwise leave the deleted name standing.
    clearEvent();
    fillNameList();
}

// Empties the form alone; the list of styles and the stored styles are not touched.
void PFlashDlg::clearEvent() {
    nameBox->clear();
    description->clear();
    hotKeyField->setHotKey(PHotKeyHandle());
    dropStyleSettings();
    refreshSummary();
}

// Rebuilds the summary from the working list, so it is called after each change to that list.
// Without settings an existing grid is only hidden, and the place shows its "No settings" text.
void PFlashDlg::refreshSummary() {
    summaryPlace->hide();
    if (styleSettings.isEmpty()) {
        if (grid) grid->getGridWindow()->hide();
        summaryPlace->show();
        return;
    }
    // A new summary replaces the old grid, which goes with its cells.
    if (grid) {
        grid->getGridWindow()->deleteWindow();
        grid = nullptr;
    }
    CellGridMaker make = cellGridMaker();
    // The row height 0 leaves the height to the font set below. With no maker in place the grid
    // stays null and the place is shown without one.
    grid = make ? make(summaryPlace, 120, 0, nullptr) : nullptr;
    if (grid) {
        LOGFONT lf{};
        if (HFONT f = summaryPlace->getFont()) GetObject(f, sizeof lf, &lf);
        // The font applies to cells made afterwards, so it is set before any rows and columns are
        // added.
        grid->setGridFont(GFont(lf), 1);
        createWindowOf(grid->getGridWindow());
        grid->fitToParent();
        const PList<PSetting*> shown = settingsByLabel();
        std::vector<PSetting*> rows(shown.begin(), shown.end());
        // Rows are ordered by label id, so the summary doesn't depend on the order in which
        // settings were added.
        std::stable_sort(rows.begin(), rows.end(), [](const PSetting* a, const PSetting* b) {
            return a->getLabel()->getId() < b->getLabel()->getId();
        });
        grid->ensureRows(static_cast<int>(rows.size()));
        grid->setDefaultCellType(kStaticTextCell);
        grid->appendColumn(kStaticTextCell, kLabelColumnWidth);
        grid->appendColumn(kStaticTextCell, kValueColumnWidth);
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r);
            grid->setCellText(row, 0, rows[r]->getLabel()->getLabel());
            grid->setCellText(row, 1,
                              rows[r]->getStringInUnits(designDensity, 1, getMeasureUnits(), getEmbroideryUnits(),
                                                        isAbsoluteDensity()));
        }
        grid->getGridWindow()->show();
        grid->fitToParent();
    }
    summaryPlace->show();
}

void PFlashDlg::copySummaryToClipboard() {
    // With no settings in the form there is nothing to copy.
    if (!grid || styleSettings.isEmpty()) return;
    PStyleClipboardEdit edit(grid->getGridWindow());
    edit.clearText();
    edit.paste();
    std::string text;
    for (int r = 0, rows = grid->getNumRows(); r < rows; ++r)
        for (int c = 0, columns = grid->getNumColumns(); c < columns; ++c) {
            text += grid->getCellText(r, c).str();
            // The grid has two columns, so a space follows the label and a line break the value:
            // each row becomes one line such as "Spacing 4".
            text += (c % 2) ? "\r\n" : " ";
        }
    edit.setText(text);
    edit.copy();
    edit.paste();
}

// Closes the dialog unless there are unsaved changes and the user answers No, in which case the
// form stays open as it is.
void PFlashDlg::okEvent() {
    if (unsaved == 1) {
        PMBYesNo ask(this, 4, 1);
        if (ask.execute(
                stringOf(kSaveStyleCaption, "Save Style"),
                stringOf(kCloseUnsaved, "Style has not been saved. \nDo you want to close without saving it?")) ==
            PMessageBox::No)
            return;
    }
    unsaved = 0;
    FlashDlgBase::okEvent();
}

// The buttons' other notifications are swallowed with 1 and do nothing. Done has no case here: its
// id is 1, the value of IDOK, and it goes to the base class.
int PFlashDlg::processNotificationEvent(PEvent& e) {
    const int id = e.getCommandId();
    const bool click = e.getNotifyCode() == kButtonClicked;
    switch (id) {
    case kNameBox: return nameEvent(e);
    case kHotKeyField: return hotKeyEvent(e);
    case kAddToStyle:
        if (click) editStyleSettings();
        return 1;
    case kSave:
        if (click) saveEvent();
        return 1;
    case kDelete:
        if (click) deleteEvent();
        return 1;
    case kClear:
        if (click) clearEvent();
        return 1;
    case kCopyToClipboard:
        if (click) copySummaryToClipboard();
        return 1;
    default: return FlashDlgBase::processNotificationEvent(e);
    }
}
