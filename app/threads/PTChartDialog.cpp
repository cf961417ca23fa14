/*
 * Drives the chart dialog from one shared state: the palette, the current index, the last index
 * and the page. Notifications from the controls change that state first and then refresh the text
 * boxes, the buttons and the swatch columns from it. Typed text is told from text the dialog set
 * itself by the edit boxes' modify flags, which decide what a search looks for. Changes to the
 * custom chart go to the thread database first and reach the palette once they are saved. The
 * chosen chart name is handed back in transfer().
 */
#include "threads/PTChartDialog.h"
#include "althrom/ThreadDB.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/GContext.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PPropertySheet.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/PTNeedleBar.h"
#include "threads/PTPropertyPG.h"
#include "threads/ThreadDatabase.h"
#include "threads/ThreadSwatchWindows.h"
#include "win32/dialog.h"
#include <strings.h>

namespace {

constexpr int kPTChartDialogStrSaveError = 719;  // "Error saving the file."
constexpr int kPTChartDialogStrWarning = 1107;   // "Warning!"
constexpr int kStrPropertyTitle = 1167;
constexpr int kStrPropertyPage = 1168;
constexpr int kPTChartDialogStrEmptyDatabase = 1171;
constexpr const char* kCustomChart = "Custom";

using D = PTChartDialog;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kPTChartDialogLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kPTChartDialogEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The four placeholders lack WS_VISIBLE, so they never show; setupWindow() reads their rectangles
// to place the swatch columns. Moving a column in the layout therefore means moving its
// placeholder here.
const DialogItem kPTChartDialogItems[] = {
    {WC_STATIC, -1, "Chart :", kPTChartDialogLabel, 7, 9, 30, 8},
    {WC_COMBOBOX, D::kChartList, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 40, 7, 150, 100},
    {WC_BUTTON, D::kClear, "Clear...", kPush, 200, 6, 50, 14},
    {WC_BUTTON, D::kPreviousPage, "<<", kPush, 7, 76, 22, 14},
    {WC_STATIC, D::kFirstPlaceholder, "", SS_LEFT, 32, 27, 40, 115},
    {WC_STATIC, D::kFirstPlaceholder + 1, "", SS_LEFT, 74, 27, 40, 115},
    {WC_STATIC, D::kFirstPlaceholder + 2, "", SS_LEFT, 116, 27, 40, 115},
    {WC_STATIC, D::kFirstPlaceholder + 3, "", SS_LEFT, 158, 27, 40, 115},
    {WC_BUTTON, D::kNextPage, ">>", kPush, 203, 76, 22, 14},
    {WC_BUTTON, D::kAdd, "Add Thread...", kPush, 234, 27, 55, 14},
    {WC_BUTTON, D::kProperties, "Properties...", kPush, 234, 45, 55, 14},
    {WC_STATIC, -1, "Color :", kPTChartDialogLabel, 7, 152, 30, 8},
    {WC_EDIT, D::kColourName, "", kPTChartDialogEditStyle, 40, 150, 120, 12},
    {WC_STATIC, -1, "Code :", kPTChartDialogLabel, 7, 168, 30, 8},
    {WC_EDIT, D::kCode, "", kPTChartDialogEditStyle, 40, 166, 60, 12},
    {WC_BUTTON, D::kSearch, "Search", kPush, 170, 158, 50, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 210, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kPush, 237, 210, 50, 14},
};
const DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             "",
                             "MS Sans Serif",
                             8,
                             0,
                             0,
                             294,
                             232,
                             kPTChartDialogItems,
                             static_cast<int>(sizeof kPTChartDialogItems / sizeof kPTChartDialogItems[0])};

// The constant exists to make the lambda run during static initialisation. It registers the
// template under the same name the constructor passes to PDialog, so the two strings must stay
// equal.
const bool kPTChartDialogResources = [] {
    platform::resources::addDialogTemplate("PTChartDialog", kDialog);
    return true;
}();

PString pTChartDialogText(int id) { return getStringResManager()->get(id); }

// Chart names are compared ignoring case, so "custom" counts as the custom chart too.
bool isCustom(const PString& name) { return strcasecmp(name.c_str(), kCustomChart) == 0; }

void enableControl(PWindowObject* control, bool on) {
    if (control) control->enable(on ? 1 : 0);
}

}  // namespace

PTChartDialog::PTChartDialog(PWindowObject* parent, ThreadPalette* palette, PString* chartName, int* index,
                             PAppInterface* app)
    : PDialog(parent, "PTChartDialog", app), palette_(palette), index_(index), chartName_(chartName) {
    (void)kPTChartDialogResources;
    // The rectangles are indexed like the palette, over all pages. They are rebuilt whenever the
    // number of threads may change: here, in addThread() and in chartChosen(), while clearChart()
    // empties them.
    if (palette_) resetNeedleRects(*palette_, swatchRects_);
}

PTChartDialog::~PTChartDialog() {
    palette_ = nullptr;
    index_ = nullptr;
    chartName_ = nullptr;
}

GRect PTChartDialog::getSwatchRect(int i) const {
    return i >= 0 && i < swatchRects_.length() ? swatchRects_[i] : GRect();
}

void PTChartDialog::setSwatchRect(int i, const GRect& r) {
    if (i >= 0 && i < swatchRects_.length()) swatchRects_[i] = r;
}

int PTChartDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    // Without the caller's palette, index or name no control is made and the control pointers stay
    // null, which is why the other methods test them before use.
    if (isError() || !palette_ || !index_ || !chartName_) return ok;
    chartList_ = new PComboBox(this, kChartList, 0);
    add_ = new PButton(this, kAdd);
    nextPage_ = new PButton(this, kNextPage);
    previousPage_ = new PButton(this, kPreviousPage);
    properties_ = new PButton(this, kProperties);
    search_ = new PButton(this, kSearch);
    clear_ = new PButton(this, kClear);
    colourName_ = new PEdit(this, kColourName);
    code_ = new PEdit(this, kCode);
    PAppInterface* app = getApp();
    for (int k = 0; k < kColumns; ++k) {
        auto* column = new ColorDisplayWin(this, 35 + 40 * k, 27, 30, 93, k);
        // With an application object the window is made through it, otherwise directly. A column
        // is stored in columns_ only after this succeeds, so a non-null entry there has been
        // created.
        if (!(app ? app->makeWindow(column) != nullptr : column->create() != 0)) {
            setError(1);
            return ok;
        }
        columns_[k] = column;
        // Onto its placeholder.
        if (HWND placeholder = GetDlgItem(getHWND(), kFirstPlaceholder + k)) {
            // The position given to the constructor is provisional. The template's units are
            // scaled by the dialog font, so the real place in pixels is taken from the
            // placeholder, whose screen corner is converted to the dialog's client coordinates for
            // MoveWindow.
            RECT r{};
            GetWindowRect(placeholder, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(getHWND(), &corner);
            MoveWindow(column->getHWND(), corner.x, corner.y, r.right - r.left, r.bottom - r.top, TRUE);
        }
    }
    // The charts, the custom one first and the others sorted.
    PList<PString> names = ThreadDB::getBrandsList();
    // Starts at 1 to leave the first name where it is. The exchange sort puts the smallest
    // remaining name at i in each round; the comparison is by plain string order, so case matters.
    for (int i = 1; i < names.length(); ++i)
        for (int j = i + 1; j < names.length(); ++j)
            if (names[j].str() < names[i].str()) {
                const PString t = names[i];
                names[i] = names[j];
                names[j] = t;
            }
    chartList_->addStrings(names);
    chartList_->setSelString(*chartName_);
    // An empty palette gives -1 here, which the rest of the dialog takes as "no threads".
    lastIndex_ = palette_->length() - 1;
    // An index outside the palette falls back to the first thread: with 10 threads, 25 becomes 0.
    // This writes to the caller's variable at once, not on OK.
    if (lastIndex_ >= 0 && (*index_ < 0 || *index_ > lastIndex_)) *index_ = 0;
    // A thread beyond the first page opens on its own page, marked.
    page_ = *index_ > 0 ? *index_ / kPageSize : 0;
    // Needs page_ and lastIndex_ set before it, since the page buttons are worked out from page_.
    showChart(*chartName_);
    return ok;
}

// Fills both boxes from the current thread, or leaves them empty when there is none. Clearing the
// modify flags and disabling Search afterwards marks the text as the dialog's own, so a later
// search acts on what the user typed since.
void PTChartDialog::showCurrent() {
    if (!colourName_ || !code_) return;
    colourName_->clear();
    code_->clear();
    const int i = getIndex();
    if (palette_ && i >= 0 && i < palette_->length()) {
        colourName_->setText((*palette_)[i].name);
        code_->setText((*palette_)[i].code);
    }
    colourName_->clearModify();
    code_->clearModify();
    enableControl(search_, false);
}

// Changes the index and the text boxes but neither the page nor the mark. A caller has to take the
// old mark off before this and draw the new one after it, as search() does.
void PTChartDialog::showEntry(int n) {
    if (!index_ || !palette_ || n < 0 || n >= palette_->length()) return;
    *index_ = n;
    showCurrent();
}

void PTChartDialog::updatePageButtons() {
    enableControl(previousPage_, page_ != 0);
    // There is a next page when the first index after this page exists: with 40 threads, page 0
    // gives 36 < 40 and enables the button, page 1 gives 72 and disables it. Exactly 36 threads
    // make one page.
    enableControl(nextPage_, palette_ && page_ * kPageSize + kPageSize < palette_->length());
}

// Sets the controls for a chart whose threads are already in the palette; it loads nothing itself.
// The name matters just for telling the custom chart from the others, as adding and clearing are
// offered there alone.
void PTChartDialog::showChart(const PString& name) {
    if (!palette_ || !colourName_ || !code_) return;
    const bool custom = isCustom(name);
    if (palette_->length() > 0) {
        enableControl(colourName_, true);
        enableControl(code_, true);
        showCurrent();
        enableControl(add_, custom);
        enableControl(clear_, custom);
        enableControl(properties_, true);
    } else {
        colourName_->clear();
        code_->clear();
        colourName_->clearModify();
        code_->clearModify();
        enableControl(colourName_, false);
        enableControl(code_, false);
        enableControl(properties_, false);
        enableControl(clear_, false);
        enableControl(search_, false);
        // An empty custom chart can still take a first thread, though there is nothing to clear,
        // edit or search.
        enableControl(add_, custom);
    }
    updatePageButtons();
}

void PTChartDialog::repaintColumns() {
    for (ColorDisplayWin* c : columns_)
        if (c) c->repaint(1);
}

int PTChartDialog::isIndexInRow(int index, int column) const {
    if (index < 0 || column < 0 || column >= kColumns) return 0;
    // Columns are filled one after the other, nine threads each. On page 1, column 1 starts at 36
    // + 9 = 45 and holds 45 to 53, so index 50 lies in it. The test against lastIndex_ leaves out
    // the unused places of the last page.
    const int first = page_ * kPageSize + column * kColumnSize;
    return index >= first && index < first + kColumnSize && index <= lastIndex_ ? 1 : 0;
}

void PTChartDialog::drawCurrentMark() {
    const int i = getIndex();
    // At most one column passes the test, and none when the current thread is on another page or
    // there is no current thread. The frame is drawn by XOR, so calls must come in pairs around a
    // change of index, with no repaint of the column between them.
    for (int k = 0; k < kColumns; ++k)
        if (columns_[k] && columns_[k]->getHWND() && isIndexInRow(i, k)) {
            GContext gc(columns_[k]);
            drawXorFrame(columns_[k], gc, getSwatchRect(i));
        }
}

// Names of different length are ruled out before the comparison, so a part of a name does not
// match. With duplicate names the lowest index wins.
int PTChartDialog::findByName(const PString& name) const {
    if (!palette_) return -1;
    for (int i = 0; i < palette_->length(); ++i) {
        const PString& n = (*palette_)[i].name;
        if (n.length() == name.length() && strcasecmp(n.c_str(), name.c_str()) == 0) return i;
    }
    return -1;
}

int PTChartDialog::findByCode(const PString& code) const {
    if (!palette_) return -1;
    for (int i = 0; i < palette_->length(); ++i)
        if ((*palette_)[i].code == code) return i;
    return -1;
}

// A changed name takes precedence over a changed code, which is looked at only if the name box is
// untouched. When nothing is found, or the current thread is found again, the boxes go back to the
// current thread's text.
void PTChartDialog::search() {
    if (!colourName_ || !code_) return;
    int found = -1;
    if (colourName_->isModified())
        found = findByName(colourName_->getText());
    else if (code_->isModified())
        found = findByCode(code_->getText());
    if (found < 0 || found == getIndex()) {
        showCurrent();
        return;
    }
    // Takes the old mark off while the index still points at the old thread; after showEntry() the
    // old place would no longer be known.
    drawCurrentMark();
    showEntry(found);
    // A thread on the shown page needs just its mark. Otherwise the page changes first, since the
    // buttons are worked out from page_: index 75 lies on page 75 / 36 = 2.
    if (found / kPageSize == page_) {
        drawCurrentMark();
    } else {
        page_ = found / kPageSize;
        updatePageButtons();
        repaintColumns();
    }
}

void PTChartDialog::saveFailed() {
    PMessageBox(this).execute(appTitle(), pTChartDialogText(kPTChartDialogStrSaveError));
}

// A new custom thread starts blank with brand 1, the brand the property page requires before it
// allows editing. On another chart the current thread is copied as it stands, brand included.
int PTChartDialog::addThreadDialog(ThreadProperty& thread) {
    const bool custom = chartList_ && isCustom(chartList_->getSelString());
    if (custom)
        thread.brand = 1;
    else if (palette_ && getIndex() >= 0 && getIndex() < palette_->length())
        thread = (*palette_)[getIndex()];
    return runThreadPropertyDialog(this, thread, 0);
}

void PTChartDialog::addThread() {
    ThreadProperty thread;
    if (addThreadDialog(thread) != 1) return;
    const int result = ThreadDB::addThread(thread);
    if (result == ThreadDB::kNotSaved) saveFailed();
    // A failed save has been reported by now; other results that are not kSaved end here without a
    // message, and the palette stays as it was.
    if (result != ThreadDB::kSaved) return;
    gThreadDBChanged() = 1;
    if (!palette_ || !chartList_ || !isCustom(chartList_->getSelString())) return;
    palette_->add(thread);
    resetNeedleRects(*palette_, swatchRects_);
    ++lastIndex_;
    // The first thread of an empty chart becomes the current one, and showChart() enables the
    // boxes and buttons that were off for the empty chart.
    if (getIndex() < 0) {
        *index_ = 0;
        showChart(chartList_->getSelString());
    }
    repaintColumns();
    // The page does not follow the new thread. If 36 threads filled page 0, the new index 36 is on
    // page 1, so the next button has to come on.
    if (lastIndex_ / kPageSize != page_) enableControl(nextPage_, true);
}

void PTChartDialog::editCurrentThread() {
    const int i = getIndex();
    if (!palette_ || i < 0 || i >= palette_->length()) return;
    // The property dialog works on a copy, so a cancelled dialog or a failed save leaves the
    // palette's thread unchanged.
    ThreadProperty copy = (*palette_)[i];
    if (runThreadPropertyDialog(this, copy, 0) != 1 || copy.brand != 1) return;
    // Only the custom chart's threads are the user's to change.
    if (!chartList_ || !isCustom(chartList_->getSelString())) return;
    // The palette position doubles as the position written in the database, so the custom chart's
    // palette must keep the order of the saved one.
    if (ThreadDB::writeData(copy, i) != ThreadDB::kSaved) {
        saveFailed();
        return;
    }
    (*palette_)[i] = copy;
    showCurrent();
    repaintColumns();
}

// The database is emptied before the palette, so a failed save leaves the shown chart intact. The
// index, page and rectangles are all reset before showChart() and the repaint, which read them.
void PTChartDialog::clearChart() {
    if (PMBOkayCancel(this).execute(pTChartDialogText(kPTChartDialogStrWarning),
                                    pTChartDialogText(kPTChartDialogStrEmptyDatabase)) == PMessageBox::Cancel)
        return;
    if (ThreadDB::clearDataBase() != ThreadDB::kSaved) {
        saveFailed();
        return;
    }
    gThreadDBChanged() = 1;
    if (!palette_ || !chartList_ || !isCustom(chartList_->getSelString())) return;
    lastIndex_ = -1;
    *index_ = -1;
    page_ = 0;
    palette_->clear();
    swatchRects_.clear();
    showChart(chartList_->getSelString());
    repaintColumns();
}

void PTChartDialog::chartChosen() {
    if (!chartList_ || !palette_) return;
    const PString name = chartList_->getSelString();
    if (name.isEmpty()) return;
    // Reads the chosen chart into the caller's palette. The last index, current index, page and
    // rectangles all belong to the previous chart until they are set again below, so the display
    // is refreshed after them.
    ThreadDB::readData(ThreadDB::stringToBrand(name), *palette_);
    lastIndex_ = palette_->length() - 1;
    *index_ = lastIndex_ >= 0 ? 0 : -1;
    page_ = 0;
    resetNeedleRects(*palette_, swatchRects_);
    showChart(name);
    repaintColumns();
}

// Returning 1 marks a notification of a known control as handled, even when its code is one the
// dialog ignores. Without a palette or index everything goes to the base class.
int PTChartDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND || !palette_ || !index_) return PDialog::processNotificationEvent(e);
    const int id = e.getCommandId(), code = e.getNotifyCode();
    switch (id) {
    case kChartList:
        if (code == CBN_SELCHANGE) chartChosen();
        return 1;
    case kNextPage:
        // Checked again although the button is disabled on the last page; without it the index set
        // below could lie beyond the palette. Turning to page 1 makes thread 36 current.
        if (code != BN_CLICKED || page_ * kPageSize + kPageSize >= palette_->length()) return 1;
        ++page_;
        *index_ = page_ * kPageSize;
        showCurrent();
        updatePageButtons();
        repaintColumns();
        return 1;
    case kPreviousPage:
        if (code != BN_CLICKED || page_ == 0) return 1;
        --page_;
        *index_ = page_ * kPageSize;
        showCurrent();
        updatePageButtons();
        repaintColumns();
        return 1;
    case kColourName:
    case kCode:
        if (code == EN_CHANGE) {
            PEdit* edit = id == kColourName ? colourName_ : code_;
            // EN_CHANGE also arrives when the dialog sets the text itself, so the modify flag
            // decides whether the user typed. An empty chart has nothing to search.
            if (edit && edit->isModified() && lastIndex_ >= 0) enableControl(search_, true);
        }
        return 1;
    case kSearch:
        if (code == BN_CLICKED) search();
        return 1;
    case kAdd:
        if (code == BN_CLICKED) addThread();
        return 1;
    case kClear:
        if (code == BN_CLICKED) clearChart();
        return 1;
    case kProperties:
        if (code == BN_CLICKED) editCurrentThread();
        return 1;
    default: return PDialog::processNotificationEvent(e);
    }
}

// Direction 1 is the way from the controls to the caller's data; other directions are ignored. An
// empty selection leaves the caller's chart name as it was.
void PTChartDialog::transfer(int direction) {
    if (direction != 1 || !chartList_ || !chartName_) return;
    const PString chosen = chartList_->getSelString();
    if (!chosen.isEmpty() && chosen != *chartName_) *chartName_ = chosen;
}

int runThreadChartDialog(PWindowObject* parent, ThreadPalette& palette, PString& chartName, int& index,
                         const PString& caption) {
    PTChartDialog dialog(parent, &palette, &chartName, &index, parent ? parent->getApp() : nullptr);
    dialog.setCaption(caption);
    return dialog.execute();
}

int runThreadPropertyDialog(PWindowObject* parent, ThreadProperty& thread, int editable) {
    PAppInterface* app = parent ? parent->getApp() : nullptr;
    PPropertyDlg dialog(parent, pTChartDialogText(kStrPropertyTitle), app);
    auto* page = new PTPropertyPG(&dialog, &thread, editable, app);
    page->setTitle(pTChartDialogText(kStrPropertyPage));
    dialog.addPage(page);
    return dialog.create() == IDOK ? 1 : 2;
}
