// What the satin and fur stitch pages share over their like layouts (the
// same control ids): the rules a chosen pattern sets, the stitch length
// override a pattern brings, the short-stitch style with its button and
// popup, and the choices and clicks of those controls. Base is the page's
// TablePage (or ContourPage) of its own layout.
#pragma once
#include "stitchpages/PatternRules.h"
#include "stitchpages/ShortStitch.h"
#include "stitchpages/TablePage.h"
#include <array>

// Each page's own labels of what the shared rules read.
struct SatinFamilyLabels {
    const PLabel& type;  // the pattern type (satin) or the stitch type (fur)
    int typeCombo;
    const PLabel& pattern;
    const PLabel& shortStitchStyle;
    const PLabel& isOverridden;
    const PLabel& overriddenLength;
};

template <class Base>
class SatinFamilyPage : public Base {
public:
    using Base::Base;

    // The chosen pattern's rules: a special pattern, or pattern type 0 with
    // a plain one, decides the random range, repeat satin, needle adjust and
    // stitch length override rows.
    void onPatternChanged() {
        const SatinFamilyLabels& l = familyLabels();
        if (!this->setting(l.pattern) || !this->setting(l.type) || !this->has(kPatternCombo) || this->lockedOut())
            return;
        this->takeComboText(l.type, l.typeCombo);
        const int special = specialPatternOf(this->comboText(kPatternCombo));
        const int type = this->choiceOf(l.type);
        const bool segment = !this->styleMode();
        if (special == 2) {
            this->enable(kRandomRange);
            if (segment) this->disable(kRepeatSatin);
            overrideEnding();
        } else if (type == 0 && special == 0) {
            if (segment) this->disable(kRandomRange);
            if (segment && !effectsRestricted()) this->disable(kStitchLength);
            this->enable(kRepeatSatin);
            this->enable(kOverrideRow, effectsRestricted());
            this->enable(kNeedleAdjust);
        } else {
            // Special pattern 1 with type 0 ends as any other pattern does.
            if (segment) {
                this->disable(kRandomRange);
                this->disable(kRepeatSatin);
            }
            overrideEnding();
        }
    }
    void updateShortStitchButton() {
        if (!this->has(kSettings)) return;
        if (!this->setting(familyLabels().shortStitchStyle)) {
            this->disable({kSettings});
            this->hide({kSettings});
            return;
        }
        if (this->styleMode())
            this->enable({kSettings}, this->isEnabled(kShortStyle));
        else
            this->enable({kSettings}, this->has(kShortStyle) && this->isEnabled(kShortStyle) &&
                                          this->choiceOf(familyLabels().shortStitchStyle) != 0);
    }
    // The chosen style's default tables go to the changed settings.
    void onShortStitchStyleChanged() {
        PList<PSetting*>* output = this->getChangedSettings();
        if (!output) return;
        writeShortStitchDefaults(
            this->comboIndex(kShortStyle), [this](const PLabel& l) { return this->setting(l); }, *output);
    }
    void updateStitchLengthEdit() { this->enable(kStitchLength, this->isChecked(kOverride) && !this->lockedOut()); }
    // The chosen pattern's own stitch length goes to the override's edit.
    void applyPatternStitchLength() {
        PSetting* length = this->setting(familyLabels().overriddenLength);
        PString text;
        if (!length || !this->has(kLengthEdit) || !patternStitchLengthText(this->comboText(kPatternCombo), text))
            return;
        length->setString(text);
        this->ctl(kLengthEdit)->setText(length->getString());
    }
    void enableByIncludeBox(int caption, int checkBox, int includeBox) {
        this->enable({checkBox}, this->isChecked(includeBox) && this->has(caption));
    }

protected:
    // The control ids the satin and fur layouts share.
    enum : int {
        kPatternCaption = 5152,
        kPatternCombo = 5153,
        kShortStyle = 5157,
        kOverrideInclude = 5166,
        kOverride = 5167,
        kOverrideCaption = 5168,
        kLengthEdit = 5170,
        kSettings = 5219,
    };
    static constexpr int kRepeatSatin[] = {5173, 5174, 5222, 5221, 5220};
    static constexpr int kNeedleAdjust[] = {5178, 5179};
    static constexpr int kRandomRange[] = {5171, 5172};
    static constexpr int kOverrideRow[] = {kOverrideCaption, kOverrideInclude, kOverride};
    static constexpr int kStitchLength[] = {5169, kLengthEdit};

    virtual const SatinFamilyLabels& familyLabels() const = 0;
    // Whether the companion effects page's switch (contour stitching, fur
    // stitch type 1) restricts the page now.
    virtual bool effectsRestricted() const = 0;

    // The short-stitch settings the page keeps without controls: how many
    // the list held.
    int bindShortStitchLabels(const PList<PSetting*>& list) {
        int found = 0;
        for (const PLabel* l : kShortStitchStyleLabels) found += this->bindLabel(list, *l) ? 1 : 0;
        for (const PLabel* l : kShortStitchPercentLabels) found += this->bindLabel(list, *l) ? 1 : 0;
        for (const PLabel* l : kShortStitchAbsoluteLabels) found += this->bindLabel(list, *l) ? 1 : 0;
        return found;
    }
    // Once the controls are bound: the style mode's include boxes, and the
    // pattern's stitch length unless it is overridden.
    void setUpOverride() {
        if (this->styleMode()) {
            enableByIncludeBox(5175, 5176, 5177);
            enableByIncludeBox(kOverrideCaption, kOverride, kOverrideInclude);
        }
        if (this->comboIndex(kPatternCombo) >= 0 && !this->isChecked(kOverride)) applyPatternStitchLength();
        updateStitchLengthEdit();
    }
    // A choice (CBN_SELCHANGE) or click (BN_CLICKED) of the controls the
    // family shares: true when it was one of theirs.
    bool familyCommand(int id, int code) {
        if (code == CBN_SELCHANGE) {
            if (id == kPatternCombo) {
                // A new pattern brings its own stitch length and ends any override.
                onPatternChanged();
                if (this->comboIndex(kPatternCombo) >= 0) applyPatternStitchLength();
                this->setChecked(kOverride, false);
                if (PSetting* o = this->setting(familyLabels().isOverridden); o && !this->isMixed(o))
                    o->setSelectedInd(0);
                updateStitchLengthEdit();
                return true;
            }
            if (id == kShortStyle) {
                if (!this->styleMode()) {
                    updateShortStitchButton();
                    onShortStitchStyleChanged();
                }
                return true;
            }
            return false;
        }
        if (code != BN_CLICKED) return false;
        switch (id) {
        case 5177: enableByIncludeBox(5175, 5176, 5177); return true;
        case 5221: enableByIncludeBox(5222, 5220, 5221); return true;
        case kOverrideInclude:
            enableByIncludeBox(kOverrideCaption, kOverride, kOverrideInclude);
            updateStitchLengthEdit();
            return true;
        case kOverride:
            if (this->comboIndex(kPatternCombo) >= 0 && !this->isChecked(kOverride)) applyPatternStitchLength();
            updateStitchLengthEdit();
            return true;
        case kSettings:
            if (this->setting(familyLabels().shortStitchStyle)) openShortStitchPopup();
            return true;
        }
        return false;
    }

private:
    // The stitch length override takes over from the pattern.
    void overrideEnding() {
        this->enable({kOverrideCaption});
        if (this->styleMode()) {
            this->enable({kOverrideInclude});
            enableByIncludeBox(kOverrideCaption, kOverride, kOverrideInclude);
        } else {
            this->enable({kOverride});
            this->disable(kNeedleAdjust);
        }
    }
    void openShortStitchPopup() {
        PSetting* style = this->setting(familyLabels().shortStitchStyle);
        int index = this->comboText(kShortStyle).isEmpty() ? -1 : style->getSelectedInd();
        std::array<PSetting*, 15> percentages{}, absolutes{};
        for (size_t i = 0; i < 15; ++i) {
            percentages[i] = this->setting(*kShortStitchPercentLabels[i]);
            absolutes[i] = this->setting(*kShortStitchAbsoluteLabels[i]);
        }
        // Min spacing, max offsets, random, value type, target spacing, min
        // stitch length, parallel threshold, use-C settings.
        std::array<PSetting*, 8> styleSettings{this->setting(gTatamiShortStcMinSpacing),
                                               this->setting(gTatamiShortStcMaxOffsets),
                                               this->setting(gTatamiShortStcRandom),
                                               this->setting(gTatamiShortStcValueType),
                                               this->setting(gTatamiShortStcTargetSpacing),
                                               this->setting(gTatamiShortStcMinStcLength),
                                               this->setting(gTatamiShortStcParallelThreshold),
                                               this->setting(gTatamiShortStcUseCSettings)};
        if (runShortStitchPopup(this->popupContext(), index, percentages, absolutes, styleSettings) == 1 &&
            index >= 0) {
            style->setSelectedInd(index);
            if (auto* combo = this->template ctlOf<PComboBox>(kShortStyle)) combo->setSelIndex(index);
        }
    }
};
