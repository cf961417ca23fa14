// The colour swatch windows of the thread dialogs: ColorWindow shows the
// thread of the property page and, for a thread the page may change, lets
// the user pick its colour; ColorDisplayWin is one column of nine swatches
// of the chart dialog's page of 36 threads, and a click makes a swatch's
// thread current. drawXorFrame marks the current swatch.
#pragma once
#include "kestrow/GRect.h"
#include "kestrow/PWindowObject.h"

class GDevice;
class PTChartDialog;
class PTPropertyPG;

// Draws the mark just outside the rectangle (its first corner moved by
// (-2, -2), its second by (+1, +1)) in white XOR; drawing it twice removes it.
void drawXorFrame(PWindowObject* window, GDevice& device, const GRect& r);

class ColorWindow : public PWindow {
public:
    // A swatch of the page at the position and size in the page's dialog
    // units.
    ColorWindow(PTPropertyPG* page, int x, int y, int width, int height);
    const char* getClassName() const override { return "ColorWindow"; }
    // The thread's colour in a sunken frame.
    int paintEvent(PEvent& e) override;
    // The colour dialog; on OK, while the page is live and its thread
    // editable, the thread takes the colour and becomes a custom thread.
    int mouseLDownEvent(PEvent& e) override;

private:
    PTPropertyPG* page_;
};

class ColorDisplayWin : public PWindow {
public:
    // Column k (0 to 3) of the chart dialog at the position and size in the
    // dialog's units.
    ColorDisplayWin(PTChartDialog* dialog, int x, int y, int width, int height, int column);
    const char* getClassName() const override { return "ColorDisplayWin"; }
    // Up to nine swatches of the dialog's current page; the current thread's
    // marked.
    int paintEvent(PEvent& e) override;
    // A release on a swatch makes its thread current.
    int mouseLUpEvent(PEvent& e) override;
    // A double click edits the current thread.
    int processEvent(PEvent& e) override;
    int getColumn() const { return column_; }
    int hasSwatches() const { return hasSwatches_ ? 1 : 0; }
    int getFirstIndex() const { return first_; }
    int getLastIndex() const { return last_; }

private:
    int16_t column_;
    int16_t last_ = 0;
    int16_t first_ = 0;
    bool hasSwatches_ = true;
    PTChartDialog* dialog_;
};
