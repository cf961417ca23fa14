#include "win32/launch.h"
#include "core/platform.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>

namespace {

struct Pipe {
    std::string data;
    int writers = 0;
};
struct Handle {
    enum Kind { Read, Write, Process } kind;
    std::shared_ptr<Pipe> pipe;
};
struct Script {
    std::string match;
    bool start;
    std::string output;
    DWORD error;
};
struct State {
    std::mutex m;
    std::map<uintptr_t, Handle> handles;
    uintptr_t next = 0x51000;
    std::deque<Script> scripts;
    std::vector<platform::launcher::Launch> launches;
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        // Handles stay valid until closed; scripts and the record go.
        scripts.clear();
        launches.clear();
    }
};
State& state() { return platform::processState<State>(); }

HANDLE addLocked(State& s, Handle h) {
    uintptr_t id = s.next += 4;
    if (h.kind == Handle::Write) ++h.pipe->writers;
    s.handles.emplace(id, std::move(h));
    return reinterpret_cast<HANDLE>(id);
}

std::string programOf(LPCSTR application, LPCSTR commandLine) {
    if (application && *application) return application;
    std::string c = commandLine ? commandLine : "";
    if (!c.empty() && c[0] == '"')
        return c.substr(1, c.find('"', 1) == std::string::npos ? std::string::npos : c.find('"', 1) - 1);
    return c.substr(0, c.find(' '));
}

bool containsNoCase(const std::string& text, const std::string& part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// Records the start and answers it: the scripted output goes to 'out'.
bool launch(LPCSTR application, LPCSTR commandLine, DWORD flags, WORD show, HANDLE out, DWORD& error) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    std::string program = programOf(application, commandLine);
    platform::launcher::Launch l{application ? application : "", commandLine ? commandLine : "", flags, show, false};
    error = 2;  // ERROR_FILE_NOT_FOUND: no program of this system's is started
    for (auto it = s.scripts.begin(); it != s.scripts.end(); ++it) {
        if (!it->match.empty() && !containsNoCase(program, it->match)) continue;
        l.started = it->start;
        error = it->start ? 0 : it->error;
        if (it->start && out) {
            auto h = s.handles.find(reinterpret_cast<uintptr_t>(out));
            if (h != s.handles.end() && h->second.pipe) h->second.pipe->data += it->output;
        }
        s.scripts.erase(it);
        break;
    }
    s.launches.push_back(l);
    platform::record("win32", "launch", [&] { return l.commandLine; });
    return l.started;
}

const bool unusedLaunchCheck = [] {
    platform::onTestEnd([] {
        std::vector<std::string> r;
        std::lock_guard<std::mutex> g(state().m);
        for (const Script& sc : state().scripts) r.push_back("unused launch script: " + sc.match);
        return r;
    });
    return true;
}();

}  // namespace

namespace platform::launcher {
void expectLaunch(std::string match, bool start, std::string output, DWORD error) {
    std::lock_guard<std::mutex> g(state().m);
    state().scripts.push_back(Script{std::move(match), start, std::move(output), error});
}
const std::vector<Launch>& launches() { return state().launches; }
bool closeHandle(HANDLE h) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(h));
    if (it == s.handles.end()) return false;
    if (it->second.kind == Handle::Write) --it->second.pipe->writers;
    s.handles.erase(it);
    return true;
}
}  // namespace platform::launcher

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, SECURITY_ATTRIBUTES* attributes, DWORD size) {
    (void)attributes;
    (void)size;
    if (!readEnd || !writeEnd) return FALSE;
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    auto pipe = std::make_shared<Pipe>();
    *readEnd = addLocked(s, Handle{Handle::Read, pipe});
    *writeEnd = addLocked(s, Handle{Handle::Write, pipe});
    return TRUE;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped) {
    (void)overlapped;
    if (read) *read = 0;
    State& s = state();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(file));
    if (it == s.handles.end() || it->second.kind != Handle::Read || !buffer) {
        SetLastError(6);
        return FALSE;
    }
    Pipe& p = *it->second.pipe;
    if (p.data.empty()) {
        // No writer can add anything more (a scripted program has ended).
        SetLastError(ERROR_BROKEN_PIPE);
        return FALSE;
    }
    size_t n = std::min<size_t>(toRead, p.data.size());
    std::memcpy(buffer, p.data.data(), n);
    p.data.erase(0, n);
    if (read) *read = static_cast<DWORD>(n);
    return TRUE;
}

BOOL CreateProcess(LPCSTR application, LPSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                   SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD flags, void* environment,
                   LPCSTR folder, STARTUPINFO* startup, PROCESS_INFORMATION* info) {
    (void)processAttributes;
    (void)threadAttributes;
    (void)inheritHandles;
    (void)environment;
    (void)folder;
    WORD show = startup && (startup->dwFlags & STARTF_USESHOWWINDOW) ? startup->wShowWindow : 0;
    HANDLE out = startup && (startup->dwFlags & STARTF_USESTDHANDLES) ? startup->hStdOutput : nullptr;
    DWORD error = 0;
    if (!launch(application, commandLine, flags, show, out, error)) {
        SetLastError(error);
        return FALSE;
    }
    if (info) {
        State& s = state();
        std::lock_guard<std::mutex> g(s.m);
        info->hProcess = addLocked(s, Handle{Handle::Process, nullptr});
        info->hThread = addLocked(s, Handle{Handle::Process, nullptr});
        info->dwProcessId = static_cast<DWORD>(s.launches.size());
        info->dwThreadId = info->dwProcessId;
    }
    return TRUE;
}

UINT WinExec(LPCSTR commandLine, UINT show) {
    DWORD error = 0;
    if (!launch(nullptr, commandLine, 0, static_cast<WORD>(show), nullptr, error)) return error ? error : 2;
    return 33;
}

DWORD WaitForInputIdle(HANDLE process, DWORD ms) {
    (void)ms;
    std::lock_guard<std::mutex> g(state().m);
    return state().handles.count(reinterpret_cast<uintptr_t>(process)) ? 0u : static_cast<DWORD>(WAIT_FAILED_CODE);
}
