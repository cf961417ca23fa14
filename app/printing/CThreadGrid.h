// The Needles page's grid: one row per colour block, whose Comments column
// (5) the user edits in place while editing is allowed.
#pragma once
#include "ugrid/UGCtrl.h"

class CThreadGrid : public CUGCtrl {
public:
    static constexpr int kCommentColumn = 5;
    void setEditable(int flag) { editable_ = flag ? 1 : 0; }
    int isEditable() const { return editable_; }

    // A release (never a press) in the Comments column starts editing there
    // while editing is allowed.
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // The edited text becomes the cell's text, unless the edit was cancelled.
    int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) override;

private:
    int editable_ = 1;
};
