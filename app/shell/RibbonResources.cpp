/*
 * Turns constant tables into menu templates, tool-bar lists and bitmap records, and adds them to
 * the program module, where they are found by name or number. Each numbered strip yields two
 * resources under the same number, one listing the buttons and one giving the bitmap's sizes, so
 * both come from a single table row and agree. addSettingsRibbonResources is the only way in and
 * does all the work on its first call.
 */
#include "shell/RibbonResources.h"
#include "resources/ToolBarResource.h"
#include "tamsic/tamsic.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <string>
#include <vector>

namespace {
// Each of the command menus opens with the placeholder item the views delete
// before showing it; its other items are the choices, command = first
// command + value.
const MenuTemplateItem kCommandItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},
    {MF_STRING, 1012, "&No Command", nullptr, 0},
    {MF_STRING, 1011, "&Blank", nullptr, 0},
    {MF_STRING, 1006, "&Slow", nullptr, 0},
    {MF_STRING, 1005, "&Fast", nullptr, 0},
    {MF_STRING, 1000, "&Trim", nullptr, 0},
    {MF_STRING, 1001, "T&rim-Jump", nullptr, 0},
    {MF_STRING, 1010, "&Jump", nullptr, 0},
    {MF_STRING, 1007, "Sto&p", nullptr, 0},
    {MF_STRING, 1004, "T&wo Stops", nullptr, 0},
    {MF_STRING, 1024, "Three Stops", nullptr, 0},
    {MF_STRING, 1009, "&Start", nullptr, 0},
    {MF_STRING, 1008, "&End/Rewind", nullptr, 0},
    {MF_STRING, 1002, "Borer &On", nullptr, 0},
    {MF_STRING, 1003, "Borer O&ff", nullptr, 0},
    {MF_STRING, 1013, "&Color Change", nullptr, 0},
    {MF_STRING, 1014, "C&hangeover", nullptr, 0},
    {MF_STRING, 1015, "Ch&angeover Movement", nullptr, 0},
    {MF_STRING, 1016, "Sequin Start", nullptr, 0},
    {MF_STRING, 1017, "Sequin End", nullptr, 0},
    {MF_STRING, 1018, "Sequin End with Trim", nullptr, 0},
    {MF_STRING, 1019, "Drop Sequin", nullptr, 0},
    {MF_STRING, 1020, "Frame Out", nullptr, 0},
    {MF_STRING, 1025, "Laser On", nullptr, 0},
    {MF_STRING, 1026, "Laser Off", nullptr, 0},
    {MF_STRING, 1028, "Auto Frame", nullptr, 0},
};
// The last number counts the entries of kCommandItems, placeholder included. Nothing derives it,
// so adding or removing an item means changing it here too; the same goes for the 3 and the 2 of
// the menus below.
const MenuTemplateItem kCommandMenu[] = {{MF_POPUP, 0, "Command", kCommandItems, 26}};
// Commands 1000 and 1001 also occur in the command menu with other meanings, so a number can be
// interpreted only together with the menu it came from.
const MenuTemplateItem kSequinItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},
    {MF_STRING, 1000, "Sequin &1", nullptr, 0},
    {MF_STRING, 1001, "Sequin &2", nullptr, 0},
};
const MenuTemplateItem kSequinMenu[] = {{MF_POPUP, 0, "Sequins", kSequinItems, 3}};
// This menu has no placeholder: its first item is already a real choice and must not be deleted
// before showing.
const MenuTemplateItem kLaserStopItems[] = {
    {MF_STRING, 40000, "No Command", nullptr, 0},
    {MF_STRING, 40001, "Stop Command", nullptr, 0},
};
const MenuTemplateItem kLaserStopMenu[] = {{MF_POPUP, 0, "Laser Stop", kLaserStopItems, 2}};

// The choices' picture strips: a bitmap of the pictures side by side (light
// grey, the transparent colour, with one figure each) and a tool-bar resource
// of the same number listing a button per picture (0 a separator).
struct Strip {
    int id;
    // Width and height are those of one picture, in pixels, not of the whole strip.
    int width;
    int height;
    int pictures;
    // A separator takes no picture, so this list can be longer than the picture count: strip 15113
    // has two pictures and lists {1, 0, 2}. The order is free as well, as {2, 1} in strip 15112
    // shows.
    std::vector<uint16_t> buttons;  // empty: 1 to pictures
};
const Strip kStrips[] = {
    {15100, 40, 15, 6, {}},        {15101, 30, 15, 14, {}},       {15103, 30, 15, 6, {}},  {15104, 30, 15, 5, {}},
    {15105, 32, 15, 5, {}},        {15106, 30, 15, 2, {1, 2, 3}}, {15107, 31, 31, 18, {}}, {15108, 31, 31, 5, {}},
    {15109, 20, 20, 29, {}},       {15110, 43, 15, 3, {}},        {15111, 43, 15, 3, {}},  {15112, 29, 15, 2, {2, 1}},
    {15113, 25, 15, 2, {1, 0, 2}}, {15114, 31, 31, 6, {}},        {15115, 31, 31, 2, {}},  {15116, 25, 15, 2, {}},
    {15117, 25, 15, 3, {}},        {15118, 25, 15, 3, {}},        {15119, 25, 15, 3, {}},  {15120, 20, 20, 2, {}},
    {40022, 20, 20, 2, {}},
};

void addStrip(const Strip& s) {
    // Works on a copy because the table is constant and an empty list is filled in here: strip
    // 15103 with its 6 pictures gets the buttons 1 to 6.
    std::vector<uint16_t> buttons = s.buttons;
    if (buttons.empty())
        for (int i = 1; i <= s.pictures; ++i) buttons.push_back(static_cast<uint16_t>(i));
    std::vector<uint16_t> words = ToolBarResource::makeToolBarWords(s.width, s.height, buttons);
    platform::resources::addModuleResource(RT_TOOLBAR, MAKEINTRESOURCE(s.id), words.data(),
                                           static_cast<DWORD>(words.size() * sizeof(uint16_t)));
    ResourceBitmap b;
    // Strip 15101, with 14 pictures of 30 by 15, gives a bitmap 420 wide and 15 high; cellWidth
    // keeps the 30 by which it divides into pictures.
    b.width = s.pictures * s.width;
    b.height = s.height;
    b.cellWidth = s.width;
    platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(s.id), &b, sizeof b);
}

// A strip of generated square pictures.
void addSquareStrip(LPCSTR name, int cells, int size) {
    ResourceBitmap b;
    b.width = cells * size;
    b.height = size;
    b.cellWidth = size;
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}
}  // namespace

void addSettingsRibbonResources() {
    // The initialiser of a local static runs once, on the first call, and the language makes
    // simultaneous first calls wait for it. The value itself carries no information.
    static const bool added = [] {
        platform::resources::addMenuTemplate("CommandMenu", MenuTemplate{kCommandMenu, 1});
        platform::resources::addMenuTemplate("SequinShowSettings", MenuTemplate{kSequinMenu, 1});
        platform::resources::addMenuTemplate("LaserStopMenu", MenuTemplate{kLaserStopMenu, 1});
        for (const Strip& s : kStrips) addStrip(s);
        // A single cell of 16 by 16, found by its name rather than by a number like the strips.
        addSquareStrip("RIBBONDOWN", 1, 16);
        return true;
    }();
    (void)added;
}
