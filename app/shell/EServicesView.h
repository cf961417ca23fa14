// The browser views of the online services window: each page step moves the
// frame's status bar; a completed page has its META tags read.
#pragma once
#include "mfc/CFrameWnd.h"

class CEServicesFrame;

class CEServicesView : public CHtmlView {
public:
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnBeforeNavigate2(const std::string& url) override;
    void OnDownloadBegin() override;
    void OnProgressChange(long progress, long progressMax) override;
    void OnNavigateComplete2(const std::string& url) override;
    void OnDownloadComplete() override;
    void OnDocumentComplete(const std::string& url) override;

private:
    CEServicesFrame* frame() const;
};

// A view that reads META tags only when it sits in an online services frame.
class CVorHtmlView : public CHtmlView {
public:
    void OnDocumentComplete(const std::string& url) override;
};
