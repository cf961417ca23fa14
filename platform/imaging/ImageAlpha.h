// Pictures read with their transparency, for icons and other small pictures
// drawn over a background.
#pragma once
#include "imaging/Image.h"

namespace imaging {

// Reads a picture file as loadImageFile does, keeping its transparency:
// pixels are 0xAARRGGBB (alpha in the top byte, colours not premultiplied;
// 0xFF for a picture without alpha).
bool loadImageFileWithAlpha(const std::string& path, Image& out, platform::files::ReadStatus* why = nullptr);

}  // namespace imaging
