// What the 3-D view's options turn into: the background picture's path and
// a garment picture's companion profile, which tells where on the picture
// the design goes and at what scale. The companion is outside input: a value
// that is not finite is 0, the rectangle is kept inside the picture when its
// size is known, and a scale that is not positive means "no scale".
#pragma once
#include "besko/PString.h"
#include "designwin/View3DSettings.h"

namespace view3d {

// The folder, a backslash unless it already ends with one, then the name.
PString joinFolder(const PString& folder, const PString& name);
// A fabric picture: folder + name + ".BMP".
PString fabricPath(const PString& folder, const PString& name);
// A garment picture: folder + name + ".JPG" when that file exists, else
// ".JPEG".
PString garmentPath(const PString& folder, const PString& name);
// The companion profile's path: the picture's path with ".ini" in place of
// its extension.
PString companionPath(const PString& picturePath);
// Reads the companion of the picture into the settings' designRect,
// scaleCentre and pixelsPerUnit (0 when no scale is given). A missing file
// or key reads as 0. With a picture size (> 0) the rectangle is clamped into
// the picture.
void readCompanion(const PString& picturePath, View3DSettings& settings, int pictureWidth = 0, int pictureHeight = 0);
}  // namespace view3d
