/*
 * Finds the word for the user's length unit and appends it to dialog labels.
 */
#include "dialogs/UnitLabels.h"
#include "kestrow/PStringResManager.h"

namespace {
constexpr int kInchesWord = 1010, kMillimetresWord = 1011;
}  // namespace

PString unitWord(int metric) {
    PStringResManager* strings = getStringResManager();
    PString word = strings ? strings->get(metric ? kMillimetresWord : kInchesWord) : PString();
    // Covers both a missing string manager and an empty string.
    if (word.length() == 0) word = metric ? "mm" : "in";
    return word;
}

void addUnitToLabels(std::initializer_list<PStatic*> labels, int metric) {
    const PString unit = unitWord(metric);
    // Appends each time, so call it once per label.
    for (PStatic* label : labels) label->setText(label->getText() + " (" + unit + "):");
}
