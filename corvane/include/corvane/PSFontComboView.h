// The font view of the settings ribbon: a font combo, and, when the label
// admits TrueType and embroidery fonts, a switch button to its left that
// flips the list between the two families and brings back the font last
// chosen in the other one (kept for every font view in the settings
// library's text font data).
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PImageList.h"

class PFontCombo;
class PCButton;
class PCLookXPThemeImageList;

class CORVANE_API PSFontComboView : public PSView {
public:
    PSFontComboView(const PLabel& label, PAppInterface* app) : PSView(label, app) {}
    PSFontComboView(const PLabel& label, PWindow* parent, PWindow* designWin);
    const char* getClassName() const override { return "PSFontComboView"; }
    static PSViewRuntimeInfo classPSFontComboView;
    const PSViewRuntimeInfo* getRuntimeInfo() const override;

    void setData(const PSetting& setting) override;
    void refreshView() override;
    // The selected entry's text into the value; a refused one is put back.
    int useInput() override;
    GPoint getInputSize() override;
    // The base's width, plus the switch button and 4 when there is one.
    int size() override;
    using PSView::size;
    int resizeEvent(PEvent& e) override;
    // A click on the switch button flips the family and commits.
    int processNotificationEvent(PEvent& e) override;

    PFontCombo* getFontCombo() const;
    // The switch button (null without one) and the family its image shows:
    // 1 TrueType, 2 embroidery.
    PCButton* getSwitchButton() const { return switch_; }
    int getSwitchImage() const { return image_; }

private:
    // Shows the family the switch lists.
    void showSwitchImage(int image);

    PImageList icons_{15, 12};                // the five font-type icons, with the switch only
    PCButton* switch_ = nullptr;              // a child window of the view
    PCLookXPThemeImageList* look_ = nullptr;  // the switch's, which owns it
    int image_ = 1;
    int editWidth_ = 10;
    int switching_ = 0;
};
