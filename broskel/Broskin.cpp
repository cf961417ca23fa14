#include "broskel/Broskin.h"
#include "broskel/Resources.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/windows.h"
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <strings.h>

namespace {

// The language library in use, held from InitBroskel to TermBroskel.
struct Loaded {
    std::unique_ptr<BroskinLibrary> library;
};

bool parseVersion(const PString& text, uint32_t v[4]) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%n", &a, &b, &c, &d, &used) != 4 ||
        used != static_cast<int>(text.str().size()))
        return false;
    v[0] = a, v[1] = b, v[2] = c, v[3] = d;
    return true;
}

// The texts the library is built with, by number.
const std::map<int, PString>& builtInTexts() {
    static const std::map<int, PString> texts = {
#define X(name, id, text) {id, PString(text)},
#include "broskel/Strings.def"
#undef X
    };
    return texts;
}

}  // namespace

PString broskin::fileName(const PString& code) {
    if (code.isEmpty() || strcasecmp(code.c_str(), "ENG") == 0) return "Broskin.DLL";
    return PString("Broskin." + code.str());
}

std::unique_ptr<BroskinLibrary> broskin::load(const PString& path) {
    auto lib = std::make_unique<BroskinLibrary>();
    std::string host = platform::files::hostPath(path.str());
    if (GetFileAttributes(host.c_str()) == INVALID_FILE_ATTRIBUTES) {
        SetLastError(2);
        return nullptr;
    }
    if (!LanguageResourceFile::read(PString(host), lib->file)) {
        SetLastError(11);  // not a resource file of this family
        return nullptr;
    }
    // A text the library fills in with numbers and names is a format: one
    // whose conversions differ from the built-in text's would read
    // arguments that are not there, so the built-in text takes its place.
    lib->file.keepConversionsOf(builtInTexts());
    return lib;
}

int32_t broskin::DllGetVersion(const BroskinLibrary* library, DLLVERSIONINFO* info) {
    uint32_t v[4];
    if (!library || !parseVersion(library->file.fileVersion, v)) return -1;
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO)) return kE_INVALIDARG;
    info->dwMajorVersion = v[0];
    info->dwMinorVersion = v[1];
    info->dwBuildNumber = v[2];
    info->dwPlatformID = v[3];
    return 0;
}

bool broskin::passesVersionTest(const BroskinLibrary* library) {
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    return DllGetVersion(library, &info) == 0 && info.dwMajorVersion == 1 && info.dwMinorVersion == 1 &&
           info.dwBuildNumber >= 3;
}

const BroskinLibrary* broskin::loaded() { return platform::processState<Loaded>().library.get(); }

void broskin::setLoaded(std::unique_ptr<BroskinLibrary> library) {
    platform::processState<Loaded>().library = std::move(library);
}

PString broskelString(int id) {
    const BroskinLibrary* lib = broskin::loaded();
    if (!lib) return PString();
    auto it = lib->file.strings.find(id);
    return it == lib->file.strings.end() ? PString() : it->second;
}
