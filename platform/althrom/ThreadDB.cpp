#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "win32/ini.h"
#include <algorithm>
#include <iterator>
#include <strings.h>

namespace {
struct State {
    PString dir;
    bool shutDown = false;
    std::vector<ThreadProperty> custom;  // the custom chart, brand 1
};
State& state() { return platform::processState<State>(); }
}  // namespace

ThreadDB::~ThreadDB() = default;

PString ThreadDB::getDir() const { return state().dir; }

void ThreadDB::setThreadDir(const PString& dir) {
    state().dir = dir;
    state().shutDown = false;
    platform::record("althrom", "setThreadDir", [&] { return dir.str(); });
}

void ThreadDB::shutdown() {
    state().shutDown = true;
    platform::record("althrom", "shutdown");
}

int ThreadDB::isShutDown() { return state().shutDown ? 1 : 0; }

namespace {
const COLORREF kDefaultThreads[] = {RGB(0, 0, 0),     RGB(200, 30, 30),  RGB(30, 120, 200), RGB(240, 200, 0),
                                    RGB(30, 160, 70), RGB(150, 60, 170), RGB(240, 130, 40), RGB(120, 120, 120)};
constexpr int kDefaultCount = static_cast<int>(std::size(kDefaultThreads));
}  // namespace

ThreadProperty ThreadDB::getDefaultThread(int i) {
    return ThreadProperty(kDefaultThreads[std::max(i, 0) % kDefaultCount]);
}

int ThreadDB::readDefaultThreads(ThreadPalette& palette, int count) {
    palette.clear();
    int n = count > 0 ? count : kDefaultCount;
    for (int i = 0; i < n; ++i) palette.add(getDefaultThread(i));
    return 0;
}

namespace {
// The charts the program ships with: brand number, name and the colours of
// codes 1000 onwards. Brand 1 is the user's own chart.
// Every thread of a shipped chart is of the chart's material type.
struct Brand {
    int number;
    const char* name;
    int type;
};
constexpr Brand kBrands[] = {{1, "Custom", 0}, {2, "Brindle Rayon 40", 2}, {3, "Brindle Poly 40", 5}};
const COLORREF kChart[] = {RGB(255, 255, 255), RGB(0, 0, 0),     RGB(200, 30, 30),   RGB(30, 120, 200),
                           RGB(240, 200, 0),   RGB(30, 160, 70), RGB(150, 60, 170),  RGB(240, 130, 40),
                           RGB(120, 120, 120), RGB(90, 50, 20),  RGB(250, 170, 190), RGB(0, 90, 90)};
constexpr int kFirstCode = 1000;

std::vector<ThreadProperty> chartOf(int brand) {
    if (brand == 1) return state().custom;
    std::vector<ThreadProperty> chart;
    for (const Brand& b : kBrands)
        if (b.number == brand && brand != 1)
            for (int i = 0; i < static_cast<int>(std::size(kChart)); ++i) {
                PString code(std::to_string(kFirstCode + i));
                chart.emplace_back(kChart[i], PString(b.name) + " " + code, code, brand);
                chart.back().setType(b.type);
            }
    return chart;
}
}  // namespace

int ThreadDB::stringToBrand(const PString& name) {
    for (const Brand& b : kBrands)
        if (strcasecmp(b.name, name.c_str()) == 0) return b.number;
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
    for (const ThreadProperty& t : chartOf(brand))
        if (t.code == code) {
            thread = t;
            return 1;
        }
    return 0;
}

int ThreadDB::readData(int brand, ThreadPalette& palette) {
    if (brandToString(brand).isEmpty()) return 1;
    palette.clear();
    for (const ThreadProperty& t : chartOf(brand)) palette.add(t);
    return 0;
}

int ThreadDB::writeData(const ThreadProperty& thread, int index) {
    if (thread.brand != 1) return 1;
    std::vector<ThreadProperty>& custom = state().custom;
    if (index >= 0 && index < static_cast<int>(custom.size()))
        custom[static_cast<size_t>(index)] = thread;
    else
        custom.push_back(thread);
    return 0;
}

namespace {
constexpr const char* kDefaultsSection = "Defaults";
constexpr const char* kPalettesSection = "Palettes";

std::string defaultsPath() {
    std::string dir = state().dir.str();
    if (dir.empty()) return {};
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir + ThreadDB::kDefaultsFile;
}

PString storedDefault(const char* key) {
    std::string value;
    const std::string path = defaultsPath();
    if (path.empty() || !platform::ini::getString(path, kDefaultsSection, key, value)) return PString();
    return PString(value.c_str());
}

int storeDefault(const char* key, const PString& value) {
    const std::string path = defaultsPath();
    if (path.empty()) return 0;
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
        if (platform::ini::getString(path, kPalettesSection, key, name) && !name.empty())
            names.add(PString(name.c_str()));
    }
    return names;
}

PString ThreadDB::getRecentUsedDB() { return storedDefault("RecentUsedDB"); }
PString ThreadDB::getDefaultPalette() { return storedDefault("DefaultPalette"); }
int ThreadDB::setRecentUsedDB(const PString& name) { return storeDefault("RecentUsedDB", name); }
int ThreadDB::setDefaultPalette(const PString& name) { return storeDefault("DefaultPalette", name); }
