/*
 * Fetches files from the online service over HTTPS and works out where each may be put.
 * OnlineServiceSettings::current reads the addresses, and downloadFile checks the requested
 * address, and through a filter its redirects, against the origin they give. The answer passes
 * through copyServiceAnswer into a temporary file, which is copied to the destination only when it
 * was not a refusal. For the paths, buildFolderMap fills a map of keywords that resolveTarget
 * looks up, with normalise keeping the result below its base folder. No state is kept between
 * calls; the map belongs to the caller.
 */
#include "shell/OrderDownload.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "hestor/PFile.h"
#include "hestor/PProfile.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CInternetSession.h"
#include "shell/CIni.h"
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
#include <vector>

using orderdownload::applicationName;
using orderdownload::formatted;
using orderdownload::normalise;
using orderdownload::showError;

namespace {

const char kSection[] = "Online Services";
const char kDefaultBase[] = "https://download.tavikon.com/eVorWeb/download.asp?";
const char kDefaultHome[] = "https://support.tavikon.com/eServices/default.asp";
const char kDenied[] = "Transfer Is Denied";

// "https://host:port" of an address, lower-cased host; empty unless HTTPS.
std::string originOf(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() < scheme.size()) return std::string();
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return std::string();
    // The host part ends at the first of these four characters or at the end of the text. The
    // backslash counts too, so what follows one is never taken for part of the host.
    size_t end = url.find_first_of("/?#\\", scheme.size());
    std::string authority =
        url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    // Text before an '@' is a user name and the real host follows it, so such an address gets no
    // origin at all.
    if (authority.empty() || authority.find('@') != std::string::npos) return std::string();
    for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The default port is written out, so that a host without a port equals the same host with
    // :443, while :8443 stays different.
    if (authority.find(':') == std::string::npos) authority += ":443";
    return scheme + authority;
}

}  // namespace

namespace orderdownload {

PString applicationName() { return appTitle(); }

void showError(const PString& text) { MessageBox(nullptr, text.c_str(), applicationName().c_str(), MB_ICONERROR); }

PString formatted(int id, const PString& a1, const PString& a2) {
    return getStringResManager()->getFormatMsg(id, a1, a2);
}

// Splits at '/' and keeps a stack of names: ".." pops one, "." and empty parts are dropped.
// "a/./b//../c" pushes a and b, pops b, pushes c and gives "a/c". An empty path succeeds with an
// empty result. The disk is not asked, so links are not followed. On false, out keeps its old
// value.
bool normalise(const std::string& path, std::string& out) {
    std::vector<std::string> parts;
    bool absolute = !path.empty() && path[0] == '/';
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            // Tested at each step and not at the end: "a/../../b" fails here, although b would
            // fill the stack again.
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

}  // namespace orderdownload

OnlineServiceSettings OnlineServiceSettings::current() {
    // Starting from the built-in addresses gives a usable set even without an application or a
    // profile; the same defaults stand in for single keys the profile lacks.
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
    // Two addresses that are not HTTPS both have an empty origin and would compare equal, so an
    // empty one is ruled out first.
    return !origin.empty() && originOf(url.str()) == origin;
}

PString percentEncode(const PString& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned, because isalnum is undefined for negative values and the
    // shift below needs 0 to 255. A space, 0x20, splits into 2 and 0 and gives %20.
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
    // Without a workstation context the map holds startupPath alone, and resolveTarget then treats
    // the other keywords as plain folder names below the program folder.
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
    // A TRANSFER target is split at its last backslash, so everything before the file name must be
    // the keyword; a RUN target is split at its first, so subfolders may follow the keyword. For
    // "designPath\a\b.x" the first looks up "designPath\a", which is no keyword, and the second
    // "designPath".
    size_t s = transfer ? t.rfind('\\') : t.find('\\');
    std::string base = programFolder.str(), rest = t;
    if (s != std::string::npos && s >= 2) {
        auto it = map.find(t.substr(0, s));
        // When the keyword is unknown or its folder is empty, the whole target, keyword included,
        // stays a path below the program folder.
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
    // Base and rest are normalised apart. Joined first, a base "designs" and a rest "../x" would
    // become "x", outside the base; alone, the rest fails. A rest such as "." ends up empty and
    // names no file, so it fails too. path is set only on success.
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
    // Only the last folder is made: for "a/b/c.x" with "a" missing too, this fails and the caller
    // skips the transfer.
    return CreateDirectory(folder.c_str(), nullptr) ? 1 : 0;
}

int copyServiceAnswer(const std::function<size_t(char*, size_t)>& read, std::ostream& out) {
    // The refusal is a whole answer of exactly these bytes, however the reads
    // split it; the same text inside longer data is data.
    std::string head;
    size_t total = 0;
    char chunk[512];
    for (size_t n; (n = read(chunk, sizeof chunk)) > 0;) {
        // head holds at most 20 bytes, one more than sizeof kDenied, which is 19 with its closing
        // zero. The test keeps the unsigned subtraction from wrapping: with 19 bytes held, 19 - 19
        // + 1 lets one more in.
        if (head.size() <= sizeof kDenied) head.append(chunk, std::min<size_t>(n, sizeof kDenied - head.size() + 1));
        total += n;
        // A refusal is written out like other data, since it can be recognised only at the end;
        // the caller must look at the result before using out.
        out.write(chunk, static_cast<std::streamsize>(n));
    }
    // Without the closing zero the refusal is 18 bytes. Reads of 10 and 8 bytes give that total
    // and the full text in head, so the result is 1; an empty answer gives 0.
    return total == sizeof kDenied - 1 && head == kDenied ? 1 : 0;
}

int downloadFile(const PString& address, const PString& destination) {
    if (!getConsoleApp()) return 0;
    OnlineServiceSettings settings = OnlineServiceSettings::current();
    // The address without its base, for the messages only. Just the lengths are compared here;
    // whether the address is allowed is decided below.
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
        // The check above covers the first address only, so redirects are put to the same test.
        // The filter refers to settings, which is declared before the session and so outlives it.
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
        // The answer is collected here first, so that a refusal or a broken read leaves the
        // destination as it was.
        PTemporaryFileManager temporary("WLN", 1);
        PString temp = temporary.getFilePathWithExtension(".tmp", 1);
        std::ofstream out(temp.str(), std::ios::binary | std::ios::trunc);
        if (temp.isEmpty() || !out) {
            showError(formatted(3157, relative));
            return 0;
        }
        int denied = copyServiceAnswer(
            [&](char* buffer, size_t size) { return size_t{answer->Read(buffer, static_cast<UINT>(size))}; }, out);
        answer->Close();
        // Closing writes out what is still buffered. It must come before the test of out, which
        // then also shows a failed last write, and before the copy, which would otherwise miss
        // those bytes.
        out.close();
        // A refusal can come with a good status, so the text has to be checked even after the
        // status test passed.
        if (denied) {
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
        // The exception arrives as a pointer and is freed through its own Delete, as MFC requires.
        // The stream, the answer and the session are already gone by now, destroyed on the way out
        // of the try block.
        e->Delete();
        return 0;
    }
}
