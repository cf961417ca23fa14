// The texts the program gives the settings library's global settings at
// start-up: the choice lists' texts, then the labels' display texts, both
// from the program's string table.
#pragma once

// Gives the choice lists of the global settings their texts.
void initSettingChoiceTexts();
// Gives the global settings their display labels.
void initSettingLabels();
