// A small bordered pop-up shown beside an open list without taking the
// activation: a line of text written in the font it names, a bitmap (plain or
// with one colour transparent), or a message above a progress bar while
// something is made. The last call picks the layout; the progress layout wins
// until HideProgress.
#pragma once
#include "corvane/corvane_export.h"
#include "mfc/CControls.h"
#include <memory>

class CORVANE_API CTipWnd : public CWnd {
public:
    // No transparent colour.
    static constexpr COLORREF kNoTransparent = 0xFFFFFFFFu;

    CTipWnd();
    // Frees a progress bar still shown.
    ~CTipWnd() override;

    // Creates the hidden pop-up owned by the window (or by none).
    BOOL Create(CWnd* owner);
    // The text layout at the screen point; the same text again changes nothing.
    void ShowTips(CPoint pt, const CString& text);
    // The bitmap layout (the bitmap is not owned and must outlive the tip).
    void ShowTips(CPoint pt, CBitmap* bitmap, COLORREF transparent);
    // The progress layout: the bar the caller advances, or null when none
    // could be made.
    CProgressCtrl* ShowProgress(CPoint pt, const CString& message);
    // Ends the progress layout and hides the tip.
    void HideProgress();

    const CString& getText() const { return text_; }
    int isShowingProgress() const { return progressFlag_; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void ShowText(CDC& dc);
    void ShowBitmap(CDC& dc);
    // Draws the bitmap's part at (x, y) leaving out the pixels of the
    // transparent colour, through a monochrome mask.
    static void TransparentBlt(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap, int sx, int sy,
                               COLORREF transparent);
    void ShowProgressMessage(CDC& dc);
    // Keeps the message and makes its font; answers the message's size,
    // (0, 0) without a status-bar font.
    CSize CreateProgressMsgFont(const CString& message);
    DECLARE_MESSAGE_MAP()

private:
    // Places the window at the point for a content of that size and shows it.
    void showAt(CPoint pt, CSize content);

    CFont textFont_;
    CString text_;
    CFont messageFont_;
    CString message_;
    CBitmap* bitmap_ = nullptr;
    COLORREF transparent_ = kNoTransparent;
    std::unique_ptr<CProgressCtrl> progress_;
    int progressFlag_ = 0;
};
