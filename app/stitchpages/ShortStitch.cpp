/*
 * Keeps the short-stitch label tables and writes a chosen style's defaults. The style index picks
 * a min spacing text and perhaps a percentage table, which go first into the page's own settings.
 * Copies of those settings then go to the output list, so the list gets the values after the
 * change. Percentages and labels are paired by position alone, so both must keep one order.
 */
#include "stitchpages/ShortStitch.h"

const std::array<const PLabel*, 8> kShortStitchStyleLabels{
    &gTatamiShortStcMinSpacing,        &gTatamiShortStcMaxOffsets,
    &gTatamiShortStcTargetSpacing,     &gTatamiShortStcMinStcLength,
    &gTatamiShortStcParallelThreshold, &gTatamiShortStcUseCSettings,
    &gTatamiShortStcValueType,         &gTatamiShortStcRandom,
};
// Row p, column s sits at p(p-1)/2 + s-1: P4S2 is at 6+1 = 7, which takes "95" from table A.
const std::array<const PLabel*, 15> kShortStitchPercentLabels{
    &gTatamiShortStcP1S1, &gTatamiShortStcP2S1, &gTatamiShortStcP2S2, &gTatamiShortStcP3S1, &gTatamiShortStcP3S2,
    &gTatamiShortStcP3S3, &gTatamiShortStcP4S1, &gTatamiShortStcP4S2, &gTatamiShortStcP4S3, &gTatamiShortStcP4S4,
    &gTatamiShortStcP5S1, &gTatamiShortStcP5S2, &gTatamiShortStcP5S3, &gTatamiShortStcP5S4, &gTatamiShortStcP5S5,
};
// The popup code fills both its arrays with one index, so entry i here must name the same P and S
// as the percentage at i.
const std::array<const PLabel*, 15> kShortStitchAbsoluteLabels{
    &gTatamiShortStcAbsP1S1, &gTatamiShortStcAbsP2S1, &gTatamiShortStcAbsP2S2, &gTatamiShortStcAbsP3S1,
    &gTatamiShortStcAbsP3S2, &gTatamiShortStcAbsP3S3, &gTatamiShortStcAbsP4S1, &gTatamiShortStcAbsP4S2,
    &gTatamiShortStcAbsP4S3, &gTatamiShortStcAbsP4S4, &gTatamiShortStcAbsP5S1, &gTatamiShortStcAbsP5S2,
    &gTatamiShortStcAbsP5S3, &gTatamiShortStcAbsP5S4, &gTatamiShortStcAbsP5S5,
};

namespace {
// The percentage tables of the smooth (A) and the other (B) styles.
constexpr std::array<const char*, 15> kTableA{"95", "90", "85", "80", "95", "80", "80", "95",
                                              "90", "80", "70", "97", "75", "93", "80"};
// Each entry is ten below its neighbour in table A.
constexpr std::array<const char*, 15> kTableB{"85", "80", "75", "70", "85", "70", "70", "85",
                                              "80", "70", "60", "87", "65", "83", "70"};
}  // namespace

void putOnceInOutput(PList<PSetting*>& output, const PSetting& value) {
    for (int i = 0; i < output.length(); ++i) {
        PSetting* old = output[i];
        // Labels are compared by value, not by address. A value without a label matches nothing
        // and is added each time.
        if (old && old->getLabel() && value.getLabel() && *old->getLabel() == *value.getLabel()) {
            old->setValue(value);
            return;
        }
    }
    output.add(value.copy());
}

void writeShortStitchDefaults(int styleIndex, const ShortStitchSettingOf& settingOf, PList<PSetting*>& output) {
    PSetting* minSpacing = settingOf(gTatamiShortStcMinSpacing);
    const char* spacing = nullptr;
    const std::array<const char*, 15>* table = nullptr;
    // Index 3 leaves both pointers null and so keeps the current values; -1 falls to the default.
    switch (styleIndex) {
    case 0: spacing = "0"; break;
    case 1:
        spacing = "50";
        table = &kTableA;
        break;
    case 2:
        spacing = "70";
        table = &kTableB;
        break;
    case 3: break;
    default:
        spacing = "50";
        table = &kTableB;
        break;
    }
    if (spacing && minSpacing) minSpacing->setString(spacing);
    // A null table ends the loop at once, so style 0 changes only the spacing.
    for (size_t i = 0; table && i < kShortStitchPercentLabels.size(); ++i)
        if (PSetting* s = settingOf(*kShortStitchPercentLabels[i])) s->setString((*table)[i]);
    if (minSpacing) putOnceInOutput(output, *minSpacing);
    for (const PLabel* l : kShortStitchPercentLabels)
        if (PSetting* s = settingOf(*l)) putOnceInOutput(output, *s);
}
