// The pictures of the tool-bar buttons, chosen by command id in one table:
// an icon of the desktop's Tango icon set (tango-icon-theme, public domain;
// its 16 and 24 pixel PNGs) where one fits the command, with a small second
// icon in its corner where the command is a variant of another, and else a
// small drawn glyph in one style (outlined shapes in the Tango palette,
// stitches as blue strokes). An icon file that is missing or cannot be read
// leaves the command's glyph in its place and is said once on standard
// error; nothing a picture lacks stops a bar from being built.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace toolbarpictures {

// Where the icon set's folders of sizes ("16x16", "24x24") lie;
// /usr/share/icons/Tango unless set (tests point it elsewhere). Returns to
// the default at every test reset.
void setIconFolder(const std::string& folder);
const std::string& iconFolder();

// How the command's picture is made: its icon's file name under a size
// folder ("actions/document-new"), empty when a glyph draws it; never
// empty for a command of the table. Unknown commands get a plain glyph.
std::string iconOf(uint16_t commandId);

// Whether the table gives the command a picture of its own (an icon or a
// glyph); a command it does not know gets a plain stand-in.
bool hasPicture(uint16_t commandId);

// Paints one picture of width x height as paintStrip paints a cell: the
// icon of the set (a name as iconOf answers), else the glyph (in the glyph
// language of the command table).
void paintIcon(uint32_t* pixels, int width, int height, const char* icon, const char* glyph);

// Paints the pictures of the commands, one cell of cellWidth x height each,
// left to right, into 0x00RRGGBB pixels (width = cells x cellWidth): light
// grey (0xC0C0C0, the bars' transparent colour) where the picture is clear,
// its colours over the button face elsewhere.
void paintStrip(uint32_t* pixels, int width, int height, int cellWidth, const std::vector<uint16_t>& commandIds);

}  // namespace toolbarpictures
