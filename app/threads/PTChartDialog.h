// The thread chart dialog: one chart of the thread database as pages of 36
// colour swatches in four columns. The user picks a thread, switches charts,
// finds a thread by colour name or code, and adds, edits or clears threads
// of the custom chart, which are saved at once. It works on the caller's
// palette, chart name and index in place; the chart name changes on OK only.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "kestrow/GRect.h"
#include "kestrow/PDialog.h"

class ColorDisplayWin;
class PButton;
class PComboBox;
class PEdit;

class PTChartDialog : public PDialog {
public:
    enum : int {
        kChartList = 1000,
        kFirstPlaceholder = 1001,  // to 1004
        kAdd = 1005,
        kNextPage = 1006,
        kPreviousPage = 1007,
        kColourName = 1009,
        kCode = 1010,
        kSearch = 1011,
        kClear = 1012,
        kProperties = 1013,
    };
    static constexpr int kPageSize = 36;
    static constexpr int kColumnSize = 9;
    static constexpr int kColumns = 4;

    // The dialog over the caller's palette (the shown chart's threads), chart
    // name and current index (-1 none); none is owned.
    PTChartDialog(PWindowObject* parent, ThreadPalette* palette, PString* chartName, int* index,
                  PAppInterface* app = nullptr);
    ~PTChartDialog() override;
    const char* getClassName() const override { return "PTChartDialog"; }
    // Makes the controls and columns, lists the charts and shows the page of
    // the current thread.
    int setupWindow() override;
    // OK: the chosen chart becomes the caller's chart name.
    void transfer(int direction) override;
    int processNotificationEvent(PEvent& e) override;

    // ---- what the columns use ----
    // Whether the index lies in column k of the current page.
    int isIndexInRow(int index, int column) const;
    // Shows thread n's name and code and makes it current.
    void showEntry(int n);
    // Toggles the current thread's mark (drawn twice, it is gone).
    void drawCurrentMark();
    // The current thread's property dialog; a changed custom thread is saved.
    void editCurrentThread();
    ThreadPalette* getPalette() const { return palette_; }
    int getIndex() const { return index_ ? *index_ : -1; }
    int getLastIndex() const { return lastIndex_; }
    int getPage() const { return page_; }
    GRect getSwatchRect(int i) const;
    void setSwatchRect(int i, const GRect& r);
    ColorDisplayWin* getColumn(int k) const { return k >= 0 && k < kColumns ? columns_[k] : nullptr; }

    // The first thread whose name equals the text ignoring case, or whose
    // code equals it exactly; -1 when none.
    int findByName(const PString& name) const;
    int findByCode(const PString& code) const;

private:
    void showChart(const PString& name);
    void showCurrent();
    void updatePageButtons();
    void repaintColumns();
    // The property dialog on a new thread: 1 when confirmed.
    int addThreadDialog(ThreadProperty& thread);
    void search();
    void addThread();
    void clearChart();
    void chartChosen();
    void saveFailed();

    PComboBox* chartList_ = nullptr;
    PButton* add_ = nullptr;
    PButton* nextPage_ = nullptr;
    PButton* previousPage_ = nullptr;
    PButton* search_ = nullptr;
    PButton* properties_ = nullptr;
    PButton* clear_ = nullptr;
    PEdit* colourName_ = nullptr;
    PEdit* code_ = nullptr;
    ColorDisplayWin* columns_[kColumns] = {};
    ThreadPalette* palette_;
    PList<GRect> swatchRects_;
    int* index_;
    int lastIndex_ = -1;
    int page_ = 0;
    PString* chartName_;
};

// Runs the chart dialog captioned caption over the palette, chart name and
// index: 1 OK, 2 Cancel.
int runThreadChartDialog(PWindowObject* parent, ThreadPalette& palette, PString& chartName, int& index,
                         const PString& caption);
// Runs the thread property dialog on the thread (editable as the page takes
// it): 1 when confirmed.
int runThreadPropertyDialog(PWindowObject* parent, ThreadProperty& thread, int editable);
