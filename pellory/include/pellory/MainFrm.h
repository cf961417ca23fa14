// The viewer's top-level window: a frame without menu, tool or status bar,
// sized to the screen, holding the browse view or the favourites view, and
// sharing the background picture both show.
#pragma once
#include "mfc/CFrameWnd.h"
#include <string>

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // An overlapped window with caption, system menu, sizing border and the
    // two boxes; 800 x 600 on a screen narrower than 1024, else 960 x 720,
    // centred; the product name as its name.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Adds the About item (string 62465, command 16) to the window menu.
    int OnCreate(CREATESTRUCT* cs) override;
    // The window menu's About item opens the application's About box.
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    // The views are laid out for the new size.
    void OnSize(UINT type, int cx, int cy) override;
    // Shows the view of that kind (1 browse, 2 favourites), creating it the
    // first time; other kinds do nothing.
    void SwitchView(int kind);
    // One more user of the shared background (loaded from "QRBack.jpg" beside
    // the program on first use); null when it cannot be loaded.
    HBITMAP GetBackground();
    // One user less; the last frees it.
    void ReleaseBackground();

    std::string m_strTitle;
    int m_nPrevViewKind = 0;
    int m_nNewViewKind = 0;

private:
    HBITMAP m_hBackground = nullptr;
    int m_nBackgroundUsers = 0;
};

// Asks the viewer's frame, while it exists, to show the view of that kind.
void SwitchToView(int kind);
// The viewer's frame while it exists; null otherwise.
CMainFrame* TheMainFrame();
