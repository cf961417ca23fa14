// The registration form's resources: the dialog template, its control ids
// and the strings.
#pragma once

enum : int {
    IDD_REGISTER = 102,
    IDI_VANTH = 128,
    IDI_TAVIK = 129,
    IDC_EMAIL_BUTTON = 3,
    IDC_PRINT_BUTTON = 1,
    IDC_MAGAZINE_AD_TEXT = 1000,
    IDC_TRADE_SHOW_TEXT = 1001,
    IDC_SEMINAR_TEXT = 1002,
    IDC_LAST_NAME = 1078,
    IDC_FIRST_NAME = 1081,
    IDC_YEARS = 1091,
    IDC_HEADS = 1102,
    IDC_MACHINE_BRANDS = 1104,
    IDC_STREET = 1106,
    IDC_CITY = 1108,
    IDC_ZIP = 1110,
    IDC_COUNTRY = 1112,
    IDC_EMAIL = 1114,
    IDC_SOFTWARE_BRANDS = 1116,
    IDC_STATE = 1119,
    IDC_PHONE = 1121,
    IDC_FAX = 1122,
    IDC_SOFTWARE_OTHER = 1127,
    IDC_LETTERING = 1129,
    IDC_BASIC_DIGITIZING = 1131,
    IDC_NETWORKING = 1133,
    IDC_SURVEY_BOX = 1134,
    IDC_NEWSLETTER = 1135,
    IDC_SURVEY_OTHER = 1137,
    IDC_EQUIPMENT_BOX = 1138,
    IDC_EDITING = 1140,
    IDC_ADVANCED_DIGITIZING = 1142,
    IDC_GRAPHIC_DESIGN = 1144,
    IDC_MAGAZINE_AD = 1145,
    IDC_SEMINAR = 1146,
    IDC_TAVIK_WEB = 1147,
    IDC_MAGAZINE_ARTICLE = 1148,
    IDC_PUNCHER = 1149,
    IDC_TRADE_SHOW = 1150,
    IDC_DISTRIBUTOR_WEB = 1151,
    IDC_WORD_OF_MOUTH = 1153,
    IDC_SALESPERSON = 1154,
    IDC_WEB_SITE = 1157
};

enum : int {
    IDS_YEARS_FIRST = 104,  // 104 .. 108: the years-in-business choices
    IDS_FORM_TITLE = 109,
    IDS_SURVEY_TITLE = 111,
    IDS_NO_MAIL_SERVICE = 117,
    IDS_CANNOT_WRITE = 121,
    IDS_APP_TITLE = 57344,
    IDS_MAIL_NOT_LOADED = 61840,
    IDS_MAIL_INVALID = 61841
};

// The text of a string of the form's; "" for none.
const char* registerString(int id);
// Makes the dialog template a resource of the program (once).
void registerFormResources();
