/*
 * Binds the lettering settings to their controls and keeps dependent controls in step with the
 * font. Setup takes the font kind from the current font, filters the combo by it, binds the rows,
 * and only then applies the enabling rules, which read the bound settings and the radio buttons.
 * Later commands go to the base first, and the matching rules run on what it leaves. The preview
 * borrows the page's own transfer to collect the values shown. In style mode the font, lock and
 * outline rules step aside and the include boxes govern their checks.
 */
#include "stitchpages/PSGTextPage.h"
#include "fosmere/EmbFonts.h"
#include "settingslayouts/PCStaticImageTextPreview.h"

namespace {
// The font kinds of the font combo's filter and of the font label.
constexpr int kTrueTypeFonts = 1;
// These two values serve the combo filter and the kinds the label accepts.
// gGTextFontData.getFontType counts differently: there 1 means an embroidery font, while 1 here
// means TrueType.
constexpr int kEmbroideryFonts = 8;

const PageRow kTextRows[] = {
    {&gGTextFont, 1003, 1017},
    {&gHeightLabel, 1009, 1018, RowBind::Edit},
    {&gEnvelope, 1004, 1019, RowBind::ImageCombo},
    {&gGTextJustify, 1005, 1020, RowBind::ImageCombo},
    {&gTrimType, 1006, 1021, RowBind::ListCombo},
    {&gConnectionType, 1045, 1046, RowBind::ListCombo},
    {&gFillType, 1007, 1022, RowBind::ListCombo},
    {&gSewOrder, 1008, 1023, RowBind::ListCombo},
    {&gIsUniformSewOrder, 1041, 1042, RowBind::CheckBox, 1044},
    {&gLocks, 1013, 1025, RowBind::ListCombo},
    {&gTextLockStitchType, 1047, 1048, RowBind::ListCombo},
    {&gTextLockStitchLength, 1051, 1049, RowBind::Edit},
    {&gTrimThreshold, 1014, 1026, RowBind::Edit},
    {&gInterLineSpacing, 1038, 1037, RowBind::Edit},
    {&gBorder, 999, 998, RowBind::ImageCombo},
    {&gTextOutlineType, 1056, 1057, RowBind::ListCombo},
    {&gTextOutlineIsColourChange, 1068, 1066, RowBind::CheckBox, 1067},
};
enum : int { kEmbroideryRadio = 1001, kTrueTypeRadio = 1002, kFontCombo = 1003, kPreviewCheck = 1084 };
}  // namespace

int PSGTextPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kTextRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

// Works from explicit lists and not from the rows, so a label added to kTextRows must be added
// here too or its value will not be loaded.
void PSGTextPage::loadSettings(const PList<PSetting*>& list) {
    for (const PLabel* l : LabelList{&gGTextFont, &gGTextJustify, &gTrimType, &gConnectionType, &gFillType, &gLocks,
                                     &gTextLockStitchType, &gTextOutlineType})
        loadControlText(list, setting(*l), l);
    for (const PLabel* l : LabelList{&gHeightLabel, &gTextLockStitchLength, &gTrimThreshold, &gInterLineSpacing})
        loadEditText(list, setting(*l), l);
    loadComboChoice(list, setting(gEnvelope), &gEnvelope);
    loadComboChoice(list, setting(gBorder), &gBorder);
    loadCheckBox(list, setting(gIsUniformSewOrder), &gIsUniformSewOrder);
    loadCheckBox(list, setting(gTextOutlineIsColourChange), &gTextOutlineIsColourChange);
    loadControlText(list, setting(gSewOrder), &gSewOrder);
}

int PSGTextPage::setupWindow() {
    int r = PSGTextBase::setupWindow();
    PSetting* font = setting(gGTextFont);
    int filter = kTrueTypeFonts;
    if (font) {
        // An embroidery font ticks radio 1001 and filters with 8; a font of another type ticks
        // 1002 and filters with 1.
        bool embroidery = gGTextFontData.getFontType(font->getSelectedInd()) == 1;
        filter = embroidery ? kEmbroideryFonts : kTrueTypeFonts;
        setChecked(embroidery ? kEmbroideryRadio : kTrueTypeRadio, true);
    }
    for (const PageRow& row : kTextRows) {
        if (row.label == &gGTextFont)
            bindFontCombo(font, ctlOf<PFontCombo>(kFontCombo), ctl(row.caption), filter);
        else
            bindControl(row);
        // gBorder comes after gIsUniformSewOrder in kTextRows, so check 1041 and its include box
        // 1044 are already bound here. Reordering the rows could break that.
        if (styleMode() && row.label == &gBorder) followInclude(1041, 1044);
        if (styleMode() && row.label == &gTextOutlineIsColourChange) followInclude(1068, 1067);
    }
    if (styleMode()) hide({kPreviewCheck, 1083});
    if (font) {
        int accepted = gGTextFont.getFontType();
        // When the label accepts a single kind, the other kind's button is hidden and the
        // remaining one is disabled, as there is nothing to choose. Another value leaves both
        // buttons shown.
        if (accepted == kTrueTypeFonts) {
            disable({kTrueTypeRadio});
            hide({kEmbroideryRadio});
        } else if (accepted == kEmbroideryFonts) {
            hide({kTrueTypeRadio});
            disable({kEmbroideryRadio});
        }
        if (lockedOut()) disable({kEmbroideryRadio, kTrueTypeRadio});
    } else {
        hide({1016, kEmbroideryRadio, kTrueTypeRadio});
    }
    updateFontDependentControls();
    return r;
}

// Swaps the font list to the other kind and restores the font last used there. The shown text has
// to be read before FilterFonts changes the list, or the name of the kind being left would be
// lost.
void PSGTextPage::switchFontKind(bool embroidery) {
    auto* combo = ctlOf<PFontCombo>(kFontCombo);
    if (!combo) return;
    // The font shown now is the last one of the kind being left.
    if (embroidery)
        gGTextFontData.setLastTTFont(combo->getText());
    else
        gGTextFontData.setLastEmbFont(combo->getText());
    combo->FilterFonts(embroidery ? kEmbroideryFonts : kTrueTypeFonts);
    PString last = embroidery ? gGTextFontData.getLastEmbFont() : gGTextFontData.getLastTTFont();
    // With no remembered font, or one missing from the filtered list, the first entry is taken.
    if (last.isEmpty() || combo->setSelString(last, -1) < 0) combo->setSelIndex(0);
    // The lock and outline rules that follow a click read the font from the setting and not from
    // the combo, so it is written here. With nothing selected the setting keeps its old font.
    if (PSetting* font = setting(gGTextFont); font && combo->getSelIndex() >= 0) font->setString(combo->getSelString());
    refreshPreview();
}

int PSGTextPage::processNotificationEvent(PEvent& e) {
    int answer = PSGTextBase::processNotificationEvent(e);
    // In WM_COMMAND, lParam is zero for menu and accelerator commands; only control notifications
    // go on.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    switch (e.getNotifyCode()) {
    case BN_CLICKED:
        if (id == kEmbroideryRadio) switchFontKind(true);
        if (id == kTrueTypeRadio) switchFontKind(false);
        if (id == 1044) followInclude(1041, 1044);
        if (id == 1067) followInclude(1068, 1067);
        if (id == kPreviewCheck) refreshPreview();
        updateFontDependentControls();
        break;
    case CBN_SELCHANGE:
        if (id == kFontCombo) {
            updateLockControls();
            updateOutlineControls();
            refreshPreview();
        }
        if (id == 1007) updateFillBorder();
        if (id == 1013) updateLockControls();
        if (id == 1056) updateOutlineControls();
        break;
    }
    return answer;
}

void PSGTextPage::updateFontDependentControls() {
    if (styleMode()) return;
    // Fill and border are offered for TrueType fonts only; the lock and outline rules below run
    // for both kinds.
    if (!isChecked(kTrueTypeRadio) || lockedOut()) {
        disable({1007, 1022, 999, 998});
    } else {
        enable({1007, 1022});
        updateFillBorder();
    }
    updateLockControls();
    updateOutlineControls();
}

void PSGTextPage::updateFillBorder() {
    if (!setting(gFillType)) return;
    enable({999, 998}, choiceOf(gFillType) == 0);
}

void PSGTextPage::updateLockControls() {
    if (styleMode()) return;
    PSetting* font = setting(gGTextFont);
    bool noLocks = choiceOf(gLocks) == 0;
    bool plainEmbroideryFont =
        font && gGTextFontData.getFontType(font->getString()) == 1 && getEmbFontType(font->getString()) == 0;
    // Lock type and length need a locks choice other than 0 and a font that is not an embroidery
    // font of type 0. A locks choice of 1 with a TrueType font enables them, unless the page is
    // locked out.
    enable({1049, 1051, 1048, 1047}, !(lockedOut() || noLocks || plainEmbroideryFont));
}

void PSGTextPage::updateOutlineControls() {
    PSetting* font = setting(gGTextFont);
    if (styleMode() || !font) return;
    int outline = getEmbFontOutlineType(font->getString());
    bool hasOutlines = outline == 1 || outline == 2;
    if (isChecked(kTrueTypeRadio) || lockedOut() || !hasOutlines) {
        disable({1056, 1057, 1066, 1068});
        return;
    }
    enable({1056, 1057});
    if (setting(gTextOutlineType)) {
        int type = choiceOf(gTextOutlineType);
        // The colour change check depends on the outline choice as well: 3 or 4 enables it, while
        // 2 leaves only the outline type usable.
        enable({1066, 1068}, type == 3 || type == 4);
    }
}

void PSGTextPage::refreshPreview() {
    auto* preview = ctlOf<PCStaticImageTextPreview>(1083);
    if (!preview) return;
    if (styleMode() || !isChecked(kPreviewCheck)) {
        preview->clearPreview();
        return;
    }
    // One run of the page's own writing-back, into a scratch list in place
    // of the sheet's output: the values the controls show now.
    PList<PSetting*>* output = getChangedSettings();
    PList<PSetting*> scratch;
    setSheetContext(&scratch, nullptr, isStyleMode(), isReadOnly());
    transfer(1);
    // Puts the sheet's own list back. The scratch list ends with this method, so leaving it in
    // place would have later transfers write to a dead object.
    setSheetContext(output, nullptr, isStyleMode(), isReadOnly());
    PSetBag bag;
    for (PSetting* s : scratch) bag.add(s);
    preview->updatePreview(&bag);
}
