// The percent-done display of long passes: a percentage with an optional
// label on the status line's first field. Every step is recorded, so that a
// test can follow a pass's progress.
#pragma once

// Non-zero while the status line can show progress (its fields are always
// kept, with or without the main window's status line).
int isValidStatusLine();
// Shows the percentage with the label ("" keeps the last label).
void showPercentDone(int percent, const char* text);
// Shows the percentage under the last label.
void showPercentDone(int percent);
// Takes the display away.
void clearPercentDone();
// The percentage shown last; -1 when none is shown.
int getPercentDone();
