// Bitmap resources whose pictures are painted when they are loaded, from
// data of the program (a tool bar's command list, a wizard's picture kind):
// nothing is drawn before a window asks for the picture.
#pragma once
#include "win32/resource.h"
#include <cstdint>

// Paints width x height 0x00RRGGBB pixels, rows top to bottom, in cells of
// cellWidth (the whole width for a single picture); the pixels come filled
// with light grey (0xC0C0C0). context is the one the resource was added with.
using ResourcePainter = void (*)(uint32_t* pixels, int width, int height, int cellWidth, const void* context);

namespace platform::resources {

// Adds a bitmap resource of the program module that LoadBitmap paints with
// the painter each time it is loaded; context is not owned and must live as
// long as the program may load the picture. Replaces a bitmap of that name.
void addPaintedBitmap(LPCSTR name, int width, int height, int cellWidth, ResourcePainter paint, const void* context);

}  // namespace platform::resources
