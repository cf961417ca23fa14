/*
 * Recognises special patterns by their place in the data list, and formats a pattern's stitch
 * length as text.
 */
#include "stitchpages/PatternRules.h"
#include "ivrane/ivrane.h"
#include "tamsic/tamsic.h"
#include <cstdio>

int specialPatternOf(const PString& name) {
    // Stops early when the list holds fewer than three names.
    for (int i = 0; i < 3 && i < gFillPatternData.length(); ++i)
        if (gFillPatternData[i] == name) return i;
    return -1;
}

bool patternStitchLengthText(const PString& name, PString& text) {
    PFillPattern* pattern = gFillManager.lookup(name, nullptr);
    if (!pattern) return false;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(pattern->getStitchLength()));
    text = buffer;
    return true;
}
