// The library's dialog templates are data of the library, registered with
// the window system the first time a dialog or page of theirs is made.
#pragma once
#include "win32/dialog.h"
#include <cstddef>

// A template of the library's: its font ("MS Sans Serif", 8 points), at the
// origin, with the rows given.
template <size_t N>
constexpr DialogTemplate libraryTemplate(DWORD style, const char* caption, short cx, short cy,
                                         const DialogItem (&items)[N]) {
    return DialogTemplate{style, caption, "MS Sans Serif", 8, 0, 0, cx, cy, items, static_cast<int>(N)};
}
// A page of the add-device wizard: 317 x 143 dialog units inside the header
// band, 317 x 193 for the first and last page, which have none.
template <size_t N>
constexpr DialogTemplate wizardPageTemplate(const DialogItem (&items)[N], bool exterior = false) {
    return libraryTemplate(WS_CHILD | WS_CAPTION, "Add New Device Wizard", 317, exterior ? 193 : 143, items);
}

// Registers the library's pictures unless registered already: the wizard's
// watermark (14004, 512 x 312, a blue panel with a hoop) and header picture
// (14005, 499 x 59, white fading to blue under a small hoop), and the
// progress window's sending, done and stopped pictures (14011, 14013, 14014,
// 32 x 32: an arrow into a hoop, a green tick, a red stop sign), each
// painted when a window shows it.
void registerLibraryPictures();
