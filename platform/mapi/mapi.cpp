#include "mapi/mapi.h"
#include "core/platform.h"
#include "win32/module.h"

namespace {
struct State {
    ULONG answer = SUCCESS_SUCCESS;
    std::vector<platform::mapi::SentMail> sent;
};
State& state() { return platform::processState<State>(); }

std::string text(const char* s) { return s ? s : ""; }

ULONG sendMail(LHANDLE session, uintptr_t uiParam, MapiMessage* message, FLAGS flags, ULONG reserved) {
    (void)session;
    (void)uiParam;
    (void)reserved;
    if (!message) return MAPI_E_FAILURE;
    platform::mapi::SentMail m;
    m.subject = text(message->lpszSubject);
    m.body = text(message->lpszNoteText);
    if (message->lpOriginator)
        m.originator = {message->lpOriginator->ulRecipClass, text(message->lpOriginator->lpszName),
                        text(message->lpOriginator->lpszAddress)};
    for (ULONG i = 0; i < message->nRecipCount && message->lpRecips; ++i)
        m.recipients.push_back({message->lpRecips[i].ulRecipClass, text(message->lpRecips[i].lpszName),
                                text(message->lpRecips[i].lpszAddress)});
    m.files = message->nFileCount;
    m.flags = flags;
    m.answer = state().answer;
    state().sent.push_back(m);
    platform::record("mapi", "MAPISendMail", [&] { return m.subject; });
    return m.answer;
}
}  // namespace

namespace platform::mapi {
void install() {
    platform::modules::registerModule(
        "MAPI32.DLL", {{"MAPISendMail", reinterpret_cast<FARPROC>(static_cast<LPMAPISENDMAIL>(&sendMail))}});
}
void setAnswer(ULONG answer) { state().answer = answer; }
const std::vector<SentMail>& sentMails() { return state().sent; }
}  // namespace platform::mapi
