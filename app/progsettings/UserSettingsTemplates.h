// The dialog templates of the User Settings pages and their control ids.
#pragma once

namespace usersettings {

// Template numbers.
enum : int {
    kVelmoraPage = 7,
    kDrawingPage = 8,
    kEnvironmentPage = 9,
    kEnvDisplayPage = 10,
    kEnvWarningsPage = 13,
    kGeneralPage = 15,
    kImportArtworkPage = 17,
    kFileLocationsPage = 19,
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
    int edit, label, button;
};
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
