/*
 * Serves thread charts, default threads and a few stored settings out of one State shared by the
 * static methods. Charts are read from their files on first use and then answered from memory,
 * until the folder they came from is set again. Changes to the custom chart work on a copy that
 * storeCustom writes to the file before it replaces the chart in memory. Settings in the defaults
 * file are not held in memory: each call goes to the file.
 */
#include "althrom/ThreadDB.h"
#include "althrom/ThreadChartFile.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "win32/ini.h"
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <strings.h>

namespace {
struct State {
    PString dir;
    PString chartDir;
    bool shutDown = false;
    // The custom chart, brand 1, as its file holds it once loaded.
    std::vector<ThreadProperty> custom;
    bool customLoaded = false;
    // Its file could not be read whole: it is kept aside before the first
    // write replaces it.
    bool customUnreadable = false;
    // The shipped charts read so far, by brand.
    std::map<int, std::vector<ThreadProperty>> shipped;
    // Filled together with shipped, so a brand found there has its entry here too.
    std::map<int, bool> shippedUnreadable;
    PString chartError;
};
State& state() { return platform::processState<State>(); }
}  // namespace

ThreadDB::~ThreadDB() = default;

PString ThreadDB::getDir() const { return state().dir; }

// Forgets the custom chart of the former folder, so the next use reads the new folder's file. The
// shipped charts stay, since they depend on the chart folder alone.
void ThreadDB::setThreadDir(const PString& dir) {
    state().dir = dir;
    state().shutDown = false;
    state().custom.clear();
    state().customLoaded = false;
    state().customUnreadable = false;
    platform::record("althrom", "setThreadDir", [&] { return dir.str(); });
}

void ThreadDB::shutdown() {
    state().shutDown = true;
    platform::record("althrom", "shutdown");
}

int ThreadDB::isShutDown() { return state().shutDown ? 1 : 0; }

// Drops the shipped charts along with their unreadable marks, so they are read again from the new
// folder. References chartOf handed out for them end here.
void ThreadDB::setChartDir(const PString& dir) {
    state().chartDir = dir;
    state().shipped.clear();
    state().shippedUnreadable.clear();
}

PString ThreadDB::getChartDir() { return state().chartDir; }

namespace {
const COLORREF kDefaultThreads[] = {RGB(0, 0, 0),     RGB(200, 30, 30),  RGB(30, 120, 200), RGB(240, 200, 0),
                                    RGB(30, 160, 70), RGB(150, 60, 170), RGB(240, 130, 40), RGB(120, 120, 120)};
constexpr int kDefaultCount = static_cast<int>(std::size(kDefaultThreads));
}  // namespace

ThreadProperty ThreadDB::getDefaultThread(int i) {
    // With the 8 colours above, i = 9 gives 9 % 8 = 1, the second one. The clamp comes first
    // because % keeps the sign of a negative i, which would index before the array.
    return ThreadProperty(kDefaultThreads[std::max(i, 0) % kDefaultCount]);
}

int ThreadDB::readDefaultThreads(ThreadPalette& palette, int count) {
    palette.clear();
    // A count of 10 gives the 8 defaults and then the first two again.
    int n = count > 0 ? count : kDefaultCount;
    for (int i = 0; i < n; ++i) palette.add(getDefaultThread(i));
    return 0;
}

namespace {
// The charts: brand number and name. Brand 1 is the user's own chart; the
// others are shipped as files.
struct Brand {
    int number;
    const char* name;
};
constexpr Brand kBrands[] = {{1, "Custom"}, {2, "Brindle Rayon 40"}, {3, "Brindle Poly 40"}};
constexpr int kCustomBrand = 1;

std::string inFolder(const PString& folder, const std::string& name) {
    std::string dir = folder.str();
    // An empty result means there is no folder and so no file; callers test for it before they
    // touch the disk.
    if (dir.empty()) return {};
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir + name;
}

std::string customPath() { return inFolder(state().dir, ThreadDB::kCustomFile); }

void noteUnreadable(const std::string& path, const std::string& why) {
    // Holds the latest failure; a chart read whole later does not clear it.
    state().chartError = PString((path + ": " + why).c_str());
    platform::files::reportKeptFile(path, why);
}

// The custom chart, read from its file the first time it is needed.
std::vector<ThreadProperty>& custom() {
    State& s = state();
    if (!s.customLoaded) {
        // Set before the read, so a file that fails is tried and reported once, not at every use;
        // setThreadDir allows the next try.
        s.customLoaded = true;
        s.customUnreadable = false;
        const std::string path = customPath();
        std::string why;
        // A missing file is no error: the chart is then empty and customUnreadable stays false.
        if (!path.empty() &&
            threadchart::readChartFile(path, kCustomBrand, s.custom, why) == threadchart::ReadResult::Unreadable) {
            s.customUnreadable = true;
            noteUnreadable(path, why);
        }
    }
    return s.custom;
}

// Gives the brand's chart from memory, reading it first if need be. The reference points into
// State: a std::map keeps its elements in place when others are added, so reading another brand
// does not disturb it.
const std::vector<ThreadProperty>& chartOf(int brand, bool* unreadable = nullptr) {
    if (brand == kCustomBrand) {
        const std::vector<ThreadProperty>& c = custom();
        if (unreadable) *unreadable = state().customUnreadable;
        return c;
    }
    State& s = state();
    auto found = s.shipped.find(brand);
    if (found == s.shipped.end()) {
        std::vector<ThreadProperty> threads;
        bool bad = false;
        for (const Brand& b : kBrands)
            if (b.number == brand) {
                // Brand 2, for example, is read from "Brindle Rayon 40.tdb" in the chart folder.
                const std::string path = inFolder(s.chartDir, std::string(b.name) + ThreadDB::kChartExtension);
                std::string why;
                if (!path.empty() &&
                    threadchart::readChartFile(path, brand, threads, why) == threadchart::ReadResult::Unreadable) {
                    bad = true;
                    noteUnreadable(path, why);
                }
            }
        s.shippedUnreadable[brand] = bad;
        // An empty chart is stored as well when the file is missing or unreadable, so later calls
        // don't go back to the disk.
        found = s.shipped.emplace(brand, std::move(threads)).first;
    }
    if (unreadable) *unreadable = s.shippedUnreadable[brand];
    return found->second;
}

// Makes the chart the custom chart's file; on failure the file and the
// chart in memory stay as they were.
int storeCustom(const std::vector<ThreadProperty>& chart) {
    State& s = state();
    const std::string path = customPath();
    if (path.empty()) return ThreadDB::kNotSaved;
    // A first thread makes the folder.
    std::error_code ec;
    // Taking ec keeps a failure from throwing; the write below decides what is answered.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // In this state the chart in memory began empty, so writing it would lose what the old file
    // held. If the copy can't be made, nothing is written.
    if (s.customUnreadable) {
        // The file that could not be read is kept, not overwritten.
        if (!platform::files::copyFileSafely(path, path + ".unreadable")) return ThreadDB::kNotSaved;
    }
    if (!platform::files::writeFileSafely(path, threadchart::chartText(chart))) return ThreadDB::kNotSaved;
    // Comes after the write, so a failed one leaves memory matching the file.
    s.custom = chart;
    s.customUnreadable = false;
    return ThreadDB::kSaved;
}
}  // namespace

int ThreadDB::stringToBrand(const PString& name) {
    for (const Brand& b : kBrands)
        if (strcasecmp(b.name, name.c_str()) == 0) return b.number;
    // Brand numbers start at 1, which leaves 0 free for "none".
    return 0;
}

PString ThreadDB::brandToString(int brand) {
    for (const Brand& b : kBrands)
        if (b.number == brand) return b.name;
    return PString();
}

PList<PString> ThreadDB::getBrandsList() {
    PList<PString> names;
    for (const Brand& b : kBrands) names.add(b.name);
    return names;
}

int ThreadDB::readData(int brand, const PString& code, ThreadProperty& thread) {
    // Checked first because chartOf would otherwise store an empty chart under an unknown number.
    if (brandToString(brand).isEmpty()) return 0;
    // When a code occurs twice, the first thread in the chart is the one found. An unreadable
    // chart is empty here and so answers 0, like a code it doesn't hold.
    for (const ThreadProperty& t : chartOf(brand))
        if (t.code == code) {
            thread = t;
            return 1;
        }
    return 0;
}

int ThreadDB::readData(int brand, ThreadPalette& palette) {
    if (brandToString(brand).isEmpty()) return 1;
    bool unreadable = false;
    const std::vector<ThreadProperty>& chart = chartOf(brand, &unreadable);
    palette.clear();
    for (const ThreadProperty& t : chart) palette.add(t);
    return unreadable ? 2 : 0;
}

PString ThreadDB::getChartError() { return state().chartError; }

int ThreadDB::writeData(const ThreadProperty& thread, int index) {
    if (thread.brand != kCustomBrand) return kRefused;
    // The change is made on a copy, since custom() returns the chart in State itself, which must
    // stay as it was if the write fails.
    std::vector<ThreadProperty> chart = custom();
    // In a chart of 3, index 1 replaces the second thread, while 3 or -1 appends a fourth.
    if (index >= 0 && index < static_cast<int>(chart.size()))
        chart[static_cast<size_t>(index)] = thread;
    else
        chart.push_back(thread);
    return storeCustom(chart);
}

int ThreadDB::addThread(const ThreadProperty& thread) {
    if (thread.brand != kCustomBrand) return kRefused;
    std::vector<ThreadProperty> chart = custom();
    chart.push_back(thread);
    return storeCustom(chart);
}

int ThreadDB::deleteData(const PString& code, int index) {
    std::vector<ThreadProperty> chart = custom();
    // Deleting moves threads about, so an index kept from earlier may now point at another thread;
    // comparing the code catches that.
    if (index < 0 || index >= static_cast<int>(chart.size()) || chart[static_cast<size_t>(index)].code != code)
        return kRefused;
    // Deleting index 1 from A, B, C, D leaves A, D, C: the order of the chart is not kept.
    chart[static_cast<size_t>(index)] = chart.back();
    chart.pop_back();
    return storeCustom(chart);
}

int ThreadDB::clearDataBase() { return storeCustom({}); }

namespace {
constexpr const char* kDefaultsSection = "Defaults";
constexpr const char* kPalettesSection = "Palettes";

std::string defaultsPath() { return inFolder(state().dir, ThreadDB::kDefaultsFile); }

PString storedDefault(const char* key) {
    std::string value;
    const std::string path = defaultsPath();
    // A missing folder, file or key looks the same to the caller: an empty string.
    if (path.empty() || !platform::ini::getString(path, kDefaultsSection, key, value)) return PString();
    return PString(value.c_str());
}

// Answers 1 for success and 0 for failure, the reverse of kSaved and the other codes of the custom
// chart.
int storeDefault(const char* key, const PString& value) {
    const std::string path = defaultsPath();
    if (path.empty()) return 0;
    // The folder may not be there before the first thing kept in it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string k = key, v = value.str();
    return platform::ini::write(path, kDefaultsSection, &k, &v) ? 1 : 0;
}
}  // namespace

PList<PString> ThreadDB::getPalettesList() {
    PList<PString> names;
    const std::string path = defaultsPath();
    if (path.empty()) return names;
    for (const std::string& key : platform::ini::keyNames(path, kPalettesSection)) {
        std::string name;
        // The palette's name is the value stored under the key, not the key itself; keys with an
        // empty value are left out.
        if (platform::ini::getString(path, kPalettesSection, key, name) && !name.empty())
            names.add(PString(name.c_str()));
    }
    return names;
}

// The getters and setters share their key strings, so a key must be changed in both.
PString ThreadDB::getRecentUsedDB() { return storedDefault("RecentUsedDB"); }
PString ThreadDB::getDefaultPalette() { return storedDefault("DefaultPalette"); }
int ThreadDB::setRecentUsedDB(const PString& name) { return storeDefault("RecentUsedDB", name); }
int ThreadDB::setDefaultPalette(const PString& name) { return storeDefault("DefaultPalette", name); }
