// The cells of the cell grid. A cell keeps a value while it has no control
// and owns at most one control window, its editor, which the grid opens over
// the cell's rectangle and closes again: an edit field, a static text, a
// push button or a sorted drop-down list. Texts are kept in the program's
// cell string table. Every editor hands its messages to the grid first.
#pragma once
#include "besko/PString.h"
#include "besko/PXArray.h"
#include "dovane/StringTable.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include <iosfwd>

class PGrid;

// The table that holds every cell text of the program.
Dovane::StringTable& cellStrings();

class PCell {
public:
    PCell() = default;
    PCell(const PCell&) = delete;
    PCell& operator=(const PCell&) = delete;
    // Neither closes nor deletes the control (the grid closes it first).
    virtual ~PCell();

    // Makes the cell's editor on the grid (hidden, not yet created) and
    // keeps it as the cell's control; answers the cell.
    virtual PCell* createControl(PGrid* grid, int id, int x, int y, int width, int height) = 0;
    // Writes the cell's value into its control.
    virtual void putToControl() = 0;
    // Reads the control's value into the cell.
    virtual void takeFromControl() = 0;
    // Takes the other cell's value where the kinds allow; answers the cell.
    virtual PCell* copyFrom(const PCell& other) = 0;
    // Whether the two cells show the same text.
    virtual int isEqual(const PCell& other) const;
    // The type code: 1 edit, 2 static, 3 button, 4 drop-down list.
    virtual int getType() const = 0;
    // Closes an open drop-down list; nothing for other kinds.
    virtual void closeDropDown() {}
    // Sets the text: 1, or 0 when not taken.
    virtual int setText(const PString& text) = 0;
    // Chooses the text: 1, or 0 when it cannot be chosen.
    virtual int selectText(const PString& text) = 0;
    virtual PString getText() const = 0;
    // "pEDIT", "pSTATIC", "pBUTTON" or "pDDLCOMBO".
    virtual PString getTypeName() const = 0;

    PControl* getControl() const { return control_; }
    void setControl(PControl* control) { control_ = control; }
    int isNotEqual(const PCell& other) const { return isEqual(other) ? 0 : 1; }
    // Shows the cell's control as the mode says (PControl::setDisplayMode),
    // closing an open drop-down list first: the control's answer, or 0
    // without a control.
    int setDisplayMode(int mode);
    // Opens the control: made, created through the grid's application,
    // given the grid's font and the cell's value; it stays hidden.
    void open(PGrid* grid, int id, int x, int y, int width, int height);
    // Keeps the control's value, closes the control and forgets it.
    void close();
    // "TYPE = <type name>, text = <text>" and an end of line.
    std::ostream& writeDescription(std::ostream& out) const;

protected:
    PControl* control_ = nullptr;  // a child window object of the grid
};
std::ostream& operator<<(std::ostream& out, const PCell& cell);

// A cell of one text.
class BasicCell : public PCell {
public:
    void putToControl() override;
    void takeFromControl() override;
    PCell* copyFrom(const PCell& other) override;
    int setText(const PString& text) override;
    int selectText(const PString& text) override { return setText(text); }
    PString getText() const override;

private:
    Dovane::StringHandle text_;
};

// A cell of choices, one of which is current.
class ListCell : public PCell {
public:
    void putToControl() override;
    void takeFromControl() override;
    PCell* copyFrom(const PCell& other) override;
    void closeDropDown() override;
    int setText(const PString& text) override;
    int selectText(const PString& text) override;
    PString getText() const override;
    int getChoiceCount() const { return choices_.length(); }
    int getCurrentChoice() const { return current_; }

private:
    PComboBox* combo() const { return static_cast<PComboBox*>(control_); }
    int findChoice(const PString& text) const;
    PXArray<Dovane::StringHandle> choices_;
    int current_ = -1;  // none until set
};

class PXEdit : public BasicCell {
public:
    PCell* createControl(PGrid* grid, int id, int x, int y, int width, int height) override;
    int getType() const override { return 1; }
    PString getTypeName() const override { return "pEDIT"; }
};

class PXStatic : public BasicCell {
public:
    PCell* createControl(PGrid* grid, int id, int x, int y, int width, int height) override;
    int getType() const override { return 2; }
    PString getTypeName() const override { return "pSTATIC"; }
};

class PXButton : public BasicCell {
public:
    PCell* createControl(PGrid* grid, int id, int x, int y, int width, int height) override;
    int getType() const override { return 3; }
    PString getTypeName() const override { return "pBUTTON"; }
};

class PXCombo : public ListCell {
public:
    PCell* createControl(PGrid* grid, int id, int x, int y, int width, int height) override;
    int getType() const override { return 4; }
    PString getTypeName() const override { return "pDDLCOMBO"; }
};

// The editors: each offers every message to its grid before handling it.
class XEdit : public PEdit {
public:
    XEdit(PGrid* grid, int id, int x, int y, int width, int height);
    const char* getClassName() const override { return "XEdit"; }
    int processEvent(PEvent& e) override;
};

class XStatic : public PStatic {
public:
    XStatic(PGrid* grid, int id, int x, int y, int width, int height);
    const char* getClassName() const override { return "XStatic"; }
    int processEvent(PEvent& e) override;
};

class XButton : public PButton {
public:
    XButton(PGrid* grid, int id, int x, int y, int width, int height);
    const char* getClassName() const override { return "XButton"; }
    int processEvent(PEvent& e) override;
};

class XDDLComboBox : public PDDLComboBox {
public:
    // height: with its list open (the system's field keeps its own height).
    XDDLComboBox(PGrid* grid, int id, int x, int y, int width, int height);
    const char* getClassName() const override { return "XDDLComboBox"; }
    int processEvent(PEvent& e) override;
    int getOpenHeight() const { return openHeight_; }

private:
    int openHeight_;
};
