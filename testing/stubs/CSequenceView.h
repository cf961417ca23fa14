// Stands in for the sequence view pane until it is built: a tool window of
// the class "CSequenceView" beside its design window that tells the
// design's observers what the user picks there (artwork hidden 267, show
// all and select 279, select 281), keeps its side and switches, stores the
// switches in the state profile ("Sequence View") and records its calls
// ("stubs", "CSequenceView.<op>"; what the window tells it as
// "CSequenceView.update" with the code and the payload).
#pragma once
#include "besko/PList.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/OutlineSeams.h"

class GenericSegment;
class UnifiedDesign;
class UnifiedWindow;

class SequenceViewStub : public PWindow, public ISequenceView {
public:
    SequenceViewStub(UnifiedDesign* design, UnifiedWindow* window);
    const char* getClassName() const override { return "CSequenceView"; }
    // Makes the pane's window as a child of the parent's, with a caption, a
    // sizing frame and a system menu, as a tool window; 1 when made.
    int create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) override;
    HWND getPaneWindow() const override { return getHWND(); }
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "CSequenceView"; }
    const RECT& getCreatedRect() const { return rect_; }

    // What the user does in the pane, told to the design's observers.
    void showArtwork(int hidden);
    void showAllAndSelect(const PList<GenericSegment*>& segments);
    void select(const PList<GenericSegment*>& segments);

    int getSide() override { return side_; }
    void setSide(int side) override;
    void setBackgroundColour(COLORREF colour) override;
    void refreshTabs() override;
    void setShowDetails(int on) override;
    void setShowLayerIcons(int on) override;
    void destroyWindow() override;

protected:
    HWND makeHandle(HWND parent) override;

private:
    UnifiedDesign* design_;
    UnifiedWindow* window_;
    HWND host_ = nullptr;
    RECT rect_{0, 0, 0, 0};
    int side_ = 0;
};
