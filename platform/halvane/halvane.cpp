#include "halvane/halvane.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "fosmere/PDesign.h"
#include "halvane/CondensedImport.h"
#include <string>

namespace {
struct State {
    int answer = 0;
    int calls = 0;
    halvane::CondensedImportReport last;
};
// A condensed file larger than this is refused unread.
constexpr size_t kCndtokwkMaxFileSize = 64u << 20;
State& state() { return platform::processState<State>(); }

std::string hostPath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// The file name without folder and extension.
PString baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return PString(name);
}
}  // namespace

int cndtokwk(const char* cndPath, int flags, const char* outPath) {
    (void)flags;
    ++state().calls;
    platform::record("halvane", "cndtokwk",
                     [&] { return std::string(cndPath ? cndPath : "") + " -> " + (outPath ? outPath : ""); });
    if (state().answer != 0) return state().answer;
    std::string in = hostPath(cndPath);
    if (in.empty() || !outPath || !*outPath) return 2;
    state().last = halvane::CondensedImportReport();
    // Only a regular file is taken (a FIFO or a device is never waited on),
    // and one of at least one record within the bound.
    std::string bytes;
    if (platform::files::readRegularFile(in, kCndtokwkMaxFileSize, bytes) != platform::files::ReadStatus::Ok ||
        bytes.size() < 5)
        return 2;
    UnifiedDesign design;
    design.setDesignName(baseName(in));
    state().last = halvane::readCondensedRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), design);
    design.updateStitchDesign();
    return design.save(PString(hostPath(outPath)), PDFF_TVX);
}

void halvane::setCndtokwkAnswer(int answer) { state().answer = answer; }
int halvane::cndtokwkCalls() { return state().calls; }
halvane::CondensedImportReport halvane::lastCondensedImport() { return state().last; }

int cndtokwkDllBuild() { return 242; }
