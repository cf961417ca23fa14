// The Help menu's launchers: compiled help files opened with the system's
// handler for them, from the help folder the configuration profile names.
#pragma once
#include "besko/PString.h"

class PWindowObject;

// The help folder: "helpPath" of "Workstation Context" in the configuration
// profile; the default "..." means the home folder's "help" folder. No
// trailing backslash.
PString getHelpPath(PWindowObject* window);
// Opens the program's main help: with userLanguage the file of the user's
// language first, then the English one; names the missing file otherwise.
void openMainHelp(PWindowObject* window, int userLanguage);
// Opens "Fill Help.chm" or names it as missing.
void openFillHelp(PWindowObject* window);
// Opens "Font Help.chm" or names it as missing.
void openFontHelp(PWindowObject* window);
