#include "shell/OrderDownload.h"
#include "corrith/corrith.h"
#include "hestor/PFile.h"
#include "hestor/PProfile.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CInternetSession.h"
#include "shell/CIni.h"
#include "shell/EServicesFrame.h"
#include "shell/Paths.h"
#include "win32/files.h"
#include "win32/launch.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

const char kSection[] = "Online Services";
const char kDefaultBase[] = "https://download.tavikon.com/eVorWeb/download.asp?";
const char kDefaultHome[] = "https://support.tavikon.com/eServices/default.asp";
const char kDenied[] = "Transfer Is Denied";

PString applicationName() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getApplicationName() : PString("Error");
}

// "https://host:port" of an address, lower-cased host; empty unless HTTPS.
std::string originOf(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() < scheme.size()) return std::string();
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return std::string();
    size_t end = url.find_first_of("/?#\\", scheme.size());
    std::string authority =
        url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    if (authority.empty() || authority.find('@') != std::string::npos) return std::string();
    for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (authority.find(':') == std::string::npos) authority += ":443";
    return scheme + authority;
}

void showError(const PString& text) { MessageBox(nullptr, text.c_str(), applicationName().c_str(), MB_ICONERROR); }

PString formatted(int id, const PString& a1, const PString& a2 = PString()) {
    return getStringResManager()->getFormatMsg(id, a1, a2);
}

// Lexically normalised '/' path: "." and ".." resolved; false when ".."
// climbs above the start.
bool normalise(const std::string& path, std::string& out) {
    std::vector<std::string> parts;
    bool absolute = !path.empty() && path[0] == '/';
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    out.clear();
    if (absolute) out.push_back('/');
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return true;
}

}  // namespace

OnlineServiceSettings OnlineServiceSettings::current() {
    OnlineServiceSettings s{kDefaultBase, kDefaultHome, PString()};
    IConsoleApp* app = getConsoleApp();
    if (PProfile* config = app ? app->getConfigProfile() : nullptr) {
        s.downloadBase = config->getString(kSection, "DownloadBase", kDefaultBase, 1024);
        s.homePage = config->getString(kSection, "HomePage", kDefaultHome, 1024);
        s.trustedCertificates = config->getString(kSection, "TrustedCertificates", "", 1024);
    }
    return s;
}

PString OnlineServiceSettings::serviceOrigin() const { return PString(originOf(downloadBase.str())); }

bool OnlineServiceSettings::isServiceAddress(const PString& url) const {
    std::string origin = originOf(downloadBase.str());
    return !origin.empty() && originOf(url.str()) == origin;
}

PString percentEncode(const PString& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text.str()) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return PString(out);
}

void buildFolderMap(const PString& programFolder, FolderMap& map) {
    map.clear();
    map["startupPath"] = programFolder;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* w = app ? app->getWorkstationContext() : nullptr;
    if (!w) return;
    map["stylePath"] = w->getStylePath();
    map["artworkPath"] = w->getArtworkPath();
    map["designPath"] = w->getDesignPath();
    map["dxfhpglPath"] = w->getDxfHpglPath();
    map["fabricPath"] = w->getFabricPath();
    map["garmentPath"] = w->getGarmentPath();
    map["fontPath"] = w->getFontPath();
    map["hoopPath"] = w->getHoopPath();
    map["lockstitchPath"] = w->getLockstitchPath();
    map["threadPath"] = w->getThreadDBPath();
    map["symbolPath"] = w->getSymbolPath();
    map["carveTilePatternPath"] = w->getCarveTilePatternPath();
    map["programmedPatternPath"] = w->getProgrammedPatternPath();
}

bool resolveTarget(const PString& target, bool transfer, const PString& programFolder, const FolderMap& map,
                   PString& path) {
    std::string t = target.str();
    if (transfer)
        for (char& c : t)
            if (c == '/') c = '\\';
    // Absolute targets go nowhere.
    if (t.empty() || t[0] == '\\' || t[0] == '/' || (t.size() >= 2 && t[1] == ':')) return false;
    size_t s = transfer ? t.rfind('\\') : t.find('\\');
    std::string base = programFolder.str(), rest = t;
    if (s != std::string::npos && s >= 2) {
        auto it = map.find(t.substr(0, s));
        if (it != map.end() && !it->second.isEmpty()) {
            base = it->second.str();
            rest = t.substr(s + 1);
        }
    }
    std::string hostBase, hostRest;
    std::string b = base, r = rest;
    for (char& c : b)
        if (c == '\\') c = '/';
    for (char& c : r)
        if (c == '\\') c = '/';
    if (!normalise(b, hostBase) || !normalise(r, hostRest) || hostRest.empty()) return false;
    path = PString(hostBase + (hostBase.empty() || hostBase.back() == '/' ? "" : "/") + hostRest);
    return true;
}

int ensureParentFolder(const PString& path) {
    std::string p = path.str();
    size_t slash = p.find_last_of("\\/");
    if (slash == std::string::npos) return 1;
    PString folder(p.substr(0, slash));
    if (GetFileAttributes(folder.c_str()) == FILE_ATTRIBUTE_DIRECTORY) return 1;
    return CreateDirectory(folder.c_str(), nullptr) ? 1 : 0;
}

int downloadFile(const PString& address, const PString& destination) {
    if (!getConsoleApp()) return 0;
    OnlineServiceSettings settings = OnlineServiceSettings::current();
    PString relative = address.length() >= settings.downloadBase.length()
                           ? address.subString(settings.downloadBase.length())
                           : address;
    // Only the service's own host, over HTTPS, is asked.
    if (!settings.isServiceAddress(address)) {
        showError(formatted(3157, relative));
        return 0;
    }
    try {
        CInternetSession session(nullptr, 1);
        session.SetTrustedCertificates(settings.trustedCertificates.str());
        session.SetRedirectFilter([&](const std::string& url) { return settings.isServiceAddress(PString(url)); });
        std::unique_ptr<CHttpFile> answer =
            session.OpenURL(address.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY | INTERNET_FLAG_RELOAD);
        if (!answer) {
            showError(formatted(3157, relative));
            return 0;
        }
        DWORD status = 0;
        if (!answer->QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, status)) {
            showError(formatted(3157, relative));
            return 0;
        }
        if (status < 200 || status > 399) {
            showError(formatted(3158, relative, PString(std::to_string(status))));
            return 0;
        }
        PTemporaryFileManager temporary("WLN", 1);
        PString temp = temporary.getFilePathWithExtension(".tmp", 1);
        std::ofstream out(temp.str(), std::ios::binary | std::ios::trunc);
        if (temp.isEmpty() || !out) {
            showError(formatted(3157, relative));
            return 0;
        }
        // The refusal is a whole answer of exactly these bytes, however it
        // arrives; the same text inside longer data is data.
        std::string head;
        size_t total = 0;
        char chunk[512];
        for (UINT n; (n = answer->Read(chunk, sizeof chunk)) > 0;) {
            if (head.size() <= sizeof kDenied)
                head.append(chunk, std::min<size_t>(n, sizeof kDenied - head.size() + 1));
            total += n;
            out.write(chunk, n);
        }
        answer->Close();
        out.close();
        if (total == sizeof kDenied - 1 && head == kDenied) {
            showError(formatted(3159, relative));
            return 0;
        }
        if (!out || !PFile::copy(temp, destination, 1)) {
            showError(formatted(3157, relative));
            return 0;
        }
        return 1;
    } catch (CException* e) {
        e->ReportError(MB_ICONERROR);
        e->Delete();
        return 0;
    }
}

namespace {
// "%s" of a status or question string, and the product's name in it.
PString withTarget(int id, const PString& target) {
    PString text = getStringResManager()->get(id);
    std::string t = text.str();
    size_t s = t.find("%s");
    if (s != std::string::npos) t.replace(s, 2, target.str());
    const std::string product = "Tavik Tessiwarp";
    for (size_t at; (at = t.find(product)) != std::string::npos;)
        t.replace(at, product.size(), applicationName().str());
    return PString(t);
}

bool startProgram(const PString& path, DWORD& error) {
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    if (!CreateProcess(path.c_str(), nullptr, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                       &info)) {
        error = GetLastError();
        return false;
    }
    if (WaitForInputIdle(info.hProcess, 30000) != 0) Sleep(1000);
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
    if (!programFolder.isEmpty() && programFolder[programFolder.length() - 1] != '/' &&
        programFolder[programFolder.length() - 1] != '\\')
        programFolder += "/";
    FolderMap folders;
    buildFolderMap(programFolder, folders);
    setCursorOfMainWindow(IDC_WAIT);
    OnlineServiceSettings settings = OnlineServiceSettings::current();
    PString manifestAddress = settings.downloadBase + "INI\\" + percentEncode(orderId) + ".INI";
    PString manifest = PTemporaryFileServices::_getTemporaryFileName("ORD");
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
        normalise(p, programRoot);
    }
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
        if (l.find_first_not_of("0123456789", 1) != l.size() - 1) continue;
        lastSection =
            std::max(lastSection, static_cast<int>(std::min(std::stoll(l.substr(1, l.size() - 2)), 2147483647LL)));
    }
    for (int i = 1; i <= count && i <= lastSection; ++i) {
        PString section(std::to_string(i));
        PString action;
        if (ini.GetString(section, "action", action) < 0) continue;
        if (action == PString("DISPLAY")) {
            PString file;
            if (ini.GetString(section, "file", file) < 0) continue;
            if (file.find("http") < 0) file = programFolder + file;
            frame->SetStatusText(withTarget(2124, file));
            frame->Navigate(file);
        } else if (action == PString("TRANSFER")) {
            PString file, target, path;
            if (ini.GetString(section, "file", file) < 0 || ini.GetString(section, "target", target) < 0) continue;
            bool resolved = resolveTarget(target, true, programFolder, folders, path);
            frame->SetStatusText(withTarget(2125, resolved ? path : target));
            if (resolved && ensureParentFolder(path) && downloadFile(settings.downloadBase + file, path))
                fetched.insert(path.str());
        } else if (action == PString("EXIT_RUN") || action == PString("RUN")) {
            bool exitRun = action == PString("EXIT_RUN");
            PString target, path;
            if (ini.GetString(section, "target", target) < 0) continue;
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
            if (answer == IDYES) {
                DWORD error = 0;
                if (!startProgram(path, error)) {
                    char code[16];
                    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(error));
                    showError(formatted(3156, path, PString(code)));
                    return finish(0);
                }
                if (exitRun) {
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
    frame->ResetProgress(1);
    frame->NavigateHome();
    return finish(1);
}
