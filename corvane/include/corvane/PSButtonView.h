// The button view: a push button with the label's button text. A click only
// runs useInput, which a derived view (the more button) gives its meaning;
// the button view itself changes no setting.
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PImageList.h"

class PCImageListButton;

class CORVANE_API PSButtonView : public PSView {
public:
    PSButtonView(const PLabel& label, PAppInterface* app) : PSView(label, app) {}
    PSButtonView(const PLabel& label, PWindow* parent, PWindow* designWin);
    // The same with the given caption in place of the label's.
    PSButtonView(const PLabel& label, PWindow* parent, PWindow* designWin, const PString& caption);
    const char* getClassName() const override { return "PSButtonView"; }
    static PSViewRuntimeInfo classPSButtonView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

    // Nothing to move; answers 0.
    int useInput() override { return 0; }
    // (caption length + 6 cells, cell height + 6).
    GPoint getInputSize() override;
    void setData(const PSetting&) override {}
    void addSetting(PSetting*) override {}
    void refreshView() override {}
    int setupWindow() override;
    // Any command or notification of the button runs useInput.
    int processNotificationEvent(PEvent& e) override;
    int processCommandEvent(PEvent& e) override;

private:
    int cells_ = 6;
};

// The ribbon's more button: a click asks the ribbon to move forward and lay
// itself out again.
// Its button is a 24 x 24 picture ("RIBBONDOWN" of the program) with the
// tip "Show more settings".
class CORVANE_API PSMore : public PSButtonView {
public:
    PSMore(PWindow* parent, PWindow* designWin, const PString& caption);
    const char* getClassName() const override { return "PSMore"; }
    // The ribbon's forward, then its layout; answers 0.
    int useInput() override;
    GPoint getInputSize() override { return GPoint(0, 0); }
    // The button keeps its 24 x 24.
    void resizeControl() override {}
    PWindow* getControlWindow() const override;
    PCImageListButton* getButton() const { return button_; }

private:
    PButtonLabel label_;
    PImageList images_{0, 0};
    PCImageListButton* button_ = nullptr;  // a child window: freed with the view
};
