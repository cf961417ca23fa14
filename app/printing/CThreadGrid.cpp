/*
 * Starts an in-place edit when the button is released over an editable comment cell, and stores
 * the text unless cancelled.
 */
#include "printing/CThreadGrid.h"

void CThreadGrid::OnLClicked(int col, long row, int updn, RECT*, POINT*, BOOL) {
    if (updn || col != kCommentColumn || !editable_ || row < 0) return;
    GotoCell(col, row);
    StartEdit();
}

int CThreadGrid::OnEditFinish(int col, long row, CWnd*, LPCTSTR string, BOOL cancelFlag) {
    if (string && !cancelFlag) QuickSetText(col, row, string);
    return 1;
}
