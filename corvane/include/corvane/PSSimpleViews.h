// The setting views with one ordinary control each: a check box, a colour
// list, a drop-down list and an edit field. Each copies its first setting,
// shows a neutral state when the settings it stands for disagree, and
// commits through the ribbon.
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PComboBox.h"

class IDozRibbon;

// The combo view's list: the plain control handling in place of the combo
// box's own.
class CORVANE_API PSettingDDLComboBox : public PDDLComboBox {
public:
    using PDDLComboBox::PDDLComboBox;
    const char* getClassName() const override { return "PSettingDDLComboBox"; }
    int processEvent(PEvent& e) override { return PControl::processEvent(e); }
};

// The edit view's field: Enter commits the view and releases the focus.
class CORVANE_API PSettingEdit : public PEdit {
public:
    using PEdit::PEdit;
    const char* getClassName() const override { return "PSettingEdit"; }
    int processEvent(PEvent& e) override;
};

#define PSVIEW_KIND(View)                                                 \
    View(const PLabel& label, PAppInterface* app) : PSView(label, app) {} \
    View(const PLabel& label, PWindow* parent, PWindow* designWin);       \
    const char* getClassName() const override { return #View; }           \
    static PSViewRuntimeInfo class##View;                                 \
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

// Yes or No as a check box: 0 ticked (Yes), 2 clear, 1 mixed for settings
// that disagree.
class CORVANE_API PSCheckView : public PSView {
public:
    PSVIEW_KIND(PSCheckView)
    GPoint getInputSize() override;
    void resizeControl() override {}
    void setData(const PSetting& setting) override;
    void refreshView() override;
    // The box's state as the value's text; -1 (nothing changes) while mixed.
    int useInput() override;
    int processNotificationEvent(PEvent& e) override;

private:
    int cells_ = 2;
};

// A drop-down list of the setting's texts.
class CORVANE_API PSComboView : public PSView {
public:
    PSVIEW_KIND(PSComboView)
    GPoint getInputSize() override { return dropListSize(cells_, 2); }
    void setData(const PSetting& setting) override;
    void refreshView() override;
    // The list's text into the value: the setting's error (the user's text
    // stays), or 0 with the value's text shown.
    int useInput() override;

private:
    int cells_ = 10;
};

// The needle colour: no width on the ribbon; the user picks it on the
// outline window's needle bar, which reports through the ribbon link.
class CORVANE_API PSColorView : public PSView {
public:
    PSVIEW_KIND(PSColorView)
    // Unregisters the view from the ribbon link.
    ~PSColorView() override;
    int size() override { return 0; }
    using PSView::size;
    GPoint getInputSize() override { return dropListSize(cells_, 0); }
    int setupWindow() override;
    void setData(const PSetting& setting) override;
    void refreshView() override;
    int useInput() override;
    // Needle n picked: the n-th text becomes the value and goes to the
    // ribbon at once; a needle past the texts changes nothing.
    void setNeedleNumber(uint16_t needle);

protected:
    IDozRibbon* getRibbonLink() const;

private:
    int cells_ = 10;
};

// A value typed in the user's units.
class CORVANE_API PSEditView : public PSView {
public:
    PSVIEW_KIND(PSEditView)
    GPoint getInputSize() override;
    void setData(const PSetting& setting) override;
    void refreshView() override;
    // A refused text puts the previous value back, shown and selected.
    int useInput() override;
    // A setting that disagrees with the value empties the field.
    void addSetting(PSetting* setting) override;

protected:
    // The user's unit preferences, asked afresh; 1, 1, 1 and 0 without them.
    int getDensityUnits() const;
    int getMeasureUnits() const;
    int getEmbroideryUnits() const;
    int isAbsoluteDensity() const;

private:
    PString valueText() const;
    int cells_ = 10;
    double masterDensity_ = 0;
};

#undef PSVIEW_KIND
