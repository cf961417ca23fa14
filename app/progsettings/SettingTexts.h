// The texts the program gives the settings library's global settings at
// start-up: the choice lists' texts, then the labels' display texts, both
// from the string-resource manager (a loaded language's texts, else the
// program's own).
#pragma once
#include <cstddef>
#include <vector>

class PLabel;
class PLockStitchData;
class PSettingChoices;

// Gives the choice lists of the global settings their value texts and to
// some their picture strip, whether the texts show beside the pictures,
// tooltips, menu and initial value; sets up the needles of a segment's thread
// and fills the embroidery fonts. Answers 0.
int initSettingChoices();

// One step of the choice lists' set-up.
struct ChoiceStep {
    enum Kind { Texts, LockStitches, SegmentColors, EmbroideryFonts };
    struct ValueText {
        int value;
        int textId;
    };
    Kind kind;
    const PSettingChoices* list;    // Texts: null when the library has no such list
    PLockStitchData* lockStitches;  // LockStitches: null when there is none
    std::vector<ValueText> texts;   // in the order they are given
    int useStrings;                 // -1: not given
    int images;                     // picture strip; -1: none
    const char* menu;               // null: none
    int menuBase;                   // -1: not given
    int tooltips[2];                // -1: not given
    int initial;                    // -1: not given
};
// The steps in order; a missing list skips its step, the rest still apply.
void applyChoiceSteps(const ChoiceStep* steps, std::size_t count);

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
