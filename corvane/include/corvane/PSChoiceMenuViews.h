// The picture views of list settings: a picture button showing the current
// choice, whose click opens a menu of the choices with their pictures;
// choosing one writes it into every setting the view stands for. The
// command-button view has a small arrow beside its picture that opens the
// menu as well; the sequin show-settings view has the picture only.
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PImageList.h"
#include "kestrow/PMenu.h"

class PCButton;
class PCCheck;
class PCLookXPThemeCImageList;
class PTooltip;

class CORVANE_API PSChoiceMenuView : public PSView {
public:
    ~PSChoiceMenuView() override;

    // The picture button (+ the arrow's width + 4): 40 with an arrow, 24
    // without.
    int size() override;
    using PSView::size;
    // (40 or 28, the cell height + 2; or the menu's height within the screen
    // while the view holds a menu).
    GPoint getInputSize() override;
    // The picture button 24 x 24, the arrow 12 x 24.
    void resizeControl() override;
    int isCompatible(const PLabel& label) override;
    // The first setting of the view's label becomes the value and fills the
    // picture strip; the tip window is made on the first call.
    void setData(const PSetting& setting) override;
    // Settings of another label are ignored; the first one shows the buttons.
    void addSetting(PSetting* setting) override;
    // Picture and tip of the first setting (the preferred choice while the
    // settings disagree).
    void refreshView() override;
    // The menu command has set the value already: 0.
    int useInput() override { return 0; }
    // The views never blank: they show the preferred choice instead.
    virtual int viewShouldBlank() const { return 0; }

    int setupWindow() override;
    int resizeEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override { return PWindow::paintEvent(e); }
    // A click on the picture (or the arrow) opens the choices' menu, unless
    // the last click opened it: that click only clears the shown flag.
    int processNotificationEvent(PEvent& e) override;
    // A chosen menu item becomes the value and is committed.
    int processCommandEvent(PEvent& e) override;
    PWindow* getControlWindow() const override;

    PCCheck* getPictureButton() const { return picture_; }
    PCButton* getArrowButton() const { return arrow_; }
    PTooltip* getTooltip() const { return tooltip_; }
    PCLookXPThemeCImageList* getLook() const { return look_; }
    int isMenuShown() const { return menuShown_; }

protected:
    PSChoiceMenuView(const PLabel& label, PAppInterface* app) : PSView(label, app) {}
    PSChoiceMenuView(const PLabel& label, PWindow* parent, PWindow* designWin, bool withArrow);
    // Whether the menu command id (less the first id) is a choice of the
    // value.
    virtual bool isChoice(int id) const = 0;
    void createControls();
    void recalculatePosition(int w, int h);

private:
    const PListData* listValue() const;
    void openMenu();

    bool withArrow_ = false;
    PImageList strip_{0, 0};
    PImageList arrows_{12, 20};
    PCLookXPThemeCImageList* look_ = nullptr;  // owned by the picture button
    PCCheck* picture_ = nullptr;               // child windows: freed with the view
    PCButton* arrow_ = nullptr;
    PTooltip* tooltip_ = nullptr;
    const PLabel* ownLabel_ = nullptr;
    int menuShown_ = 0;
    PMenu menu_;
};

class CORVANE_API PSCommandButtonView : public PSChoiceMenuView {
public:
    PSCommandButtonView(const PLabel& label, PAppInterface* app) : PSChoiceMenuView(label, app) {}
    PSCommandButtonView(const PLabel& label, PWindow* parent, PWindow* designWin);
    const char* getClassName() const override { return "PSCommandButtonView"; }
    static PSViewRuntimeInfo classPSCommandButtonView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

protected:
    bool isChoice(int id) const override;
};

class CORVANE_API PSSequinShowSettingsView : public PSChoiceMenuView {
public:
    PSSequinShowSettingsView(const PLabel& label, PAppInterface* app) : PSChoiceMenuView(label, app) {}
    PSSequinShowSettingsView(const PLabel& label, PWindow* parent, PWindow* designWin);
    const char* getClassName() const override { return "PSSequinShowSettingsView"; }
    static PSViewRuntimeInfo classPSSequinShowSettingsView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

protected:
    bool isChoice(int id) const override;
};
