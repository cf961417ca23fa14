/*
 * Fills pattern tables from folders of files, and keeps the hooks other code sets: a reporter,
 * loaders by name and choice sources by label. The sequin shape, connection end and sequin pattern
 * loaders go through loadNamedPatterns, which collects the entries by way of readPatternFolder and
 * then adds them to the table. The fill, underlay, carve, programmed and lock stitch loaders pass
 * the call to the function registered under their own name. One mutex guards the hooks and is
 * released before a loader or reporter is called, so that these may call back into this code.
 */
#include "tamsic/PatternLibraries.h"
#include "core/platform.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "win32/files.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The storage behind the global path references below. It has no mutex, so a path must not change
// while a loader on another thread reads it.
struct PatternFolders {
    PString fill, carveTile, programmed, lockstitch, sequinShape, sequinPattern, customConnectionEnd, underlay;
};
PatternFolders& folders() { return platform::processState<PatternFolders>(); }

// The hooks and what was already reported, under one mutex. Choice sources are keyed by the
// label's address, so an equal label elsewhere does not find them.
struct PatternLoaderState {
    BadPatternReporter reporter;
    std::map<std::string, PatternLoader> loaders;
    // Folders already said to be unreadable: each is told once.
    std::set<std::string> unreadableTold;
    std::map<const PLabel*, const PChoiceSource*> choiceSources;
};
using PatternLoaderGuard = platform::Guarded<PatternLoaderState>;
PatternLoaderGuard& loaderState() { return platform::processState<PatternLoaderGuard>(); }

std::string lowerPatternExtension(std::string text) {
    // tolower is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void recordPatternLoader(const char* name, PDesign* design, int reload) {
    platform::record("tamsic", name,
                     [&] { return std::string(design ? "design " : "none ") + std::to_string(reload); });
}

// A registered loader of a kind above this library: its answer, else 0.
int runRegisteredLoader(const char* name, PDesign* design, int reload) {
    // The pointer is copied under the lock and called after it: the mutex is not recursive, so a
    // loader that reports a bad file would otherwise block itself.
    PatternLoader loader = nullptr;
    {
        auto& state = loaderState();
        std::lock_guard<std::mutex> g(state.m);
        auto it = state.loaders.find(name);
        if (it != state.loaders.end()) loader = it->second;
    }
    return loader ? loader(design, reload) : 0;
}

// Reads the kind's folder into its table: entries of the files' names are
// replaced, the others (a design's own, a file since removed) stay.
template <class T, class Reader>
int loadNamedPatterns(PNamedTable<T>& table, const PString& folder, const std::string& extension, PDesign* design,
                      Reader readOne) {
    // Done before reading, so the table gets the design even if the folder cannot be listed;
    // without a design the table keeps the one it has.
    if (design) table.setDesign(design);
    // Entries wait here until the whole folder is done; the table itself is changed only after
    // that.
    std::vector<T> read;
    const int took = readPatternFolder(folder, extension, [&](const std::string& path) {
        T entry;
        // An entry without a name is refused like an unreadable file, and the false makes
        // readPatternFolder report it.
        if (readOne(entry, PString(path)) != 0 || entry.getName().isEmpty()) return false;
        read.push_back(std::move(entry));
        return true;
    });
    if (took < 0) return -1;
    for (const T& entry : read) table.add(entry);
    return 0;
}
}  // namespace

// References to the fields of the one struct, so assigning to such a name changes what the next
// loader call reads.
PString& gFillPatternPath = folders().fill;
PString& gCarveTilePatternPath = folders().carveTile;
PString& gProgrammedPatternPath = folders().programmed;
PString& gLockstitchPath = folders().lockstitch;
PString& gSequinShapePath = folders().sequinShape;
PString& gSequinPatternPath = folders().sequinPattern;
PString& gCustomConnectionEndPath = folders().customConnectionEnd;
PString& gUnderlayPatternPath = folders().underlay;

void setBadPatternReporter(BadPatternReporter reporter) {
    auto& state = loaderState();
    std::lock_guard<std::mutex> g(state.m);
    state.reporter = std::move(reporter);
}

// Copies the reporter under the lock and calls it outside, so it may itself set another. The
// report is recorded even when no reporter is set.
void reportBadPattern(const PString& path, const PString& reason) {
    BadPatternReporter reporter;
    {
        auto& state = loaderState();
        std::lock_guard<std::mutex> g(state.m);
        reporter = state.reporter;
    }
    platform::record("tamsic", "badPattern", [&] { return path.str() + ": " + reason.str(); });
    if (reporter) reporter(path, reason);
}

// The name must be spelled exactly as the init function passes it to runRegisteredLoader; a second
// loader of the same name replaces the first.
void setPatternLoader(const std::string& name, PatternLoader loader) {
    auto& state = loaderState();
    std::lock_guard<std::mutex> g(state.m);
    if (loader)
        state.loaders[name] = loader;
    else
        state.loaders.erase(name);
}

// Neither pointer is owned: label and source must live until the source is taken back with null.
void setPatternChoiceSource(const PLabel& label, const PChoiceSource* source) {
    auto& state = loaderState();
    std::lock_guard<std::mutex> g(state.m);
    if (source)
        state.choiceSources[&label] = source;
    else
        state.choiceSources.erase(&label);
}

const PChoiceSource* patternChoiceSource(const PLabel& label) {
    auto& state = loaderState();
    std::lock_guard<std::mutex> g(state.m);
    auto it = state.choiceSources.find(&label);
    return it == state.choiceSources.end() ? nullptr : it->second;
}

// Works in two steps, first listing all matching files and then reading them, so a listing that
// breaks off has read nothing.
int readPatternFolder(const PString& folder, const std::string& extension,
                      const std::function<bool(const std::string& path)>& read) {
    if (folder.isEmpty()) return 0;
    const std::string host = platform::files::hostPath(folder.str());
    std::error_code ec;
    if (!fs::is_directory(host, ec)) return -1;  // a folder not (yet) made: nothing to read
    // Both sides are put in lower case, dot included, so "A.PSS" is taken for ".pss".
    const std::string wanted = lowerPatternExtension(extension);
    std::vector<std::string> files;
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        // An error of its own: a file whose kind cannot be told is skipped, while an error in ec
        // would end the listing.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        if (lowerPatternExtension(it->path().extension().string()) != wanted) continue;
        files.push_back(it->path().string());
    }
    // The listing broke off part way; the files found so far are dropped rather than read as if
    // they were all.
    if (ec) {
        bool first = false;
        {
            auto& state = loaderState();
            std::lock_guard<std::mutex> g(state.m);
            // insert answers true only for a new path, so a folder is reported once in the life of
            // the process, however often it is loaded.
            first = state.unreadableTold.insert(host).second;
        }
        if (first) reportBadPattern(folder, "The folder cannot be read; its patterns are kept as they were.");
        return -1;
    }
    // Sorted before the cut, so that the same files are kept each time: of 10001 files the last by
    // path is left out.
    std::sort(files.begin(), files.end());
    if (files.size() > static_cast<size_t>(kMaxPatternFiles)) files.resize(static_cast<size_t>(kMaxPatternFiles));
    int took = 0;
    for (const std::string& file : files) {
        if (read(file))
            ++took;
        else
            reportBadPattern(PString(file), "The pattern file cannot be read; it was skipped.");
    }
    return took;
}

// Answers 0 when no loader is registered, the same as after a good load. The four loaders that
// follow work alike.
int initFillPattern(PDesign* design, int reload) {
    recordPatternLoader("initFillPattern", design, reload);
    return runRegisteredLoader("initFillPattern", design, reload);
}

int initUnderlayPattern(PDesign* design, int reload) {
    recordPatternLoader("initUnderlayPattern", design, reload);
    return runRegisteredLoader("initUnderlayPattern", design, reload);
}

int initCarvePattern(PDesign* design, int reload) {
    recordPatternLoader("initCarvePattern", design, reload);
    return runRegisteredLoader("initCarvePattern", design, reload);
}

int initProgrammedPattern(PDesign* design, int reload) {
    recordPatternLoader("initProgrammedPattern", design, reload);
    return runRegisteredLoader("initProgrammedPattern", design, reload);
}

int initLockStitch(PDesign* design, int reload) {
    recordPatternLoader("initLockStitch", design, reload);
    return runRegisteredLoader("initLockStitch", design, reload);
}

// Each file is read into a fresh shape, and a nonzero answer from its read counts as a bad file.
int initSequinShape(PDesign* design, int reload) {
    recordPatternLoader("initSequinShape", design, reload);
    return loadNamedPatterns(gSequinShapeManager, gSequinShapePath, ".pss", design,
                             [](PSequinShape& s, const PString& path) { return s.read(path); });
}

int initCustomConnectionEnd(PDesign* design, int reload) {
    recordPatternLoader("initCustomConnectionEnd", design, reload);
    return loadNamedPatterns(gCustomConnectionEndManager, gCustomConnectionEndPath, ".connectionEnd", design,
                             [](PCustomConnectionEnd& e, const PString& path) { return e.read(path); });
}

// readSequinPattern fits as the reader directly: it takes the entry and the path and answers 0 for
// success.
int initSequinPattern(PDesign* design, int reload) {
    recordPatternLoader("initSequinPattern", design, reload);
    return loadNamedPatterns(gSequinPatternManager, gSequinPatternPath, ".tvq", design, readSequinPattern);
}

// Only records the call. Identifiers 3 and 5 with reload 1 give "3,5, 1"; a null list and an empty
// one both give "none 1".
int initSEITWorkAreas(const PList<int>* workAreaIds, int reload) {
    platform::record("tamsic", "initSEITWorkAreas", [&] {
        std::string ids;
        if (workAreaIds)
            for (int id : *workAreaIds) ids += std::to_string(id) + ",";
        return (ids.empty() ? std::string("none") : ids) + " " + std::to_string(reload);
    });
    return 0;
}
