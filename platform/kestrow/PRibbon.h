// A ribbon of the window library: a child window that lays out a list of
// child windows (its views) in rows of one height, with a margin and a gap,
// and an update right that keeps a view's commit from running while the
// ribbon itself is refilled or updated. The views are child windows of the
// ribbon: it owns them, and a view taken off the ribbon whose window is gone
// is freed there.
#pragma once
#include "besko/PList.h"
#include "kestrow/PWindowObject.h"

class PRibbon : public PWindow {
public:
    PRibbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PRibbon"; }

    // The views in display order (entries may be null).
    const PList<PWindow*>& getViews() const { return views_; }
    int length() const { return views_.length(); }
    PWindow* getView(int i) const { return i >= 0 && i < views_.length() ? views_[i] : nullptr; }

    // Appends (or inserts at index) the view: its window is made (and set up)
    // when the ribbon's exists, sized to width x (row height - 2 margins);
    // then the layout runs.
    virtual void internalAdd(PWindow* view, int width);
    virtual void internalInsert(PWindow* view, int width, int index);
    // Takes the view at index off the list; a view whose window is gone is
    // freed.
    void removeAt(int index);
    // Lays the views out (nothing here).
    virtual void organize() {}
    // Keyboard focus to the next or previous view's window.
    virtual void tabForward();
    virtual void tabBackward();

    int getRowHeight() const { return rowHeight_; }
    int16_t getMargin() const { return margin_; }
    int16_t getGap() const { return gap_; }
    int getWrap() const { return wrap_; }
    void setWrap(int on) { wrap_ = on ? 1 : 0; }
    int16_t getRows() const { return rows_; }
    void setRows(int16_t rows) { rows_ = rows; }
    // One row only: views never wrap.
    void setSingleRow(int on) { wrap_ = on ? 0 : 1; }

    // Whether someone holds the update right.
    int isUpdating() const { return updating_; }
    // Takes the update right: 1, or 0 when it is held already.
    int getUpdateRight();
    void releaseUpdateRight() { updating_ = 0; }
    // While an update is under way, the views show the window's settings
    // afresh once it ends (recorded).
    virtual void renewSettings(PWindowObject* window);

private:
    void place(PWindow* view, int width);
    void focusStep(int step);
    PList<PWindow*> views_;
    int rowHeight_;
    int16_t margin_;
    int16_t gap_;
    int wrap_ = 1;
    int16_t rows_ = 1;
    int updating_ = 0;
};
