// "Edit Active Palette": the palette of the design being edited on the left
// (rearranged, removed, replaced), the threads of any chart on the right to
// add, insert or replace with, and a search through the chart. The needle
// map tells where each needle of the palette as it opened went, so that
// the caller's palette change keeps every segment on its thread.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "mfc/CArray.h"
#include "mfc/CComboBoxEx.h"
#include "mfc/CControls.h"
#include "mfc/CGdi.h"
#include "threads/EditPaletteGrid.h"
#include <vector>

class CEditPaletteDlg : public CDialog {
public:
    enum {
        IDD = 7051,
        kChartList = 1001,
        kNeedlesPlace = 1002,
        kThreadsPlace = 1003,
        kSearchEdit = 1004,
        kAdd = 1005,
        kInsert = 1006,
        kRemove = 1007,
        kNeedleProperties = 1009,
        kMoveDown = 1010,
        kMoveUp = 1011,
        kReplace = 1012,
        kThreadProperties = 1013,
        kFind = 1014
    };
    // palette: the needle bar's palette; usedNeedles: the palette entries
    // the design's segments use (UnifiedDesign::getUsedNeedles).
    CEditPaletteDlg(CWnd* parent, const ThreadPalette& palette, const PList<int>& usedNeedles);
    ~CEditPaletteDlg() override;

    // The needle map in order: for each needle as the dialog opened, its row
    // now, -1 for one no segment uses.
    void getEntryMapping(CArray<int, int>& mapping) const;
    const std::vector<int>& getNeedleMap() const { return needleMap_; }
    // The edited palette.
    const ThreadPalette& getPalette() const { return needles_; }
    const ThreadPalette& getChartThreads() const { return chartThreads_; }
    EditPaletteGrid& getNeedlesGrid() { return needlesGrid_; }
    EditPaletteGrid& getThreadsGrid() { return threadsGrid_; }

    // The needles grid's current row moved: the needle buttons follow it.
    void needleRowChanged(long row);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter while the search text has the focus finds instead of closing.
    void OnOK() override;
    void OnChartChange();
    void OnSearchChange();
    void OnSearchFocus();
    void OnSearchBlur();
    void OnMoveUp();
    void OnMoveDown();
    void OnRemove();
    void OnAdd();
    void OnInsert();
    void OnReplace();
    void OnNeedleProperties();
    void OnThreadProperties();
    void OnFind();
    DECLARE_MESSAGE_MAP()

private:
    void fillChart();
    void swapNeedles(long row, long other);
    void showProperties(const ThreadProperty& thread);

    CComboBoxEx chartList_;
    CEdit searchEdit_;
    CButton moveUp_, moveDown_, remove_, add_, insert_, replace_, properties_;
    std::vector<int> needleMap_;
    ThreadPalette needles_;
    ThreadPalette chartThreads_;
    EditPaletteGrid needlesGrid_;
    EditPaletteGrid threadsGrid_;
    CFont gridFont_;
    PList<PString> chartNames_;
    CArray<int, int> matches_;
    int searchChanged_ = 1;
    int hasMatches_ = 0;
    int matchCursor_ = 0;
    int searchHasFocus_ = 0;
    PList<int> used_;
};
