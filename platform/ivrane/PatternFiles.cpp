/*
 * Reads and writes fill-pattern files, keeps the programmed patterns of each table, and loads
 * pattern folders into the library tables. A folder loader sets the design if it is given one,
 * collects the patterns of all readable files in a local list, and changes the table's patterns
 * only after the folder has been read. Programmed patterns are kept in process state by table
 * address, and every access takes the same mutex. registerIvranePatternLoaders connects the
 * loaders and the two sources of choice names to the settings library, so it has to run before
 * that library can use them.
 */
#include "ivrane/PatternFiles.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "hestor/MemoryStream.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/tamsic.h"
#include "win32/files.h"
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {
// The terminating null is not part of the file: both uses take sizeof - 1, which is 6 bytes.
constexpr char kFillPatternMagic[] = "BRFPT1";
// Ample for a sound file: 6 bytes of magic, 4 of length, a name of at most 260 and 8 for the
// stitch length make 278.
constexpr size_t kFillPatternMaxBytes = 4096;

// The patterns of each programmed table (process state: a test reset
// empties them).
struct ProgrammedTables {
    // The key is the table's address, which keeps the programmed and the lock-stitch patterns
    // apart; a table must stay where it is while it has patterns here.
    std::map<const GProgrammedPatTable*, std::vector<PProgrammedPattern>> byTable;
};
using ProgrammedGuard = platform::Guarded<ProgrammedTables>;
ProgrammedGuard& programmedTables() { return platform::processState<ProgrammedGuard>(); }
}  // namespace

int writeFillPatternFile(const PFillPattern& pattern, const PString& path) {
    MemoryStream out;
    out.write(kFillPatternMagic, sizeof kFillPatternMagic - 1);
    pattern.write(out);
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), out.getBytes()) ? 0 : -1;
}

// Fills a local pattern and assigns it last, so each return of 1 leaves the caller's pattern
// alone. Bytes left over after the pattern count as another layout.
int readFillPatternFile(PFillPattern& pattern, const PString& path) {
    std::string data;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), kFillPatternMaxBytes, data) !=
        platform::files::ReadStatus::Ok)
        return 1;
    const size_t magic = sizeof kFillPatternMagic - 1;
    // The size is tested first, so memcmp never runs past the end of a short file.
    if (data.size() < magic || std::memcmp(data.data(), kFillPatternMagic, magic) != 0) return 1;
    MemoryStream in(data.data() + magic, data.size() - magic);
    PFillPattern read;
    if (read.read(in) != 0 || in.bytesLeft() != 0) return 1;
    pattern = read;
    return 0;
}

void addProgrammedPattern(GProgrammedPatTable& table, const PProgrammedPattern& pattern) {
    auto& state = programmedTables();
    std::lock_guard<std::mutex> g(state.m);
    std::vector<PProgrammedPattern>& patterns = state.byTable[&table];
    for (PProgrammedPattern& p : patterns)
        if (p.getName() == pattern.getName()) {
            // Replaces in place: the pattern keeps its position in the list, and so in the names
            // offered as choices.
            p = pattern;
            return;
        }
    patterns.push_back(pattern);
}

// The pointer leads into the table's vector and outlives the lock, so it is good only until the
// next pattern is added to that table, which may move or overwrite the one found.
const PProgrammedPattern* lookupProgrammedPattern(const GProgrammedPatTable& table, const PString& name) {
    auto& state = programmedTables();
    std::lock_guard<std::mutex> g(state.m);
    // Uses find, not [], so asking about a table without patterns makes no entry for it.
    auto it = state.byTable.find(&table);
    if (it == state.byTable.end()) return nullptr;
    for (const PProgrammedPattern& p : it->second)
        if (p.getName() == name) return &p;
    return nullptr;
}

int programmedPatternCount(const GProgrammedPatTable& table) {
    auto& state = programmedTables();
    std::lock_guard<std::mutex> g(state.m);
    auto it = state.byTable.find(&table);
    return it == state.byTable.end() ? 0 : static_cast<int>(it->second.size());
}

namespace {
int loadFillPatternFolder(PDesign* design, int reload) {
    (void)reload;
    // A null design leaves the one set before. This happens ahead of the reading, so the design
    // changes even if the folder then can't be listed.
    if (design) gFillManager.setDesign(design);
    std::vector<PFillPattern> read;
    const int took = readPatternFolder(gFillPatternPath, ".fpt", [&](const std::string& path) {
        PFillPattern p;
        if (readFillPatternFile(p, PString(path)) != 0) return false;
        read.push_back(p);
        return true;
    });
    if (took < 0) return -1;
    for (const PFillPattern& p : read) {
        // An old pattern of the same id goes first, since add would otherwise leave two. Of two
        // files with one id, the one read later stays.
        gFillManager.removePattern(p.getId());
        gFillManager.add(new PFillPattern(p));
    }
    return 0;
}

// Shared by the programmed and the lock-stitch tables, whose files have the same layout. A pattern
// with an empty name is turned away, because names are how the table's patterns are found and
// replaced.
int loadProgrammedFolder(GProgrammedPatTable& table, const PString& folder, const char* extension, PDesign* design) {
    if (design) table.setDesign(design);
    std::vector<PProgrammedPattern> read;
    const int took = readPatternFolder(folder, extension, [&](const std::string& path) {
        PProgrammedPattern p;
        if (p.read(PString(path)) != 0 || p.getName().isEmpty()) return false;
        read.push_back(p);
        return true;
    });
    if (took < 0) return -1;
    for (const PProgrammedPattern& p : read) addProgrammedPattern(table, p);
    return 0;
}

int loadProgrammedPatternFolder(PDesign* design, int reload) {
    (void)reload;
    return loadProgrammedFolder(gProgrammedPatManager, gProgrammedPatternPath, ".pfl", design);
}

int loadLockStitchFolder(PDesign* design, int reload) {
    (void)reload;
    return loadProgrammedFolder(gLockstitchManager, gLockstitchPath, ".lck", design);
}

// Reads the folder's files of the kind into the table: every file is read
// before the table changes, so a folder that cannot be listed leaves it as
// it was.
template <class T>
int loadNamedPatternFolder(PNamedPatternList<T>& table, const PString& folder, const char* extension, PDesign* design) {
    if (design) table.setDesign(design);
    std::vector<T> read;
    const int took = readPatternFolder(folder, extension, [&](const std::string& path) {
        T p;
        if (p.read(PString(path)) != 0) return false;
        read.push_back(p);
        return true;
    });
    if (took < 0) return -1;
    for (const T& p : read) table.add(p);
    return 0;
}

// The flag is ignored: each call reads the folder again.
int loadCarveTileFolder(PDesign* design, int reload) {
    (void)reload;
    return loadNamedPatternFolder(gTileVecPatManager, gCarveTilePatternPath, ".ctl", design);
}

int loadUnderlayFolder(PDesign* design, int reload) {
    (void)reload;
    return loadNamedPatternFolder(gUnderlayPatManager, gUnderlayPatternPath, ".upt", design);
}
}  // namespace

namespace {
// The names the carve tile and programmed pattern settings may take: what
// their libraries hold when asked, in the order loaded.
class CarveTileNames : public PChoiceSource {
public:
    PList<PString> getChoiceNames() const override {
        PList<PString> names;
        for (int i = 0; i < gTileVecPatManager.length(); ++i) names.add(gTileVecPatManager.get(i).getName());
        return names;
    }
};
// Copies the names while holding the lock, so the list stays good when patterns are added later. A
// table without an entry gives an empty list.
class ProgrammedPatternNames : public PChoiceSource {
public:
    PList<PString> getChoiceNames() const override {
        PList<PString> names;
        auto& state = programmedTables();
        std::lock_guard<std::mutex> g(state.m);
        auto it = state.byTable.find(&gProgrammedPatManager);
        if (it != state.byTable.end())
            for (const PProgrammedPattern& p : it->second) names.add(p.getName());
        return names;
    }
};
// The settings library is given the addresses of these two objects, so they live as long as the
// program and not just during registration.
const CarveTileNames kCarveTileNames;
const ProgrammedPatternNames kProgrammedPatternNames;
}  // namespace

void registerIvranePatternLoaders() {
    setPatternChoiceSource(gCarveTilePattern, &kCarveTileNames);
    setPatternChoiceSource(gProgrammedPattern, &kProgrammedPatternNames);
    setPatternLoader("initFillPattern", loadFillPatternFolder);
    setPatternLoader("initProgrammedPattern", loadProgrammedPatternFolder);
    setPatternLoader("initLockStitch", loadLockStitchFolder);
    setPatternLoader("initCarvePattern", loadCarveTileFolder);
    setPatternLoader("initUnderlayPattern", loadUnderlayFolder);
}
