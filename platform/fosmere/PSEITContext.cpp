/*
 * Keeps the laser machines, work areas and bridges in memory and moves them to and from a text
 * file of semicolon-separated lines. initSEITContext empties the tables, remembers the path and
 * feeds each line to parseLine, which hands it to the matching add method; importSMDFile uses the
 * same route but adds to what is already there. saveSEITContext writes the tables back to the
 * remembered path, so it needs an earlier initSEITContext. A failed read is remembered in kept_
 * and blocks saving, so a file that could not be loaded is not replaced by an incomplete context.
 */
#include "fosmere/PSEITContext.h"
#include "core/SafeFile.h"
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {
// An empty line gives no fields, and a closing semicolon adds none: "area;3;Top;400;300;" splits
// into five, so it counts as an area without a display width.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, ';')) f.push_back(item);
    return f;
}
double pSEITContextNumber(const std::string& s) { return PString(s).toDouble(0); }
// A description line is bounded: longer lines are not ours.
constexpr size_t kPSEITContextMaxLine = 1024;
constexpr int kMaxEntries = 10000;
// A cut drawn wider than this would hide the design under it.
constexpr double kMaxDisplayWidth = 64;

// The lines of a regular file within the bounds; the status says what was
// found (a FIFO or a device is never read).
platform::files::ReadStatus readLines(const PString& path, std::vector<std::string>& lines) {
    std::string data;
    // The limit is 10000 lines of 1024 characters plus two for the line ending, 10260000 bytes in
    // all.
    auto status = platform::files::readRegularFile(path.str(), kMaxEntries * (kPSEITContextMaxLine + 2), data);
    std::istringstream in(data);
    std::string line;
    while (static_cast<int>(lines.size()) < kMaxEntries && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return status;
}
}  // namespace

// Answers 1 only when a table gained an entry, since importSMDFile adds the answers up. A line
// with an unknown keyword or a wrong number of fields is skipped with 0.
int PSEITContext::parseLine(const PString& text) {
    if (text.length() > static_cast<int>(kPSEITContextMaxLine)) return 0;
    auto f = fields(text.str());
    if (f.empty()) return 0;
    if (f[0] == "machine" && f.size() == 4)
        return addMachine(SEITMachine{PString(f[1]), pSEITContextNumber(f[2]), pSEITContextNumber(f[3])});
    if (f[0] == "area" && (f.size() == 5 || f.size() == 6)) {
        // A width that is no width draws the thinnest line.
        const double shown = f.size() == 6 ? pSEITContextNumber(f[5]) : 0;
        const float display = std::isfinite(shown) && shown > 0 && shown <= kMaxDisplayWidth ? float(shown) : 0;
        return addWorkArea(SEITWorkArea{PString(f[1]).toInt(0), PString(f[2]), pSEITContextNumber(f[3]),
                                        pSEITContextNumber(f[4]), display});
    }
    if (f[0] == "bridge" && f.size() == 3) {
        addLaserBridge(LaserBridge{pSEITContextNumber(f[1]), pSEITContextNumber(f[2])});
        return 1;
    }
    if (f[0] == "default" && f.size() == 2) {
        // An index outside the present table is ignored, so this line works only after the areas
        // it counts: "default;2" needs three areas already added.
        setWorkareaDefaultIdx(PString(f[1]).toInt(0));
        return 0;
    }
    return 0;
}

int PSEITContext::initSEITContext(const PString& path, int flags) {
    path_ = path;
    flags_ = flags;
    bridges_.clear();
    machines_.clear();
    areas_.clear();
    // Areas leave the table only in this method, so resetting the index here keeps it from
    // pointing past the end.
    defaultArea_ = 0;
    kept_.clear();
    std::vector<std::string> lines;
    auto status = readLines(path, lines);
    // A missing file is no obstacle: kept_ stays empty and a later save may create it.
    if (status != platform::files::ReadStatus::Ok && status != platform::files::ReadStatus::Missing) {
        kept_ = platform::files::describe(status);
        platform::files::reportKeptFile(path.str(), kept_);
    }
    for (auto& line : lines) parseLine(PString(line));
    return 1;
}

int PSEITContext::saveSEITContext() {
    if (path_.isEmpty() || !kept_.empty()) return 0;
    std::ostringstream out;
    for (const auto& m : machines_) out << "machine;" << m.name.str() << ";" << m.width << ";" << m.height << "\n";
    for (const auto& a : areas_) {
        out << "area;" << a.id << ";" << a.name.str() << ";" << a.width << ";" << a.height;
        // Areas without a width of their own keep the line they had.
        if (a.displayWidth > 0) out << ";" << a.displayWidth;
        out << "\n";
    }
    for (const auto& b : bridges_) out << "bridge;" << b.width << ";" << b.spacing << "\n";
    // Written after the areas because parseLine checks the index against those already read.
    out << "default;" << defaultArea_ << "\n";
    std::string why;
    if (platform::files::writeFileSafely(path_.str(), out.str(), &why)) return 1;
    platform::files::reportKeptFile(path_.str(), why);
    return 0;
}

int PSEITContext::importSMDFile(const PString& path) {
    std::vector<std::string> lines;
    auto status = readLines(path, lines);
    // A file over the size limit is not refused here; the lines readLines handed over are still
    // added. A missing one answers -1.
    if (status != platform::files::ReadStatus::Ok && status != platform::files::ReadStatus::TooLarge) return -1;
    int added = 0;
    for (auto& line : lines) added += parseLine(PString(line));
    return added;
}

int PSEITContext::removeLaserBridge(int index) {
    if (index < 0 || index >= bridges_.length()) return 0;
    bridges_.remove(index);
    return 1;
}

// Machines compare by name alone, so a known name with other sizes is refused and the first entry
// stays.
int PSEITContext::addMachine(const SEITMachine& m) {
    if (m.name.isEmpty() || machines_.find(m) >= 0) return 0;
    machines_.add(m);
    return 1;
}

int PSEITContext::addWorkArea(const SEITWorkArea& a) {
    if (areas_.find(a) >= 0) return 0;
    areas_.add(a);
    return 1;
}

// The zero sizes are only filler for the probe, as the comparison looks at the name.
int PSEITContext::removeMachine(const PString& name) { return machines_.removeValue(SEITMachine{name, 0, 0}) ? 1 : 0; }

PList<int> PSEITContext::getWorkareasID() const {
    PList<int> ids;
    for (const auto& a : areas_) ids.add(a.id);
    return ids;
}
