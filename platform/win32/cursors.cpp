#include "win32/cursors.h"
#include "win32/windows.h"
#include <cstdint>
#include <functional>
#include <string>
#include <strings.h>

namespace {
// The system cursors by their LoadCursor numbers.
struct SystemCursor {
    uintptr_t id;
    const char* shape;
};
constexpr SystemCursor kSystemCursors[] = {
    {32512, "left_ptr"},
    {32513, "xterm"},
    {32514, "watch"},
    {32515, "crosshair"},
    {32516, "center_ptr"},
    {32642, "bottom_right_corner"},
    {32643, "bottom_left_corner"},
    {32644, "sb_h_double_arrow"},
    {32645, "sb_v_double_arrow"},
    {32646, "fleur"},
    {32648, "circle"},
    {32649, "hand2"},
    {32650, "watch"},
    {32651, "question_arrow"},
};

// The program's named cursor resources. Their handles are kNamedBase plus
// the row: apart from the system numbers and from the handles of names the
// table lacks.
struct NamedCursor {
    const char* name;
    const char* shape;
};
constexpr NamedCursor kNamedCursors[] = {
    {"HAND", "fleur"},                 // moving the selection
    {"HANDLE_D", "dotbox"},            // dragging one handle of an envelope
    {"POINT_D", "tcross"},             // placing a point (rotation point, pick point)
    {"DELETECURSOR", "pirate"},        // deleting what is under the pointer
    {"ROTATION_CURSOR", "exchange"},   // turning the selection
    {"SHEAR_CURSOR", "double_arrow"},  // shearing the selection
    {"ZOOMIN", "plus"},
    {"MEASURE", "draft_small"},
    {"PATHSEG_SPLIT1", "pencil"},                 // the first place of a cut along an outline
    {"PATHSEG_SPLIT2", "target"},                 // the second place of that cut
    {"PATHSEG_SETENTRY", "right_ptr"},            // placing where a stitch type starts
    {"PATHSEG_SETEXIT", "X_cursor"},              // placing where it ends
    {"PATHSEG_SELVERTEX", "top_left_arrow"},      // picking and dragging vertices
    {"CLOSE", "draped_box"},                      // a click here closes the path being drawn
    {"PATHSEG_ADDANGLELINES1", "crosshair"},      // where an angle line may start
    {"PATHSEG_ADDANGLELINES2", "cross"},          // drawing an angle line
    {"PATHSEG_ADDSLICELINES1", "sizing"},         // where a slice line may start
    {"PATHSEG_ADDSLICELINES2", "cross_reverse"},  // drawing a slice line
    {"EDIT_SEQUINS", "hand2"},                    // picking sequins to edit
    {"SEQUIN_DRAG", "fleur"},                     // a sequin under the pointer, or dragged
};
constexpr uintptr_t kNamedBase = 0x20000, kUnknownBase = 0x10000, kUnknownSpan = 0xFFFF;
constexpr int kNamedCount = static_cast<int>(sizeof kNamedCursors / sizeof kNamedCursors[0]);
}  // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    // A system cursor's handle carries its number.
    if (IS_INTRESOURCE(name)) return reinterpret_cast<HCURSOR>(reinterpret_cast<uintptr_t>(name));
    for (int i = 0; i < kNamedCount; ++i)
        if (strcasecmp(kNamedCursors[i].name, name) == 0)
            return reinterpret_cast<HCURSOR>(kNamedBase + static_cast<uintptr_t>(i));
    // A name of no resource here: a handle of its own that the display shows
    // as the arrow.
    return reinterpret_cast<HCURSOR>(kUnknownBase + std::hash<std::string>{}(name) % kUnknownSpan);
}

namespace platform::cursors {
const char* shapeOf(HCURSOR cursor) {
    const auto id = reinterpret_cast<uintptr_t>(cursor);
    for (const SystemCursor& c : kSystemCursors)
        if (c.id == id) return c.shape;
    if (id >= kNamedBase && id < kNamedBase + kNamedCount) return kNamedCursors[id - kNamedBase].shape;
    return "left_ptr";
}
}  // namespace platform::cursors
