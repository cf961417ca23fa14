// The main window's menu bar "MAINMENU" as data: nine pop-ups (File, Edit,
// Segment, View, Tools, Image, Cartulon, Window, Help) and the top-level
// item 277, whose items carry the commands the main window dispatches.
#pragma once

struct MenuTemplate;

constexpr const char* kMainMenuName = "MAINMENU";

const MenuTemplate& mainMenuTemplate();
// Adds the menu to the program's resources (done once at start-up).
void registerMainMenu();
