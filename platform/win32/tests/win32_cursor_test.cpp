// The cursors the program shows: each system number and each of the
// program's named cursor resources has a handle of its own, which the
// display draws as its shape of the X cursor font.
#include "win32/cursors.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(Cursors, EveryCursorOfTheProgramHasItsOwnShape) {
    struct Case {
        LPCSTR name;
        const char* shape;
    } cases[] = {
        {MAKEINTRESOURCE(32512), "left_ptr"},
        {MAKEINTRESOURCE(32514), "watch"},
        {MAKEINTRESOURCE(32515), "crosshair"},
        {MAKEINTRESOURCE(32648), "circle"},
        {"HAND", "fleur"},
        {"HANDLE_D", "dotbox"},
        {"POINT_D", "tcross"},
        {"DELETECURSOR", "pirate"},
        {"ROTATION_CURSOR", "exchange"},
        {"SHEAR_CURSOR", "double_arrow"},
        {"CLOSE", "draped_box"},
    };
    std::set<HCURSOR> handles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const HCURSOR h = LoadCursor(GetModuleHandle(nullptr), c.name);
        EXPECT_STREQ(platform::cursors::shapeOf(h), c.shape);
        handles.insert(h);
        SetCursor(h);
        EXPECT_EQ(GetCursor(), h);
    }
    EXPECT_EQ(handles.size(), sizeof cases / sizeof cases[0]) << "no two cursors share a handle";
    // Resource names are found whatever their case.
    EXPECT_EQ(LoadCursor(nullptr, "Hand"), LoadCursor(nullptr, "HAND"));
    // A name of no cursor resource shows the arrow.
    EXPECT_STREQ(platform::cursors::shapeOf(LoadCursor(nullptr, "NO_SUCH_CURSOR")), "left_ptr");
    EXPECT_STREQ(platform::cursors::shapeOf(nullptr), "left_ptr");
}

}  // namespace
