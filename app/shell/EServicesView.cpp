/*
 * Connects the browser control's events to the online services frame around it. Loading events
 * reset or move the frame's progress bar without force, so the frame ignores them while it is
 * busy. A completed document makes the frame look for a finished order. Each handler ends in the
 * CHtmlView one, with or without such a frame.
 */
#include "shell/EServicesView.h"
#include "shell/EServicesFrame.h"

CEServicesFrame* CEServicesView::frame() const { return dynamic_cast<CEServicesFrame*>(GetParentFrame()); }

BOOL CEServicesView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                            CCreateContext* context) {
    return CHtmlView::Create(className, windowName, style, rect, parent, id, context);
}

void CEServicesView::OnBeforeNavigate2(const std::string& url) {
    if (CFrameWnd* f = GetParentFrame()) {
        // The browser fills the frame's free area less four borders each way.
        RECT area{0, 0, 0, 0};
        f->NegotiateBorderSpace(borderGet, &area);
        int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
        // Keeps the margin at 4 pixels or more even where the system reports no border.
        if (bx < 1) bx = 1;
        if (by < 1) by = 1;
        // With an area from 10 to 810 and a border of 1, the right edge becomes 806.
        SetBrowserRect(RECT{area.left, area.top, area.left + (area.right - area.left) - 4 * bx,
                            area.top + (area.bottom - area.top) - 4 * by});
    }
    CHtmlView::OnBeforeNavigate2(url);
}

void CEServicesView::OnDownloadBegin() {
    if (CEServicesFrame* f = frame()) f->ResetProgress(0);
    CHtmlView::OnDownloadBegin();
}

void CEServicesView::OnDownloadComplete() {
    if (CEServicesFrame* f = frame()) f->ResetProgress(0);
    CHtmlView::OnDownloadComplete();
}

void CEServicesView::OnProgressChange(long progress, long progressMax) {
    if (CEServicesFrame* f = frame()) {
        f->SetProgressRange(static_cast<int>(progressMax), 0);
        // A negative or too large progress counts as complete: -1 of 100 shows as 100.
        long p = progress < 0 || progress > progressMax ? progressMax : progress;
        f->SetProgressPos(static_cast<int>(p), 0);
    }
    CHtmlView::OnProgressChange(progress, progressMax);
}

void CEServicesView::OnNavigateComplete2(const std::string& url) { CHtmlView::OnNavigateComplete2(url); }

void CEServicesView::OnDocumentComplete(const std::string& url) {
    if (CEServicesFrame* f = frame()) f->ProcessMetaTags();
    CHtmlView::OnDocumentComplete(url);
}

void CVorHtmlView::OnDocumentComplete(const std::string& url) {
    if (auto* f = dynamic_cast<CEServicesFrame*>(GetParentFrame())) f->ProcessMetaTags();
    CHtmlView::OnDocumentComplete(url);
}
