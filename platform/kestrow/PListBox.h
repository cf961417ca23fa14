// List boxes of the window library over the system's list box: a list of
// texts, one or several of them selected; and a list whose entries each
// carry a picture beside the text.
#pragma once
#include "kestrow/GBitmap.h"
#include "kestrow/PControl.h"
#include <vector>

class PListBox : public PControl {
public:
    // The list box of the parent's dialog template with the id.
    PListBox(PWindowObject* parent, int id);
    const char* getClassName() const override { return "PListBox"; }

    // The entry's index (a sorted list places it); -1 without a window.
    virtual int addString(const PString& text);
    // Answers the entries left, -1 for an index outside the list.
    virtual int deleteString(int index);
    virtual void clearList();
    int getCount() const;
    // The entry's text; empty outside the list.
    PString getString(int index) const;
    // The first entry whose text is the text (ignoring case) from after
    // start; -1 when none.
    int findStringExact(const PString& text, int start = -1) const;
    // The selected entries, ascending (a one-row list: its selection).
    void getSelIndexes(PList<long>& indexes) const;
    // The selected entry of a one-row list; -1 for none or without a window.
    int getSelIndex() const;
    // Selects the one entry (-1: none); nothing without a window.
    void setSelIndex(int index);
    // Selects exactly the entries (others are unselected).
    void setSelIndexes(const PList<long>& indexes);
    // Selects exactly the entries with these texts.
    void setSelStrings(const PList<PString>& texts);
};

// Each entry shows its picture (a colour square, say) before its text; an
// entry without one shows the text alone.
class PImgListBox : public PListBox {
public:
    PImgListBox(PWindowObject* parent, int id) : PListBox(parent, id) {}
    const char* getClassName() const override { return "PImgListBox"; }

    // Appends an entry with the picture (an invalid one: none).
    int AddString(const PString& text, const GBitmap& picture);
    int addString(const PString& text) override { return AddString(text, GBitmap()); }
    // Forgets the picture of the entry at the index (its entry goes with
    // deleteString).
    void RemoveImage(int index);
    // The entry's picture; invalid when it has none.
    GBitmap GetImage(int index) const;
    int deleteString(int index) override;
    void clearList() override;
    // An entry with a picture: the picture at the row's left, centred in its
    // height, the text after it, on the selection's colour when selected;
    // 0 (the list draws it) for an entry without one.
    int drawItem(DRAWITEMSTRUCT& di) override;

private:
    std::vector<GBitmap> images_;
};
