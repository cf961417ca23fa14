// The library's dialog templates are data of the library, registered with
// the window system the first time a dialog or page of theirs is made.
#pragma once
#include "win32/dialog.h"

// Registers the template under its number unless one is registered already.
void ensureDialogTemplate(int id, const DialogTemplate& t);
// Registers the library's pictures unless registered already: the wizard's
// watermark (14004, 512 x 312) and header picture (14005, 499 x 59), and the
// progress window's sending, done and stopped pictures (14011, 14013, 14014,
// 32 x 32).
void registerLibraryPictures();
