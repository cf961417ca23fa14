// Combo boxes of the window library over the system's combo box: an editable
// drop-down (kind 2), a drop-down list (kind 3) or a simple one (kind 1).
#pragma once
#include "besko/PList.h"
#include "kestrow/PControl.h"

class PComboBox : public PControl {
public:
    // style: extra style bits of the system control (CBS_SORT ...); kind 1, 2
    // or 3 is the combo's kind (CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST).
    PComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
              PAppInterface* app = nullptr);
    // The combo box of the parent's dialog template with the id.
    PComboBox(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PComboBox"; }

    // Sorted insertion (CBS_SORT): before the window exists only.
    void setSorted(int on);
    virtual int addString(const PString& text);
    virtual int addString(const PString& text, int position);
    // Adds every text in order.
    virtual void addStrings(const PList<PString>& texts);
    int deleteString(int index);
    // Empties the list.
    virtual void clearList();
    // Shows nothing: no selection and an empty text; the list stays.
    void clear() override;
    int getCount() const;
    int getSelIndex() const;  // -1 for none
    void setSelIndex(int index);
    PString getString(int index) const;  // "" outside the list
    PString getSelString() const;
    // Selects the first entry equal to the text, ignoring case; -1 when none.
    int setSelString(const PString& text, int start = -1);
    int findString(const PString& prefix, int start = -1) const;
    int findStringExact(const PString& text, int start = -1) const;
    LPARAM getItemData(int index) const;
    int setItemData(int index, LPARAM data);
    int getItemHeight(int index) const;
    int setItemHeight(int index, int height);
    int getDroppedState() const;
    void showDropDown(int show);
    int getTopIndex() const;
    // Closes the drop-down list.
    void hideList() { showDropDown(0); }
    int hasStrings() const;
};

// A drop-down list.
class PDDLComboBox : public PComboBox {
public:
    PDDLComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style,
                 PAppInterface* app = nullptr);
    PDDLComboBox(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PDDLComboBox"; }
};
