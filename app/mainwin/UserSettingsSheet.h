// The User Settings sheet: the program's preferences, one page per group,
// listed as a tree. OK applies the pages the user opened and has the
// machine, design, workstation and user contexts write themselves to the
// configuration profile; Cancel changes nothing.
#pragma once

class CWnd;

// Runs the sheet modally: IDOK or IDCANCEL; -1 when it could not be shown
// ("Cannot create dialog." was said).
int showUserSettingsSheet(CWnd* owner);
// The print settings sheet ("Settings"): the five print pages; OK writes
// the workstation context. Answers as showUserSettingsSheet.
int showPrintSettingsSheet(CWnd* owner);
// The exchange settings sheet of the hosted drawing ("Settings"): its one
// page; OK writes the workstation context. Answers as showUserSettingsSheet.
int showExchangeSettingsSheet(CWnd* owner);
