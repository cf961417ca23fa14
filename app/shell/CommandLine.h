// Splitting a command line into arguments.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

// Appends the arguments of the text to 'args'. Blanks separate arguments;
// blanks inside double quotes do not, and a quoted argument keeps its
// quotes. A run of blanks gives no empty argument. An unclosed quote makes
// the rest of the text one argument (starting with the quote); a closing
// quote followed directly by another character ends its argument there.
void splitCommandLine(const PString& text, PList<PString>& args);

// The process's own command line as one text: each argument, quoted when it
// holds a blank, separated by blanks.
PString systemCommandLine();
