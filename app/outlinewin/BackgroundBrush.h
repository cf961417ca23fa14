// The design background colour as the state profile keeps it ("Outline
// Window", "Background Brush"): "F R G B", possibly in double quotes. The
// value is the user's file, so anything else reads as the fallback grey.
#pragma once
#include "besko/PString.h"
#include "kestrow/GColor.h"

// (R, G, B) for F 0 and every channel within 0..255; the fallback for
// anything else, "..." included.
GColor parseBackgroundBrush(const PString& value, const GColor& fallback);
