// The sequence view: a small floating tool window beside one design window
// that shows the design's structure on two pages, "Sequence" (the layer
// strip: segments in sewing order by colour block) and "Elements" (the
// element strip), under a tool bar that expands and collapses the strips,
// hides artwork, unlocks and shows segments, switches the strips' detail and
// icon modes and edits elements. It observes the design and passes every
// change the design announces on to both strips.
#pragma once
#include "besko/PList.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CWnd.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/CFilmStripCtrl.h"
#include <memory>

class CElementFilmStripCtrl;
class CLayerFilmStripCtrl;
class CSequenceView;
class GenericSegment;
class UnifiedDesign;
class UnifiedWindow;

// The two pages of the sequence view and their tab row; it owns the strips.
class CSequenceViewTabCtrl : public CWnd {
public:
    CSequenceViewTabCtrl(UnifiedDesign* design, UnifiedWindow* window);
    ~CSequenceViewTabCtrl() override;
    // Makes the control and both strips as its children; 0 when not made.
    int create(CWnd* parent, const RECT& rect, UINT id, IFilmStripHost* host);
    // The strip of page 0 (layers) or 1 (elements); null before creation.
    CFilmStripCtrl* getStrip(int index) const;
    CLayerFilmStripCtrl* getLayerStrip() const { return layers_.get(); }
    CElementFilmStripCtrl* getElementStrip() const { return elements_.get(); }
    int getCurrentTab() const { return current_; }
    // Shows that page (below 2), synchronised with the design window's
    // selection; the other is hidden.
    void selectTab(int index);
    void layoutPages();
    void refreshStrips();
    // The tab row's height.
    static constexpr int kTabHeight = 22;
    // The rectangle of tab i in the control's client area.
    CRect tabRect(int index) const;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void showCurrentPage();
    UnifiedDesign* design_;  // not owned
    UnifiedWindow* window_;  // not owned
    std::unique_ptr<CLayerFilmStripCtrl> layers_;
    std::unique_ptr<CElementFilmStripCtrl> elements_;
    IFilmStripHost* host_ = nullptr;
    int current_ = 0;
    CString captions_[2];
};

class CSequenceView : public PWindow, public ISequenceView, public IFilmStripHost {
public:
    // The tool bar's commands, in their order on the bar (0: a separator).
    static constexpr int kExpandAll = 32777, kCollapseAll = 32776, kHideArtwork = 32778, kUnlockAll = 32779,
                         kShowAll = 32780, kShowDetails = 32781, kShowLayerIcons = 32782, kAddToElement = 32783,
                         kDeleteElement = 32784, kRenameElement = 32785, kRemoveFromElement = 32786;
    // The side of a tool-bar button.
    static constexpr int kButtonSize = 22;

    CSequenceView(UnifiedDesign* design, UnifiedWindow* window);
    ~CSequenceView() override;
    const char* getClassName() const override { return "CSequenceView"; }

    // ---- ISequenceView ----
    int create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) override;
    HWND getPaneWindow() const override { return getHWND(); }
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "CSequenceView"; }
    // The side is the page shown: 0 Sequence, 1 Elements.
    int getSide() override { return getCurrentTab(); }
    void setSide(int side) override { selectTab(side); }
    void setBackgroundColour(COLORREF colour) override;
    void refreshTabs() override;
    void setShowDetails(int on) override;
    void setShowLayerIcons(int on) override;
    void destroyWindow() override;

    // ---- IFilmStripHost ----
    PObserver* getHostObserver() override { return this; }
    void updateToolBar() override;

    void selectTab(int index);
    int getCurrentTab() const { return tabs_.getCurrentTab(); }
    CSequenceViewTabCtrl& getTabs() { return tabs_; }
    // The segments selected in the current page's strip (flags as the
    // strips' collectSelectedSegments).
    PList<GenericSegment*> collectSelectedSegments(int flags);
    // Runs a tool-bar command (nothing when it is greyed).
    void runCommand(int id);
    // 1 when the command is enabled now; *checked tells its check.
    int commandState(int id, int* checked);
    // Where the tool bar's button for the command is, in the client area.
    CRect buttonRect(int id) const;
    // The tool bar's height: its rows of buttons.
    int toolBarHeight() const;
    // The tool tip of a tool-bar command: its string id, 0 for any other id.
    static int toolTipTextId(int id);
    // The tip control that names the tool-bar buttons (one tool a button,
    // its id the command); null before creation.
    HWND getToolTips() const { return tips_; }
    int getArtworkHidden() const { return artworkHidden_; }
    int getShowDetails() const { return details_; }
    int getShowLayerIcons() const { return layerIcons_; }

protected:
    HWND makeHandle(HWND parent) override;
    int processEvent(PEvent& e) override;

private:
    void writeProfileFlag(const char* key, int value);
    void paintToolBar(HDC dc);
    void layout();
    // Gives each button's tool its place on the bar, which wraps with the
    // pane's width.
    void placeToolTips();
    void closing();
    template <class F>
    void eachStrip(F f);

    UnifiedDesign* design_;  // not owned
    UnifiedWindow* window_;  // not owned
    CSequenceViewTabCtrl tabs_;
    HWND host_ = nullptr;
    HWND tips_ = nullptr;
    RECT rect_{0, 0, 0, 0};
    int artworkHidden_ = 0;
    int details_ = 1;
    int layerIcons_ = 0;
    int attached_ = 0;
};
