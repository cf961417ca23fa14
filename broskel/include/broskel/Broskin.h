// The language resources of the library (Broskin): one resource file per
// language beside the program, "Broskin.DLL" for English and "Broskin." plus
// the language code for the others, in the family of the program's language
// files (hestor/LanguageResourceFile.h). Its version text "major.minor.build.
// platform" is what DllGetVersion answers.
#pragma once
#include "besko/PString.h"
#include "hestor/LanguageResourceFile.h"
#include "win32/wintypes.h"
#include <cstdint>
#include <memory>

// The shell's version record: 20 bytes of 32-bit fields.
struct DLLVERSIONINFO {
    uint32_t cbSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformID;
};
static_assert(sizeof(DLLVERSIONINFO) == 20);

constexpr int32_t kE_INVALIDARG = static_cast<int32_t>(0x80070057u);
// The version the English resources are built with.
constexpr const char* kBroskinVersion = "1.1.3.1";

// A loaded language resource file.
class BroskinLibrary {
public:
    LanguageResourceFile file;
};

namespace broskin {
// The file name for a language code: "Broskin.DLL" for "ENG" (any case) or an
// empty code, else "Broskin." + code.
PString fileName(const PString& code);
// Loads the file by its absolute path: null (with the last error set: 2 not
// found, 11 refused) when it cannot be read.
std::unique_ptr<BroskinLibrary> load(const PString& path);
// The version record of the library: E_INVALIDARG for a null record or one
// whose size field is below 20 (left unchanged); else major, minor, build and
// platform of the file's version text, 0. A file without a readable version
// text has no version export: -1.
int32_t DllGetVersion(const BroskinLibrary* library, DLLVERSIONINFO* info);
// Passes when the export answers 0 with version 1.1 and build 3 or later.
bool passesVersionTest(const BroskinLibrary* library);
// The loaded language library whose texts broskelString answers (null:
// none); setting one frees the one before.
const BroskinLibrary* loaded();
void setLoaded(std::unique_ptr<BroskinLibrary> library);
}  // namespace broskin
