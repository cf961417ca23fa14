// The system's mail client as Simple MAPI offers it, in the library
// "MAPI32.DLL". In the running program it is the desktop's mail client: a
// mail handed to MAPISendMail opens there through xdg-email, with its
// subject, text, recipients and attachments, ready to send. Tests install
// a recording double instead, which answers as the test scripts it.
#pragma once
#include "win32/wintypes.h"
#include <string>
#include <vector>

typedef ULONG FLAGS;
typedef uintptr_t LHANDLE;

struct MapiRecipDesc {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    void* lpEntryID;
};
struct MapiFileDesc {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    LPSTR lpszPathName;
    LPSTR lpszFileName;
    void* lpFileType;
};
struct MapiMessage {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    FLAGS flFlags;
    MapiRecipDesc* lpOriginator;
    ULONG nRecipCount;
    MapiRecipDesc* lpRecips;
    ULONG nFileCount;
    MapiFileDesc* lpFiles;
};
typedef ULONG (*LPMAPISENDMAIL)(LHANDLE session, uintptr_t uiParam, MapiMessage* message, FLAGS flags, ULONG reserved);

enum : ULONG { MAPI_ORIG = 0, MAPI_TO = 1, MAPI_CC = 2, MAPI_BCC = 3 };
enum : ULONG { MAPI_LOGON_UI = 0x1, MAPI_DIALOG = 0x8 };
enum : ULONG { SUCCESS_SUCCESS = 0, MAPI_USER_ABORT = 1, MAPI_E_FAILURE = 2, MAPI_E_LOGON_FAILURE = 3 };

namespace platform::mapi {
struct Recipient {
    ULONG recipClass;
    std::string name, address;
};
struct SentMail {
    std::string subject, body;
    Recipient originator;
    std::vector<Recipient> recipients;
    ULONG files = 0;
    FLAGS flags = 0;
    ULONG answer = 0;
};
// Makes "MAPI32.DLL" the recording double (until the test reset).
void install();
// Makes "MAPI32.DLL" the desktop's mail client, when xdg-email is on PATH
// (else it stays missing, as on a system without a mail client); answers
// whether it did. MAPISendMail then hands the mail to xdg-email (no shell),
// waits for it at most the given time, and answers SUCCESS_SUCCESS when the
// mail client took the mail (or still runs), MAPI_E_FAILURE when there is
// none or it refused.
bool installDesktopMail(int waitMs = 10000);
// What MAPISendMail answers from now on.
void setAnswer(ULONG answer);
// Every mail handed over, in order.
const std::vector<SentMail>& sentMails();
}  // namespace platform::mapi
