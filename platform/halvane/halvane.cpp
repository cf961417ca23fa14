#include "halvane/halvane.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "fosmere/PDesign.h"
#include <string>
#include <unistd.h>

namespace {
struct State {
    int answer = 0;
    int calls = 0;
};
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
    // Only a regular file is taken: a FIFO or a device is never waited on.
    int fd = platform::files::openRegularFile(in);
    if (fd < 0) return 2;
    ::close(fd);
    UnifiedDesign design;
    design.setDesignName(baseName(in));
    return design.save(PString(hostPath(outPath)), PDFF_TVX);
}

void halvane::setCndtokwkAnswer(int answer) { state().answer = answer; }
int halvane::cndtokwkCalls() { return state().calls; }

int cndtokwkDllBuild() { return 242; }
