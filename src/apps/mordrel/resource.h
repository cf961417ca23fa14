// The failure agent's resources: the report dialog's template and ids, its
// strings and icon.
#pragma once

enum : int {
    IDD_REPORT = 102,
    IDI_REPORT = 128,
    IDC_COMMENTS = 1001,
    IDC_DESCRIBE = 1002,
    IDC_USER_NAME_LABEL = 1005,
    IDC_USER_NAME = 1006,
    IDC_USER_EMAIL_LABEL = 1007,
    IDC_USER_EMAIL = 1008,
    IDC_USER_COMPANY_LABEL = 1009,
    IDC_USER_COMPANY = 1010,
    IDC_USER_PHONE_LABEL = 1011,
    IDC_USER_PHONE = 1012,
    IDC_BANNER = 1014,
    IDC_HEADER = 1015,
    IDC_BROWSE = 1017,
    IDC_ATTACHMENT = 1018,
    IDC_SAVE = 3
};

// The strings, by number.
enum : int {
    IDS_NO_STACK_LOG = 1,
    IDS_SAVE_FILTER = 2,
    IDS_SAVE_FAILED = 3,
    IDS_SEND_FAILED = 4,
    IDS_MESSAGE_FAILED = 5,
    IDS_CONNECT_FAILED = 6,
    IDS_SENT = 7,
    IDS_BANNER = 8,
    IDS_BROWSE_FILTER = 9
};

// The text of a string of the agent's; "" for none.
const char* mordrelString(int id);
// Makes the dialog template a resource of the program (once).
void registerMordrelResources();
