#include "ivrane/ivrane.h"
#include "core/platform.h"
#include "hestor/MemoryStream.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
struct PatternTables {
    GPatTable fill;
    GVecPatTable tiles;
    GProgrammedPatTable programmed;
    GProgrammedPatTable lockStitches;
    void resetState() {
        fill.clear();
        for (PDesignBoundTable* t :
             {static_cast<PDesignBoundTable*>(&fill), static_cast<PDesignBoundTable*>(&tiles),
              static_cast<PDesignBoundTable*>(&programmed), static_cast<PDesignBoundTable*>(&lockStitches)})
            t->setDesign(nullptr);
    }
};
PatternTables& tables() { return platform::processState<PatternTables>(); }
}  // namespace

GPatTable& gFillManager = tables().fill;
GVecPatTable& gTileVecPatManager = tables().tiles;
GProgrammedPatTable& gProgrammedPatManager = tables().programmed;
GProgrammedPatTable& gLockstitchManager = tables().lockStitches;

namespace {
constexpr int32_t kMaxPatternName = 260;
}  // namespace

void PFillPattern::write(MemoryStream& out) const {
    out.writeLong(static_cast<int32_t>(id_.length()));
    out.write(id_.c_str(), static_cast<size_t>(id_.length()));
    out.writeDouble(stitchLength_);
}

int PFillPattern::read(MemoryStream& in) {
    int32_t n = 0;
    if (in.readCount(n, kMaxPatternName, 1) || n == 0) return 1;
    std::string name(static_cast<size_t>(n), '\0');
    double length = 0;
    if (in.read(name.data(), name.size()) || in.readDouble(length) || !std::isfinite(length) || length <= 0) return 1;
    id_ = PString(std::move(name));
    stitchLength_ = length;
    return 0;
}

int GPatTable::addPattern(PDesign* design, const PFillPattern& pattern) {
    if (lookup(pattern.getId(), design)) return 0;
    add(new PFillPattern(pattern));
    return 1;
}

int GPatTable::removePattern(const PString& name) {
    for (int i = 0; i < patterns_.length(); ++i)
        if (patterns_[i]->getId() == name) {
            remove(i);
            return 1;
        }
    return 0;
}

namespace {
constexpr char kPflMagic[8] = {'B', 'R', 'P', 'F', 'L', '0', '0', '1'};
constexpr int32_t kMaxDirections = 64, kMaxSteps = 1 << 20;
constexpr size_t kMaxPflBytes = 64u << 20;

void writeName(MemoryStream& out, const PString& name) {
    out.writeLong(static_cast<int32_t>(name.length()));
    out.write(name.c_str(), static_cast<size_t>(name.length()));
}

int readName(MemoryStream& in, PString& name) {
    int32_t n = 0;
    if (in.readCount(n, kMaxPatternName, 1)) return 1;
    std::string text(static_cast<size_t>(n), '\0');
    if (in.read(text.data(), text.size())) return 1;
    name = PString(std::move(text));
    return 0;
}

int readFinite(MemoryStream& in, double& v) { return in.readDouble(v) || !std::isfinite(v) ? 1 : 0; }
}  // namespace

int PProgrammedPattern::write(const PString& path) const {
    MemoryStream out;
    out.write(kPflMagic, sizeof kPflMagic);
    writeName(out, name_);
    out.writeLong(static_cast<int32_t>(description_.size()));
    for (const auto& [name, direction] : description_) {
        writeName(out, name);
        out.writeDouble(direction.getReference().x);
        out.writeDouble(direction.getReference().y);
        out.writeLong(static_cast<int32_t>(direction.getSteps().size()));
        for (const auto& [v, jump] : direction.getSteps()) {
            out.writeDouble(v.x);
            out.writeDouble(v.y);
            out.writeLong(jump);
        }
    }
    // Written beside the target first, so a failed write leaves the old
    // file whole.
    const std::string target = path.str(), part = target + ".part";
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        if (!f) return -1;
        f.write(out.data(), static_cast<std::streamsize>(out.getBytes().size()));
        f.close();
        if (!f) {
            std::remove(part.c_str());
            return -1;
        }
    }
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        std::remove(part.c_str());
        return -1;
    }
    return 0;
}

int PProgrammedPattern::read(const PString& path) {
    std::ifstream f(path.str(), std::ios::binary);
    if (!f) return 1;
    std::string bytes;
    char chunk[65536];
    while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(f.gcount()));
        if (bytes.size() > kMaxPflBytes) return 1;
    }
    MemoryStream in(bytes.data(), bytes.size());
    char magic[sizeof kPflMagic];
    if (in.read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kPflMagic)) return 1;
    PProgrammedPattern p;
    int32_t directions = 0;
    if (readName(in, p.name_) || in.readCount(directions, kMaxDirections, 12)) return 1;
    for (int32_t d = 0; d < directions; ++d) {
        PString name;
        PDirectionPattern::Vector reference;
        int32_t steps = 0;
        if (readName(in, name) || readFinite(in, reference.x) || readFinite(in, reference.y) ||
            in.readCount(steps, kMaxSteps, 20))
            return 1;
        std::vector<PDirectionPattern::Step> list(static_cast<size_t>(steps));
        for (auto& [v, jump] : list) {
            int32_t j = 0;
            if (readFinite(in, v.x) || readFinite(in, v.y) || in.readLong(j) || (j != 0 && j != 1)) return 1;
            jump = j;
        }
        PDirectionPattern direction;
        direction.setReferenceAndDirections(reference, list);
        p.description_.emplace_back(name, direction);
    }
    if (in.bytesLeft() != 0) return 1;
    *this = std::move(p);
    return 0;
}
