// The small drawing steps the film strip's rows share.
#pragma once
#include "mfc/CGdi.h"
#include "mfc/CString.h"

class CImageList;

namespace filmstrip {

void fill(CDC* dc, const CRect& r, COLORREF c);
// One line of text in the rectangle, in a font of the height and normal
// weight, transparent; format as DrawText's (DT_SINGLELINE is added).
void text(CDC* dc, const CString& s, CRect r, int height, COLORREF colour, UINT format);
void etched(CDC* dc, CRect r);
void pushButton(CDC* dc, CRect r, int pressed);
void focus(CDC* dc, const CRect& r);
void line(CDC* dc, int x0, int y0, int x1, int y1);
// Draws picture i of the list at the point (nothing for an index outside).
void picture(CDC* dc, CImageList& list, int i, CPoint at);
// A masked icon: its square filled with the window colour first.
void icon(CDC* dc, CImageList& list, const CRect& square);
COLORREF sys(int index);
// Whether the row from top to bottom overlaps the clip vertically.
inline bool overlaps(const CRect& clip, int top, int bottom) { return clip.top < bottom && top < clip.bottom; }
// printf into a CString.
CString format(const char* f, ...);

}  // namespace filmstrip
