// The radio view: one picture radio button per choice of a list setting, in
// a row inside a group box; the pressed button is the value.
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PImageList.h"

class PCRadio;
class PTooltip;

class CORVANE_API PSRadioView : public PSView {
public:
    PSRadioView(const PLabel& label, PAppInterface* app) : PSView(label, app) {}
    PSRadioView(const PLabel& label, PWindow* parent, PWindow* designWin);
    ~PSRadioView() override;
    const char* getClassName() const override { return "PSRadioView"; }
    static PSViewRuntimeInfo classPSRadioView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

    // The group box's width + 4.
    int size() override;
    using PSView::size;
    GPoint getInputSize() override { return GPoint(1, 1); }
    void resizeControl() override {}
    // Builds the buttons from the choices' pictures the first time (and when
    // the pictures change) and presses the value's.
    void setData(const PSetting& setting) override;
    void refreshView() override;
    // The first pressed button's choice text into the value; -1 without a
    // choice list.
    int useInput() override;
    int processNotificationEvent(PEvent& e) override;
    int processCommandEvent(PEvent& e) override;
    // No label text: the buttons are the view.
    int paintEvent(PEvent& e) override { return PWindow::paintEvent(e); }

    const PList<PCRadio*>& getButtons() const { return buttons_; }
    PTooltip* getTooltip() const { return tooltip_; }

private:
    // Whether the event comes from one of the buttons.
    bool fromButton(int id) const;
    void buildButtons(const PSetting& value, const PList<PString>& names);
    void selectAt(int position);

    PList<PCRadio*> buttons_;  // child windows: freed with the view
    PList<int> choiceIndex_;
    PList<PString> texts_;
    PList<PString> pictureNames_;
    PTooltip* tooltip_ = nullptr;  // a child window: freed with the view
    const PSettingChoices* choices_ = nullptr;
    PImageList images_{0, 0};
};
