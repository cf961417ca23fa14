#include "fosmere/EmbFonts.h"
#include "core/platform.h"
#include "fosmere/FontFile.h"
#include "fosmere/PDesign.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace {
struct EmbFontEntry {
    MonoInfo info;
    // Read from the font folder: a new reading replaces it.
    bool fromFolder = false;
    // Its letters once a lettering asked for them.
    std::shared_ptr<const EmbFontLetters> letters;
    bool lettersRead = false;
};
struct Table {
    std::vector<EmbFontEntry> fonts;
    PString folder;
};
auto& table() { return platform::processState<platform::Guarded<Table>>(); }

// The embroidery fonts the design library sews itself: its stroke font
// (LetteringSegments.cpp), of kind 1 (its letters take lock stitches) and
// without outlines. It has no picture file.
struct OwnFont {
    const char* name;
    uint8_t kind;
    uint8_t outlineType;
};
constexpr OwnFont kOwnFonts[] = {{"Block", 1, 0}};

constexpr const char* kFontExtension = ".fon";

// The file's path in the folder, joined with "/"; empty for a name that
// would lead out of it.
std::string fontFilePath(const PString& folder, const PString& fileName) {
    const std::string name = fileName.str();
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return std::string();
    std::string base = hostPath(folder);
    if (!base.empty() && base.back() != '/') base += '/';
    return base + name;
}

// How finely a letter's curves are flattened, in design units.
constexpr double kLetterFlatness = 0.5;

// The letter's strokes and advance from its design, in design units from
// the design's base line start; false when the letter is no design.
bool readLetter(const CLetterDesign& letter, EmbFontLetter& out) {
    UnifiedDesign design;
    const std::string& bytes = letter.GetData();
    if (design.loadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return false;
    DPoint a, b;
    design.getBaseLine(a, b);
    for (int i = 0; i < design.numSegs(); ++i) {
        const auto* seg = dynamic_cast<const PathSeg*>(design.segment(i));
        if (!seg) continue;
        for (const auto& path : seg->getSimplePaths()) {
            std::vector<DPoint> points = path->getCurve().getPolyline(kLetterFlatness);
            if (points.size() < 2) continue;
            if (path->isClosedSimplePath() && !(points.front() == points.back())) points.push_back(points.front());
            for (DPoint& p : points) p = DPoint(p.x - a.x, p.y - a.y);
            for (const DPoint& p : points) out.right = std::max(out.right, p.x);
            out.strokes.push_back(std::move(points));
        }
    }
    out.advance = b.x > a.x ? b.x - a.x : out.right;
    return true;
}

// The letters of the font file, scaled to its capitals' height (the
// tallest of 'A' to 'Z'; the tallest letter when it has none).
std::shared_ptr<const EmbFontLetters> readLetters(const std::string& path) {
    CFontFile font;
    if (path.empty() || font.Load(PString(path), 1)) return nullptr;
    auto letters = std::make_shared<EmbFontLetters>();
    double capitals = 0, tallest = 0;
    for (int i = 0; i < font.GetNumLetters(); ++i) {
        const CLetterDesign* l = font.GetLetter(i);
        EmbFontLetter letter;
        if (!readLetter(*l, letter)) return nullptr;
        for (const auto& stroke : letter.strokes)
            for (const DPoint& p : stroke) {
                tallest = std::max(tallest, p.y);
                if (l->GetKeyCode() >= 'A' && l->GetKeyCode() <= 'Z') capitals = std::max(capitals, p.y);
            }
        (*letters)[l->GetKeyCode()] = std::move(letter);
    }
    const double height = capitals > 0 ? capitals : tallest > 0 ? tallest : 1.0;
    for (auto& [key, letter] : *letters) {
        for (auto& stroke : letter.strokes)
            for (DPoint& p : stroke) p = DPoint(p.x / height, p.y / height);
        letter.advance /= height;
        letter.right /= height;
    }
    return letters;
}

// The library's own fonts lead the table, each once.
void addOwnFonts(Table& t) {
    size_t at = 0;
    for (const OwnFont& f : kOwnFonts) {
        const bool known = std::any_of(t.fonts.begin(), t.fonts.end(),
                                       [&](const EmbFontEntry& e) { return e.info.name == PString(f.name); });
        if (known) continue;
        EmbFontEntry e;
        e.info = MonoInfo{f.name, f.kind, PString(), f.outlineType};
        t.fonts.insert(t.fonts.begin() + static_cast<std::ptrdiff_t>(at++), std::move(e));
    }
}

}  // namespace

void initEmbFontData() {
    {
        auto& t = table();
        std::lock_guard<std::mutex> g(t.m);
        addOwnFonts(t);
    }
    for (int i = 0;; ++i) {
        const MonoInfo info = MonoInfo::monoinfo(i);
        if (info.name.isEmpty()) break;
        if (!gGTextFontData.getChoiceNames().contains(info.name)) gGTextFontData.addFont(info.name, 1);
    }
}

void Monogram::initmono(const PString& folder, bool reload) {
    (void)reload;
    // The folder's font files by name, each read whole so that one cut
    // short or beyond its bounds is left out here and not met later.
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(hostPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (static_cast<int>(names.size()) >= kMaxFontFiles) break;
        const std::string name = it->path().filename().string();
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == kFontExtension && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<EmbFontEntry> read;
    for (const std::string& name : names) {
        const std::string path = fontFilePath(folder, PString(name));
        CFontFile font;
        if (path.empty() || font.Load(PString(path), 1) != 0 || font.GetFontName().isEmpty()) continue;
        EmbFontEntry e;
        e.info = MonoInfo{font.GetFontName(), 1, PString(name), 0};
        e.fromFolder = true;
        read.push_back(std::move(e));
    }
    {
        auto& t = table();
        std::lock_guard<std::mutex> g(t.m);
        t.folder = folder;
        addOwnFonts(t);
        t.fonts.erase(
            std::remove_if(t.fonts.begin(), t.fonts.end(), [](const EmbFontEntry& e) { return e.fromFolder; }),
            t.fonts.end());
        for (EmbFontEntry& e : read) {
            const bool known = std::any_of(t.fonts.begin(), t.fonts.end(),
                                           [&](const EmbFontEntry& k) { return k.info.name == e.info.name; });
            if (!known) t.fonts.push_back(std::move(e));
        }
    }
    initEmbFontData();
}

PString Monogram::getFontFolder() {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    return t.folder;
}

MonoInfo MonoInfo::monoinfo(int index) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    return index >= 0 && index < static_cast<int>(t.fonts.size()) ? t.fonts[size_t(index)].info : MonoInfo();
}

int MonoInfo::addFont(const PString& name, uint8_t kind, const PString& fileName, uint8_t outlineType) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    EmbFontEntry e;
    e.info = MonoInfo{name, kind, fileName, outlineType};
    t.fonts.push_back(std::move(e));
    return static_cast<int>(t.fonts.size()) - 1;
}

int getEmbFontIndex(const PString& name) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    for (size_t i = 0; i < t.fonts.size(); ++i)
        if (t.fonts[i].info.name == name) return static_cast<int>(i);
    return -1;
}

int getEmbFontType(const PString& name) {
    int i = getEmbFontIndex(name);
    return i < 0 ? 0 : MonoInfo::monoinfo(i).kind;
}

int getEmbFontOutlineType(const PString& name) {
    int i = getEmbFontIndex(name);
    return i < 0 ? 0 : MonoInfo::monoinfo(i).outlineType;
}

PString getEmbFontFileName(const PString& name) {
    int i = getEmbFontIndex(name);
    return i < 0 ? PString() : MonoInfo::monoinfo(i).fileName;
}

std::shared_ptr<const EmbFontLetters> getEmbFontLetters(const PString& name) {
    std::string path;
    {
        auto& t = table();
        std::lock_guard<std::mutex> g(t.m);
        auto it =
            std::find_if(t.fonts.begin(), t.fonts.end(), [&](const EmbFontEntry& e) { return e.info.name == name; });
        if (it == t.fonts.end() || it->info.fileName.isEmpty()) return nullptr;
        if (it->lettersRead) return it->letters;
        path = fontFilePath(t.folder, it->info.fileName);
    }
    // Read outside the lock: a letter's design may take a while.
    std::shared_ptr<const EmbFontLetters> letters = readLetters(path);
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    auto it = std::find_if(t.fonts.begin(), t.fonts.end(), [&](const EmbFontEntry& e) { return e.info.name == name; });
    if (it != t.fonts.end() && fontFilePath(t.folder, it->info.fileName) == path) {
        it->letters = letters;
        it->lettersRead = true;
    }
    return letters;
}
