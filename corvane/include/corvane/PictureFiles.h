// What the picture combos share about their pictures: sizes in tenths of a
// millimetre at the screen's resolution, filled pictures, the folders of
// their picture files and the cache files they trust. Used inside the
// library only (nothing here is exported).
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "win32/windows.h"

namespace pictures {

// Tenths of a millimetre to screen pixels across (LOGPIXELSX) or down
// (LOGPIXELSY): value x dpi / 254 + 0.5, truncated.
int tenthsToPixels(int tenths, int axisIndex);
// A new screen-compatible bitmap of w x h filled with the colour; null when
// none can be made.
HBITMAP filledBitmap(int w, int h, COLORREF colour);
// The folder with a final backslash; the console application's data folder
// when the folder does not exist; empty when there is neither.
PString folderOrDataFolder(const PString& folder);
// The folder with a final backslash; empty for no folder.
PString withBackslash(const PString& folder);
// A cached picture: a new bitmap only when the file is a whole PCX picture of
// exactly the size; anything else is not trusted (null). A path without a
// folder is never a cache: load gives null and save writes nothing.
HBITMAP loadCachedPicture(const PString& path, GPoint size);
// Saves the bitmap as the cached PCX picture, replacing the old file whole.
void saveCachedPicture(HBITMAP picture, const PString& path);

}  // namespace pictures

class DrawBuffer;
class SimplePath;
#include <functional>
#include <vector>

namespace pictures {

// A cached picture when the file is trusted, else a new one made by make()
// and saved as the cache; null when neither gives a picture.
template <class Make>
HBITMAP cachedOrMade(const PString& path, GPoint size, Make make) {
    if (HBITMAP cached = loadCachedPicture(path, size)) return cached;
    HBITMAP made = make();
    if (made) saveCachedPicture(made, path);
    return made;
}

// An outline picture of 80 x 80 tenths of a millimetre at the screen's
// resolution: a magenta draw buffer that draw(buffer, w, h) strokes into,
// turned into a new bitmap; null when the device context, the bitmap or the
// buffer cannot be made.
HBITMAP drawOutlinePicture(const std::function<void(DrawBuffer&, int, int)>& draw);
// The outlines flattened (tolerance 0.5) and fitted into w x h pixels, less
// one pixel all round, centred: the points of all outlines joined in order,
// and each outline's number of points.
void fitOutlines(const std::vector<const SimplePath*>& outlines, int w, int h, std::vector<POINT>& points,
                 std::vector<int>& counts);

}  // namespace pictures
