/*
 * Registers one of two MAPISendMail functions under the module name MAPI32.DLL. sendMail copies
 * the message into a process-wide State and returns the answer scripted there; desktopSendMail
 * turns the message into an argument list, spawns xdg-email and polls for its exit. Both read that
 * State, one for the answer and the other for the waiting time, so setAnswer has no effect on the
 * desktop path.
 */
#include "mapi/mapi.h"
#include "besko/StringConv.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/module.h"
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
struct State {
    ULONG answer = SUCCESS_SUCCESS;
    std::vector<platform::mapi::SentMail> sent;
    int desktopWaitMs = 10000;
};
State& state() { return platform::processState<State>(); }

std::string text(const char* s) { return s ? s : ""; }

// Copies the strings instead of keeping the pointers, since the caller's message may be gone when
// sentMails is read. The answer is stored with the mail, so a later setAnswer leaves earlier
// records as they were.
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
    // A count without an array is treated as no recipients.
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
// The program on PATH, as the shell would find it; "" when there is none.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= all.size();) {
        size_t colon = all.find(':', start);
        std::string folder = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // An empty entry, as in "/a::/b", is skipped and not taken as the current folder.
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            struct stat st {};
            // A folder can carry the execute bit too, hence the test for a regular file.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

std::string addressOf(const MapiRecipDesc& r) {
    std::string a = text(r.lpszAddress);
    if (a.empty()) a = text(r.lpszName);
    // Strips the address type in any letter case: "SMTP:a@b" becomes "a@b". A bare "SMTP:" has
    // size 5 and stays as it is.
    if (a.size() > 5 && strncasecmp(a.c_str(), "SMTP:", 5) == 0) a.erase(0, 5);
    return a;
}

// The mail handed to the desktop's mail client: xdg-email with the texts in
// UTF-8 and every part an argument of its own.
ULONG desktopSendMail(LHANDLE session, uintptr_t uiParam, MapiMessage* message, FLAGS flags, ULONG reserved) {
    (void)session;
    (void)uiParam;
    (void)flags;
    (void)reserved;
    if (!message) return MAPI_E_FAILURE;
    const std::string program = onPath("xdg-email");
    if (program.empty()) return MAPI_E_FAILURE;
    std::vector<std::string> args{program, "--utf8"};
    if (message->lpszSubject) args.insert(args.end(), {"--subject", cp1252ToUtf8(PString(message->lpszSubject))});
    if (message->lpszNoteText) args.insert(args.end(), {"--body", cp1252ToUtf8(PString(message->lpszNoteText))});
    for (ULONG i = 0; i < message->nFileCount && message->lpFiles; ++i) {
        const std::string file = platform::files::hostPath(text(message->lpFiles[i].lpszPathName));
        // This returns before the spawn, so a mail with an unreadable attachment starts no
        // program.
        if (::access(file.c_str(), R_OK) != 0) return 11;  // MAPI_E_ATTACHMENT_NOT_FOUND
        args.insert(args.end(), {"--attach", file});
    }
    std::vector<std::string> to;
    for (ULONG i = 0; i < message->nRecipCount && message->lpRecips; ++i) {
        const MapiRecipDesc& r = message->lpRecips[i];
        const std::string address = cp1252ToUtf8(PString(addressOf(r)));
        // An address is never taken for an option.
        if (address.empty() || address[0] == '-') return 15;  // MAPI_E_BAD_RECIPTYPE
        if (r.ulRecipClass == MAPI_CC)
            args.insert(args.end(), {"--cc", address});
        else if (r.ulRecipClass == MAPI_BCC)
            args.insert(args.end(), {"--bcc", address});
        else
            to.push_back(address);
    }
    args.insert(args.end(), to.begin(), to.end());
    platform::record("mapi", "MAPISendMail", [&] { return text(message->lpszSubject); });
    // argv points into the strings of args, so args must be complete by now: a later insert could
    // move them. posix_spawn needs the closing null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The child keeps descriptors 0 to 2; higher ones the program has open are not passed on.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int made = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, 0 for success.
    if (made != 0) return MAPI_E_FAILURE;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(state().desktopWaitMs);
    int status = 0;
    // Polls with short sleeps instead of blocking, so a client that stays open holds the caller
    // for about desktopWaitMs at the longest. An exit within that time succeeds with code 0 alone;
    // death by a signal is a failure.
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The mail client still runs with the mail: it has it.
    return SUCCESS_SUCCESS;
}
}  // namespace

namespace platform::mapi {
bool installDesktopMail(int waitMs) {
    // desktopSendMail searches PATH again for each mail, so a program that disappears after this
    // check yields MAPI_E_FAILURE there.
    if (onPath("xdg-email").empty()) return false;
    state().desktopWaitMs = waitMs;
    platform::modules::registerModule(
        "MAPI32.DLL", {{"MAPISendMail", reinterpret_cast<FARPROC>(static_cast<LPMAPISENDMAIL>(&desktopSendMail))}});
    return true;
}
void install() {
    platform::modules::registerModule(
        "MAPI32.DLL", {{"MAPISendMail", reinterpret_cast<FARPROC>(static_cast<LPMAPISENDMAIL>(&sendMail))}});
}
void setAnswer(ULONG answer) { state().answer = answer; }
// The reference is to the live list: a further sendMail may move its elements, so do not hold one
// across a send.
const std::vector<SentMail>& sentMails() { return state().sent; }
}  // namespace platform::mapi
