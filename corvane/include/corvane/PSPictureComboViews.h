// The setting views whose control is a drop-down list of named pictures:
// fill patterns, symbols, sequin shapes, connection ends, sequin patterns,
// and the generic picture list whose pictures and texts come from the
// setting's own choices. The text views edit the setting's text; a current
// value that is not among the choices is still offered, as the last entry.
#pragma once
#include "corvane/PSView.h"

class PComboBox;
class PImgComboBox;

// What the five text views share: the list filled from the setting's
// possible texts, the control's text as the value.
class CORVANE_API PSPictureComboView : public PSView {
public:
    using PSView::PSView;
    // (edit width cells, a drop list of the entries within the screen).
    GPoint getInputSize() override;
    void setData(const PSetting& setting) override;
    void refreshView() override;
    // The control's text into the value; a refused text puts the value's
    // text back into the control. 0, or the setting's error.
    int useInput() override;

protected:
    // Makes the control (at (35, 4), 50 x 20) with the label's sorting and
    // the ribbon font, and sizes it.
    void finish(PComboBox* combo);
    // Before the list is handed over: drop choices the view does not offer.
    virtual void beforeFill(PList<PString>& choices) { (void)choices; }
    // After the list is handed over, or the shown text changed.
    virtual void afterFill(const PString& current) { (void)current; }
    PComboBox* combo() const;
    int editWidth_ = 10;
};

#define PSVIEW_PICTURE_COMBO(View)                                                    \
    View(const PLabel& label, PAppInterface* app) : PSPictureComboView(label, app) {} \
    View(const PLabel& label, PWindow* parent, PWindow* designWin);                   \
    const char* getClassName() const override { return #View; }                       \
    static PSViewRuntimeInfo class##View;                                             \
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

class CORVANE_API PSFillPatComboView : public PSPictureComboView {
public:
    PSVIEW_PICTURE_COMBO(PSFillPatComboView)

protected:
    void beforeFill(PList<PString>& choices) override;
};

class CORVANE_API PSSymbolComboView : public PSPictureComboView {
public:
    PSVIEW_PICTURE_COMBO(PSSymbolComboView)
};

class CORVANE_API PSSequinShapeComboView : public PSPictureComboView {
public:
    PSVIEW_PICTURE_COMBO(PSSequinShapeComboView)

protected:
    // Lists the eccentric shapes when the shown one is eccentric, else the
    // regular ones.
    void afterFill(const PString& current) override;
};

class CORVANE_API PSCustomConnectionEndComboView : public PSPictureComboView {
public:
    PSVIEW_PICTURE_COMBO(PSCustomConnectionEndComboView)

protected:
    void afterFill(const PString& current) override;
};

class CORVANE_API PSSequinPatternComboView : public PSPictureComboView {
public:
    PSVIEW_PICTURE_COMBO(PSSequinPatternComboView)

protected:
    // A label restricted to one line offers no pattern of several rows.
    void beforeFill(PList<PString>& choices) override;
};

#undef PSVIEW_PICTURE_COMBO

// The generic picture list: a list setting's choices with their pictures;
// the value is the choice's text when the choices use texts, else its index.
class CORVANE_API PSImgComboView : public PSView {
public:
    PSImgComboView(const PLabel& label, PAppInterface* app) : PSView(label, app) {}
    PSImgComboView(const PLabel& label, PWindow* parent, PWindow* designWin);
    const char* getClassName() const override { return "PSImgComboView"; }
    static PSViewRuntimeInfo classPSImgComboView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

    GPoint getInputSize() override;
    void setData(const PSetting& setting) override;
    void refreshView() override;
    int useInput() override;

private:
    int usesTexts() const;
    PImgComboBox* combo() const;
    int editWidth_ = 10;
};
