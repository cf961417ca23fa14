// The order download run: the manifest's items performed in the online
// services window, with its status and progress.
#include "corrith/corrith.h"
#include "hestor/PFile.h"
#include "hestor/PProfile.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CInternetSession.h"
#include "shell/CIni.h"
#include "shell/EServicesFrame.h"
#include "shell/OrderDownload.h"
#include "shell/OrderDownloadParts.h"
#include "shell/Paths.h"
#include "win32/files.h"
#include "win32/launch.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using orderdownload::applicationName;
using orderdownload::formatted;
using orderdownload::normalise;
using orderdownload::showError;

namespace {
// "%s" of a status or question string, and the product's name in it.
PString withTarget(int id, const PString& target) {
    PString text = getStringResManager()->get(id);
    std::string t = text.str();
    // Only the first "%s" is replaced, by a text search and not a format call, so percent signs in
    // the target stay as they are.
    size_t s = t.find("%s");
    if (s != std::string::npos) t.replace(s, 2, target.str());
    const std::string product = "Tavik Tessiwarp";
    for (size_t at; (at = t.find(product)) != std::string::npos;)
        t.replace(at, product.size(), applicationName().str());
    return PString(t);
}

bool startProgram(const PString& path, DWORD& error) {
    // A program fetched in this run, and agreed to, may run: a download
    // arrives without the mark that lets its owner run it.
    const std::string host = platform::files::hostPath(path.str());
    struct stat st {};
    // Only a regular file owned by the current user is changed. The owner's execute bit is added
    // to the permissions it has, so 0644 becomes 0744. A failed change is not reported here; the
    // start below then shows the error.
    if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::chmod(host.c_str(), (st.st_mode & 07777) | S_IXUSR);
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    // The path goes in as the program name with no command line, so a path with spaces is not
    // split into a program and arguments.
    if (!CreateProcess(path.c_str(), nullptr, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                       &info)) {
        // Read at once, before another system call can replace the code.
        error = GetLastError();
        return false;
    }
    // Gives the new program up to 30 seconds to be ready for input, because the caller may close
    // this application right afterwards. A nonzero result means a timeout or a program without a
    // message queue, and a fixed second is waited instead.
    if (WaitForInputIdle(info.hProcess, 30000) != 0) Sleep(1000);
    // Closing the handles does not end the program; it only gives up this process's hold on it.
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return true;
}

void setCursorOfMainWindow(LPCSTR cursor) {
    PAppInterface* app = getApplication();
    if (app && app->getMainWindow()) SetCursor(LoadCursor(nullptr, cursor));
}

}  // namespace

int runOrderDownload(CEServicesFrame* frame, const PString& orderId) {
    if (!frame) return 0;
    IConsoleApp* app = getConsoleApp();
    PString home;
    if (app) app->getHomeFolder(home);
    PString programFolder = shellpaths::join(home, "");
    // File names are appended directly to this folder further down, so it must end in a separator.
    // An empty folder stays empty, as a lone "/" would mean the root.
    if (!programFolder.isEmpty() && programFolder[programFolder.length() - 1] != '/' &&
        programFolder[programFolder.length() - 1] != '\\')
        programFolder += "/";
    FolderMap folders;
    buildFolderMap(programFolder, folders);
    setCursorOfMainWindow(IDC_WAIT);
    OnlineServiceSettings settings = OnlineServiceSettings::current();
    // The order id is encoded so that a '/' or '&' in it stays part of the name.
    PString manifestAddress = settings.downloadBase + "INI\\" + percentEncode(orderId) + ".INI";
    PString manifest = PTemporaryFileServices::_getTemporaryFileName("ORD");
    // Deletes the temporary manifest and restores the arrow cursor. From here on each return must
    // go through it, or the file and the wait cursor would stay behind.
    auto finish = [&](int result) {
        if (!manifest.isEmpty()) DeleteFile(manifest.c_str());
        setCursorOfMainWindow(IDC_ARROW);
        return result;
    };
    if (manifest.isEmpty() || !downloadFile(manifestAddress, manifest)) return finish(0);
    CIni ini;
    int count = 0;
    if (ini.Load(manifest) < 0 || ini.GetInt("NumberOfItems", "number", count) < 0) return finish(0);
    frame->SetProgressRange(count, 1);
    frame->SetProgressPos(0, 1);
    // Programs may start only when fetched in this run, from the service.
    std::set<std::string> fetched;
    std::string programRoot;
    {
        std::string p = programFolder.str();
        for (char& c : p)
            if (c == '\\') c = '/';
        // The result is ignored on purpose of the later test: when the folder cannot be
        // normalised, programRoot stays empty and insideProgramFolder refuses each program.
        normalise(p, programRoot);
    }
    // The character after the root must be a '/', since a matching start is not enough: with the
    // root "C:/app", "C:/application/x" begins the same but lies elsewhere. The root itself does
    // not count as inside. Both sides must be normalised with '/'.
    auto insideProgramFolder = [&](const PString& path) {
        const std::string& p = path.str();
        return !programRoot.empty() && p.size() > programRoot.size() + 1 &&
               p.compare(0, programRoot.size(), programRoot) == 0 && p[programRoot.size()] == '/';
    };
    // Items past the last numbered section the manifest has are missing: a
    // count far beyond them costs nothing.
    int lastSection = 0;
    for (const PString& line : ini.Lines()) {
        const std::string& l = line.str();
        if (l.size() < 3 || l.size() > 12 || l.front() != '[' || l.back() != ']') continue;
        // The first character that is not a digit must be the closing bracket, so "[12]" counts
        // and "[12a]" or a named section does not.
        if (l.find_first_not_of("0123456789", 1) != l.size() - 1) continue;
        // The length limit of 12 leaves at most ten digits, which stoll can hold. A value such as
        // 9999999999 is still too big for an int and is cut to 2147483647 before the cast.
        lastSection =
            std::max(lastSection, static_cast<int>(std::min(std::stoll(l.substr(1, l.size() - 2)), 2147483647LL)));
    }
    for (int i = 1; i <= count && i <= lastSection; ++i) {
        PString section(std::to_string(i));
        PString action;
        // An item without an action, or below without a key it needs, is passed over and the run
        // goes on. The progress is not moved for it, but the next item done sets its own number
        // and catches up.
        if (ini.GetString(section, "action", action) < 0) continue;
        if (action == PString("DISPLAY")) {
            PString file;
            if (ini.GetString(section, "file", file) < 0) continue;
            // A value with "http" in it is used as it stands; others name a page in the program
            // folder.
            if (file.find("http") < 0) file = programFolder + file;
            frame->SetStatusText(withTarget(2124, file));
            frame->Navigate(file);
        } else if (action == PString("TRANSFER")) {
            PString file, target, path;
            if (ini.GetString(section, "file", file) < 0 || ini.GetString(section, "target", target) < 0) continue;
            bool resolved = resolveTarget(target, true, programFolder, folders, path);
            frame->SetStatusText(withTarget(2125, resolved ? path : target));
            // A failed transfer does not end the run. Its path is just not recorded in fetched, so
            // a later RUN of the same file is refused even if an older copy lies there.
            if (resolved && ensureParentFolder(path) && downloadFile(settings.downloadBase + file, path))
                fetched.insert(path.str());
        } else if (action == PString("EXIT_RUN") || action == PString("RUN")) {
            bool exitRun = action == PString("EXIT_RUN");
            PString target, path;
            if (ini.GetString(section, "target", target) < 0) continue;
            // The path must resolve, lie in the program folder and have been fetched in this run.
            // The lookup works on the resolved text: "sub\x.exe" gives the same path for TRANSFER
            // and RUN, so the two items match.
            bool allowed = resolveTarget(target, false, programFolder, folders, path) && insideProgramFolder(path) &&
                           fetched.count(path.str()) > 0;
            frame->SetStatusText(withTarget(exitRun ? 2127 : 2128, allowed ? path : target));
            if (!allowed) {
                // Not a program this run fetched from the service: refused.
                showError(formatted(3156, target, PString("5")));
                return finish(0);
            }
            // Every start is asked first: the upgrade's question, or "Run ...?".
            PString question = exitRun ? withTarget(2123, path) : withTarget(2128, path) + "?";
            int answer = MessageBox(nullptr, question.c_str(), applicationName().c_str(), MB_ICONQUESTION | MB_YESNO);
            // Any answer but yes skips only this start; the run goes on with the next item, also
            // after a declined EXIT_RUN.
            if (answer == IDYES) {
                DWORD error = 0;
                if (!startProgram(path, error)) {
                    char code[16];
                    // The code is shown in hexadecimal, so 193 appears as "c1". A 32-bit value
                    // needs at most eight digits and the closing zero, which fit the buffer.
                    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(error));
                    showError(formatted(3156, path, PString(code)));
                    return finish(0);
                }
                if (exitRun) {
                    // The close messages are posted, not sent, so both windows handle them after
                    // this function has returned. Sent directly, they could destroy the frame
                    // while the run is still using it.
                    PostMessage(frame->GetSafeHwnd(), WM_CLOSE, 0, 0);
                    if (PAppInterface* a = getApplication())
                        if (PWindowObject* main = a->getMainWindow()) main->postEvent(WM_CLOSE, 0, 0);
                    return finish(1);
                }
            }
        } else {
            continue;
        }
        frame->SetProgressPos(i, 1);
    }
    // Reached only when the items are through: a refused or failed start and a started upgrade
    // return earlier and leave the frame's page and progress as they are.
    frame->ResetProgress(1);
    frame->NavigateHome();
    return finish(1);
}
