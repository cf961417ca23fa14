// The texts the program gives the settings library's global settings at
// start-up: the choice lists' texts, then the labels' display texts, both
// from the string-resource manager (a loaded language's texts, else the
// program's own).
#pragma once
#include <cstddef>

class PLabel;

// Gives the choice lists of the global settings their texts.
void initSettingChoiceTexts();

// Gives the global labels their display texts, the pattern and fill-type
// pickers no caption, the font labels their kinds of font and four sequin
// labels a second text. Answers 0; running it again gives the same result.
int initSettingLabels();

// One step of the labels' set-up.
struct LabelStep {
    enum Kind { Text, Font, ShortText };
    Kind kind;
    PLabel* label;  // null: the library did not make this label; skipped
    int textId;
    // Text: whether the text is drawn beside the setting's control; Font:
    // the kinds of font the label's list offers.
    unsigned extra;
};
// The steps in order (a null label is skipped, the rest still apply).
void applyLabelSteps(const LabelStep* steps, std::size_t count);

// Text textId as the label's text, then the display flag; nothing for null.
void applyLabel(PLabel* label, int textId, int display);
// Text textId as a font label's text, then the kinds of font it offers.
void applyFontLabel(PLabel* label, int textId, unsigned fontKinds);
// Text textId as the label's second, shorter text.
void applyLabelShortText(PLabel* label, int textId);
