// The dialog templates of the design properties pages and the 3-D view
// options, and their control ids.
#pragma once

namespace proptemplates {

enum : int {
    kGeneralPage = 1028,
    kNeedlesPage = 1029,
    kStatisticsPage = 1030,
    kSewTimePage = 1066,
    kView3DOptions = 101,
};

// General page.
enum : int {
    IDC_HEIGHT = 1001,
    IDC_WIDTH = 1002,
    IDC_NUM_COLORS = 1003,
    IDC_NUM_TRIMS = 1004,
    IDC_NUM_STITCHES = 1005,
    IDC_NUM_JUMPS = 1006,
    IDC_NUM_SEQUINS = 1009,
    IDC_NOTES = 1011,
    IDC_CUSTOMER = 1012,
    IDC_EXPORT = 1013,
    IDC_CORDING = 1015,
    IDC_APPLY = 1039,
    IDC_FABRIC_THICKNESS = 1040,
    IDC_PALETTE_NAME = 1042,
    IDC_START_COMMAND_LABEL = 1044,
    IDC_START_COMMAND = 1045,
    IDC_CHENILLE_HEIGHT = 1046,
    IDC_CHENILLE_HEIGHT_LABEL = 1047,
    IDC_HOOP_NAME = 1054,
    IDC_RECIPE = 1064,
    IDC_MACHINE_FORMAT = 4012,
    IDC_MACHINE_FORMAT_EDIT = 4013,
    IDC_DENSITY = 4022,
    IDC_PERCENT = 4027,
};
// Needles and statistics pages: the frames their grids take over, and the
// statistics buttons.
enum : int { IDC_NEEDLE_GRID = 1014, IDC_STAT_GRID = 1027, IDC_SET_DEFAULT_RANGE = 1031, IDC_RECALCULATE = 1032 };
// Production page.
enum : int {
    IDC_TRIM_TIME = 1068,
    IDC_COLOR_CHANGE_TIME = 1070,
    IDC_RPM = 1072,
    IDC_SEWING_TIME = 1074,
    IDC_COST = 1077
};
// 3-D view options.
enum : int {
    IDC_BACKGROUND_GROUP = 1021,
    IDC_OPTIONS_GROUP = 1022,
    IDC_WIDTH_LABEL = 1012,
    IDC_THREAD_WIDTH = 1006,
    IDC_ACTUAL_SIZE = 2002,
    IDC_FABRIC = 2008,
    IDC_GARMENT = 2009,
    IDC_FABRIC_LIST = 2010,
    IDC_GARMENT_LIST = 2011,
};

// Adds the templates to the program's resources once.
void registerTemplates();

}  // namespace proptemplates
