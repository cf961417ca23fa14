// The program's resources that the settings ribbon's views ask for: the more
// button's picture, the command and sequin-show menus with their picture
// strips.
#pragma once

// Adds them to the program module (once; later calls do nothing).
void addSettingsRibbonResources();
