/*
 * Lays out the main menu as constant tables, one array of entries for each pop-up. An entry holds
 * flags, a command id, a caption, and a child array with its count; a plain item has no child, and
 * a pop-up has id 0 with the child array behind it. The arrays are written leaf first because a
 * parent takes the size of its child, so the tree closes with the bar at the bottom. The bar is
 * then wrapped in one template and handed to the program's resources under the menu's name. The
 * ids are the only link to behaviour: for the tools commands, the row table in
 * MainToolsCommands.cpp maps them to handlers.
 */
#include "mainwin/MainMenu.h"
#include "win32/menu.h"

namespace {

// Marks an entry that opens a child array. Its id stays 0, since choosing it opens a menu and
// sends no command.
constexpr UINT P = MF_POPUP;
constexpr UINT S = MF_SEPARATOR;
// Shows an entry dimmed and not choosable; here only the recent-files placeholder needs it.
constexpr UINT G = MF_GRAYED;

// Fills the last two fields of a pop-up entry at once, so the count can't drift from the array:
// ITEMS(kEraser) becomes kEraser, 2. The argument must be a real array whose full definition
// stands above; with a pointer the division would still compile but give a wrong count.
#define ITEMS(a) a, static_cast<int>(sizeof(a) / sizeof(a[0]))
// A whole braced entry, used like any other item and followed by a comma. It counts as an entry in
// the array size, so kEraser has 2 entries for 2 commands, while kWindow has 11 for 10.
#define SEPARATOR \
    { S, 0, nullptr, nullptr, 0 }

// In captions, & marks the next letter as the keyboard mnemonic, so "Mac&hine" answers to H.
const MenuTemplateItem kMachineConnection[] = {
    {0, 112, "Output to Mac&hine...", nullptr, 0}, {0, 113, "Design &Queue...", nullptr, 0},
    {0, 114, "&Machine Status...", nullptr, 0},    {0, 115, "&View Reports...", nullptr, 0},
    {0, 116, "Auto Pu&blish...", nullptr, 0},
};
const MenuTemplateItem kEmbroideryDisk[] = {
    {0, 117, "&Read...", nullptr, 0},
    {0, 118, "Wri&te...", nullptr, 0},
    {0, 119, "&Format...", nullptr, 0},
};
const MenuTemplateItem kExport[] = {
    {0, 120, "&Image File...", nullptr, 0},    {0, 121, "&Email Design", nullptr, 0},
    {0, 122, "Appli&que Cut...", nullptr, 0},  {0, 123, "Perform &Laser Cut...", nullptr, 0},
    {0, 439, "&KelvoFix File...", nullptr, 0}, {0, 460, "Digital &Printer...", nullptr, 0},
};
// Captions may repeat across the menu, as "Output to Machine" does here and in the Machine
// Connection pop-up. The ids 126 and 112 are what keep the two apart, so a new item needs an id of
// its own.
const MenuTemplateItem kSmartMedia[] = {
    {0, 124, "&Input", nullptr, 0},
    {0, 125, "&Output", nullptr, 0},
    {0, 126, "Output to Mac&hine", nullptr, 0},
};
const MenuTemplateItem kMemoryCard[] = {
    {0, 127, "&Input", nullptr, 0},
    {0, 128, "&Output", nullptr, 0},
};
// The recent files take the place of the placeholder.
const MenuTemplateItem kRecentFiles[] = {
    {G, 131, "Recent Files", nullptr, 0},
};
// Display order is array order, not id order: 436 stands between 102 and 103. Moving an entry is
// therefore harmless to its command, while renumbering it breaks the link to whatever handles the
// id.
const MenuTemplateItem kFile[] = {
    {0, 101, "&New", nullptr, 0},
    {0, 102, "&Open...", nullptr, 0},
    {0, 436, "Bro&wser...", nullptr, 0},
    {0, 103, "Mer&ge Design", nullptr, 0},
    {0, 107, "&Close", nullptr, 0},
    SEPARATOR,
    {0, 104, "&Save\tCtrl+S", nullptr, 0},
    {0, 105, "Save &As...", nullptr, 0},
    {0, 106, "Sa&ve As Copy...", nullptr, 0},
    SEPARATOR,
    {0, 130, "&Design Properties...\tShift+E", nullptr, 0},
    SEPARATOR,
    {0, 108, "P&rint Preview", nullptr, 0},
    {0, 109, "&Print...", nullptr, 0},
    {0, 110, "Print Set&up...", nullptr, 0},
    SEPARATOR,
    {0, 111, "Design &Browser...", nullptr, 0},
    {P, 0, "Machine &Connection", ITEMS(kMachineConnection)},
    {P, 0, "Embroidery &Disk", ITEMS(kEmbroideryDisk)},
    {P, 0, "&Export", ITEMS(kExport)},
    {P, 0, "S&martMedia", ITEMS(kSmartMedia)},
    {P, 0, "PC&MCIA", ITEMS(kMemoryCard)},
    {0, 129, "Delete S&ymbols...", nullptr, 0},
    SEPARATOR,
    {P, 0, "Recent &Files", ITEMS(kRecentFiles)},
    SEPARATOR,
    {0, 142, "E&xit\tAlt+F4", nullptr, 0},
};

const MenuTemplateItem kEraser[] = {
    {0, 151, "&Outline", nullptr, 0},
    {0, 152, "&Stitch", nullptr, 0},
};
// Text after \t is drawn as the shortcut column and is only a label. Changing "Ctrl+Z" here does
// not change which key runs command 143; the key binding has to be changed along with it.
const MenuTemplateItem kEdit[] = {
    {0, 143, "&Undo\tCtrl+Z", nullptr, 0},
    {0, 144, "&Redo\tCtrl+Y", nullptr, 0},
    SEPARATOR,
    {0, 145, "Cu&t\tCtrl+X", nullptr, 0},
    {0, 146, "&Copy\tCtrl+C", nullptr, 0},
    {0, 147, "&Paste\tCtrl+V", nullptr, 0},
    {0, 150, "&Delete\tDel", nullptr, 0},
    SEPARATOR,
    {0, 148, "C&opy Settings\tCtrl+Alt+C", nullptr, 0},
    {0, 149, "P&aste Settings\tCtrl+Alt+V", nullptr, 0},
    SEPARATOR,
    {P, 0, "&Eraser Tool", ITEMS(kEraser)},
    {0, 153, "U&nlock All Segments", nullptr, 0},
    {0, 154, "S&hortcut Menu\tCtrl+E", nullptr, 0},
};

const MenuTemplateItem kSelect[] = {
    {0, 155, "Select &All\tCtrl+A", nullptr, 0},  {0, 156, "Se&lect\tS", nullptr, 0},
    {0, 157, "Lass&o Select\tAlt+S", nullptr, 0}, {0, 158, "E&mpty Selection\tShift+S", nullptr, 0},
    {0, 159, "Verte&x Select\tN", nullptr, 0},    {0, 160, "S&titch Select\tM", nullptr, 0},
    {0, 161, "&Lasso Stitch Select", nullptr, 0},
};
const MenuTemplateItem kSlice[] = {
    {0, 163, "&Straight\tE", nullptr, 0},
    {0, 164, "&Curved", nullptr, 0},
};
const MenuTemplateItem kInsert[] = {
    {0, 168, "&Before\tIns", nullptr, 0},
    {0, 169, "&After\tCtrl+Ins", nullptr, 0},
};
const MenuTemplateItem kOrder[] = {
    {0, 172, "Bring to E&nd of Design\tShift+End", nullptr, 0},
    {0, 173, "Bring to &Start of Design\tShift+Home", nullptr, 0},
    {0, 174, "Move &Later by 1\tShift+PgUp", nullptr, 0},
    {0, 175, "Move &Earlier by 1\tShift+PgDn", nullptr, 0},
    {0, 176, "Rese&quence By Color", nullptr, 0},
    {0, 445, "Resequence &Consecutively", nullptr, 0},
};
// The ids from 32772 up are above 32767. They fit an unsigned 16-bit word, which is what LOWORD
// yields, but in a signed one 32772 would turn into -32764 and match no command.
const MenuTemplateItem kAuto[] = {
    {0, 1023, "Auto &Breakup\tShift+Z", nullptr, 0}, {0, 32772, "Auto S&tart/Stop", nullptr, 0},
    {0, 32773, "Auto Se&quence", nullptr, 0},        {0, 32796, "Auto &Connect", nullptr, 0},
    {0, 32799, "Auto &Satin", nullptr, 0},
};
const MenuTemplateItem kSegment[] = {
    {P, 0, "Se&lect", ITEMS(kSelect)},
    {0, 162, "&Angle Lines\tD", nullptr, 0},
    {P, 0, "Sli&ce", ITEMS(kSlice)},
    {0, 435, "&Virtual Slice\tY", nullptr, 0},
    SEPARATOR,
    {0, 165, "&Set Design Start/End", nullptr, 0},
    {0, 166, "Set Entr&y and Exit Point\t~", nullptr, 0},
    {0, 167, "Select Laser &Boxes", nullptr, 0},
    SEPARATOR,
    {P, 0, "&Insert", ITEMS(kInsert)},
    {0, 170, "&Group\tCtrl+G", nullptr, 0},
    {0, 171, "U&ngroup\tCtrl+U", nullptr, 0},
    {P, 0, "&Order", ITEMS(kOrder)},
    SEPARATOR,
    {0, 177, "C&hange Commands...", nullptr, 0},
    {0, 178, "Sa&urer Needles Patterns...", nullptr, 0},
    SEPARATOR,
    {0, 1012, "&Generate Selection\tG", nullptr, 0},
    {0, 179, "Gene&rate All\tShift+G", nullptr, 0},
    {P, 0, "&Auto", ITEMS(kAuto)},
};

// Flags of 0 mean enabled and unchecked, so the template holds no on/off state for these toggles.
// A check mark has to be set on the live menu.
const MenuTemplateItem kShow[] = {
    {0, 180, "&Commands", nullptr, 0},
    {0, 181, "&Dots\tP", nullptr, 0},
    {0, 182, "&Beads\tCtrl+B", nullptr, 0},
    {0, 183, "&Outlines\tShift+X", nullptr, 0},
    {0, 184, "&Active Group\tShift+A", nullptr, 0},
    {0, 185, "&Stitches\tX", nullptr, 0},
    {0, 449, "&Repeats\tShift+R", nullptr, 0},
    {0, 186, "&3-D Stitches\t3", nullptr, 0},
    {0, 187, "S&titch Exceptions\tCtrl+P", nullptr, 0},
    {0, 188, "&Laser Boxes", nullptr, 0},
};
const MenuTemplateItem kGrid[] = {
    {0, 199, "Show G&rid", nullptr, 0},
    {0, 200, "S&nap to Grid\tShift+3", nullptr, 0},
    {0, 201, "&Settings...", nullptr, 0},
};
const MenuTemplateItem kHoop[] = {
    {0, 203, "&Load", nullptr, 0},        {0, 204, "&Remove", nullptr, 0},    {0, 205, "&Hide", nullptr, 0},
    {0, 206, "R&otate 90", nullptr, 0},   {0, 207, "&Auto Hoop", nullptr, 0}, {0, 208, "A&uto Hoop +", nullptr, 0},
    {0, 209, "Au&to Hoop -", nullptr, 0},
};
// A + or - after the tab is the shortcut key itself, not part of the caption.
const MenuTemplateItem kView[] = {
    {P, 0, "&Show", ITEMS(kShow)},
    {0, 189, "Toggle Sequin &View", nullptr, 0},
    SEPARATOR,
    {0, 190, "&Zoom\tZ", nullptr, 0},
    {0, 191, "Zoom I&n\t+", nullptr, 0},
    {0, 192, "Zoom &Out\t-", nullptr, 0},
    {0, 193, "&Back to 1:1\t1", nullptr, 0},
    {0, 194, "Fit to &Window\tW", nullptr, 0},
    {0, 195, "F&it Selection to Window\tK", nullptr, 0},
    {0, 196, "&View by Color\tV", nullptr, 0},
    SEPARATOR,
    {0, 197, "&Draw Ribbon", nullptr, 0},
    {0, 198, "Segment &Filter...", nullptr, 0},
    {P, 0, "&Grid", ITEMS(kGrid)},
    {0, 202, "Remove all G&uidelines", nullptr, 0},
    {P, 0, "&Hoop", ITEMS(kHoop)},
};

// Ids 296 to 301 share one tools row, which presses the button of the same id on the bar in slot
// 0. An id here must therefore match a button on that bar.
const MenuTemplateItem kLettering[] = {
    {0, 296, "&Text", nullptr, 0},
    {0, 297, "L&ine Vertical", nullptr, 0},
    {0, 298, "&Arc", nullptr, 0},
    {0, 299, "&Circle", nullptr, 0},
    {0, 300, "Three Letter &Monogram", nullptr, 0},
    {0, 301, "&Line Angle", nullptr, 0},
};
// The ids from 303 to 320 fall in the tools row 303 to 323, while 432, 457 and 459 have rows of
// their own. All of these rows lead to a handler that returns 1 and does nothing else, and a new
// id picked inside 303 to 323 would land there too.
const MenuTemplateItem kPunching[] = {
    {0, 303, "En&hanced Column\tF12", nullptr, 0},
    {0, 304, "Co&lumn\tCtrl+F7", nullptr, 0},
    {0, 305, "&Manual\tF5", nullptr, 0},
    {0, 306, "&Run\tF6", nullptr, 0},
    {0, 307, "Comple&x Fill\tF11", nullptr, 0},
    {0, 308, "St&eil\tF7", nullptr, 0},
    {0, 311, "&Satin Path\tCtrl+F9", nullptr, 0},
    {0, 309, "&Cross-stitch", nullptr, 0},
    {0, 320, "Cr&oss-stitch Fill", nullptr, 0},
    {0, 457, "Cascade &Fill", nullptr, 0},
    {0, 459, "Dog st&itch", nullptr, 0},
    {0, 310, "S&tar", nullptr, 0},
    {0, 317, "Ra&dial Fill", nullptr, 0},
    {0, 312, "&Applique", nullptr, 0},
    {0, 313, "A&pplique Cut\tShift+F7", nullptr, 0},
    {0, 314, "Li&ne Carving\tShift+F10", nullptr, 0},
    {0, 315, "Re&gion Carving\tCtrl+F10", nullptr, 0},
    {0, 316, "S&ymbol\tShift+F9", nullptr, 0},
    {0, 432, "Manual Se&quin", nullptr, 0},
};
// 318 and 319 are covered by the same row as the punching items, 345 by a separate one; all three
// are handled without effect.
const MenuTemplateItem kLaser[] = {
    {0, 318, "Laser &Cut\tCtrl+F8", nullptr, 0},
    {0, 319, "Laser &Fill\tShift+F8", nullptr, 0},
    {0, 345, "Laser &Bitmap", nullptr, 0},
};
// Choosing 328 finds the row 327 to 330, whose handler takes the id from the low word of wParam
// and presses button 328 on the bar in slot 7.
const MenuTemplateItem kSequin[] = {
    {0, 327, "Se&quin", nullptr, 0},
    {0, 328, "F&reeplace Sequin", nullptr, 0},
    {0, 329, "Seq&uin Fill", nullptr, 0},
    {0, 330, "&Edit Sequins", nullptr, 0},
};
// Built like the sequin pop-up, but row 351 to 354 has no effect because the main window has no
// bar for these tools.
const MenuTemplateItem kRhinestone[] = {
    {0, 351, "&Rhinestone", nullptr, 0},
    {0, 352, "F&reeplace Rhinestone", nullptr, 0},
    {0, 353, "R&hinestone Fill", nullptr, 0},
    {0, 354, "&Edit Rhinestones", nullptr, 0},
};
// Row 333 to 336 presses the matching button on the bar in slot 4.
const MenuTemplateItem kChenille[] = {
    {0, 333, "&Chenille", nullptr, 0},
    {0, 334, "S&piro Chenille", nullptr, 0},
    {0, 335, "C&hain Walk", nullptr, 0},
    {0, 336, "&Moss Walk", nullptr, 0},
};
// Two id ranges, 339 to 344 and 3091 to 3092, lead to the same bar in slot 5, so both rows must be
// kept in step with this pop-up. \xAE is a single byte, the registered sign in the Windows Western
// code page. A hex escape swallows every hex digit after it, so text added behind it must start a
// new string literal.
const MenuTemplateItem kArtwork[] = {
    {0, 339, "&Pen Tool", nullptr, 0},  {0, 340, "&Rectangle", nullptr, 0},
    {0, 341, "&Ellipse", nullptr, 0},   {0, 3091, "P&olygon", nullptr, 0},
    {0, 3092, "&Helix", nullptr, 0},    {0, 342, "&Import Artwork", nullptr, 0},
    {0, 343, "A&utotrace", nullptr, 0}, {0, 344, "Import &TrueType\xAE", nullptr, 0},
};
// Only 437 opens a dialog, the sequin pattern one; 211 to 213 are handled without effect.
const MenuTemplateItem kPatternManager[] = {
    {0, 211, "&Standard...", nullptr, 0},
    {0, 212, "&Carved...", nullptr, 0},
    {0, 213, "&Programmed...", nullptr, 0},
    {0, 437, "Se&quin...", nullptr, 0},
};
// The items that act through the tools rows are 232 (settings sheet), 238 (screen calibration),
// 421 (tool-bar dialog) and 450, which asks first and then copies the default layout over the
// state profile. 234 to 237 are handled without effect.
const MenuTemplateItem kConfiguration[] = {
    {0, 232, "&User Settings...", nullptr, 0},          {0, 233, "&Cartulon Settings...", nullptr, 0},
    {0, 234, "&Machine Settings...", nullptr, 0},       {0, 235, "&Filter Machines...", nullptr, 0},
    {0, 236, "&Spooler Settings...", nullptr, 0},       {0, 237, "&Laser Bridges...", nullptr, 0},
    {0, 238, "&Calibrate Screen...", nullptr, 0},       {0, 421, "Tool&bars...", nullptr, 0},
    {0, 450, "&Restore Default Workspace", nullptr, 0},
};
// Not every plain item opens a window of its own: 210 and 228 press buttons on the bars in slots 3
// and 1. 215 to 224 and 229 to 231 are accepted without effect, so an item placed there stays
// silent until its row is split.
const MenuTemplateItem kMainMenuTools[] = {
    {0, 210, "&Measure\tCtrl+M", nullptr, 0},
    SEPARATOR,
    {P, 0, "&Lettering", ITEMS(kLettering)},
    {P, 0, "&Punching", ITEMS(kPunching)},
    {P, 0, "La&ser", ITEMS(kLaser)},
    {P, 0, "Se&quin", ITEMS(kSequin)},
    {P, 0, "R&hinestone", ITEMS(kRhinestone)},
    {P, 0, "&Chenille", ITEMS(kChenille)},
    {P, 0, "&Artwork", ITEMS(kArtwork)},
    SEPARATOR,
    {P, 0, "Pattern &Manager", ITEMS(kPatternManager)},
    {0, 214, "&Styles...", nullptr, 0},
    {0, 215, "P&resets...", nullptr, 0},
    SEPARATOR,
    {0, 216, "Autod&igitizer...", nullptr, 0},
    {0, 217, "Stitch &Estimator...", nullptr, 0},
    {0, 218, "Image &Vectorizer...", nullptr, 0},
    {0, 219, "Cross-Stitch &Wizard...", nullptr, 0},
    {0, 220, "Stitc&h Image...", nullptr, 0},
    {0, 221, "&Template...", nullptr, 0},
    {0, 222, "M&ove and Copy...", nullptr, 0},
    {0, 223, "Ou&tline Processor...", nullptr, 0},
    {0, 224, "&Font Creator...", nullptr, 0},
    {0, 225, "&Fontwright...", nullptr, 0},
    {0, 226, "&Skeinery...", nullptr, 0},
    {0, 227, "&Ostravel", nullptr, 0},
    {0, 228, "Librar&y", nullptr, 0},
    {0, 444, "&Headmoor...", nullptr, 0},
    SEPARATOR,
    {0, 229, "Build Ima&ges...", nullptr, 0},
    {0, 230, "Re&build...", nullptr, 0},
    {0, 231, "Generate TBF &Files...", nullptr, 0},
    {P, 0, "Con&figuration", ITEMS(kConfiguration)},
};

const MenuTemplateItem kImage[] = {
    {0, 240, "&Load...", nullptr, 0},
    {0, 241, "&Acquire...", nullptr, 0},
    {0, 242, "C&ombine Images", nullptr, 0},
    {0, 243, "&Show\tI", nullptr, 0},
    {0, 244, "Li&ghten\tL", nullptr, 0},
    {0, 438, "&Color Reduction", nullptr, 0},
    {0, 245, "&Backdrop Select\tCtrl+I", nullptr, 0},
};

const MenuTemplateItem kDatabase[] = {
    {0, 253, "&Open...", nullptr, 0},       {0, 254, "&Close", nullptr, 0},
    {0, 255, "&Properties...", nullptr, 0}, {0, 256, "&Import TDL...", nullptr, 0},
    {0, 257, "&Mass Load...", nullptr, 0},  {0, 258, "Mass Load &Artwork...", nullptr, 0},
    {0, 259, "Export &DST...", nullptr, 0}, {0, 260, "Export &TVS...", nullptr, 0},
    {0, 453, "&PNG Report...", nullptr, 0},
};
// Ids mostly run on through the nested pop-up: 252 here, 253 to 260 inside Database, then 261 here
// again. Items such as 453 and 456 lie outside that run, so a position can't be worked out from an
// id.
const MenuTemplateItem kCatalog[] = {
    {0, 246, "&Open...", nullptr, 0},
    {0, 247, "&Search...", nullptr, 0},
    {0, 248, "Sa&ve", nullptr, 0},
    {0, 249, "Save &As...", nullptr, 0},
    {0, 250, "&Properties...", nullptr, 0},
    {0, 251, "A&BC Groups...", nullptr, 0},
    {0, 252, "View Bas&ket", nullptr, 0},
    SEPARATOR,
    {P, 0, "&Database", ITEMS(kDatabase)},
    {0, 261, "Selective &Rebuild...", nullptr, 0},
    {0, 262, "Rebuild &Icons...", nullptr, 0},
    SEPARATOR,
    {0, 263, "&Log On...", nullptr, 0},
    {0, 264, "Log O&ff", nullptr, 0},
    {0, 265, "Local/&Remote", nullptr, 0},
    {0, 266, "Back&up Server...", nullptr, 0},
    SEPARATOR,
    {0, 456, "Cartulon &Central", nullptr, 0},
};

// Entries read left to right and then down; the two-column layout is only source formatting. The
// separator is the sixth entry, between 271 and 272.
const MenuTemplateItem kWindow[] = {
    {0, 267, "&Cascade\tShift+F5", nullptr, 0},   {0, 268, "&Tile\tShift+F4", nullptr, 0},
    {0, 269, "Arrange &Icons", nullptr, 0},       {0, 270, "&Refresh\tShift+W", nullptr, 0},
    {0, 271, "Close &All", nullptr, 0},           SEPARATOR,
    {0, 272, "3&D View...", nullptr, 0},          {0, 273, "G&lobal View", nullptr, 0},
    {0, 274, "Stitc&h List", nullptr, 0},         {0, 275, "&Segment List\tShift+T", nullptr, 0},
    {0, 276, "&Element List\tAlt+T", nullptr, 0},
};

const MenuTemplateItem kHelp[] = {
    {0, 278, "&Contents\tF1", nullptr, 0},
    {0, 279, "&English Contents", nullptr, 0},
    {0, 280, "Lesso&ns", nullptr, 0},
    {0, 282, "&Fills", nullptr, 0},
    {0, 283, "F&onts", nullptr, 0},
    SEPARATOR,
    {0, 284, "Connect to &Tavik Support", nullptr, 0},
    {0, 458, "Connect to &Varrowe Support", nullptr, 0},
    {0, 285, "&Diagnostics...", nullptr, 0},
    SEPARATOR,
    {0, 288, "&About...", nullptr, 0},
};

// The top level, in left-to-right order on the bar. The last entry has no child array, so clicking
// it sends command 277 at once instead of opening a menu.
const MenuTemplateItem kBar[] = {
    {P, 0, "&File", ITEMS(kFile)},        {P, 0, "&Edit", ITEMS(kEdit)},           {P, 0, "&Segment", ITEMS(kSegment)},
    {P, 0, "&View", ITEMS(kView)},        {P, 0, "&Tools", ITEMS(kMainMenuTools)}, {P, 0, "&Image", ITEMS(kImage)},
    {P, 0, "&Cartulon", ITEMS(kCatalog)}, {P, 0, "&Window", ITEMS(kWindow)},       {P, 0, "&Help", ITEMS(kHelp)},
    {0, 277, "&Tavik Today", nullptr, 0},
};

#undef SEPARATOR
#undef ITEMS

}  // namespace

// Returns the same object on every call, built on the first one. It and the tables it points to
// live until the program ends, so callers may keep the reference and must not free it. The count
// covers 10 entries, nine pop-ups and one command, and is spelled out because ITEMS is already
// undefined at this point.
const MenuTemplate& mainMenuTemplate() {
    static const MenuTemplate t{kBar, static_cast<int>(sizeof(kBar) / sizeof(kBar[0]))};
    return t;
}

// Code that loads the menu has to ask for it by the same kMainMenuName, after this call. The
// template passed has static lifetime, so it stays valid whether the resource store copies it or
// keeps a reference.
void registerMainMenu() { platform::resources::addMenuTemplate(kMainMenuName, mainMenuTemplate()); }
