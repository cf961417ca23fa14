// The dialog templates of the User Settings pages and their control ids.
#pragma once

namespace usersettings {

// Template numbers.
enum : int {
    // The enums here are unnamed with int beneath, so a page number and a control id both pass
    // wherever an int is wanted and the compiler won't catch one used for the other. A repeated
    // name fails to compile, but a repeated number does not, so check a new number against the
    // whole list.
    kVelmoraPage = 7,
    kDrawingPage = 8,
    kEnvironmentPage = 9,
    kEnvDisplayPage = 10,
    kEnvWarningsPage = 13,
    kGeneralPage = 15,
    kImportArtworkPage = 17,
    kFileLocationsPage = 19,
    // Import Artwork (17), File Locations (19) and Melco Condensed (18) stand out of numeric
    // order, and the Print pages (20 to 26, and 35) come after 30. Don't take a page's place in
    // this list as its number.
    kMelcoCondensedPage = 18,
    kStitchGenPage = 28,
    kTextPage = 29,
    kUnitsPage = 30,
    kPrintPage = 20,
    kPrintFontsPage = 22,
    kPrintImagesPage = 24,
    kPrintWorksheetsPage = 26,
    kPrintBarcodePage = 35,
    kThreadChartPage = 34,
};

// Thread Charts.
enum : int { IDC_DEFAULT_PALETTE = 30682, IDC_DEFAULT_CHART = 30683 };

// Print.
enum : int {
    // The Print page and its sub-pages draw on one block of numbers, 30531 to 30585, and their ids
    // interleave: 30561 and 30562 are here, 30560 is a worksheet box and 30564 is on Images. Look
    // through all the Print enums before taking a number that seems free.
    IDC_PRINT_OUTLINES = 30572,
    IDC_PRINT_STITCHES = 30573,
    IDC_ACTUAL_SIZE = 30531,
    IDC_SCALE_DESIGN = 30561,
    IDC_FIT_TO_PAGE = 30567,
    IDC_SCALE = 30562,
};

// Print::Images.
enum : int {
    IDC_PRINT_3D = 30541,
    IDC_SIMPLIFY = 30547,
    IDC_HIDE_JUMPS = 30549,
    IDC_PRINT_HOOP = 30564,
    IDC_EXTEND_CROSSHAIRS = 30566,
    IDC_HIDE_CROSSHAIRS = 30569,
    IDC_PRINT_IMAGES = 30570,
    // The ghost ids run on without a gap: the check, its group, then the three sizes as 30583,
    // 30584 and 30585.
    IDC_PRINT_GHOST = 30581,
    IDC_GHOST_GROUP = 30582,
    IDC_GHOST_SMALL = 30583,
    IDC_GHOST_MEDIUM = 30584,
    IDC_GHOST_LARGE = 30585,
};

// Print::Worksheets: the boxes in the order they are written.
inline constexpr int kWorksheetBoxes[] = {30539, 30533, 30535, 30571, 30536, 30534, 30548, 30537, 30559,
                                          30558, 30544, 30565, 30553, 30542, 30556, 30545, 30555, 30546,
                                          30554, 30538, 30568, 30580, 30577, 30578, 30560, 30543, 30579};
// Both ids are also entries of kWorksheetBoxes, the second and the fourth, where they stand as
// bare numbers. Renumbering either one means changing the array too. The array's order is the
// order of writing, so it must not be sorted.
enum : int { IDC_WS_DESIGN_NAME = 30533, IDC_WS_EVERY_PAGE = 30571 };

// Print::Fonts.
enum : int {
    // The two buttons sit on opposite sides of their fields: 30550 comes before its font field
    // 30551, while 30576 follows 30575.
    IDC_FONT_BUTTON = 30550,
    IDC_PRINT_FONT = 30551,
    IDC_BARCODE_FONT = 30575,
    IDC_BARCODE_FONT_BUTTON = 30576
};

// Print::Barcode List.
enum : int {
    IDC_BARCODE_FIVE = 30691,
    IDC_BARCODE_TEN = 30692,
    IDC_BARCODE_FILENAME = 30693,
    IDC_BARCODE_DATE = 30699,
};

// Stitch Generation.
enum : int {
    IDC_DESIGN_DENSITY = 30321,
    IDC_GEN_RIGHT_CLICK = 30322,
    IDC_GEN_NODE_EDIT = 30323,
    IDC_GEN_ENVELOPE = 30324,
    IDC_GEN_BEADS = 30325,
    IDC_DESIGN_DENSITY_LABEL = 30326,
};

// Text.
enum : int { IDC_BRIDGE_RISE = 30351, IDC_BRIDGE_RISE_LABEL = 30352 };

// Melco Condensed.
enum : int {
    IDC_CONDENSED_DENSITY = 30361,
    IDC_AVERAGE_ANGLE = 30363,
    IDC_FIRST_LINE_ANGLE = 30364,
    IDC_CONDENSED_DENSITY_LABEL = 30365,
};

// Units.
enum : int {
    // Units and General share the range 30372 to 30390. General holds 30374 to 30379, 30384 and
    // 30389, which explains the jumps in this list.
    IDC_METRIC = 30372,
    IDC_IMPERIAL = 30373,
    IDC_DENSITY_MM = 30381,
    IDC_DENSITY_POINTS = 30382,
    IDC_DENSITY_SPI = 30383,
    IDC_EMB_MM = 30386,
    IDC_EMB_POINTS = 30387,
    IDC_EMB_INCHES = 30388,
    IDC_ABSOLUTE_DENSITY = 30390,
};

// General.
enum : int {
    IDC_LANGUAGE_LABEL = 30374,
    IDC_LANGUAGE = 30375,
    IDC_COMPANY_GROUP = 30376,
    IDC_COMPANY = 30377,
    IDC_DRAWMODE_LABEL = 30378,
    IDC_DRAWMODE = 30379,
    IDC_SAVE_IMAGES_TVX = 30384,
    IDC_SAVE_IMAGES_LAS = 30389,
    IDC_COST = 30521,
    IDC_COST_GROUP = 30522,
    IDC_COST_LABEL = 30523,
};

// Environment.
enum : int {
    // The ids jump from 30499 to 30505 because the Warnings page uses 30500 to 30503.
    // IDC_VERTEX_SELECT lies far outside the run, next to 30611 of the Display page.
    IDC_AUTOSAVE = 30491,
    IDC_AUTOPAN = 30492,
    IDC_MANUAL_STARTSTOP = 30493,
    IDC_AUTOFIX_BOWTIE = 30495,
    IDC_WEBLINK_NOTICE = 30496,
    IDC_AUTO_RESET_STYLES = 30497,
    IDC_GENERATE_ICONS = 30498,
    IDC_SAVE_ICONS = 30499,
    IDC_AUTO_HANDLES = 30505,
    IDC_MOUSE_WHEEL = 30507,
    IDC_SWAP_ZOOM = 30508,
    IDC_LAUNCH_TODAY = 30509,
    IDC_AUTOSAVE_LABEL = 30510,
    IDC_ANGLE_LINES_SELECT = 30511,
    IDC_RIGHT_CLICK = 30512,
    IDC_ANGLE_LINE_OUTLINE = 30513,
    IDC_VERTEX_SELECT = 30612,
};

// Environment::Display.
enum : int {
    IDC_BUTTON_SIZE_GROUP = 30461,
    IDC_BUTTON_LARGE = 30462,
    IDC_BUTTON_SMALL = 30463,
    IDC_DRAGGING_CONTENT = 30464,
    IDC_SHOW_GREY = 30465,
    IDC_HIDE_RIBBON = 30466,
    IDC_CROSSHAIR = 30468,
    IDC_OVERRIDE_OUTLINE = 30470,
    IDC_OUTLINE_COLOUR = 30471,
    IDC_OVERRIDE_STITCH = 30472,
    IDC_STITCH_COLOUR = 30473,
    IDC_POINT_COLOUR_GROUP = 30474,
    IDC_POINT_BLACK = 30475,
    IDC_POINT_CONTRASTING = 30476,
    IDC_POINT_SIZE_GROUP = 30477,
    // Small, medium and large are consecutive, 30478 to 30480, with their group box just before
    // them.
    IDC_POINT_SMALL = 30478,
    IDC_POINT_MEDIUM = 30479,
    IDC_POINT_LARGE = 30480,
    IDC_DRAW_RIBBON = 30481,
    IDC_CROSSHAIRS_MOVING = 30611,
};

// Environment::Warnings.
enum : int {
    IDC_WARN_OUTLINE_EDIT = 30500,
    IDC_WARN_STO = 30501,
    IDC_WARN_FILE_OPEN = 30502,
    IDC_TELL_ME_MORE = 30503,
};

// Drawing.
enum : int {
    IDC_SPEED_GROUP = 30596,
    IDC_MEDIUM_SPEED = 30597,
    IDC_MEDIUM_SPEED_LABEL = 30598,
    IDC_SLOW_SPEED = 30599,
    IDC_SLOW_SPEED_LABEL = 30600,
    IDC_EXCEPTION_GROUP = 30601,
    // Each limit's label is its edit's number plus 2, so 30602 pairs with 30604, whereas the
    // speeds above have the label directly after the edit.
    IDC_SHORT_LIMIT = 30602,
    IDC_LONG_LIMIT = 30603,
    IDC_SHORT_LIMIT_LABEL = 30604,
    IDC_LONG_LIMIT_LABEL = 30605,
};

// Import Artwork.
enum : int {
    IDC_PALETTE_GROUP = 30620,
    IDC_NEVER_ADD = 30621,
    IDC_ALWAYS_ADD = 30622,
    IDC_ASK_ADD = 30623,
    IDC_COLOUR_COUNT = 30624,
};

// Velmora.
enum : int {
    IDC_SELECTION_ONLY = 30631,
    IDC_REFRESH = 30632,
    IDC_SHOW_DIALOG = 30633,
    IDC_RESYNC = 30634,
    IDC_ALL_ARTWORK = 30638,
    IDC_FILL_MODE = 30640,
    IDC_OUTLINE_MODE = 30641,
    IDC_THICK_MODE = 30642,
    IDC_THICKNESS = 30650,
    IDC_AUTO_STARTSTOP = 30655,
};

// File Locations: the edit, label and browse button of each folder.
struct FolderControls {
    // The initialisers below fill these by position, so edit, label, button is a fixed order.
    // Swapping two of the members would still compile and would point each folder at the wrong
    // controls.
    int edit, label, button;
};
// The spacing differs between folders, so take the ids from the struct and don't compute them. The
// first eleven have the label at edit + 11 and the button at edit + 22 (30401, 30412, 30423),
// style and preset step by 2, and the remaining four use three numbers in a row.
inline constexpr FolderControls kDesignFolder{30401, 30412, 30423}, kArtworkFolder{30402, 30413, 30424},
    kLockStitchFolder{30403, 30414, 30425}, kFontFolder{30404, 30415, 30426}, kDxfFolder{30405, 30416, 30427},
    kSymbolFolder{30406, 30417, 30428}, kThreadFolder{30407, 30418, 30429}, kFabricFolder{30408, 30419, 30430},
    kHoopFolder{30409, 30420, 30431}, kCarveFolder{30410, 30421, 30432}, kProgrammedFolder{30411, 30422, 30433},
    kStyleFolder{30434, 30436, 30438}, kPresetFolder{30435, 30437, 30439}, kSequinShapeFolder{30440, 30441, 30442},
    kConnectionEndFolder{30443, 30444, 30445}, kGarmentFolder{30446, 30447, 30448},
    kSequinPatternFolder{30449, 30450, 30451};

// Adds the templates to the program's resources once.
void registerTemplates();

}  // namespace usersettings
