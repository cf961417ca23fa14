/*
 * Paints command pictures into strips of 32-bit pixels. A command id is looked up in a constant
 * table, which gives an icon of the set, an optional badge and a glyph in a small drawing
 * language. Each picture is drawn by cairo on a clear cell, from the icon when its file can be
 * read and from the glyph otherwise; the cell is then laid over the button face colour and copied
 * to its place in the strip. The icons read are kept with their folder in one shared state, so
 * naming another folder drops them all.
 */
#include "resources/ToolBarPictures.h"
#include "core/platform.h"
#include "imaging/ImageAlpha.h"
#include "win32/windows.h"
#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

namespace toolbarpictures {

namespace {

// A command's picture: an icon of the set (with an optional corner icon),
// and the glyph that stands in when the icon cannot be read or there is none.
struct Picture {
    // Zero is no command: paintStrip skips it, and paintIcon uses it for a picture that is not in
    // the table.
    uint16_t id;
    const char* icon;   // under a size folder, without ".png"; null: the glyph
    // Drawn only on top of an icon that could be read. When the glyph stands in, the badge is left
    // out, so the glyph has to show the difference itself, as the plus and minus of 191 and 192
    // do.
    const char* badge;  // a second icon at half size in the lower right corner
    // Must not be null where the icon is null or may fail to load, since drawGlyph reads it up to
    // its terminating null. The table gives one in each row.
    const char* glyph;  // drawn in a 16-unit square (the language below)
};

// Glyphs, in a small path language over a 16 x 16 square:
//   f#rrggbb / f-   fill colour / no fill     s#rrggbb / s-  stroke colour / none
//   w<n>            stroke width (units)      d / D          dashed / solid
//   M x,y  L x,y  C x1,y1 x2,y2 x,y  Z        a path, as in SVG
//   E cx,cy,rx,ry   an ellipse                R x,y,w,h      a rectangle
//   T x,y,size,TEXT bold text with its baseline at y ("_" for a blank)
//   .               fills then strokes the path so far, and starts a new one
// Every shape is outlined in Tango's darkest grey unless it says otherwise.
#define GLYPH_POINTER "f#ffffff M3.5,1.5 L3.5,13.5 L6.5,10.5 L8.5,14.5 L10.5,13.5 L8.5,9.5 L12.5,9.5 Z . "
// Each shared piece ends in a blank, so that a literal joined to it starts a new token. Colours
// and width stay in force too: this one leaves no fill and a stroke of 1.5 units, which is why 160
// and 161 go on with w1.
#define GLYPH_STITCHES "f- s#204a87 w1.5 M1.5,13.5 L4.5,5.5 L7.5,13.5 L10.5,5.5 L13.5,13.5 . "
// Leaves its blue fill in force. An open curve added behind it needs f- first, as in 164, or cairo
// would fill the area between the curve and its chord.
#define GLYPH_SHAPE "f#729fcf M2.5,12.5 C1.5,6 5,2.5 9,3.5 C13,4.5 15,8 13.5,11 C12,14 5,14.5 2.5,12.5 Z . "
// The folded corner is a path of its own after f-, so fill is off at the end and an addition has
// to name its own, as 102 does.
#define GLYPH_DOC "f#ffffff M3.5,1.5 L10.5,1.5 L13.5,4.5 L13.5,14.5 L3.5,14.5 Z . f- M10.5,1.5 L10.5,4.5 L13.5,4.5 . "
#define GLYPH_STRUCK "f- s#cc0000 w1.5 M1.5,14.5 L14.5,1.5 . "
// Painted from back to front: the white eye, the blue iris, then the pupil. It ends with a dark
// fill and no stroke in force.
#define GLYPH_EYE                                                                                              \
    "f#ffffff M0.5,8 C4,2.5 12,2.5 15.5,8 C12,13.5 4,13.5 0.5,8 Z . f#729fcf s#204a87 E8,8,3,3 . f#2e3436 s- " \
    "E8,8,1.2,1.2 . "
#define GLYPH_PLAY "f#555753 s#2e3436 M6,5.5 L6,10.5 L10.5,8 Z . "
// Ends with a dark fill and no stroke, so 397 to 402, which build on it, set both again before
// they add their mark.
#define GLYPH_MOVE "f- s#2e3436 M2,4.5 L14,4.5 . f#2e3436 s- M0.5,4.5 L4,1.5 L4,7.5 Z . M15.5,4.5 L12,1.5 L12,7.5 Z . "
// The hole is a white disc painted over the yellow one. It needs a path of its own, because one
// path takes one fill colour.
#define GLYPH_SEQUIN "f#fce94f s#c4a000 E8,8,6,6 . f#ffffff s#c4a000 E8,8,1.5,1.5 . "

// Searched from the top by pictureOf, so the first row with an id counts. Glyph coordinates on
// half units, such as 2.5, let a line of width 1 fill whole pixels at scale 1, where a line on a
// whole unit would be spread over two.
const Picture kPictures[] = {
    // File
    {294, "actions/document-new", nullptr, GLYPH_DOC},
    {102, "actions/document-open", nullptr, GLYPH_DOC "f#fce94f M1.5,8.5 L10.5,8.5 L12.5,14.5 L3.5,14.5 Z ."},
    {104, "actions/document-save", nullptr,
     "f#729fcf R2.5,2.5,11,11 . f#ffffff R4.5,2.5,7,4 . f#555753 R5.5,9.5,5,4 ."},
    {118, "actions/document-save-as", nullptr, "f#729fcf R2.5,2.5,11,11 . f#ffffff R4.5,2.5,7,4 . T8,14,6,..."},
    {103, "mimetypes/x-office-document", "actions/list-add", GLYPH_DOC "f#8ae234 s#4e9a06 R7.5,8.5,6,6 ."},
    {412, "apps/preferences-desktop-font", "actions/document-save", "f#2e3436 s- T2,13,11,Ff ."},
    {228, "places/folder", nullptr, "f#e9b96e s#8f5902 M1.5,3.5 L6.5,3.5 L7.5,5.5 L14.5,5.5 L14.5,13.5 L1.5,13.5 Z ."},
    {109, "actions/document-print", nullptr,
     "f#d3d7cf R1.5,6.5,13,6 . f#ffffff R4.5,1.5,7,5 . f#ffffff R4.5,10.5,7,4 ."},
    {108, "actions/document-print-preview", nullptr,
     GLYPH_DOC "f#ffffff w1.5 E9,9,3.5,3.5 . w2 M11.5,11.5 L14.5,14.5 ."},
    {277, "apps/internet-web-browser", nullptr, "f#729fcf s#204a87 E8,8,6.5,6.5 . f- M1.5,8 L14.5,8 M8,1.5 L8,14.5 ."},
    {278, "apps/help-browser", nullptr, "f#729fcf s#204a87 E8,8,6.5,6.5 . f#ffffff s- T5,12.5,10,? ."},
    // Edit
    {143, "actions/edit-undo", nullptr,
     "f- s#c4a000 w2 M12.5,12.5 C12.5,6 8,4.5 3.5,6.5 . f#fce94f s#c4a000 w1 M1.5,3.5 L5.5,10 L7,4.5 Z ."},
    {144, "actions/edit-redo", nullptr,
     "f- s#c4a000 w2 M3.5,12.5 C3.5,6 8,4.5 12.5,6.5 . f#fce94f s#c4a000 w1 M14.5,3.5 L10.5,10 L9,4.5 Z ."},
    {145, "actions/edit-cut", nullptr, "f- E4.5,12,2.5,2.5 . E11.5,12,2.5,2.5 . M5.5,10 L11,1.5 M10.5,10 L5,1.5 ."},
    {146, "actions/edit-copy", nullptr, "f#ffffff R1.5,1.5,8,10 . R6.5,4.5,8,10 ."},
    {147, "actions/edit-paste", nullptr, "f#e9b96e s#8f5902 R2.5,2.5,10,12 . f#ffffff s#2e3436 R6.5,6.5,8,9 ."},
    {150, "actions/edit-delete", nullptr, "f- s#cc0000 w2.5 M3.5,3.5 L12.5,12.5 M12.5,3.5 L3.5,12.5 ."},
    // Segment edit
    {156, nullptr, nullptr, GLYPH_POINTER},
    {157, nullptr, nullptr,
     "f- s#3465a4 d M8,1.5 C13.5,1.5 15.5,4.5 14,7 C12.5,9.5 8,10 5,9.5 C1.5,9 0.5,5.5 2.5,3.5 C4,2 6,1.5 8,1.5 . D "
     "s#2e3436 M4.5,9.5 C3,11.5 5.5,12.5 4,14.5 ."},
    {433, nullptr, nullptr,
     "f#ad7fa8 s#5c3566 M2.5,3.5 C6,1.5 10,5.5 13.5,3.5 L13.5,12.5 C10,14.5 6,10.5 2.5,12.5 Z . f#ffffff s#2e3436 "
     "R1.5,2.5,2,2 . R12.5,2.5,2,2 . R1.5,11.5,2,2 . R12.5,11.5,2,2 ."},
    {159, nullptr, nullptr,
     "f- s#3465a4 w1.5 M2.5,13.5 C3.5,5 10,11 13.5,2.5 . w1 f#ffffff s#2e3436 R1.5,12.5,2,2 . R7,7,2,2 . R12.5,1.5,2,2 "
     "."},
    {162, nullptr, nullptr, GLYPH_SHAPE "f- s#204a87 M3,7 L7,3 M3,11 L11,3 M6,13 L13,6 ."},
    {435, nullptr, nullptr, GLYPH_SHAPE "f- s#cc0000 d M1.5,14.5 L14.5,1.5 . D"},
    {163, nullptr, nullptr, GLYPH_SHAPE "f- s#cc0000 w1.5 M1.5,14.5 L14.5,1.5 ."},
    {164, nullptr, nullptr, GLYPH_SHAPE "f- s#cc0000 w1.5 M1.5,14.5 C4,6 12,10 14.5,1.5 ."},
    {151, "actions/edit-clear", nullptr, GLYPH_SHAPE "f#ef2929 s#a40000 M9.5,6.5 L14.5,11.5 L11.5,14.5 L6.5,9.5 Z ."},
    {165, nullptr, nullptr,
     "f- s#204a87 w1.5 M3,12 C5,4 11,12 13,4 . w1 f#8ae234 s#4e9a06 E3,12,2,2 . f#ef2929 s#a40000 E13,4,2,2 ."},
    // Stitch edit
    {160, nullptr, nullptr,
     GLYPH_STITCHES "w1 s#2e3436 f#ffffff M8.5,1.5 L8.5,10.5 L10.5,8.5 L12,11.5 L13,11 L11.5,8 L14,8 Z ."},
    {161, nullptr, nullptr,
     GLYPH_STITCHES
     "w1 f- s#3465a4 d M8,1.5 C13,1.5 15,3.5 14,5.5 C13,7.5 9,8 6.5,7.5 C3,7 2.5,4 4,3 C5,2 6,1.5 8,1.5 . D"},
    {152, nullptr, nullptr, GLYPH_STITCHES "w2 s#cc0000 M9.5,1.5 L14.5,6.5 M14.5,1.5 L9.5,6.5 ."},
    // Views
    {190, "actions/system-search", nullptr, "f#ffffff w1.5 E6.5,6.5,4.5,4.5 . w2.5 M10,10 L14.5,14.5 ."},
    {191, "actions/system-search", "actions/list-add",
     "f#ffffff w1.5 E6.5,6.5,4.5,4.5 . w2.5 M10,10 L14.5,14.5 . w1.5 M4.5,6.5 L8.5,6.5 M6.5,4.5 L6.5,8.5 ."},
    {192, "actions/system-search", "actions/list-remove",
     "f#ffffff w1.5 E6.5,6.5,4.5,4.5 . w2.5 M10,10 L14.5,14.5 . w1.5 M4.5,6.5 L8.5,6.5 ."},
    {193, nullptr, nullptr, "f#ffffff R0.5,2.5,15,11 . f#2e3436 s- T2,11.5,8,1:1 ."},
    {194, "actions/view-fullscreen", nullptr,
     "f#ffffff R1.5,1.5,13,13 . f#729fcf s#204a87 R4.5,4.5,7,7 . f- M1.5,1.5 L4.5,4.5 M14.5,14.5 L11.5,11.5 ."},
    {195, "actions/edit-select-all", nullptr, "f#ffffff R1.5,1.5,13,13 . f#729fcf s#204a87 d R4.5,4.5,7,7 . D"},
    {210, nullptr, nullptr,
     "f#fce94f s#c4a000 M0.5,10.5 L10.5,0.5 L15.5,5.5 L5.5,15.5 Z . f- s#2e3436 M3.5,7.5 L5.5,9.5 M5.5,5.5 L6.5,6.5 "
     "M7.5,3.5 L9.5,5.5 M9.5,1.5 L10.5,2.5 ."},
    // Settings painter
    {148, "apps/preferences-desktop-theme", "actions/edit-copy",
     "f#c17d11 s#8f5902 R6.5,8.5,3,7 . f#ad7fa8 s#5c3566 M4.5,1.5 L11.5,1.5 L11.5,8.5 L4.5,8.5 Z ."},
    {149, "apps/preferences-desktop-theme", "actions/edit-paste",
     "f#c17d11 s#8f5902 R6.5,8.5,3,7 . f#8ae234 s#4e9a06 M4.5,1.5 L11.5,1.5 L11.5,8.5 L4.5,8.5 Z ."},
    // Commands
    {325, nullptr, nullptr,
     "f- s#204a87 w1.5 M1.5,12.5 L4.5,4.5 L7.5,12.5 L9.5,7.5 . w1 s#2e3436 E12,5,2,2 . E12,12,2,2 . M10,6 L14,11 "
     "M10,11 L14,6 ."},
    {426, "actions/lock", nullptr,
     "f- s#204a87 w1.5 M1.5,10.5 L5.5,4.5 L7.5,10.5 . w1 f#fce94f s#c4a000 R8.5,8.5,7,6 . f- s#888a85 w1.5 "
     "M10,8.5 L10,6.5 C10,4 14,4 14,6.5 L14,8.5 ."},
    // Lettering
    {296, nullptr, nullptr, "f#204a87 s- T1,13,13,A . f#ef2929 T9,13,9,b ."},
    {297, nullptr, nullptr, "f#204a87 s- T5,5.5,6,A . T5,10.5,6,B . T5,15.5,6,C ."},
    {298, nullptr, nullptr,
     "f- s#888a85 d M1.5,13.5 C3,3 13,3 14.5,13.5 . D f#204a87 s- T1,11,6,A . T5.5,6,6,B . T10.5,11,6,C ."},
    {299, nullptr, nullptr, "f- s#888a85 d E8,8,6.5,6.5 . D f#204a87 s- T5,11.5,8,O ."},
    {300, nullptr, nullptr, "f#204a87 s- T0.5,11,6,a . T4,14,12,B . T11,11,6,c ."},
    {301, nullptr, nullptr,
     "f- s#888a85 d M1.5,14.5 L14.5,3.5 . D f#204a87 s- T1.5,13,6,A . T6,9.5,6,B . T10.5,6,6,C ."},
    // Artwork
    {339, nullptr, nullptr,
     "f- s#3465a4 M1.5,14.5 C4,8 9,12 14.5,1.5 . f#2e3436 s- E8,8,1.5,1.5 . f- s#888a85 M3.5,5.5 L12.5,10.5 ."},
    {340, nullptr, nullptr, "f#729fcf s#204a87 R1.5,3.5,13,9 ."},
    {341, nullptr, nullptr, "f#729fcf s#204a87 E8,8,6.5,5 ."},
    {3091, nullptr, nullptr, "f#729fcf s#204a87 M8,1.5 L14,5.5 L12,13.5 L4,13.5 L2,5.5 Z ."},
    {3092, nullptr, nullptr,
     "f- s#204a87 w1.2 M8,8 C9,7 10,8.5 9,9.5 C7.5,11 5,9.5 5.5,7.5 C6,4.5 10,4 11.5,6.5 C13.5,9.5 11,13 8,13 "
     "C4,13 1.5,10 2.5,6 C3.5,2 9,0.5 12.5,3 ."},
    {342, "mimetypes/image-x-generic", "actions/document-open",
     "f#ffffff R1.5,2.5,13,11 . f#8ae234 s#4e9a06 M2.5,12.5 L6.5,6.5 L9.5,10.5 L11,8.5 L13.5,12.5 Z ."},
    {343, "mimetypes/x-office-drawing", nullptr,
     "f#ffffff R1.5,2.5,13,11 . f- s#cc0000 d M3.5,11.5 L6.5,5.5 L9.5,9.5 L12.5,4.5 . D"},
    {344, "mimetypes/font-x-generic", "actions/list-add", "f#ffffff R1.5,1.5,13,13 . f#2e3436 s- T3,12.5,10,T ."},
    {227, "categories/applications-graphics", nullptr,
     "f#fcaf3e s#ce5c00 E8,8,6.5,6.5 . f#729fcf s#204a87 E6,6,1.5,1.5 . f#8ae234 s#4e9a06 E10,6,1.5,1.5 . f#ef2929 "
     "s#a40000 E8,10.5,1.5,1.5 ."},
    {218, nullptr, nullptr,
     "f- s#cc0000 w1.5 M8,0.5 L8,9.5 . w1 s#2e3436 M1.5,12.5 L14.5,12.5 . f#fcaf3e s#ce5c00 E8,11,2.5,2.5 ."},
    // Transformation
    {1000, nullptr, nullptr, "f#729fcf s#204a87 R1.5,1.5,9,9 . f#8ae234 s#4e9a06 R5.5,5.5,9,9 ."},
    {1001, nullptr, nullptr, "f#729fcf s#204a87 R0.5,5.5,5,5 . R5.5,5.5,5,5 . R10.5,5.5,5,5 ."},
    {32803, nullptr, nullptr,
     "f- s#888a85 d E8,8,5.5,5.5 . D f#729fcf s#204a87 R6.5,0.5,3,3 . R12.5,6.5,3,3 . R6.5,12.5,3,3 . R0.5,6.5,3,3 ."},
    {1002, nullptr, nullptr,
     "f#729fcf s#204a87 R3.5,3.5,9,9 . f#2e3436 s- R1.5,1.5,3,3 . R11.5,1.5,3,3 . R1.5,11.5,3,3 . R11.5,11.5,3,3 ."},
    {32771, nullptr, nullptr, "f- s#204a87 w1.5 R1.5,1.5,13,13 . w1 s#729fcf R4.5,4.5,7,7 ."},
    {1004, nullptr, nullptr,
     "f#729fcf s#204a87 R1.5,6.5,8,8 . f- s#2e3436 d R1.5,1.5,13,13 . D M8.5,7.5 L13.5,2.5 M10,2.5 L13.5,2.5 L13.5,6 "
     "."},
    {1003, "actions/view-refresh", nullptr,
     "f- s#204a87 w1.5 M13,8 C13,12 9,14 6,13 C3,12 1.5,8 3,5 C4.5,2 9,1.5 11.5,4 . w1 f#729fcf M9.5,4.5 L13.5,5.5 "
     "L13,1.5 Z ."},
    {1005, nullptr, nullptr,
     "f#729fcf s#204a87 M7,2.5 L7,13.5 L1.5,13.5 Z . f#ffffff s#204a87 M9,2.5 L9,13.5 L14.5,13.5 Z . f- s#888a85 d "
     "M8,0.5 L8,15.5 . D"},
    {32776, nullptr, nullptr,
     "f- s#204a87 w1.5 M8,1.5 L8,14.5 M1.5,8 L14.5,8 . w1 f#729fcf M8,0.5 L10.5,3.5 L5.5,3.5 Z . M8,15.5 L10.5,12.5 "
     "L5.5,12.5 Z . M0.5,8 L3.5,5.5 L3.5,10.5 Z . M15.5,8 L12.5,5.5 L12.5,10.5 Z ."},
    {32770, "actions/format-justify-left", nullptr,
     "f- s#2e3436 M1.5,0.5 L1.5,15.5 . f#729fcf s#204a87 R2.5,2.5,11,4 . R2.5,9.5,7,4 ."},
    {32775, nullptr, nullptr,
     "f#ad7fa8 s#5c3566 M1.5,4.5 C5,0.5 11,0.5 14.5,4.5 L14.5,11.5 C11,15.5 5,15.5 1.5,11.5 Z . f- s#ffffff "
     "M4,5 L12,5 M4,8 L12,8 M4,11 L12,11 ."},
    // Art tools
    {1021, nullptr, nullptr,
     "f#729fcf s#204a87 M1.5,4.5 L9.5,4.5 L9.5,1.5 L14.5,1.5 L14.5,11.5 L6.5,11.5 L6.5,14.5 "
     "L1.5,14.5 Z ."},
    {1022, nullptr, nullptr,
     "f#729fcf s#204a87 R1.5,1.5,6,6 . f#8ae234 s#4e9a06 R8.5,8.5,6,6 . f- s#888a85 d "
     "M9.5,1.5 L14.5,6.5 M1.5,9.5 L6.5,14.5 . D"},
    {32796, nullptr, nullptr,
     "f#729fcf s#204a87 E4,4,3,3 . f#8ae234 s#4e9a06 R9.5,9.5,5,5 . f- s#cc0000 d M6,6 L10,10 . D"},
    {427, nullptr, nullptr, GLYPH_SHAPE},
    {428, nullptr, nullptr, GLYPH_SHAPE "f#ffffff R7,2,2,2 . R12,9,2,2 ."},
    {429, nullptr, nullptr, GLYPH_SHAPE "f- s#204a87 M3,12 L13,4 ."},
    {430, nullptr, nullptr, GLYPH_SHAPE "f#fce94f s#c4a000 E8,8,2.5,2.5 ."},
    {32806, nullptr, nullptr,
     "f- s#3465a4 w1.5 M1.5,12.5 C5,2 11,2 14.5,12.5 . w1 f#ffffff s#2e3436 R0.5,11.5,2,2 . R13.5,11.5,2,2 . "
     "f- s#cc0000 M6,3 L8,5 M8,3 L6,5 ."},
    {32800, nullptr, nullptr, GLYPH_SHAPE "f- s#cc0000 w2 M3.5,3.5 L12.5,12.5 M12.5,3.5 L3.5,12.5 ."},
    // Sequins
    {327, nullptr, nullptr, GLYPH_SEQUIN},
    {328, nullptr, nullptr,
     GLYPH_SEQUIN "f#ffffff s#2e3436 M9.5,6.5 L9.5,15.5 L11.5,13.5 L13,16 L14,15.5 L12.5,13 L15,13 Z ."},
    {329, nullptr, nullptr,
     "f#fce94f s#c4a000 E4,4,3,3 . E12,4,3,3 . E4,12,3,3 . E12,12,3,3 . f#ffffff E4,4,1,1 . E12,4,1,1 . E4,12,1,1 . "
     "E12,12,1,1 ."},
    {330, nullptr, nullptr, GLYPH_SEQUIN "f#ffffff s#2e3436 R12.5,0.5,3,3 . R0.5,12.5,3,3 ."},
    {189, nullptr, nullptr,
     "f#ffffff M0.5,8 C4,2.5 12,2.5 15.5,8 C12,13.5 4,13.5 0.5,8 Z . f#fce94f s#c4a000 E8,8,3.5,3.5 . f#ffffff "
     "E8,8,1,1 ."},
    // Chenille
    {333, nullptr, nullptr,
     "f- s#4e9a06 w1.5 M1,10 C1,4 6,4 6,10 C6,14 3,14 3,10 C3,4 10,4 10,10 C10,14 7,14 7,10 C7,4 15,4 15,10 ."},
    {334, nullptr, nullptr,
     "f- s#4e9a06 w1.5 M8,8 C9,7 10,8.5 9,9.5 C7.5,11 5,9.5 5.5,7.5 C6,4.5 10,4 11.5,6.5 C13.5,9.5 11,13 8,13 "
     "C4,13 1.5,10 2.5,6 C3.5,2 9,0.5 12.5,3 ."},
    {335, nullptr, nullptr, "f- s#4e9a06 w1.5 E3.5,8,3,2 . E8,8,3,2 . E12.5,8,3,2 ."},
    {336, nullptr, nullptr,
     "f- s#4e9a06 w1.5 M1,12 C2,6 4,6 4.5,10 C5,14 7,14 7.5,8 C8,3 10,3 10.5,8 C11,12 13,12 15,5 ."},
    // The outline strip of a design window: segment filter and hiding
    {198, nullptr, nullptr, "f#fce94f s#c4a000 M1.5,2.5 L14.5,2.5 L9.5,8.5 L9.5,13.5 L6.5,14.5 L6.5,8.5 Z ."},
    {393, nullptr, nullptr, GLYPH_SHAPE "f#ffffff R1.5,11.5,2,2 . R12.5,9.5,2,2 . R7.5,2.5,2,2 . " GLYPH_STRUCK},
    {394, nullptr, nullptr,
     "f#729fcf s#204a87 R1.5,1.5,6,6 . f#ffffff R0.5,0.5,2,2 . R6.5,6.5,2,2 . f#d3d7cf s#888a85 E11,11,4,4 "
     ". " GLYPH_STRUCK},
    {395, nullptr, nullptr, GLYPH_EYE},
    // The outline strip: what the window shows
    {180, nullptr, nullptr,
     "f- s#204a87 w1.5 M1.5,13.5 L3.5,6.5 L5.5,13.5 . w1 s#cc0000 d M5.5,13.5 C7,2.5 9,2.5 10.5,13.5 . D w1.5 "
     "s#204a87 M10.5,13.5 L12.5,6.5 L14.5,13.5 ."},
    {181, nullptr, nullptr,
     "f- s#3465a4 M1.5,12.5 C4,3 12,3 14.5,12.5 . f#2e3436 s- R0.5,11.5,2,2 . R3,5.5,2,2 . R7,3.5,2,2 . R11,5.5,2,2 "
     ". R13.5,11.5,2,2 ."},
    {182, nullptr, nullptr,
     "f- s#888a85 M0.5,11 C4,4 12,4 15.5,11 . f#ad7fa8 s#5c3566 E3,8.5,2,2 . E8,5.5,2,2 . E13,8.5,2,2 ."},
    {185, nullptr, nullptr, GLYPH_STITCHES},
    {183, nullptr, nullptr,
     "f- s#204a87 w1.5 M2.5,12.5 C1.5,6 5,2.5 9,3.5 C13,4.5 15,8 13.5,11 C12,14 5,14.5 2.5,12.5 Z ."},
    {199, nullptr, nullptr,
     "f#ffffff R1.5,1.5,13,13 . f- s#888a85 M5.5,1.5 L5.5,14.5 M10.5,1.5 L10.5,14.5 M1.5,5.5 L14.5,5.5 M1.5,10.5 "
     "L14.5,10.5 . s#2e3436 R1.5,1.5,13,13 ."},
    {449, nullptr, nullptr, "f#729fcf s#204a87 E4.5,4.5,3,3 . E11.5,4.5,3,3 . E4.5,11.5,3,3 . E11.5,11.5,3,3 ."},
    {188, nullptr, nullptr, "f#729fcf s#204a87 E8,8,4,3.5 . f- s#cc0000 d R1.5,1.5,13,13 . D"},
    {197, nullptr, nullptr, "f#d3d7cf s#888a85 R0.5,4.5,15,7 . " GLYPH_PLAY},
    {186, nullptr, nullptr,
     "f- s#204a87 w3 M2,13 L5,4 L8,13 L11,4 L14,13 . s#729fcf w1 M2,13 L5,4 L8,13 L11,4 L14,13 ."},
    // The outline strip: moving through the design
    {397, nullptr, nullptr, GLYPH_MOVE "f#204a87 s- T5.5,15,8,1 ."},
    {398, nullptr, nullptr, GLYPH_MOVE "f#204a87 s- T3.5,15,8,10 ."},
    {399, nullptr, nullptr, GLYPH_MOVE "f#204a87 s- T2,15,7,100 ."},
    {400, nullptr, nullptr, GLYPH_MOVE "f#204a87 s- T3,15,8,1K ."},
    {401, nullptr, nullptr, GLYPH_MOVE "f- s#cc0000 d M3,14.5 C5,8 11,8 13,14.5 . D"},
    {402, nullptr, nullptr, GLYPH_MOVE "f#ef2929 s#a40000 R2.5,9.5,5,5 . f#8ae234 s#4e9a06 R8.5,9.5,5,5 ."},
    {403, nullptr, nullptr,
     "f#555753 s- R0.5,3,1.5,10 . R14,3,1.5,10 . M2.5,8 L7,3.5 L7,12.5 Z . M13.5,8 L9,3.5 L9,12.5 Z ."},
    {404, nullptr, nullptr,
     "f- s#204a87 w1.5 M3.5,12.5 L5.5,5.5 L7.5,12.5 L9.5,5.5 L11.5,12.5 . w1 s#2e3436 M2.5,2.5 L0.5,2.5 L0.5,14.5 "
     "L2.5,14.5 M13.5,2.5 L15.5,2.5 L15.5,14.5 L13.5,14.5 ."},
    {386, nullptr, nullptr,
     "f#729fcf s#204a87 E4.5,4.5,3.5,3.5 . f- s#2e3436 M5.5,9.5 L8.5,12.5 M8.5,9.5 L8.5,12.5 L5.5,12.5 . w1.5 "
     "s#204a87 M8.5,7.5 L10,2.5 L11.5,7.5 L13,2.5 L14.5,7.5 ."},
    // The outline strip: tracing the backdrop picture
    {416, nullptr, nullptr, "f#ffffff R1.5,2.5,13,11 . f#ef2929 s#a40000 E8,8,3.5,3 . f- s#204a87 d E8,8,5,4.5 . D"},
    // The player strip of a design window
    {357, nullptr, nullptr, "f#555753 s#2e3436 R2.5,3.5,2,9 . M13.5,3.5 L13.5,12.5 L6.5,8 Z ."},
    {358, nullptr, nullptr, "f#555753 s#2e3436 R11.5,3.5,2,9 . M2.5,3.5 L2.5,12.5 L9.5,8 Z ."},
    {359, nullptr, nullptr, "f#555753 s#2e3436 M12.5,2.5 L12.5,13.5 L3.5,8 Z ."},
    {360, "actions/media-playback-start", nullptr, "f#555753 s#2e3436 M3.5,2.5 L3.5,13.5 L12.5,8 Z ."},
    {361, "actions/media-playback-pause", nullptr, "f#555753 s#2e3436 R3.5,2.5,3,11 . R9.5,2.5,3,11 ."},
    {362, "actions/media-playback-stop", nullptr, "f#555753 s#2e3436 R3.5,3.5,9,9 ."},
    {363, "actions/media-skip-backward", nullptr,
     "f#555753 s#2e3436 R1.5,3.5,2,9 . M8.5,3.5 L8.5,12.5 L3.5,8 Z . M14.5,3.5 L14.5,12.5 L9.5,8 Z ."},
    {364, "actions/media-skip-forward", nullptr,
     "f#555753 s#2e3436 R12.5,3.5,2,9 . M1.5,3.5 L1.5,12.5 L6.5,8 Z . M7.5,3.5 L7.5,12.5 L12.5,8 Z ."},
    {366, "categories/preferences-system", nullptr,
     "f#d3d7cf s#555753 w3 d E8,8,5,5 . D w1 f#d3d7cf s#555753 E8,8,4,4 . f#ffffff E8,8,1.5,1.5 ."},
    // The workspace bar's context menu
    {32751, nullptr, nullptr, "f#729fcf s#204a87 R2.5,2.5,11,11 . f#ffffff R5.5,5.5,5,5 ."},
    {32750, nullptr, nullptr, "f#729fcf s#204a87 R1.5,1.5,5,5 . R9.5,1.5,5,5 . R1.5,9.5,5,5 . R9.5,9.5,5,5 ."},
    {32754, "actions/list-add", nullptr,
     "f#8ae234 s#4e9a06 M6.5,2.5 L9.5,2.5 L9.5,6.5 L13.5,6.5 L13.5,9.5 L9.5,9.5 "
     "L9.5,13.5 L6.5,13.5 L6.5,9.5 L2.5,9.5 L2.5,6.5 L6.5,6.5 Z ."},
    {32755, nullptr, nullptr, "f#ffffff R0.5,3.5,15,9 . f#2e3436 s- T2,10.5,6,ab . f- s#204a87 M12.5,2 L12.5,14 ."},
    {32756, "actions/list-remove", nullptr, "f#ef2929 s#a40000 R2.5,6.5,11,3 ."},
    {32757, "actions/view-refresh", nullptr,
     "f- s#204a87 w1.5 M13,8 C13,12 9,14 6,13 C3,12 1.5,8 3,5 C4.5,2 9,1.5 11.5,4 . w1 f#729fcf M9.5,4.5 L13.5,5.5 "
     "L13,1.5 Z ."},
    {32758, "places/folder", "actions/edit-copy",
     "f#e9b96e s#8f5902 M1.5,3.5 L6.5,3.5 L7.5,5.5 L14.5,5.5 L14.5,13.5 L1.5,13.5 Z . f#ffffff s#2e3436 R8.5,8.5,6,6 "
     "."},
    // Auto boring
    {423, nullptr, nullptr, "f#e9b96e s#8f5902 R0.5,2.5,15,11 . f#ffffff s#2e3436 E8,8,4.5,3 ."},
    {424, nullptr, nullptr, "f#e9b96e s#8f5902 R0.5,2.5,15,11 . f#ffffff s#2e3436 M8,4 L12,12 L4,12 Z ."},
    {425, nullptr, nullptr, "f#e9b96e s#8f5902 R0.5,2.5,15,11 . f#ffffff s#2e3436 R4.5,4.5,7,7 ."},
};

#undef GLYPH_POINTER
#undef GLYPH_STITCHES
#undef GLYPH_SHAPE
#undef GLYPH_DOC
#undef GLYPH_SEQUIN
#undef GLYPH_STRUCK
#undef GLYPH_EYE
#undef GLYPH_PLAY
#undef GLYPH_MOVE

// A command the table does not know: a plain button face with a dot.
constexpr const char* kUnknownGlyph = "f#d3d7cf s#888a85 R2.5,2.5,11,11 . f#888a85 s- E8,8,2,2 .";
// In force until setIconFolder names another folder.
constexpr const char* kDefaultFolder = "/usr/share/icons/Tango";

// Gives a pointer into the constant table, which stays valid for the whole run. Null means an
// unknown command: hasPicture then says no, and drawPicture falls back on the plain button glyph.
const Picture* pictureOf(uint16_t id) {
    for (const Picture& p : kPictures)
        if (p.id == id) return &p;
    return nullptr;
}

// Lets a unique_ptr give back a cairo surface, which is reference counted and must not be deleted.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// What this process knows of the icon set: where it is, the icons read so
// far (null for one that could not be read), and whether a missing icon
// was said yet.
struct IconSet {
    std::string folder = kDefaultFolder;
    // The key is the whole path with its size folder, so the 16 and 24 pixel versions of one icon
    // are kept apart. A null entry is an answer as well: that file is not tried again. The map
    // owns the surfaces; callers borrow them.
    std::map<std::string, std::shared_ptr<cairo_surface_t>> read;
    // One flag for the whole set, not one for each icon, so a folder that is missing altogether
    // gives a single message.
    bool missingSaid = false;
};
IconSet& iconSet() { return platform::processState<IconSet>(); }

// The icon of that size as a premultiplied cairo surface; null when its file
// is missing or cannot be read (said once on standard error).
cairo_surface_t* iconSurface(const std::string& name, int size) {
    IconSet& set = iconSet();
    // For example, size 24 and "actions/edit-copy" give 24x24/actions/edit-copy.png under the
    // folder.
    const std::string path = set.folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/" + name + ".png";
    auto it = set.read.find(path);
    // An entry found here may hold null, which then goes back to the caller as "no icon" without
    // another look at the disk.
    if (it != set.read.end()) return it->second.get();
    imaging::Image image;
    std::shared_ptr<cairo_surface_t> surface;
    // A picture above 256 pixels in either direction counts as unreadable and takes the same way
    // as a missing file: a null entry, and the message if none was given yet.
    if (imaging::loadImageFileWithAlpha(path, image) && image.width <= 256 && image.height <= 256) {
        // The shared_ptr gets cairo's own release function, since the surface was not made with
        // new.
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height),
                      cairo_surface_destroy);
        // cairo asks for a flush before its pixels are touched directly and for mark_dirty
        // afterwards; without the latter it may go on using what it had cached.
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        // Rows can be longer than width * 4 bytes, so the step from row to row has to be cairo's
        // stride.
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < image.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < image.width; ++x) {
                const uint32_t px = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
                const uint32_t a = px >> 24;
                // ARGB32 surfaces hold colours already multiplied by alpha, while the loaded
                // pixels are not. Adding 127 before the division rounds to the nearest value: 200
                // at alpha 128 gives (25600 + 127) / 255 = 100. At alpha 255 a colour stays as it
                // is, at 0 it becomes 0.
                auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
                row[x] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
            }
        }
        cairo_surface_mark_dirty(surface.get());
    } else if (!set.missingSaid) {
        set.missingSaid = true;
        std::fprintf(stderr, "Tool-bar icon %s cannot be read; drawn pictures stand in for missing icons.\n",
                     path.c_str());
    }
    // Stored on success and on failure alike; this is what makes a missing icon cost one attempt.
    set.read[path] = surface;
    // The pointer is borrowed from the map and is good until setIconFolder replaces the set.
    return surface.get();
}

// ---- the glyph language ----
bool readColour(const std::string& t, double rgb[3]) {
    // Takes exactly eight characters, the command letter, '#' and six hex digits. "f#729fcf" gives
    // red 0x72 / 255, about 0.45. Other tokens, "f-" above all, answer false and leave rgb as it
    // was; drawGlyph takes that answer as "no colour".
    if (t.size() != 8 || t[1] != '#') return false;
    const unsigned long v = std::strtoul(t.c_str() + 2, nullptr, 16);
    rgb[0] = double((v >> 16) & 0xFF) / 255;
    rgb[1] = double((v >> 8) & 0xFF) / 255;
    rgb[2] = double(v & 0xFF) / 255;
    return true;
}

bool readPoint(std::istringstream& in, double& x, double& y) {
    std::string t;
    if (!(in >> t)) return false;
    // Both numbers have to stand in one token, joined by a comma without a blank. The token is
    // used up even when it does not fit.
    return std::sscanf(t.c_str(), "%lf,%lf", &x, &y) == 2;
}

// Four numbers: "x,y,w,h" in one token, or "x,y w,h" in two.
bool readBox(std::istringstream& in, double& x, double& y, double& w, double& h) {
    std::string t;
    if (!(in >> t)) return false;
    // The count tells the two forms apart. "8,8,6,6" gives 4 and is complete; "8,8" gives 2, and
    // the next token supplies the rest. A count of 1 or 3 is refused.
    const int n = std::sscanf(t.c_str(), "%lf,%lf,%lf,%lf", &x, &y, &w, &h);
    return n == 4 || (n == 2 && readPoint(in, w, h));
}

// Draws the glyph in a 16-unit square already scaled onto the context.
void drawGlyph(cairo_t* cr, const char* glyph) {
    // What a glyph starts with: no fill, and a solid dark grey stroke one unit wide. Colours,
    // width and dashes hold until a later command changes them; a dot ends the path but does not
    // reset them.
    double fill[3] = {1, 1, 1}, stroke[3] = {0x2e / 255.0, 0x34 / 255.0, 0x36 / 255.0};
    bool hasFill = false, hasStroke = true;
    double width = 1;
    bool dashed = false;
    // Coordinates may follow their command without a blank ("M3.5,1.5").
    std::string spaced;
    // Copies the glyph and puts a blank behind a command letter at the start of a token when a
    // digit or minus follows: "M3.5,1.5" becomes "M 3.5,1.5". Letters inside a T text do not start
    // a token and stay as they are; f, s and w are not in the list, because their values are read
    // from the same token.
    for (const char* g = glyph; *g; ++g) {
        spaced += *g;
        const bool startsToken = g == glyph || g[-1] == ' ';
        if (startsToken && std::strchr("MLCERT", *g) && (std::isdigit(static_cast<unsigned char>(g[1])) || g[1] == '-'))
            spaced += ' ';
    }
    std::istringstream in(spaced);
    std::string t;
    cairo_new_path(cr);
    // One token at a time. A token that fits no branch, or whose numbers cannot be read, is passed
    // over without an error, so a typing slip in a glyph shows as a missing part of the drawing.
    while (in >> t) {
        const char c = t[0];
        double x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (c == 'f') {
            // One assignment both sets the colour and switches filling: "f-" is refused by
            // readColour and so turns it off.
            hasFill = readColour(t, fill);
        } else if (c == 's') {
            hasStroke = readColour(t, stroke);
        } else if (c == 'w') {
            width = std::atof(t.c_str() + 1);
        } else if (c == 'd' || c == 'D') {
            dashed = c == 'd';
        } else if (c == 'M' && readPoint(in, x, y)) {
            cairo_move_to(cr, x, y);
        } else if (c == 'L' && readPoint(in, x, y)) {
            cairo_line_to(cr, x, y);
        } else if (c == 'C' && readPoint(in, x1, y1) && readPoint(in, x2, y2) && readPoint(in, x, y)) {
            cairo_curve_to(cr, x1, y1, x2, y2, x, y);
        } else if (c == 'Z') {
            cairo_close_path(cr);
        } else if (c == 'E' && readBox(in, x, y, x1, y1) && x1 > 0 && y1 > 0) {
            // Without a new sub-path cairo would draw a line from the current point to the start
            // of the arc.
            cairo_new_sub_path(cr);
            // The ellipse is a unit circle under a scaled matrix. The matrix is put back before
            // the stroke, so the line keeps the same width all round. Both radii have to be above
            // 0, as a scale of 0 would put the cairo context into its error state.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, x1, y1);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
        } else if (c == 'R' && readBox(in, x, y, x1, y1)) {
            cairo_rectangle(cr, x, y, x1, y1);
        } else if (c == 'T') {
            std::string rest;
            in >> rest;
            double size = 0;
            int used = 0;
            // %n stores how many characters were read and is not counted in the result. In
            // "8,14,6,..." the three numbers and their commas take 7 characters, and the text is
            // what follows, "...". used stays 0 if the third comma is missing, and nothing is
            // drawn then.
            if (std::sscanf(rest.c_str(), "%lf,%lf,%lf,%n", &x, &y, &size, &used) == 3 && used > 0) {
                std::string text = rest.substr(size_t(used));
                // A blank would have ended the token, so the glyph writes "_" for it.
                std::replace(text.begin(), text.end(), '_', ' ');
                cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
                cairo_set_font_size(cr, size);
                cairo_move_to(cr, x, y);
                // The letters join the path as outlines, so the next dot fills and strokes them
                // like any other shape.
                cairo_text_path(cr, text.c_str());
            }
        } else if (c == '.') {
            if (hasFill) {
                cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
                // Keeps the path for the stroke below. The order matters: filling after the stroke
                // would cover the inner half of the line.
                cairo_fill_preserve(cr);
            }
            if (hasStroke) {
                const double dash[] = {1.5, 1.5};
                // A count of 0 turns dashes off again after an earlier dashed path.
                cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
                cairo_set_line_width(cr, width);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_source_rgb(cr, stroke[0], stroke[1], stroke[2]);
                cairo_stroke_preserve(cr);
            }
            // Neither call above uses the path up, so it has to be cleared here or the next shape
            // would paint this one again. Shapes after the last dot are never painted.
            cairo_new_path(cr);
        }
    }
}

// Draws the picture centred in a cell of w x h on a clear surface; none
// draws the plain glyph of an unknown command.
void drawPicture(cairo_t* cr, const Picture* p, int w, int h) {
    // The icon set's size for the cell: 16 for the small bars, 24 for the large.
    const int size = std::min(w, h) >= 22 ? 24 : 16;
    // An icon that cannot be read leaves this block without drawing, and the glyph below takes
    // over.
    if (p && p->icon) {
        if (cairo_surface_t* icon = iconSurface(p->icon, size)) {
            const int iw = cairo_image_surface_get_width(icon), ih = cairo_image_surface_get_height(icon);
            // A 16-pixel icon in a 15-pixel cell gives up its emptier edge row.
            double top = (h - ih) / 2;
            if (ih > h) {
                // The rows are read straight from the surface's memory, so pending drawing has to
                // be written there first.
                cairo_surface_flush(icon);
                auto rowAlpha = [&](int y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(icon) +
                                                                        y * cairo_image_surface_get_stride(icon));
                    long sum = 0;
                    for (int x = 0; x < iw; ++x) sum += row[x] >> 24;
                    return sum;
                };
                // With -1 the first row falls outside the cell, with 0 the last one is cut off.
                // The row with the smaller sum of alpha goes; if both are equal it is the first.
                top = rowAlpha(0) <= rowAlpha(ih - 1) ? -1 : 0;
            }
            // Rounded down to a whole pixel so that the icon is not blurred: 16 pixels in a cell
            // of 23 start at 3, not at 3.5.
            cairo_set_source_surface(cr, icon, std::floor((w - iw) / 2.0), top);
            cairo_paint(cr);
            if (p->badge)
                if (cairo_surface_t* badge = iconSurface(p->badge, size)) {
                    const double half = 0.5;
                    cairo_save(cr);
                    // Puts the badge's lower right corner on the icon's. In a cell of 23 x 15 the
                    // icon covers 3 to 19, so the badge starts at 19 - 8 = 11; if top is -1 it
                    // starts at 7 and ends at 15, the cell's lower edge.
                    cairo_translate(cr, std::floor((w + iw) / 2.0) - iw * half, std::floor(top + ih - ih * half));
                    cairo_scale(cr, half, half);
                    cairo_set_source_surface(cr, badge, 0, 0);
                    // Set after the source, because the filter belongs to the pattern that
                    // set_source_surface has just made.
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
            return;
        }
    }
    // The same limit of 22 as for the icon size, so a glyph of 16 units comes out as large as the
    // icon it replaces: 16 x 1.5 = 24.
    const double scale = std::min(w, h) >= 22 ? 1.5 : 1.0;
    cairo_save(cr);
    // floor keeps the shift on whole pixels, so lines on half units stay sharp at scale 1. In a
    // cell 15 high it gives floor(-0.5) = -1, and the glyph moves up by one pixel.
    cairo_translate(cr, std::floor((w - 16 * scale) / 2), std::floor((h - 16 * scale) / 2));
    cairo_scale(cr, scale, scale);
    drawGlyph(cr, p ? p->glyph : kUnknownGlyph);
    cairo_restore(cr);
}

}  // namespace

// Replaces the whole set: the icons read so far are released and the message about a missing icon
// may appear again. Needed even for the same folder if its files have changed, since read icons
// and failures are kept.
void setIconFolder(const std::string& folder) { iconSet() = IconSet{folder, {}, false}; }

const std::string& iconFolder() { return iconSet().folder; }

bool hasPicture(uint16_t commandId) { return pictureOf(commandId) != nullptr; }

std::string iconOf(uint16_t commandId) {
    const Picture* p = pictureOf(commandId);
    // An unknown command and one that has only a glyph both give an empty text; hasPicture tells
    // them apart.
    return p && p->icon ? p->icon : "";
}

namespace {
// Paints the pictures into cells of cellWidth x height, left to right.
void paintCells(uint32_t* pixels, int width, int height, int cellWidth, const std::vector<const Picture*>& pictures) {
    constexpr uint32_t kTransparent = 0xC0C0C0;
    // pixels has to hold width x height values. Cells that get no picture, and the rest behind the
    // last whole cell, keep this colour.
    std::fill(pixels, pixels + size_t(width) * size_t(height), kTransparent);
    // After the fill, so that a strip without a usable cell size still comes out wholly
    // transparent.
    if (cellWidth <= 0 || height <= 0) return;
    // A COLORREF has red in its lowest byte, the strip has it in bits 16 to 23, so the channels
    // are put together anew.
    const COLORREF faceRef = GetSysColor(COLOR_BTNFACE);
    const uint32_t face =
        (uint32_t(GetRValue(faceRef)) << 16) | (uint32_t(GetGValue(faceRef)) << 8) | GetBValue(faceRef);
    // One surface serves for all the cells in turn and is released on return.
    Surface cell(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellWidth, height));
    int index = 0;
    for (const Picture* picture : pictures) {
        const int left = index++ * cellWidth;
        // Only whole cells are painted: a strip 40 wide with cells of 16 takes two pictures, at 0
        // and 16, and drops the others.
        if (left + cellWidth > width) break;
        cairo_t* cr = cairo_create(cell.get());
        // Wipes the picture before this one to full transparency; painting with the normal
        // operator would leave it in place. The new context for each cell also starts without the
        // clip, matrix or dashes of the last.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        drawPicture(cr, picture, cellWidth, height);
        cairo_destroy(cr);
        cairo_surface_flush(cell.get());
        const unsigned char* data = cairo_image_surface_get_data(cell.get());
        const int stride = cairo_image_surface_get_stride(cell.get());
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < cellWidth; ++x) {
                const uint32_t px = row[x], a = px >> 24;
                // Faint edges stay clear; the rest lies over the button face.
                if (a < 64) continue;
                uint32_t out = 0;
                for (int shift : {16, 8, 0}) {
                    // The cell's colour is already multiplied by its alpha, so only the face has
                    // to be weighted, with rounding. Black at alpha 128 over a face of 192 gives 0
                    // + (192 * 127 + 127) / 255 = 96.
                    const uint32_t c = ((px >> shift) & 0xFF) + (((face >> shift) & 0xFF) * (255 - a) + 127) / 255;
                    // The limit keeps a channel that is larger than its alpha allows from running
                    // over into the next one.
                    out |= std::min<uint32_t>(c, 255) << shift;
                }
                // The transparent colour itself would vanish: one step off.
                if (out == kTransparent) out = 0xC0C0C1;
                pixels[size_t(y) * size_t(width) + size_t(left + x)] = out;
            }
        }
    }
}
}  // namespace

void paintStrip(uint32_t* pixels, int width, int height, int cellWidth, const std::vector<uint16_t>& commandIds) {
    std::vector<const Picture*> pictures;
    // Zeros are dropped and take no cell, while an id the table does not know goes in as null and
    // gets a plain button. {104, 0, 9999} thus fills two cells, so positions count the ids that
    // are not zero.
    for (uint16_t id : commandIds)
        if (id != 0) pictures.push_back(pictureOf(id));
    paintCells(pixels, width, height, cellWidth, pictures);
}

void paintIcon(uint32_t* pixels, int width, int height, const char* icon, const char* glyph) {
    // Lives on the stack for this one call; paintCells keeps no pointer to it. With the full width
    // as the cell width, the strip is a single cell. glyph is needed whenever icon is null or
    // cannot be read.
    const Picture picture{0, icon, nullptr, glyph};
    paintCells(pixels, width, height, width, {&picture});
}

}  // namespace toolbarpictures
