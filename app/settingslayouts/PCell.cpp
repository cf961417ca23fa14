/*
 * Keeps the values of grid cells and moves them into and out of the editor controls that show
 * them. While a cell has no control, its value is a handle, or a list of handles, in the shared
 * string table; while it has one, the control holds the current text and the stored value may lag
 * behind. Opening a cell makes the control, creates its window and writes the stored value into
 * it, and closing reads the value back before the control is dropped. Each editor passes its
 * messages to the grid before handling them itself.
 */
#include "settingslayouts/PCell.h"
#include "core/platform.h"
#include "settingslayouts/PGrid.h"
#include <ostream>

namespace {
// The program's cell texts, made once with room for many.
struct CellStringTable {
    Dovane::StringTable table{31761};
    void resetState() { table = Dovane::StringTable(31761); }
};

// Editors are created hidden, clipped against their neighbours, with the
// grid's font, and never again made by their parent.
void prepareEditor(PControl& control) { control.setStyle((control.getStyle() | WS_CLIPSIBLINGS) & ~WS_VISIBLE); }

// The event goes to the grid first; the control handles what the grid left.
template <class Base>
int offerToGrid(Base& control, PEvent& e) {
    if (auto* grid = dynamic_cast<PGrid*>(control.getParent()))
        if (grid->dispatchCellEvent(e, control.getId())) return 1;
    // The qualified name calls the base class version directly; a plain virtual call would come
    // back into this function without end.
    return control.Base::processEvent(e);
}

// Creates the window of a control made by code: through the application
// when there is one, else directly.
void createWindow(PWindowObject* window) {
    if (PAppInterface* app = window->getApp()) {
        app->makeWindow(window);
        return;
    }
    // A window whose class cannot be registered is not created.
    if (window->registerWindow()) window->create();
}
}  // namespace

Dovane::StringTable& cellStrings() { return platform::processState<CellStringTable>().table; }

// ---- PCell ----
PCell::~PCell() { control_ = nullptr; }

int PCell::isEqual(const PCell& other) const { return getText() == other.getText() ? 1 : 0; }

void PCell::open(PGrid* grid, int id, int x, int y, int width, int height) {
    createControl(grid, id, x, y, width, height);
    if (!control_) return;
    // The window is made before the font and the value go in. From createControl on, getText asks
    // the control, which is still empty, so putToControl works from the stored fields instead.
    createWindow(control_);
    control_->setFont(grid->getFont());
    control_->disableAutoCreate();
    putToControl();
}

void PCell::close() {
    if (!control_) return;
    // The value has to be read while the window still exists. Once control_ is null, getText
    // answers from the stored value again.
    takeFromControl();
    control_->closeWindow();
    control_ = nullptr;
}

std::ostream& PCell::writeDescription(std::ostream& out) const {
    out << "TYPE = " << getTypeName().str() << ", text = " << getText().str() << std::endl;
    return out;
}

std::ostream& operator<<(std::ostream& out, const PCell& cell) { return cell.writeDescription(out); }

// ---- BasicCell ----
void BasicCell::putToControl() {
    if (control_) control_->setText(cellStrings().get(text_));
}

void BasicCell::takeFromControl() {
    if (control_) text_ = cellStrings().add(control_->getText(256));
}

PCell* BasicCell::copyFrom(const PCell& other) {
    setText(other.getText());
    return this;
}

int BasicCell::setText(const PString& text) {
    // With a control open only the control changes; text_ keeps the older value until
    // takeFromControl runs.
    if (control_)
        control_->setText(text);
    else
        text_ = cellStrings().add(text);
    return 1;
}

PString BasicCell::getText() const { return control_ ? control_->getText(256) : cellStrings().get(text_); }

// ---- ListCell ----
int ListCell::findChoice(const PString& text) const {
    for (int i = 0; i < choices_.length(); ++i)
        if (cellStrings().get(choices_[i]) == text) return i;
    return -1;
}

void ListCell::putToControl() {
    if (!control_) return;
    for (const Dovane::StringHandle& h : choices_) combo()->addString(cellStrings().get(h));
    combo()->setSelIndex(current_);
}

void ListCell::takeFromControl() {
    if (!control_) return;
    const int count = combo()->getCount();
    // The array grows when needed and is never shortened here.
    if (choices_.length() < count) choices_.setLength(count);
    // The list box is sorted, so its order can differ from the order in which entries were added.
    // Texts and index are read together, which makes current_ fit the order now stored.
    for (int i = 0; i < count; ++i) choices_[i] = cellStrings().add(combo()->getString(i));
    current_ = combo()->getSelIndex();
}

PCell* ListCell::copyFrom(const PCell& other) {
    (void)other;
    return this;
}

int PCell::setDisplayMode(int mode) {
    if (!control_) return 0;
    // A virtual call that does something for list cells only, so the other kinds go straight to
    // the mode change.
    closeDropDown();
    return control_->setDisplayMode(mode);
}

void ListCell::closeDropDown() {
    if (control_) combo()->hideList();
}

int ListCell::setText(const PString& text) {
    // An empty text counts as taken but changes nothing, so it cannot clear the choice.
    if (text.isEmpty()) return 1;
    if (control_) {
        takeFromControl();
        // An exact match: a prefix of another entry is an entry of its own.
        if (combo()->findStringExact(text, -1) < 0) combo()->addString(text);
        combo()->setSelString(text, -1);
        combo()->repaint(1);
        return 1;
    }
    int at = findChoice(text);
    if (at < 0) {
        // An unknown text becomes a new last choice: with two choices stored, a third text gets
        // index 2 and is made current.
        choices_.add(cellStrings().add(text));
        at = choices_.length() - 1;
    }
    current_ = at;
    return 1;
}

int ListCell::selectText(const PString& text) {
    // Unlike setText, this never adds an entry: an empty or unknown text answers 0 and the current
    // choice stays.
    if (text.isEmpty()) return 0;
    if (control_) {
        const int at = combo()->findStringExact(text, -1);
        if (at < 0) return 0;
        combo()->setSelIndex(at);
        combo()->repaint(1);
        return 1;
    }
    const int at = findChoice(text);
    if (at < 0) return 0;
    current_ = at;
    return 1;
}

PString ListCell::getText() const {
    if (control_) return combo()->getSelString();
    // The range check covers the starting value -1, for which the text is empty.
    return current_ >= 0 && current_ < choices_.length() ? cellStrings().get(choices_[current_]) : PString();
}

// ---- the kinds ----
PCell* PXEdit::createControl(PGrid* grid, int id, int x, int y, int width, int height) {
    control_ = new XEdit(grid, id, x, y, width, height);
    return this;
}

PCell* PXStatic::createControl(PGrid* grid, int id, int x, int y, int width, int height) {
    control_ = new XStatic(grid, id, x, y, width, height);
    return this;
}

PCell* PXButton::createControl(PGrid* grid, int id, int x, int y, int width, int height) {
    control_ = new XButton(grid, id, x, y, width, height);
    return this;
}

PCell* PXCombo::createControl(PGrid* grid, int id, int x, int y, int width, int height) {
    // The height given to a drop-down list includes its opened part: a row height of 20 and 8
    // lines make 160. The other kinds take the row height as it is.
    control_ = new XDDLComboBox(grid, id, x, y, width, height * grid->getDropDownLines());
    return this;
}

// ---- the editors ----
XEdit::XEdit(PGrid* grid, int id, int x, int y, int width, int height)
    : PEdit(grid, id, "", x, y, width, height, ES_AUTOHSCROLL) {
    prepareEditor(*this);
}
int XEdit::processEvent(PEvent& e) { return offerToGrid<PEdit>(*this, e); }

XStatic::XStatic(PGrid* grid, int id, int x, int y, int width, int height)
    : PStatic(grid, id, "", x, y, width, height, SS_LEFT) {
    prepareEditor(*this);
}
int XStatic::processEvent(PEvent& e) { return offerToGrid<PStatic>(*this, e); }

XButton::XButton(PGrid* grid, int id, int x, int y, int width, int height)
    : PButton(grid, id, "", x, y, width, height, 0) {
    prepareEditor(*this);
}
int XButton::processEvent(PEvent& e) { return offerToGrid<PButton>(*this, e); }

XDDLComboBox::XDDLComboBox(PGrid* grid, int id, int x, int y, int width, int height)
    : PDDLComboBox(grid, id, x, y, width, height, 0), openHeight_(height) {
    prepareEditor(*this);
    setSorted(1);
}
int XDDLComboBox::processEvent(PEvent& e) { return offerToGrid<PDDLComboBox>(*this, e); }
