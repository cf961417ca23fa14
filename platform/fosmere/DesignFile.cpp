// The design file: one versioned container of our own for every design
// format the library writes. Reading is bounded and checked; a file that
// fails any check leaves the design as it was.
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "firrow/DesignContainer.h"
#include "firrow/StitchFile.h"
#include "fosmere/ClientDataStream.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PMergeSeg.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/MemoryStream.h"
#include "imaging/Image.h"
#include "kestrow/PPicture.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace {

constexpr size_t kDesignFileMaxFileSize = kDesignContainerMaxFileSize;
constexpr const char (&kMagic)[4] = kDesignContainerMagic;
constexpr int32_t kContainerVersion = kDesignContainerVersion;
// The first version that keeps lettering's text and base.
constexpr int32_t kLetteringVersion = 3;
// The first version with the part that keeps the user's style, the setting
// levels, the assigned effects and the laser work areas.
constexpr int32_t kDesignSettingsVersion = 5;
constexpr int32_t kMaxText = 1024;
// Bounds of what one file may hold; the file's size bounds the rest.
constexpr int32_t kMaxPalettes = 64;
constexpr int32_t kMaxThreads = 4096;
constexpr int32_t kMaxGuides = 4096;
constexpr int32_t kMaxPictureSide = 1024;
constexpr int kDesignFileMaxGroupDepth = 16;

constexpr int kDesignFileOk = 0;
constexpr int kDesignFileFileNotFound = 2;
constexpr int kDesignFileInvalidData = 13;
constexpr int kDesignFileWriteFault = 29;

// The parts a container holds after its machine format, each present or not.
enum Part : int32_t {
    kDesignPart = 1,
    kOutlineInfoPart = 2,
    kSummaryPart = 4,
    kBackdropPart = 8,
    kDesignSettingsPart = 16,
    kFramesPart = 32,
    kBackdropPicturePart = 64,
    kThreadTypesPart = 128,
    kMachineOptionsPart = 256,
    kSplitLaserPatternsPart = 512,
    kPlotterChartPart = 1024,
    kElementsPart = 2048
};
// The first version that keeps the backdrop.
constexpr int32_t kBackdropVersion = 4;
// The first version that keeps the design's frames.
constexpr int32_t kFramesVersion = 6;
// The first version that keeps the backdrop's picture inside the file and
// the folder its hoop was chosen from.
constexpr int32_t kBackdropPictureVersion = 7;
// A stored picture is kept as 8-bit red, green and blue.
constexpr size_t kBytesPerStoredPixel = 3;
constexpr int32_t kMaxStoredPictureSide = 65535;
// The first version that keeps each thread's material type.
constexpr int32_t kThreadTypesVersion = 8;
// The first version that keeps the settings of each segment's stitch
// clients (their stitch lengths, laser values, "Do Not Split" and the rest).
constexpr int32_t kClientSettingsVersion = 9;
// The first version that keeps each stitch client's hand edits (bead
// places, tagged and slice lines, sequins, rhinestones and the rest).
constexpr int32_t kClientEditsVersion = 10;
// The first version that keeps every option of the design's machine format
// (stitch lengths, codes, needles and the rest), not only its file format
// and jumps.
constexpr int32_t kMachineOptionsVersion = 11;
// The first version that keeps the design's split laser patterns.
constexpr int32_t kSplitLaserPatternsVersion = 12;
// The first version that keeps every setting lettering holds (its slant,
// spacing, base-curve type and the rest), not only its texts and height.
constexpr int32_t kLetteringSettingsVersion = 13;
// The first version that keeps lettering's font among its settings.
constexpr int32_t kLetteringFontVersion = 14;
// The first version that keeps the laser values of each needle. A design
// whose chart holds only the defaults is written at the version before, so
// that a file read without one is written again byte for byte.
constexpr int32_t kPlotterChartVersion = 15;
// The first version that keeps the design's elements. A design without
// elements is written at the version before, so older readers take it.
constexpr int32_t kElementsVersion = 16;
// The first version that keeps each stitch's sequin proportional flag and
// angle. A design whose stitches carry neither is written at the version
// before, so older readers take it.
constexpr int32_t kSequinPoseVersion = 17;
// The first version whose header keeps what a save adds to it (segment
// count, first and last stitch, orientation, kind, sizes, base density). A
// header without them is written at the version before, so older readers
// take it.
constexpr int32_t kHeaderFieldsVersion = 18;
static_assert(kHeaderFieldsVersion == kContainerVersion, "the header fields are the newest part");
// The base density is a signed 16-bit value in tenths.
constexpr int32_t kHeaderDensityLimit = 32767;
// File names are paths; a coordinate of the backdrop or of a frame lies
// within this of the origin, in design units.
constexpr int32_t kMaxPath = 4096;
constexpr double kDesignFileMaxCoordinate = 1e8;

void writeText(ClientDataStream& out, const PString& s) {
    out.writeLong(static_cast<int32_t>(s.length()));
    for (char c : s.str()) out.writeLong(static_cast<unsigned char>(c));
}

int readText(ClientDataStream& in, PString& s, int32_t bound = kMaxText) {
    int32_t n = 0;
    if (in.readLong(n) || n < 0 || n > bound) return 1;
    std::string t;
    for (int32_t i = 0; i < n; ++i) {
        int32_t c = 0;
        if (in.readLong(c) || c < 0 || c > 255) return 1;
        t += static_cast<char>(c);
    }
    s = PString(std::move(t));
    return 0;
}

int readInts(ClientDataStream& in, std::initializer_list<int*> values) {
    for (int* v : values) {
        int32_t x = 0;
        if (in.readLong(x)) return 1;
        *v = x;
    }
    return 0;
}

// ---- palette ----
void writePalette(ClientDataStream& out, const ThreadPalette& palette) {
    ThreadPalette p = palette;
    int active = p.getActivePalette();
    writeText(out, p.getPaletteName());
    out.writeLong(p.getNumPalettes());
    out.writeLong(active);
    for (int w = 0; w < p.getNumPalettes(); ++w) {
        p.setActivePalette(w);
        out.writeLong(p.length());
        for (int i = 0; i < p.length(); ++i) {
            out.writeLong(static_cast<int32_t>(p[i].colour));
            out.writeLong(p[i].brand);
            writeText(out, p[i].name);
            writeText(out, p[i].code);
        }
    }
}

int readPalette(ClientDataStream& in, ThreadPalette& palette) {
    PString name;
    int32_t ways = 0, active = 0;
    if (readText(in, name) || in.readCount(ways, kMaxPalettes, 4) || ways < 1 || in.readLong(active) || active < 0 ||
        active >= ways)
        return 1;
    ThreadPalette p(name);
    for (int32_t w = 0; w < ways; ++w) {
        if (w > 0) {
            p.addPalette();
            p.clear();
        }
        int32_t n = 0;
        if (in.readCount(n, kMaxThreads, 16)) return 1;
        for (int32_t i = 0; i < n; ++i) {
            int32_t colour = 0, brand = 0;
            ThreadProperty t;
            if (in.readLong(colour) || in.readLong(brand) || readText(in, t.name) || readText(in, t.code)) return 1;
            t.colour = static_cast<COLORREF>(colour) & 0xFFFFFF;
            t.brand = brand;
            p.add(t);
        }
    }
    p.setActivePalette(active);
    palette = p;
    return 0;
}

// ---- thread types ----
// Whether any thread of any colourway has a known type to keep (a palette
// without one writes no part, and reads as in the versions before).
bool hasThreadTypes(const ThreadPalette& palette) {
    ThreadPalette p = palette;
    for (int w = 0; w < p.getNumPalettes(); ++w) {
        p.setActivePalette(w);
        for (int i = 0; i < p.length(); ++i)
            if (p[i].getType() != 0) return true;
    }
    return false;
}

// Every colourway's thread count and its threads' types, in palette order.
void writeThreadTypes(ClientDataStream& out, const ThreadPalette& palette) {
    ThreadPalette p = palette;
    out.writeLong(p.getNumPalettes());
    for (int w = 0; w < p.getNumPalettes(); ++w) {
        p.setActivePalette(w);
        out.writeLong(p.length());
        for (int i = 0; i < p.length(); ++i) out.writeLong(p[i].getType());
    }
}

// The types go to the palette's threads; counts that are not the palette's
// are bad data.
int readThreadTypes(ClientDataStream& in, ThreadPalette& palette) {
    ThreadPalette p = palette;
    const int active = p.getActivePalette();
    int32_t ways = 0;
    if (in.readLong(ways) || ways != p.getNumPalettes()) return 1;
    for (int32_t w = 0; w < ways; ++w) {
        p.setActivePalette(w);
        int32_t n = 0;
        if (in.readLong(n) || n != p.length()) return 1;
        for (int32_t i = 0; i < n; ++i) {
            int32_t type = 0;
            if (in.readLong(type)) return 1;
            p[i].setType(type);
        }
    }
    p.setActivePalette(active);
    palette = p;
    return 0;
}

// ---- view settings ----
void writeInfo(ClientDataStream& out, const OutlineInfo& info) {
    for (int32_t x : {static_cast<int32_t>(info.background), info.rulerOrigin.x, info.rulerOrigin.y}) out.writeLong(x);
    out.writeDouble(info.xDensity);
    out.writeDouble(info.yDensity);
    for (int x : {info.gridStyle, info.snap, info.snapToCenter, info.xSubdivisions, info.ySubdivisions,
                  static_cast<int>(info.gridMainColor), static_cast<int>(info.gridSubdividerColor)})
        out.writeLong(x);
    for (const PList<double>* guides : {&info.vertGuides, &info.horzGuides}) {
        out.writeLong(guides->length());
        for (int i = 0; i < guides->length(); ++i) out.writeDouble((*guides)[i]);
    }
    for (int x : {info.trim, info.dots, info.beads, info.handles, info.stitches, info.gridOn, info.reserved,
                  info.outlines, info.designRepeats})
        out.writeLong(x);
}

int readInfo(ClientDataStream& in, OutlineInfo& info) {
    OutlineInfo r;
    int background = 0, main = 0, sub = 0;
    if (readInts(in, {&background, &r.rulerOrigin.x, &r.rulerOrigin.y}) || in.readDoubles({&r.xDensity, &r.yDensity}) ||
        readInts(in, {&r.gridStyle, &r.snap, &r.snapToCenter, &r.xSubdivisions, &r.ySubdivisions, &main, &sub}))
        return 1;
    r.background = static_cast<uint32_t>(background);
    r.gridMainColor = static_cast<uint32_t>(main);
    r.gridSubdividerColor = static_cast<uint32_t>(sub);
    for (PList<double>* guides : {&r.vertGuides, &r.horzGuides}) {
        int32_t n = 0;
        if (in.readCount(n, kMaxGuides, 8)) return 1;
        for (int32_t i = 0; i < n; ++i) {
            double v = 0;
            if (in.readDoubles({&v})) return 1;
            guides->add(v);
        }
    }
    if (readInts(in, {&r.trim, &r.dots, &r.beads, &r.handles, &r.stitches, &r.gridOn, &r.reserved, &r.outlines,
                      &r.designRepeats}))
        return 1;
    info = r;
    return 0;
}

// ---- statistics and picture ----
void writeSummary(ClientDataStream& out, const DesignStat& stat, const PPicture& picture) {
    for (double v : {stat.minX, stat.minY, stat.maxX, stat.maxY}) out.writeDouble(v);
    for (int x : {stat.colours, stat.colourChanges, stat.stitches, stat.masterDensity, int(stat.picture)})
        out.writeLong(x);
    const imaging::Image& image = picture.getImage();
    bool has = image.isValid() && image.width <= kMaxPictureSide && image.height <= kMaxPictureSide;
    out.writeLong(has ? image.width : 0);
    out.writeLong(has ? image.height : 0);
    if (has)
        for (uint32_t px : image.pixels) out.writeLong(static_cast<int32_t>(px));
}

int readSummary(ClientDataStream& in, DesignStat& stat, PPicture& picture) {
    DesignStat s;
    int flag = 0;
    int32_t w = 0, h = 0;
    if (in.readDoubles({&s.minX, &s.minY, &s.maxX, &s.maxY}) ||
        readInts(in, {&s.colours, &s.colourChanges, &s.stitches, &s.masterDensity, &flag}) ||
        in.readCount(w, kMaxPictureSide, 0) || in.readCount(h, kMaxPictureSide, 0) ||
        static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > in.bytesLeft())
        return 1;
    s.picture = flag ? 1 : 0;
    imaging::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (uint32_t& px : image.pixels) {
        int32_t v = 0;
        if (in.readLong(v)) return 1;
        px = static_cast<uint32_t>(v);
    }
    stat = s;
    picture = image.isValid() ? PPicture(image) : PPicture();
    return 0;
}

// ---- machine format ----
// Every option of a machine format, in the order of its list, after their
// number.
void putOption(ClientDataStream& out, int v) { out.writeLong(v); }
void putOption(ClientDataStream& out, short v) { out.writeLong(v); }
void putOption(ClientDataStream& out, const PString& v) { writeText(out, v); }

int takeOption(ClientDataStream& in, int& v) { return readInts(in, {&v}); }
int takeOption(ClientDataStream& in, short& v) {
    int32_t x = 0;
    if (in.readLong(x) || x < INT16_MIN || x > INT16_MAX) return 1;
    v = static_cast<short>(x);
    return 0;
}
int takeOption(ClientDataStream& in, PString& v) { return readText(in, v); }

constexpr int32_t kMachineOptionCount = 0
#define X(kind, Name, key, dflt) +1
#include "firrow/StitchOptions.def"
#undef X
    ;

void writeMachineOptions(ClientDataStream& out, const StitchOptions& o) {
    out.writeLong(kMachineOptionCount);
#define X(kind, Name, key, dflt) putOption(out, o.get##Name());
#include "firrow/StitchOptions.def"
#undef X
}

// Whether the machine format holds options beyond the three the head keeps
// (a file of one without them reads as in the versions before).
bool hasMoreMachineOptions(const StitchOptions& o) {
    StitchOptions head;
    head.setFileFormat(o.getFileFormat());
    head.setJumpsPerTrim(o.getJumpsPerTrim());
    head.setTrimsAsJumps(o.getTrimsAsJumps());
    return o != head;
}

int readMachineOptions(ClientDataStream& in, StitchOptions& o) {
    int32_t n = 0;
    if (in.readLong(n) || n != kMachineOptionCount) return 1;
    StitchOptions r;
#define X(kind, Name, key, dflt)         \
    {                                    \
        auto v = r.get##Name();          \
        if (takeOption(in, v)) return 1; \
        r.set##Name(v);                  \
    }
#include "firrow/StitchOptions.def"
#undef X
    o = r;
    return 0;
}

// ---- backdrop ----
// What a design file keeps of its backdrop, read whole before the backdrop
// takes any of it.
struct BackdropRecord {
    PString imageName;
    imaging::Image picture;
    PString autoHoopFolder;
    GRect placed;
    int visible = 1, light = 0;
    int hasHoop = 0;
    PString hoopPath;
    int hoopCircle = 0, hoopShown = 0, autoHooped = 0;
    double hoopRadius = 0, hoopScale = 1;
    DPoint hoopMin, hoopMax, hoopOffset;
};

// A name no reader would take is not kept (no such path can exist).
PString keptName(const PString& name) { return name.length() <= kMaxPath ? name : PString(); }

void writeBackdrop(ClientDataStream& out, const PBackdrop& b) {
    // A picture that could not be read when the design was opened is still
    // named, so that it comes back once its file is there again.
    writeText(out, keptName(b.isLoaded() ? b.filename(0) : b.getMissingImageName()));
    const GRect r = b.getScaledMinMax();
    for (double v : {r.left, r.top, r.right, r.bottom}) out.writeDouble(v);
    out.writeLong(b.isVisible() ? 1 : 0);
    out.writeLong(b.isLight() ? 1 : 0);
    const PHoop* hoop = b.getHoop();
    out.writeLong(hoop ? 1 : 0);
    if (!hoop) return;
    writeText(out, keptName(b.getAutoHoopFolder()));
    writeText(out, keptName(hoop->path));
    out.writeLong(hoop->info.getIsCircle() ? 1 : 0);
    DPoint lo, hi;
    hoop->info.getExtents(lo, hi);
    for (double v : {hoop->info.getRadius(), lo.x, lo.y, hi.x, hi.y, hoop->scale, hoop->offset.x, hoop->offset.y})
        out.writeDouble(v);
    out.writeLong(hoop->shown ? 1 : 0);
    out.writeLong(b.isAutoHooped() ? 1 : 0);
}

int readFlags(ClientDataStream& in, std::initializer_list<int*> flags) {
    for (int* f : flags) {
        int32_t x = 0;
        if (in.readLong(x) || (x != 0 && x != 1)) return 1;
        *f = x;
    }
    return 0;
}

int readCoordinates(ClientDataStream& in, std::initializer_list<double*> values) {
    if (in.readDoubles(values)) return 1;
    for (double* v : values)
        if (std::fabs(*v) > kDesignFileMaxCoordinate) return 1;
    return 0;
}

int readBackdrop(ClientDataStream& in, int32_t version, BackdropRecord& r) {
    BackdropRecord b;
    if (readText(in, b.imageName, kMaxPath) ||
        readCoordinates(in, {&b.placed.left, &b.placed.top, &b.placed.right, &b.placed.bottom}) ||
        readFlags(in, {&b.visible, &b.light, &b.hasHoop}))
        return 1;
    if (b.hasHoop) {
        if ((version >= kBackdropPictureVersion && readText(in, b.autoHoopFolder, kMaxPath)) ||
            readText(in, b.hoopPath, kMaxPath) || readFlags(in, {&b.hoopCircle}) ||
            readCoordinates(in, {&b.hoopRadius, &b.hoopMin.x, &b.hoopMin.y, &b.hoopMax.x, &b.hoopMax.y}) ||
            in.readDoubles({&b.hoopScale}) || readCoordinates(in, {&b.hoopOffset.x, &b.hoopOffset.y}) ||
            readFlags(in, {&b.hoopShown, &b.autoHooped}))
            return 1;
        // A hoop is a figure of some size, scaled by a sensible factor.
        if (b.hoopRadius < 0 || b.hoopMin.x > b.hoopMax.x || b.hoopMin.y > b.hoopMax.y || !(b.hoopScale > 0) ||
            b.hoopScale > kDesignFileMaxCoordinate)
            return 1;
    }
    r = b;
    return 0;
}

void writeBackdropPicture(ClientDataStream& out, const imaging::Image& picture) {
    out.writeLong(picture.width);
    out.writeLong(picture.height);
    std::vector<uint8_t> rgb(picture.pixels.size() * kBytesPerStoredPixel);
    uint8_t* at = rgb.data();
    for (uint32_t px : picture.pixels) {
        *at++ = static_cast<uint8_t>(px >> 16);
        *at++ = static_cast<uint8_t>(px >> 8);
        *at++ = static_cast<uint8_t>(px);
    }
    out.writeBytes(rgb.data(), rgb.size());
}

int readBackdropPicture(ClientDataStream& in, imaging::Image& picture) {
    int32_t w = 0, h = 0;
    if (in.readCount(w, kMaxStoredPictureSide, 0) || in.readCount(h, kMaxStoredPictureSide, 0) || w == 0 || h == 0)
        return 1;
    // Never more pixels than the file has bytes for.
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (n * kBytesPerStoredPixel > in.bytesLeft()) return 1;
    std::vector<uint8_t> rgb(n * kBytesPerStoredPixel);
    if (in.readBytes(rgb.data(), rgb.size())) return 1;
    imaging::Image p;
    p.width = w;
    p.height = h;
    p.pixels.resize(n);
    for (size_t i = 0; i < n; ++i)
        p.pixels[i] =
            static_cast<uint32_t>(rgb[3 * i]) << 16 | static_cast<uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    picture = std::move(p);
    return 0;
}

// A name the file keeps relative to its own folder, as this system opens it
// from there; absolute names (from the root, or with a drive) and empty ones
// stay as they are.
PString resolvedName(const PString& name, const std::string& folder) {
    const std::string n = name.str();
    const bool absolute = n.empty() || n[0] == '/' || n[0] == '\\' ||
                          (n.size() >= 2 && n[1] == ':' && std::isalpha(static_cast<unsigned char>(n[0])));
    return absolute || folder.empty() ? name : PString(folder + n);
}

// Whether the named file holds exactly this picture.
bool fileHolds(const PString& name, const imaging::Image& picture) {
    imaging::Image onDisk;
    return !name.isEmpty() && imaging::loadImageFile(hostPath(name), onDisk) && onDisk.width == picture.width &&
           onDisk.height == picture.height && onDisk.pixels == picture.pixels;
}

// Gives the backdrop what the file kept of it: its load code for the image
// (0, or negative when the named image cannot be read: the backdrop then
// holds none but goes on naming it, and takes the rest all the same). A
// picture kept inside the file is the image, whatever its own file holds.
// Names kept relative to the design file's folder are taken from there.
int restoreBackdrop(PBackdrop& b, const BackdropRecord& r, const std::string& folder) {
    const PString imageName = resolvedName(r.imageName, folder);
    int code = 0;
    if (r.picture.isValid()) {
        code = b.setPicture(r.picture, imageName);
        // Restored as saved: nothing to ask about, unless its own file no
        // longer holds it.
        if (code == 0) b.setInDesignOnly(!fileHolds(imageName, r.picture));
    } else if (!imageName.isEmpty()) {
        code = b.load(imageName);
    }
    // None named, or the named one unreadable: no image, the name kept.
    if (code < 0 || (!r.picture.isValid() && imageName.isEmpty())) b.setMissingImage(imageName, r.placed);
    if (code >= 0 && b.isLoaded()) b.setScaledMinMax(r.placed);
    b.setVisible(r.visible);
    b.setLight(r.light);
    if (r.hasHoop) {
        auto hoop = std::make_unique<PHoop>();
        hoop->path = resolvedName(r.hoopPath, folder);
        hoop->info.set(r.hoopCircle, r.hoopRadius, r.hoopMin, r.hoopMax);
        hoop->scale = r.hoopScale;
        hoop->offset = r.hoopOffset;
        hoop->shown = r.hoopShown;
        b.setHoop(std::move(hoop));
    } else {
        b.setHoop(nullptr);
    }
    b.setAutoHooped(r.hasHoop && r.autoHooped);
    b.setAutoHoopFolder(resolvedName(r.autoHoopFolder, folder));
    return code;
}

// ---- segments ----
// The client formats whose writers are registered, each once.
std::vector<long> clientFormats() {
    PList<ClientFormatId> ids;
    PathSegGlobals::theWriterRegistry.getRegisteredFormats(ids);
    std::vector<long> formats;
    for (int i = 0; i < ids.length(); ++i)
        if (std::find(formats.begin(), formats.end(), ids[i].getFormat()) == formats.end())
            formats.push_back(ids[i].getFormat());
    return formats;
}

// Writes the client with the first format whose writer takes it; 1 when
// none does (nothing written).
int writeClient(ClientDataStream& out, const StitchClientBase& client, const std::vector<long>& formats) {
    for (long format : formats) {
        ClientDataStream one;
        if (PathSegGlobals::writeStitchClient(format, client, one) != 0) continue;
        out.writeLong(static_cast<int32_t>(one.getBytes().size()));
        for (uint8_t b : one.getBytes()) out.writeLong(b);
        return 0;
    }
    return 1;
}

// The bytes a stitch without a comment takes: nine longs and the comment's
// empty length, and from the sequin pose's version one long more.
constexpr size_t kPlainStitchBytes = 10 * 4;
constexpr size_t kPosedStitchBytes = 11 * 4;

bool hasSequinPose(const PStitch& s) {
    const PStitchExtras& e = s.getExtras();
    return e.sequinIsProportionalResize != 0 || e.sequinAngle != 0;
}

// Whether a stitch of the segment (or of a group's member) carries a sequin
// proportional flag or angle: the file then needs the version that keeps
// them.
bool segmentHasSequinPose(const GenericSegment& seg) {
    for (const PStitch& s : seg.getStitches())
        if (s.extras != 0 && hasSequinPose(s)) return true;
    if (seg.getKind() == GenericSegment::GroupKind) {
        auto& group = static_cast<const PGroupSeg&>(seg);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (group.getMember(i) && segmentHasSequinPose(*group.getMember(i))) return true;
    }
    return false;
}

void writeStitch(ClientDataStream& out, const PStitch& s, bool withPose) {
    const PStitchExtras& e = s.getExtras();
    const size_t commentLength = strnlen(e.comment, sizeof e.comment);
    const int32_t pose = e.sequinIsProportionalResize | e.sequinAngle << 16;
    const int32_t values[11] = {s.x,
                                s.y,
                                s.flags | s.color << 8 | s.displayColor << 16 | s.variant << 24,
                                e.data,
                                static_cast<uint16_t>(e.needleHeight) | static_cast<uint16_t>(e.looperNumber) << 16,
                                static_cast<uint16_t>(e.nippleStroke) | e.sequinShape << 16,
                                e.sequinXRadius | e.sequinYRadius << 16,
                                e.sequinHoleRadius | e.sequinNeedle << 16,
                                s.marks,
                                withPose ? pose : static_cast<int32_t>(commentLength),
                                static_cast<int32_t>(commentLength)};
    // A stitch is written in one piece (most have no comment): the file
    // holds each value as four bytes, lowest first.
    uint8_t bytes[kPosedStitchBytes];
    const size_t count = withPose ? 11 : 10;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t u = static_cast<uint32_t>(values[i]);
        for (size_t k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<uint8_t>(u >> (8 * k));
    }
    out.writeBytes(bytes, count * 4);
    for (size_t i = 0; i < commentLength; ++i) out.writeLong(static_cast<unsigned char>(e.comment[i]));
}

int readStitch(ClientDataStream& in, PStitch& s, int version) {
    int32_t v[10] = {};
    const int count = version >= kSequinPoseVersion ? 10 : 9;
    for (int i = 0; i < count; ++i)
        if (in.readLong(v[i])) return 1;
    if (v[0] < INT16_MIN || v[0] > INT16_MAX || v[1] < INT16_MIN || v[1] > INT16_MAX) return 1;
    auto lo = [](int32_t x) { return static_cast<uint16_t>(x & 0xFFFF); };
    auto hi = [](int32_t x) { return static_cast<uint16_t>((static_cast<uint32_t>(x) >> 16) & 0xFFFF); };
    s = PStitch(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<uint8_t>(v[2] & 0xFF),
                static_cast<uint8_t>((v[2] >> 8) & 0xFF));
    s.displayColor = static_cast<uint8_t>((v[2] >> 16) & 0xFF);
    s.variant = static_cast<uint8_t>((static_cast<uint32_t>(v[2]) >> 24) & 0xFF);
    PStitchExtras e;
    e.data = v[3];
    e.needleHeight = static_cast<int16_t>(lo(v[4]));
    e.looperNumber = static_cast<int16_t>(hi(v[4]));
    e.nippleStroke = static_cast<int16_t>(lo(v[5]));
    e.sequinShape = hi(v[5]);
    e.sequinXRadius = lo(v[6]);
    e.sequinYRadius = hi(v[6]);
    e.sequinHoleRadius = lo(v[7]);
    e.sequinNeedle = hi(v[7]);
    e.sequinIsProportionalResize = lo(v[9]);
    e.sequinAngle = hi(v[9]);
    s.marks = lo(v[8]);
    PString comment;
    if (readText(in, comment)) return 1;
    e.setComment(comment.c_str());
    // A design with more distinct rare values than the process can hold
    // is refused, not read with some of them lost.
    return s.setExtras(e);
}

// The settings of a segment's stitch clients, stored with the design's own
// (see below).
void writeSettings(ClientDataStream& out, const PList<PSetting*>& settings);
int readSettings(ClientDataStream& in, std::vector<std::unique_ptr<PSetting>>& settings);

// ---- outlines and lettering ----

void writeSimplePath(ClientDataStream& out, const SimplePath& p) {
    out.writeLong(p.isClosedSimplePath());
    out.writeLong(p.isStrictClosed());
    out.writeLong(p.numTriples());
    for (const SimplePathVertexTriple& v : p.getTripleList()) {
        for (double d : {v.in.x, v.in.y, v.vertex.x, v.vertex.y, v.out.x, v.out.y}) out.writeDouble(d);
        out.writeLong(v.mode);
    }
}

int readSimplePath(ClientDataStream& in, SimplePath& p) {
    int closed = 0, strict = 0;
    int32_t triples = 0;
    if (readInts(in, {&closed, &strict}) || in.readCount(triples, INT32_MAX, 52)) return 1;
    for (int32_t k = 0; k < triples; ++k) {
        SimplePathVertexTriple v;
        if (in.readDoubles({&v.in.x, &v.in.y, &v.vertex.x, &v.vertex.y, &v.out.x, &v.out.y}) || readInts(in, {&v.mode}))
            return 1;
        p.addTriple(v);
    }
    p.setClosed(closed);
    p.setStrictClosed(strict);
    return 0;
}

void writePoints(ClientDataStream& out, const std::vector<DPoint>& points) {
    out.writeLong(static_cast<int32_t>(points.size()));
    for (const DPoint& p : points) out.writeDouble(p.x), out.writeDouble(p.y);
}

int readPoints(ClientDataStream& in, std::vector<DPoint>& points) {
    int32_t n = 0;
    if (in.readCount(n, INT32_MAX, 16)) return 1;
    points.resize(static_cast<size_t>(n));
    for (DPoint& p : points)
        if (in.readDoubles({&p.x, &p.y})) return 1;
    return 0;
}

// The texts of lettering that carries text: its text, its second text (the
// bottom text of a line, the decorations of a monogram) and its height.
struct LetteringTexts {
    PString text;
    PString second;
    double height = PGTextSeg::kDefaultHeight;
};

LetteringTexts textsOf(const PGTextBase& seg) {
    LetteringTexts t;
    PList<PSetting*> settings;
    seg.getSettingCopies(settings);
    for (PSetting* s : settings) {
        const PLabel* label = s->getLabel();
        const auto* text = std::get_if<PString>(&s->getValue());
        const auto* number = std::get_if<double>(&s->getValue());
        if (label && *label == gTextLabel && text) t.text = *text;
        if (label && (*label == gBottomTextLabel || *label == g3LetterDecorationsLabel) && text) t.second = *text;
        if (label && *label == gHeightLabel && number) t.height = *number;
        delete s;
    }
    return t;
}

// The kinds of lettering record: lettering without text of its own, text
// on a free curve (the only text of the first files, whatever their curve),
// a monogram, text on an arc, on a circle and in several lines.
enum LetteringRecord {
    kPlainRecord = 0,
    kFreeCurveRecord = 1,
    kMonogramRecord = 4,
    kArcRecord = 5,
    kCircleRecord = 6,
    kMultiLineRecord = 7
};

int recordOf(const PGTextBase& seg) {
    switch (seg.getTextType()) {
    case 0: return kFreeCurveRecord;
    case 1: return kArcRecord;
    case 2: return kCircleRecord;
    case 3: return kMultiLineRecord;
    case 4: return kMonogramRecord;
    default: return kPlainRecord;
    }
}

// The lines of a multi-line text: their count, then each line's text and
// curve.
constexpr int32_t kMaxLines = 1000;

void writeLettering(ClientDataStream& out, const PGTextBase& seg) {
    const int type = recordOf(seg);
    out.writeLong(type);
    writeSimplePath(out, seg.getBaseCurveRef());
    writePoints(out, seg.getBasePoints());
    for (int x : {seg.isVerticalText(), seg.isArcOrCircle(), seg.isBoxOn(), seg.isCenterPoint()}) out.writeLong(x);
    PGTextBase::BoxEditData box;
    seg.getBoxEditData(box);
    out.writeLong(box.sides.first), out.writeLong(box.sides.second);
    writePoints(out, std::vector<DPoint>(box.points.begin(), box.points.end()));
    for (double d : {box.scale.first, box.scale.second, box.offset, box.slant, box.ref.x, box.ref.y, box.second.x,
                     box.second.y, box.factor})
        out.writeDouble(d);
    out.writeLong(box.centre), out.writeLong(box.virtualKernings);
    if (type == kPlainRecord) return;
    const LetteringTexts t = textsOf(seg);
    writeText(out, t.text);
    writeText(out, t.second);
    out.writeDouble(t.height);
    if (type == kArcRecord) {
        const DPoint c = static_cast<const PGTextASeg&>(seg).getCentre();
        out.writeDouble(c.x), out.writeDouble(c.y);
    } else if (type == kCircleRecord) {
        DPoint c, r, bc, br;
        static_cast<const PGTextCSeg&>(seg).getCentreAndRefPoints(c, r, bc, br);
        for (double d : {c.x, c.y, r.x, r.y}) out.writeDouble(d);
    } else if (type == kMultiLineRecord) {
        const auto& multi = static_cast<const PGTextMSeg&>(seg);
        out.writeLong(multi.numLines());
        for (int i = 0; i < multi.numLines(); ++i) {
            writeText(out, multi.getLine(i).text);
            writeSimplePath(out, multi.getLine(i).curve);
        }
    }
    PList<PSetting*> settings;
    seg.getSettingCopies(settings);
    writeSettings(out, settings);
    for (PSetting* s : settings) delete s;
}

// Lettering as written by writeLettering in a file of the version; null when
// the bytes do not hold one, or hold a height the lettering cannot sew. A
// stored setting the lettering cannot take leaves the lettering's own.
std::unique_ptr<PGTextBase> readLettering(ClientDataStream& in, int version) {
    int type = 0, vertical = 0, arc = 0, boxOn = 0, centre = 0;
    SimplePath curve;
    std::vector<DPoint> basePoints, boxPoints;
    PGTextBase::BoxEditData box;
    if (readInts(in, {&type}) || readSimplePath(in, curve) || readPoints(in, basePoints) ||
        readInts(in, {&vertical, &arc, &boxOn, &centre, &box.sides.first, &box.sides.second}) ||
        readPoints(in, boxPoints) ||
        in.readDoubles({&box.scale.first, &box.scale.second, &box.offset, &box.slant, &box.ref.x, &box.ref.y,
                        &box.second.x, &box.second.y, &box.factor}) ||
        readInts(in, {&box.centre, &box.virtualKernings}))
        return nullptr;
    for (const DPoint& p : boxPoints) box.points.add(p);
    std::unique_ptr<PGTextBase> seg;
    if (type == kPlainRecord) {
        seg = std::make_unique<PGTextBase>();
    } else if (type == kFreeCurveRecord || type == kMonogramRecord || type == kArcRecord || type == kCircleRecord ||
               type == kMultiLineRecord) {
        LetteringTexts t;
        if (readText(in, t.text) || readText(in, t.second) || in.readDoubles({&t.height})) return nullptr;
        std::unique_ptr<PGTextSeg> text;
        if (type == kFreeCurveRecord) {
            text = std::make_unique<PGTextSeg>(nullptr, t.text, curve, -1, 0);
        } else if (type == kMonogramRecord) {
            text = std::make_unique<PGText3Seg>(nullptr, t.text, t.second, DPoint(), DPoint(), -1);
        } else if (type == kArcRecord) {
            DPoint c;
            if (in.readDoubles({&c.x, &c.y}) || curve.numTriples() != 3) return nullptr;
            text = std::make_unique<PGTextASeg>(nullptr, t.text, c, curve.getTriple(0).vertex,
                                                curve.getTriple(2).vertex, curve.getTriple(1).vertex, -1);
        } else if (type == kCircleRecord) {
            DPoint c, r;
            if (in.readDoubles({&c.x, &c.y, &r.x, &r.y})) return nullptr;
            text = std::make_unique<PGTextCSeg>(nullptr, t.text, t.second, c, r, -1);
        } else {
            int32_t n = 0;
            if (in.readCount(n, kMaxLines, 8)) return nullptr;
            std::vector<PGTextMSeg::Line> lines(static_cast<size_t>(n));
            for (PGTextMSeg::Line& line : lines)
                if (readText(in, line.text) || readSimplePath(in, line.curve)) return nullptr;
            text = std::make_unique<PGTextMSeg>(nullptr, lines, -1);
        }
        PSetting second(type == kMonogramRecord ? &g3LetterDecorationsLabel : &gBottomTextLabel, t.second);
        PMeasureData height(&gHeightLabel, t.height, t.height, t.height);
        PList<PSetting*> settings;
        settings.add(&second);
        settings.add(&height);
        text->setAllSettings(settings);
        if (text->getTextHeight() != t.height) return nullptr;
        if (version >= kLetteringSettingsVersion) {
            std::vector<std::unique_ptr<PSetting>> kept;
            if (readSettings(in, kept)) return nullptr;
            PList<PSetting*> stored;
            // A file of a version without the font holds none of its own:
            // its lettering keeps the starting font.
            for (const auto& setting : kept)
                if (version >= kLetteringFontVersion || *setting->getLabel() != gGTextFont) stored.add(setting.get());
            text->setAllSettings(stored);
        }
        seg = std::move(text);
    } else {
        return nullptr;
    }
    seg->setBaseCurve(curve);
    seg->setBasePoints(basePoints);
    seg->setVerticalText(vertical);
    seg->setArcOrCircle(arc);
    seg->setBoxEditData(box);
    if (!boxOn) seg->turnOffBox();
    seg->setIsCenterPoint(centre);
    return seg;
}

// Room for the stitches of the segments (a group's members too) and a
// little for each one's other records, so that the records of a large
// design grow once and are not moved again at every segment.
size_t segmentRecordBytes(const GenericSegment& seg, bool withPose) {
    size_t bytes = 512 + static_cast<size_t>(std::max(seg.getNumStitches(), 0)) *
                             (withPose ? kPosedStitchBytes : kPlainStitchBytes);
    if (seg.getKind() == GenericSegment::GroupKind) {
        const auto& group = static_cast<const PGroupSeg&>(seg);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (const GenericSegment* m = group.getMember(i)) bytes += segmentRecordBytes(*m, withPose);
    }
    return bytes;
}

int writeSegment(ClientDataStream& out, const GenericSegment& seg, const std::vector<long>& formats, bool withPose) {
    out.writeLong(seg.getKind());
    writeText(out, seg.getName());
    for (int x : {seg.getId(), seg.getVirtualNeedle(), seg.isLocked(), seg.isVisible(), seg.isOutOfDate()})
        out.writeLong(x);
    const P2DTrans& t = seg.getXForm();
    for (double v : {t.a, t.b, t.c, t.d, t.e, t.f}) out.writeDouble(v);
    out.writeLong(seg.getNumStitches());
    out.reserveMore(static_cast<size_t>(seg.getNumStitches()) * (withPose ? kPosedStitchBytes : kPlainStitchBytes));
    for (const PStitch& s : seg.getStitches()) writeStitch(out, s, withPose);
    switch (seg.getKind()) {
    case GenericSegment::PathKind: {
        auto& path = static_cast<const PathSeg&>(seg);
        out.writeLong(path.getSimplePaths().length());
        for (const auto& p : path.getSimplePaths()) writeSimplePath(out, *p);
        out.writeLong(path.getStitchClients().length());
        for (const auto& c : path.getStitchClients()) {
            if (writeClient(out, *c, formats)) return 1;
            PList<PSetting*> settings;
            c->getSettingList(settings);
            writeSettings(out, settings);
            const std::vector<uint8_t> edits = c->saveEdits();
            out.writeLong(static_cast<int32_t>(edits.size()));
            out.writeBytes(edits.data(), edits.size());
        }
        return 0;
    }
    case GenericSegment::CmdKind: out.writeLong(static_cast<const PCmdSeg&>(seg).getCommand()); return 0;
    case GenericSegment::TextKind: {
        auto& text = static_cast<const PGTextBase&>(seg);
        for (int x : {text.getFromQuickText(), text.getFromQuickName(), text.getFromNameMerge(), text.getGroupNumber()})
            out.writeLong(x);
        writeLettering(out, text);
        return 0;
    }
    case GenericSegment::MergeKind: {
        auto& merged = static_cast<const PMergeSeg&>(seg);
        writeText(out, merged.getPath());
        writeText(out, merged.getMachineFormatName());
        writeMachineOptions(out, merged.getStitchOptions());
        DPoint low, high;
        merged.getOriginalMinMax(low, high, 0);
        const DPoint& c = merged.getCentre();
        for (double v : {c.x, c.y, low.x, low.y, high.x, high.y}) out.writeDouble(v);
        out.writeLong(static_cast<int32_t>(merged.getOriginX()));
        out.writeLong(static_cast<int32_t>(merged.getOriginY()));
        return 0;
    }
    case GenericSegment::GroupKind: {
        auto& group = static_cast<const PGroupSeg&>(seg);
        out.writeLong(group.getNumMembers());
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (writeSegment(out, *group.getMember(i), formats, withPose)) return 1;
        return 0;
    }
    default: return 0;
    }
}

// What a load made before the design takes it.
struct Made {
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<StitchClientBase>> clients;
};

std::unique_ptr<GenericSegment> readSegment(ClientDataStream& in, int version, Made& made, int depth) {
    int32_t kind = 0;
    PString name;
    int id = 0, needle = 0, locked = 0, visible = 0, outOfDate = 0;
    P2DTrans t;
    if (depth > kDesignFileMaxGroupDepth || in.readLong(kind) || readText(in, name) ||
        readInts(in, {&id, &needle, &locked, &visible, &outOfDate}) ||
        in.readDoubles({&t.a, &t.b, &t.c, &t.d, &t.e, &t.f}))
        return nullptr;
    std::unique_ptr<GenericSegment> seg;
    int32_t stitchCount = 0;
    std::vector<PStitch> stitches;
    if (in.readCount(stitchCount, INT32_MAX, 40)) return nullptr;
    stitches.resize(static_cast<size_t>(stitchCount));
    for (PStitch& s : stitches)
        if (readStitch(in, s, version)) return nullptr;
    switch (kind) {
    case GenericSegment::PathKind: {
        auto path = std::make_unique<PathSeg>();
        int32_t paths = 0;
        if (in.readCount(paths, INT32_MAX, 12)) return nullptr;
        for (int32_t i = 0; i < paths; ++i) {
            auto p = std::make_unique<SimplePath>();
            if (readSimplePath(in, *p)) return nullptr;
            path->addSimplePath(p.get());
            made.paths.push_back(std::move(p));
        }
        int32_t clients = 0;
        if (in.readCount(clients, INT32_MAX, 12)) return nullptr;
        for (int32_t i = 0; i < clients; ++i) {
            int32_t size = 0;
            if (in.readCount(size, INT32_MAX, 4)) return nullptr;
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            for (uint8_t& b : bytes) {
                int32_t v = 0;
                if (in.readLong(v) || v < 0 || v > 255) return nullptr;
                b = static_cast<uint8_t>(v);
            }
            ClientDataStream one(std::move(bytes));
            std::unique_ptr<StitchClientBase> c(PathSegGlobals::readStitchClient(one));
            if (!c || one.failed() || one.tell() != one.getBytes().size()) return nullptr;
            // The client carries the settings of its type, as a new one
            // would; those the file kept take their places.
            PathSegGlobals::giveTypeSettings(*c);
            // Its thread is the segment's needle.
            if (needle >= 1 && c->getSetting(gSegmentColor)) {
                ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle});
                PList<PSetting*> own;
                own.add(&thread);
                c->setSettingList(own);
            }
            if (version >= kClientSettingsVersion) {
                std::vector<std::unique_ptr<PSetting>> kept;
                if (readSettings(in, kept)) return nullptr;
                PList<PSetting*> settings;
                for (const auto& setting : kept) settings.add(setting.get());
                c->setSettingList(settings);
            }
            if (version >= kClientEditsVersion) {
                int32_t editsSize = 0;
                if (in.readCount(editsSize, INT32_MAX, 1)) return nullptr;
                std::vector<uint8_t> edits(static_cast<size_t>(editsSize));
                if (in.readBytes(edits.data(), edits.size()) || c->restoreEdits(edits)) return nullptr;
            }
            path->addStitchClient(c.get());
            made.clients.push_back(std::move(c));
        }
        seg = std::move(path);
        break;
    }
    case GenericSegment::StitchKind: seg = std::make_unique<PStitchSeg>(); break;
    case GenericSegment::CmdKind: {
        int command = 0;
        if (readInts(in, {&command})) return nullptr;
        seg = std::make_unique<PCmdSeg>(command);
        break;
    }
    case GenericSegment::TextKind: {
        int quickText = 0, quickName = 0, nameMerge = 0, group = 0;
        if (readInts(in, {&quickText, &quickName, &nameMerge, &group})) return nullptr;
        // Files of the first version kept lettering without its text.
        std::unique_ptr<PGTextBase> text =
            version >= kLetteringVersion ? readLettering(in, version) : std::make_unique<PGTextBase>();
        if (!text) return nullptr;
        text->setFromQuickText(quickText);
        text->setFromQuickName(quickName);
        text->setFromNameMerge(nameMerge);
        text->setGroupNumber(group);
        seg = std::move(text);
        break;
    }
    case GenericSegment::GroupKind: {
        auto group = std::make_unique<PGroupSeg>();
        int32_t members = 0;
        if (in.readCount(members, INT32_MAX, 60)) return nullptr;
        for (int32_t i = 0; i < members; ++i) {
            std::unique_ptr<GenericSegment> m = readSegment(in, version, made, depth + 1);
            if (!m) return nullptr;
            group->addMember(std::move(m));
        }
        seg = std::move(group);
        break;
    }
    case GenericSegment::MergeKind: {
        PString path, format;
        StitchOptions options;
        DPoint c, low, high;
        int originX = 0, originY = 0;
        if (readText(in, path, kMaxPath) || readText(in, format) || readMachineOptions(in, options) ||
            in.readDoubles({&c.x, &c.y, &low.x, &low.y, &high.x, &high.y}) || readInts(in, {&originX, &originY}))
            return nullptr;
        for (double v : {c.x, c.y, low.x, low.y, high.x, high.y})
            if (!std::isfinite(v) || std::fabs(v) > kDesignFileMaxCoordinate) return nullptr;
        // The block as read is the placed stitches back at their origin.
        if (originX < 2 * INT16_MIN || originX > 2 * INT16_MAX || originY < 2 * INT16_MIN || originY > 2 * INT16_MAX)
            return nullptr;
        auto block = std::make_unique<PStcDesign>();
        std::vector<PStitch> own = stitches;
        for (PStitch& s : own) {
            const int x = s.x - originX, y = s.y - originY;
            if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) return nullptr;
            s.x = static_cast<int16_t>(x), s.y = static_cast<int16_t>(y);
        }
        block->setStitches(std::move(own));
        auto merged = std::make_unique<PMergeSeg>(path, std::move(block), c, low, high, id);
        merged->setMachineFormat(format, options);
        merged->restorePlacement(originX, originY);
        seg = std::move(merged);
        break;
    }
    case GenericSegment::GenericKind: seg = std::make_unique<GenericSegment>(); break;
    default: return nullptr;
    }
    seg->setName(name);
    seg->setId(id);
    seg->setVirtualNeedle(needle);
    seg->setLocked(locked);
    seg->setVisible(visible);
    seg->setOutOfDate(outOfDate);
    seg->setXForm(t);
    seg->setStitches(stitches);
    return seg;
}

// ---- what the design keeps of its settings ----
// A setting is stored by its label's id and its value; only settings of the
// global labels can be found again by id, so only those are written.
enum SettingValueKind : int32_t { kIntValue = 0, kDoubleValue = 1, kTextValue = 2, kThreadValue = 3 };
constexpr int32_t kMaxLevelSettings = 4096;
constexpr int32_t kMaxNames = 4096;

bool storable(const PSetting* s) {
    return s && s->getLabel() && findGlobalLabel(s->getLabel()->getId()) == s->getLabel();
}

void writeSettings(ClientDataStream& out, const PList<PSetting*>& settings) {
    int32_t n = 0;
    for (const PSetting* s : settings) n += storable(s) ? 1 : 0;
    out.writeLong(n);
    for (const PSetting* s : settings) {
        if (!storable(s)) continue;
        out.writeLong(s->getLabel()->getId());
        const PSetting::Value& v = s->getValue();
        if (auto* i = std::get_if<int>(&v)) {
            out.writeLong(kIntValue);
            out.writeLong(*i);
        } else if (auto* d = std::get_if<double>(&v)) {
            out.writeLong(kDoubleValue);
            out.writeDouble(*d);
        } else if (auto* t = std::get_if<PString>(&v)) {
            out.writeLong(kTextValue);
            writeText(out, *t);
        } else {
            out.writeLong(kThreadValue);
            out.writeLong(std::get<ThreadIdentifier>(v).needle);
        }
    }
}

// A setting whose label this program does not know is passed over (a later
// program's); the others come back as settings of their values, a thread as
// a thread setting and a choice as a choice.
int readSettings(ClientDataStream& in, std::vector<std::unique_ptr<PSetting>>& settings) {
    int32_t n = 0;
    if (in.readCount(n, kMaxLevelSettings, 12)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = 0, kind = 0;
        if (in.readLong(id) || in.readLong(kind)) return 1;
        PSetting::Value v;
        switch (kind) {
        case kIntValue: {
            int32_t x = 0;
            if (in.readLong(x)) return 1;
            v = static_cast<int>(x);
            break;
        }
        case kDoubleValue: {
            double x = 0;
            if (in.readDoubles({&x})) return 1;
            v = x;
            break;
        }
        case kTextValue: {
            PString t;
            if (readText(in, t)) return 1;
            v = t;
            break;
        }
        case kThreadValue: {
            int32_t needle = 0;
            if (in.readLong(needle) || needle < 1) return 1;
            v = ThreadIdentifier{needle};
            break;
        }
        default: return 1;
        }
        const PLabel* label = findGlobalLabel(id);
        if (!label) continue;
        // A thread comes back as a thread setting, so that it offers the
        // design's needles to choose from again.
        if (kind == kThreadValue)
            settings.push_back(std::make_unique<ThreadSetting>(label, std::get<ThreadIdentifier>(v)));
        else
            settings.emplace_back(makeGlobalSetting(label, std::move(v)));
    }
    return 0;
}

void writeNames(ClientDataStream& out, const PList<PString>& names) {
    out.writeLong(names.length());
    for (int i = 0; i < names.length(); ++i) writeText(out, names[i]);
}

int readNames(ClientDataStream& in, PList<PString>& names) {
    int32_t n = 0;
    if (in.readCount(n, kMaxNames, 4)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        PString t;
        if (readText(in, t)) return 1;
        names.add(t);
    }
    return 0;
}

// Whether the design has a user style, setting levels, effects or work
// areas to keep (a file without them leaves the loading design's own).
bool hasDesignSettings(const UnifiedDesign& d) {
    bool levels = false;
    for (int level = 0; level < 3; ++level) levels = levels || d.getSettingLevel(level).length() > 0;
    return levels || !d.getUserStyleId().isEmpty() || d.getAssignedEffects().length() > 0 ||
           d.getSEITWorkareasID().length() > 0;
}

void writeDesignSettings(ClientDataStream& out, const UnifiedDesign& d) {
    writeText(out, d.getUserStyleId());
    for (int level = 0; level < 3; ++level) writeSettings(out, d.getSettingLevel(level));
    writeNames(out, d.getAssignedEffects());
    const PList<int>& areas = d.getSEITWorkareasID();
    out.writeLong(areas.length());
    for (int i = 0; i < areas.length(); ++i) out.writeLong(areas[i]);
}

// What the design keeps of its settings, read whole before the design takes it.
struct DesignSettings {
    PString userStyleId;
    std::vector<std::unique_ptr<PSetting>> levels[3];
    PList<PString> effects;
    PList<int> workAreas;
};

int readDesignSettings(ClientDataStream& in, DesignSettings& s) {
    if (readText(in, s.userStyleId)) return 1;
    for (auto& level : s.levels)
        if (readSettings(in, level)) return 1;
    if (readNames(in, s.effects)) return 1;
    int32_t n = 0;
    if (in.readCount(n, kMaxNames, 4)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = 0;
        if (in.readLong(id)) return 1;
        s.workAreas.add(id);
    }
    return 0;
}

// ---- frames ----
constexpr int32_t kMaxFrames = 4096;
constexpr uint32_t kMaxColour = 0xFFFFFF;

void writeFrames(ClientDataStream& out, const UnifiedDesign& d) {
    out.writeLong(d.getNumFrames());
    for (int i = 0; i < d.getNumFrames(); ++i) {
        const DesignFrame& f = *d.getFrame(i);
        for (double v : {f.min.x, f.min.y, f.max.x, f.max.y}) out.writeDouble(v);
        out.writeLong(static_cast<int32_t>(f.colour));
        out.writeLong(f.kind);
    }
}

// Every kind is one a frame can have (the ones no line style is named for
// draw solid); a box turned inside out or a colour beyond red, green and
// blue is not of this program.
int readFrames(ClientDataStream& in, std::vector<DesignFrame>& frames) {
    int32_t n = 0;
    if (in.readCount(n, kMaxFrames, 40)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        DesignFrame f;
        int32_t colour = 0, kind = 0;
        if (readCoordinates(in, {&f.min.x, &f.min.y, &f.max.x, &f.max.y}) || f.min.x > f.max.x || f.min.y > f.max.y ||
            in.readLong(colour) || static_cast<uint32_t>(colour) > kMaxColour || in.readLong(kind))
            return 1;
        f.colour = static_cast<COLORREF>(colour);
        f.kind = kind;
        frames.push_back(f);
    }
    return 0;
}

// ---- split laser patterns ----
// Each pattern in its design's order (its index is its place): speed,
// repeats, aspirator and split, then the oscillator's steps, each its power
// and its left and right lens heights.
void writeSplitLaserPatterns(ClientDataStream& out, const UnifiedDesign& d) {
    out.writeLong(d.getNumSplitLaserPatterns());
    for (int i = 0; i < d.getNumSplitLaserPatterns(); ++i) {
        SplitLaserPattern p;
        d.getSplitLaserPattern(i, p);
        for (int32_t v : {p.getSpeed(), p.getRepeat(), p.getAspirator(), p.getSplit()}) out.writeLong(v);
        const OscillatorPattern& o = p.getOscillatorPattern();
        for (int step = 0; step < OscillatorPattern::kSteps; ++step)
            for (double v : {o.getPower(step), o.getLeftHeight(step), o.getRightHeight(step)}) out.writeDouble(v);
    }
}

int readSplitLaserPatterns(ClientDataStream& in, std::vector<SplitLaserPattern>& patterns) {
    constexpr int32_t kPatternSize = 4 * 4 + OscillatorPattern::kSteps * 3 * 8;
    int32_t n = 0;
    if (in.readCount(n, SplitLaserPattern::kMostPatterns, kPatternSize)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        SplitLaserPattern p;
        int speed = 0, repeat = 0, aspirator = 0, split = 0;
        if (readInts(in, {&speed, &repeat, &aspirator, &split}) || (split != 0 && split != 1)) return 1;
        p.setSpeed(speed);
        p.setRepeat(repeat);
        p.setAspirator(aspirator);
        p.setSplit(split);
        OscillatorPattern& o = p.getOscillatorPattern();
        for (int step = 0; step < OscillatorPattern::kSteps; ++step) {
            double power = 0, left = 0, right = 0;
            if (in.readDoubles({&power, &left, &right}) || !std::isfinite(power) || !std::isfinite(left) ||
                !std::isfinite(right))
                return 1;
            o.setPower(step, power);
            o.setLeftHeight(step, left);
            o.setRightHeight(step, right);
        }
        p.setIndex(i);
        patterns.push_back(p);
    }
    return 0;
}

// ---- the laser chart ----
// One entry per needle in palette order: power, velocity and height as
// reals, the repeat count as an integer.
void writePlotterChart(ClientDataStream& out, const PList<PSEITPlotterChartEntry>& chart) {
    out.writeLong(chart.length());
    for (const PSEITPlotterChartEntry& e : chart) {
        out.writeDouble(e.power);
        out.writeDouble(e.velocity);
        out.writeDouble(e.height);
        out.writeLong(e.repeat);
    }
}

// Values outside what the laser settings take are no chart of ours.
int readPlotterChart(ClientDataStream& in, PList<PSEITPlotterChartEntry>& chart) {
    constexpr size_t kEntrySize = 3 * 8 + 4;
    int32_t n = 0;
    if (in.readCount(n, kMaxThreads, kEntrySize)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        double power = 0, velocity = 0, height = 0;
        int32_t repeat = 0;
        if (in.readDoubles({&power, &velocity, &height}) || in.readLong(repeat)) return 1;
        if (power < 0 || power > 100.00001 || velocity < 1 || velocity > 2000.00001 || height < -20 ||
            height > 100.00001 || repeat < 0 || repeat > 1000)
            return 1;
        PSEITPlotterChartEntry e;
        e.power = static_cast<float>(power);
        e.velocity = static_cast<float>(velocity);
        e.height = static_cast<float>(height);
        e.repeat = repeat;
        chart.add(e);
    }
    return 0;
}

}  // namespace

// Everything a container file held, read whole before the design takes any
// of it.
namespace {
// ---- the design's elements ----
// Each element by name with the indices of the (top-level) segments that
// belong to it, ascending.
constexpr int32_t kMaxElements = 4096;

void writeElements(ClientDataStream& out, const UnifiedDesign& d) {
    const std::list<Element> elements = d.getElements();
    out.writeLong(static_cast<int32_t>(elements.size()));
    for (Element e : elements) {
        writeText(out, e.getName());
        PList<GenericSegment*> members;
        d.getSegmentsWithElement(e, members);
        out.writeLong(members.length());
        for (const GenericSegment* s : members) out.writeLong(d.getSegmentIndex(s));
    }
}

int readElements(ClientDataStream& in, int32_t segments, std::vector<std::pair<PString, std::vector<int32_t>>>& out) {
    int32_t n = 0;
    if (in.readCount(n, kMaxElements, 8)) return 1;
    for (int32_t i = 0; i < n; ++i) {
        PString name;
        int32_t members = 0;
        if (readText(in, name) || name.str().empty() || in.readCount(members, segments, 4)) return 1;
        for (const auto& kept : out)
            if (kept.first.str() == name.str()) return 1;
        std::vector<int32_t> indices(static_cast<size_t>(members));
        for (int32_t& x : indices)
            if (in.readLong(x) || x < 0 || x >= segments) return 1;
        out.emplace_back(name, std::move(indices));
    }
    return 0;
}
void writeHeaderFields(ClientDataStream& out, const DozHeader& h) {
    for (int32_t x : {h.segmentCount, h.startX, h.startY, h.stopX, h.stopY, h.orientation, h.kind, h.density})
        out.writeLong(x);
    out.writeDouble(h.heightSize);
    out.writeDouble(h.widthSize);
}

// A header's save fields; 1 when they are missing or out of their range.
int readHeaderFields(ClientDataStream& in, DozHeader& h) {
    double height = 0, width = 0;
    if (readInts(in,
                 {&h.segmentCount, &h.startX, &h.startY, &h.stopX, &h.stopY, &h.orientation, &h.kind, &h.density}) ||
        in.readDoubles({&height, &width}))
        return 1;
    if (h.segmentCount < 0 || (h.orientation != 0 && h.orientation != 1) || h.density < -kHeaderDensityLimit - 1 ||
        h.density > kHeaderDensityLimit || !std::isfinite(height) || !std::isfinite(width) || height < 0 || width < 0 ||
        height > 1e9 || width > 1e9)
        return 1;
    h.heightSize = static_cast<float>(height);
    h.widthSize = static_cast<float>(width);
    return 0;
}
}  // namespace

struct UnifiedDesign::Loaded {
    int32_t diskFileFormat = 0;
    int32_t parts = 0;
    DozHeader header;
    PString name;
    PString machineFormatName;
    StitchOptions machineFormat;
    double masterDensity = 4.0, unitFactor = 1.0, stitchFactor = 1.0;
    COLORREF background = 0;
    DPoint baseLine[2];
    ThreadPalette palette;
    std::vector<std::unique_ptr<GenericSegment>> segments;
    Made made;
    DesignSettings settings;
    OutlineInfo info;
    DesignStat stat;
    PPicture picture;
    BackdropRecord backdrop;
    std::vector<DesignFrame> frames;
    std::vector<SplitLaserPattern> laserPatterns;
    PList<PSEITPlotterChartEntry> plotterChart;
    std::vector<std::pair<PString, std::vector<int32_t>>> elements;
    // The folder of the file read, with its separator: names kept relative
    // to it are taken from there.
    std::string folder;
};

namespace {
template <class Loaded>
int readContainerRecords(ClientDataStream& in, Loaded& c);
}  // namespace

int UnifiedDesign::readContainer(const PString& path, Loaded& c) {
    // Only a regular file is read (a FIFO or a device in its place is not
    // waited on), one over the bound is refused before it is read, and the
    // records are read from the file a window at a time: a large design is
    // not held twice, as its file and as its segments, while it opens.
    const int fd = platform::files::openRegularFile(hostPath(path));
    if (fd < 0) return kDesignFileFileNotFound;
    struct stat st {};
    int r = kDesignFileInvalidData;
    if (fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) <= kDesignFileMaxFileSize) {
        const std::string p = path.str();
        const size_t cut = p.find_last_of("/\\");
        c.folder = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
        ClientDataStream in = ClientDataStream::fromFile(fd, static_cast<size_t>(st.st_size));
        r = readContainerRecords(in, c);
    }
    close(fd);
    return r;
}

int UnifiedDesign::readDesignContainer(const uint8_t* data, size_t size, Loaded& c) {
    // The records are read where the bytes lie: a copy would hold a large
    // design's bytes twice while it opens.
    ClientDataStream in(data, size);
    return readContainerRecords(in, c);
}

namespace {
// A design container's records, from the magic on, into what a load takes
// (the design's own Loaded); kDesignFileOk only when the stream holds them all and
// nothing after them.
template <class Loaded>
int readContainerRecords(ClientDataStream& in, Loaded& c) {
    char magic[sizeof kMagic] = {};
    if (in.readBytes(reinterpret_cast<uint8_t*>(magic), sizeof magic) ||
        !std::equal(std::begin(kMagic), std::end(kMagic), magic))
        return kDesignFileInvalidData;
    int32_t version = 0;
    if (in.readLong(version) || version < kDesignContainerOldestVersion || version > kContainerVersion)
        return kDesignFileInvalidData;
    int32_t v[6] = {};
    if (in.readLong(c.diskFileFormat)) return kDesignFileInvalidData;
    for (int32_t& x : v)
        if (in.readLong(x)) return kDesignFileInvalidData;
    c.header = DozHeader{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (version >= kHeaderFieldsVersion && readHeaderFields(in, c.header)) return kDesignFileInvalidData;
    if (readText(in, c.name) || readText(in, c.machineFormatName)) return kDesignFileInvalidData;
    int32_t fileFormat = 0, jumps = 0, trimsAsJumps = 0;
    if (in.readLong(fileFormat) || in.readLong(jumps) || in.readLong(trimsAsJumps)) return kDesignFileInvalidData;
    c.machineFormat.setFileFormat(fileFormat);
    c.machineFormat.setJumpsPerTrim(jumps);
    c.machineFormat.setTrimsAsJumps(trimsAsJumps);
    // Each version knows its own parts: an earlier file kept no backdrop.
    const int32_t known =
        kDesignPart | kOutlineInfoPart | kSummaryPart | (version >= kBackdropVersion ? kBackdropPart : 0) |
        (version >= kDesignSettingsVersion ? kDesignSettingsPart : 0) | (version >= kFramesVersion ? kFramesPart : 0) |
        (version >= kBackdropPictureVersion ? kBackdropPicturePart : 0) |
        (version >= kThreadTypesVersion ? kThreadTypesPart : 0) |
        (version >= kMachineOptionsVersion ? kMachineOptionsPart : 0) |
        (version >= kSplitLaserPatternsVersion ? kSplitLaserPatternsPart : 0) |
        (version >= kPlotterChartVersion ? kPlotterChartPart : 0) | (version >= kElementsVersion ? kElementsPart : 0);
    if (in.readLong(c.parts) || (c.parts & ~known) != 0) return kDesignFileInvalidData;
    if (c.parts & kDesignPart) {
        int background = 0;
        if (in.readDoubles({&c.masterDensity, &c.unitFactor, &c.stitchFactor}) || !(c.unitFactor > 0) ||
            !(c.stitchFactor > 0) || readInts(in, {&background}) ||
            in.readDoubles({&c.baseLine[0].x, &c.baseLine[0].y, &c.baseLine[1].x, &c.baseLine[1].y}) ||
            readPalette(in, c.palette))
            return kDesignFileInvalidData;
        c.background = static_cast<COLORREF>(background) & 0xFFFFFF;
        int32_t n = 0;
        if (in.readCount(n, INT32_MAX, 60)) return kDesignFileInvalidData;
        for (int32_t i = 0; i < n; ++i) {
            std::unique_ptr<GenericSegment> seg = readSegment(in, version, c.made, 0);
            if (!seg) return kDesignFileInvalidData;
            c.segments.push_back(std::move(seg));
        }
    }
    if ((c.parts & kOutlineInfoPart) && readInfo(in, c.info)) return kDesignFileInvalidData;
    if ((c.parts & kSummaryPart) && readSummary(in, c.stat, c.picture)) return kDesignFileInvalidData;
    if ((c.parts & kBackdropPart) && readBackdrop(in, version, c.backdrop)) return kDesignFileInvalidData;
    if ((c.parts & kDesignSettingsPart) && readDesignSettings(in, c.settings)) return kDesignFileInvalidData;
    if ((c.parts & kFramesPart) && readFrames(in, c.frames)) return kDesignFileInvalidData;
    // A stored picture belongs to a backdrop.
    if ((c.parts & kBackdropPicturePart) && (!(c.parts & kBackdropPart) || readBackdropPicture(in, c.backdrop.picture)))
        return kDesignFileInvalidData;
    // The types belong to the palette of the design part.
    if ((c.parts & kThreadTypesPart) && (!(c.parts & kDesignPart) || readThreadTypes(in, c.palette)))
        return kDesignFileInvalidData;
    // The whole machine format stands in for the three options of the head.
    if ((c.parts & kMachineOptionsPart) && readMachineOptions(in, c.machineFormat)) return kDesignFileInvalidData;
    if ((c.parts & kSplitLaserPatternsPart) && readSplitLaserPatterns(in, c.laserPatterns))
        return kDesignFileInvalidData;
    if ((c.parts & kPlotterChartPart) && readPlotterChart(in, c.plotterChart)) return kDesignFileInvalidData;
    // The elements name segments of the design part.
    if ((c.parts & kElementsPart) &&
        (!(c.parts & kDesignPart) || readElements(in, static_cast<int32_t>(c.segments.size()), c.elements)))
        return kDesignFileInvalidData;
    // Anything after the last part is not of this version.
    if (in.failed() || in.tell() != in.size()) return kDesignFileInvalidData;
    return kDesignFileOk;
}
}  // namespace

int UnifiedDesign::checkDesignContainer(const uint8_t* data, size_t size) {
    Loaded c;
    return readDesignContainer(data, size, c);
}

void UnifiedDesign::takeLoaded(Loaded& c) {
    backdropLoadCode_ = 0;
    if (backdrop_ && (c.parts & kBackdropPart)) backdropLoadCode_ = restoreBackdrop(*backdrop_, c.backdrop, c.folder);
    designName_ = c.name;
    header_ = c.header;
    machineFormatName_ = c.machineFormatName;
    machineFormat_ = c.machineFormat;
    if (!(c.parts & kDesignPart)) return;
    setMasterDensity(c.masterDensity);
    setUnitFactor(c.unitFactor);
    setStitchFactor(c.stitchFactor);
    setBackground(c.background);
    setBaseLine(c.baseLine[0], c.baseLine[1]);
    setPalette(c.palette);
    for (auto& p : c.made.paths) ownedPaths_.push_back(std::move(p));
    for (auto& k : c.made.clients) ownedClients_.push_back(std::move(k));
    clearSegments();
    std::vector<GenericSegment*> loaded;
    for (auto& seg : c.segments) {
        loaded.push_back(seg.get());
        addSegment(std::move(seg));
    }
    // The elements are the loaded design's: a file without them has none.
    elements_.clear();
    for (const auto& [name, members] : c.elements) {
        Element e(name);
        PSelection selection;
        for (int32_t x : members) selection.add(loaded[static_cast<size_t>(x)]);
        addElement(e, &selection);
    }
    updateStitchDesign();
    // The frames are the loaded design's: a file without them has none.
    removeAllFrames();
    for (const DesignFrame& f : c.frames) addFrame(f);
    // So are the split laser patterns the laser cut runs refer to.
    laserPatterns_ = c.laserPatterns;
    // As is the laser chart: a file without one gives the defaults.
    setSEITPlotterChart(c.plotterChart);
    if (!(c.parts & kDesignSettingsPart)) return;
    setUserStyleId(c.settings.userStyleId);
    void (PDesign::*const setLevel[3])(const PList<PSetting*>&) = {
        &PDesign::setDefaultSettings, &PDesign::setGlobalSettings, &PDesign::setUserSettings};
    for (int level = 0; level < 3; ++level) {
        PList<PSetting*> settings;
        for (const auto& setting : c.settings.levels[level]) settings.add(setting.get());
        (this->*setLevel[level])(settings);
    }
    setAssignedEffects(c.settings.effects);
    setSEITWorkareasID(c.settings.workAreas);
}

int UnifiedDesign::load(const PString& path, DozHeader& header) {
    int format = PFileFormat::getFileFormatFromFile(path, 1);
    if (PStitchFile::isStitchFormat(format)) return loadStitchFile(path, format, header);
    Loaded c;
    if (int r = readContainer(path, c)) return r;
    takeLoaded(c);
    header = c.header;
    return kDesignFileOk;
}

int UnifiedDesign::load(const PString& path, int diskFileFormat, const PString& format, const StitchOptions& options,
                        bool applyMachineFormat) {
    if (PStitchFile::isStitchFormat(diskFileFormat)) {
        DozHeader header;
        // The machine format says how the file's trims were written.
        int r = loadStitchFile(path, diskFileFormat, header, options);
        if (r == kDesignFileOk && applyMachineFormat) {
            machineFormatName_ = format;
            machineFormat_ = options;
        }
        return r;
    }
    // The container says what it holds; every other design format reads the same.
    Loaded c;
    if (int r = readContainer(path, c)) return r;
    takeLoaded(c);
    if (applyMachineFormat) {
        machineFormatName_ = format;
        machineFormat_ = options;
    }
    return kDesignFileOk;
}

int UnifiedDesign::mostGeneralLoad(const PString& path, double& scale, OutlineInfo& info) {
    scale = 1.0;
    int format = PFileFormat::getFileFormatFromFile(path, 1);
    if (PStitchFile::isStitchFormat(format)) {
        DozHeader header;
        return loadStitchFile(path, format, header);
    }
    return loadDesignFile(path, info);
}

int UnifiedDesign::loadDesignFile(const PString& path, OutlineInfo& info) {
    Loaded c;
    if (int r = readContainer(path, c)) return r;
    takeLoaded(c);
    if (c.parts & kOutlineInfoPart) info = c.info;
    return kDesignFileOk;
}

int vorWriteLaser(const PString& path, const UnifiedDesign& design, const OutlineInfo& info, const PString& text1,
                  const PString& text2) {
    (void)text1, (void)text2;
    return design.save(path, info, PDFF_TVX);
}

int vorReadLaser(const PString& path, UnifiedDesign& design, OutlineInfo& info) {
    return design.loadDesignFile(path, info);
}

int UnifiedDesign::readOutlineSummary(const PString& path, DesignStat& stat, PPicture& picture) {
    Loaded c;
    if (int r = UnifiedDesign().readContainer(path, c)) return r;
    if (!(c.parts & kSummaryPart)) return kDesignFileInvalidData;
    stat = c.stat;
    picture = c.picture;
    return kDesignFileOk;
}

SimplePath* UnifiedDesign::adoptSimplePath(std::unique_ptr<SimplePath> path) {
    ownedPaths_.push_back(std::move(path));
    return ownedPaths_.back().get();
}

StitchClientBase* UnifiedDesign::adoptStitchClient(std::unique_ptr<StitchClientBase> client) {
    ownedClients_.push_back(std::move(client));
    return ownedClients_.back().get();
}

int UnifiedDesign::containerBytes(std::vector<uint8_t>& whole, int diskFileFormat, const OutlineInfo* info,
                                  const PPicture* picture, const DesignStat* stat) const {
    whole.clear();
    // The picture goes inside the file when the design says so; one that
    // cannot be read back makes no part.
    imaging::Image kept;
    if (backdrop_ && saveImagesInTvx_ && backdrop_->isLoaded()) kept = backdrop_->picture();
    // A picture that alone passes the bound fails the save before a byte of
    // it is copied.
    if (kept.isValid() && uint64_t(kept.width) * uint64_t(kept.height) * kBytesPerStoredPixel > kDesignFileMaxFileSize)
        return kTooLarge;
    ClientDataStream out;
    const bool chart = hasSEITPlotterChart() != 0;
    const bool elements = !getElements().empty();
    bool pose = false;
    for (int i = 0; i < numSegs() && !pose; ++i) pose = segmentHasSequinPose(*segment(i));
    const bool headerFields = header_.hasSaveFields();
    // A version that keeps the header fields keeps the sequin pose too: the
    // stitches are written with it.
    pose = pose || headerFields;
    out.writeLong(headerFields ? kHeaderFieldsVersion
                  : pose       ? kSequinPoseVersion
                  : elements   ? kElementsVersion
                  : chart      ? kPlotterChartVersion
                               : kPlotterChartVersion - 1);
    out.writeLong(diskFileFormat);
    for (int32_t x :
         {header_.left, header_.top, header_.right, header_.bottom, header_.stitchCount, header_.colourCount})
        out.writeLong(x);
    if (headerFields) writeHeaderFields(out, header_);
    writeText(out, designName_);
    writeText(out, machineFormatName_);
    out.writeLong(machineFormat_.getFileFormat());
    out.writeLong(machineFormat_.getJumpsPerTrim());
    out.writeLong(machineFormat_.getTrimsAsJumps());
    out.writeLong(kDesignPart | (info ? kOutlineInfoPart : 0) | (stat && picture ? kSummaryPart : 0) |
                  (backdrop_ ? kBackdropPart : 0) | (hasDesignSettings(*this) ? kDesignSettingsPart : 0) |
                  (getNumFrames() > 0 ? kFramesPart : 0) | (kept.isValid() ? kBackdropPicturePart : 0) |
                  (hasThreadTypes(getPalette()) ? kThreadTypesPart : 0) |
                  (hasMoreMachineOptions(machineFormat_) ? kMachineOptionsPart : 0) |
                  (getNumSplitLaserPatterns() > 0 ? kSplitLaserPatternsPart : 0) | (chart ? kPlotterChartPart : 0) |
                  (elements ? kElementsPart : 0));
    out.writeDouble(getMasterDensity());
    out.writeDouble(getUnitFactor());
    out.writeDouble(getStitchFactor());
    out.writeLong(static_cast<int32_t>(getBackground()));
    for (double v : {baseLine_[0].x, baseLine_[0].y, baseLine_[1].x, baseLine_[1].y}) out.writeDouble(v);
    writePalette(out, getPalette());
    out.writeLong(numSegs());
    std::vector<long> formats = clientFormats();
    size_t room = 0;
    for (int i = 0; i < numSegs(); ++i) room += segmentRecordBytes(*segment(i), pose);
    out.reserveMore(room);
    for (int i = 0; i < numSegs(); ++i)
        if (writeSegment(out, *segment(i), formats, pose)) return kDesignFileWriteFault;
    if (info) writeInfo(out, *info);
    if (stat && picture) writeSummary(out, *stat, *picture);
    if (backdrop_) writeBackdrop(out, *backdrop_);
    if (hasDesignSettings(*this)) writeDesignSettings(out, *this);
    if (getNumFrames() > 0) writeFrames(out, *this);
    if (kept.isValid()) writeBackdropPicture(out, kept);
    if (hasThreadTypes(getPalette())) writeThreadTypes(out, getPalette());
    if (hasMoreMachineOptions(machineFormat_)) writeMachineOptions(out, machineFormat_);
    if (getNumSplitLaserPatterns() > 0) writeSplitLaserPatterns(out, *this);
    if (chart) writePlotterChart(out, getSEITPlotterChart());
    if (elements) writeElements(out, *this);
    // A file no reader would take is not written: the old one stays whole.
    if (sizeof kMagic + out.getBytes().size() > kDesignFileMaxFileSize) return kTooLarge;
    // Nor one its own reader would refuse (a text, a count or a nesting
    // beyond what a load takes): a save that would lose the design on
    // opening fails now, and the old file stays.
    whole.assign(std::begin(kMagic), std::end(kMagic));
    whole.insert(whole.end(), out.getBytes().begin(), out.getBytes().end());
    if (checkDesignContainer(whole.data(), whole.size()) != kDesignFileOk) {
        whole.clear();
        return kDesignFileWriteFault;
    }
    return kDesignFileOk;
}

int UnifiedDesign::writeContainer(const PString& path, int diskFileFormat, const OutlineInfo* info,
                                  const PPicture* picture, const DesignStat* stat) const {
    std::vector<uint8_t> whole;
    if (int r = containerBytes(whole, diskFileFormat, info, picture, stat)) return r;
    // A modified image named for its own file goes there first (as does one
    // only a design file kept): a design file must not name an image that
    // was never written.
    if (backdrop_ && !saveImagesInTvx_ && (backdrop_->isModified() || backdrop_->isInDesignOnly()) &&
        backdrop_->isLoaded() && !backdrop_->filename(0).isEmpty() && backdrop_->saveImage() != 0)
        return kImageNotSaved;
    // Written safely: a save that fails leaves the old file whole.
    platform::files::SafeWriter f(hostPath(path));
    f.write(std::string_view(reinterpret_cast<const char*>(whole.data()), whole.size()));
    return f.commit() ? kDesignFileOk : kDesignFileWriteFault;
}

int UnifiedDesign::saveToBytes(std::string& bytes, int diskFileFormat) const {
    std::vector<uint8_t> whole;
    const int r = containerBytes(whole, diskFileFormat, nullptr, nullptr, nullptr);
    bytes.assign(whole.begin(), whole.end());
    return r;
}

int UnifiedDesign::loadFromBytes(const uint8_t* data, size_t size) {
    Loaded c;
    if (size > kDesignFileMaxFileSize || readDesignContainer(data, size, c)) return kDesignFileInvalidData;
    takeLoaded(c);
    return kDesignFileOk;
}

int UnifiedDesign::save(const PString& path, int diskFileFormat) const {
    if (PStitchFile::isStitchFormat(diskFileFormat)) return saveStitchFile(path, diskFileFormat);
    // A stitch container's head names the machine format of the stitches
    // inside it (none when the design has no machine format).
    if (diskFileFormat == PDFF_StitchContainer) {
        const int machine = machineFormat_.getFileFormat();
        diskFileFormat = machine >= 0 && machine < PDFF_StitchContainer ? machine : PDFF_None;
    }
    return writeContainer(path, diskFileFormat, nullptr, nullptr, nullptr);
}

int UnifiedDesign::save(const PString& path, const OutlineInfo& info, const PPicture& picture,
                        const DesignStat& stat) const {
    return writeContainer(path, PDFF_TVO, &info, &picture, &stat);
}

int UnifiedDesign::save(const PString& path, const OutlineInfo& info, int diskFileFormat) const {
    return writeContainer(path, diskFileFormat, &info, nullptr, nullptr);
}

// ---- machine stitch files ----
int UnifiedDesign::loadStitchFile(const PString& path, int format, DozHeader& header, const StitchOptions& machine) {
    PStitchFileData data;
    if (int r = PStitchFile::read(path, format, data, machine)) return r;
    // A stitch file names no backdrop image: no earlier load's code stands.
    backdropLoadCode_ = 0;
    // Tenths of a millimetre → design units → stitch units.
    double f = getUnitFactor() / getStitchFactor();
    int clamps = data.clampedStitches;
    int topColour = 0;
    for (PStitch& s : data.stitches) {
        clamps += s.setPoint(s.x * f, s.y * f);
        topColour = std::max(topColour, s.getColor());
    }
    // The segment takes the stitches read over: a large design is held
    // once, not twice, while its stitch list is built.
    auto seg = std::make_unique<PStitchSeg>(std::move(data.stitches));
    clearSegments();
    addSegment(std::move(seg));
    updateStitchDesign();
    // Threads the stitches need but the palette lacks are default ones.
    while (getPalette().length() <= topColour) getPalette().add(ThreadDB::getDefaultThread(getPalette().length()));
    DozHeader h;
    PCoord<short> lo, hi;
    if (getStcDesign().getExtent(lo, hi)) {
        DPoint dlo = toDesignPoint(lo), dhi = toDesignPoint(hi);
        h = DozHeader{int32_t(std::floor(dlo.x)),
                      int32_t(std::ceil(dhi.y)),
                      int32_t(std::ceil(dhi.x)),
                      int32_t(std::floor(dlo.y)),
                      0,
                      0};
    }
    h.stitchCount = getStcDesign().getStcNumber();
    h.colourCount = getStcDesign().getNumColorChanges() + (h.stitchCount > 0 ? 1 : 0);
    header_ = h;
    header = h;
    if (!data.label.isEmpty()) designName_ = data.label;
    lastClamps_ = clamps;
    lastUnknownCommands_ = data.unknownCommands;
    return kDesignFileOk;
}

int UnifiedDesign::saveStitchFile(const PString& path, int format) const {
    PStitchFileData data;
    data.label = designName_;
    data.stitches = getStcDesign().getStitches();
    // Stitch units → tenths of a millimetre. A stitch the file cannot hold
    // refuses the save: moved to the file's edge it would sew elsewhere.
    double f = getStitchFactor() / getUnitFactor();
    lastClamps_ = 0;
    if (f != 1.0)
        for (PStitch& s : data.stitches)
            if (s.setPoint(s.x * f, s.y * f)) return kBeyondStitchFile;
    // Trims and the other commands are written as the design's machine format says.
    return PStitchFile::write(path, format, data, machineFormat_) == PStitchFile::Ok ? kDesignFileOk
                                                                                     : kDesignFileWriteFault;
}

// ---- the records on their own ----
namespace {
// A segment record's bound: what a design file may hold.
constexpr int32_t kMaxRecordSegments = 1 << 20;

void append(MemoryStream& out, const ClientDataStream& records) {
    out.write(records.getBytes().data(), records.getBytes().size());
}

// The stream's bytes not read yet, to read records from where they lie:
// the records of a clipboard of many stitches are not copied to be read.
// The stream must outlive the records read from it.
ClientDataStream rest(const MemoryStream& in) {
    const auto* p = reinterpret_cast<const uint8_t*>(in.data()) + std::min(in.tellg(), in.getBytes().size());
    return ClientDataStream(p, in.bytesLeft());
}
}  // namespace

int vorWriteTVO92ThreadPalette(MemoryStream& out, const ThreadPalette& palette) {
    ClientDataStream records;
    // These records hold no laser chart: they keep the version before it.
    records.writeLong(kPlotterChartVersion - 1);
    writePalette(records, palette);
    append(out, records);
    return 0;
}

int vorReadTVO92ThreadPalette(MemoryStream& in, ThreadPalette& palette) {
    if (in.failed()) return 1;
    ClientDataStream records = rest(in);
    int32_t version = 0;
    ThreadPalette read;
    if (records.readLong(version) || version < kDesignContainerOldestVersion || version > kContainerVersion ||
        readPalette(records, read) || records.failed())
        return 1;
    in.seekg(in.tellg() + records.tell());
    palette = read;
    return 0;
}

int vorWriteTVO92Segments(MemoryStream& out, const std::vector<const GenericSegment*>& segments) {
    ClientDataStream records;
    // These records hold no laser chart: they keep the version before it,
    // unless a stitch carries a sequin pose that only the newest keeps.
    bool pose = false;
    for (const GenericSegment* seg : segments) pose = pose || (seg && segmentHasSequinPose(*seg));
    records.writeLong(pose ? kSequinPoseVersion : kPlotterChartVersion - 1);
    records.writeLong(static_cast<int32_t>(segments.size()));
    const std::vector<long> formats = clientFormats();
    size_t room = 0;
    for (const GenericSegment* seg : segments)
        if (seg) room += segmentRecordBytes(*seg, pose);
    records.reserveMore(room);
    for (const GenericSegment* seg : segments)
        if (!seg || writeSegment(records, *seg, formats, pose)) return 1;
    append(out, records);
    return 0;
}

int vorReadTVO92Segments(MemoryStream& in, UnifiedDesign& design,
                         std::vector<std::unique_ptr<GenericSegment>>& segments) {
    if (in.failed()) return 1;
    ClientDataStream records = rest(in);
    int32_t version = 0, n = 0;
    if (records.readLong(version) || version < kDesignContainerOldestVersion || version > kContainerVersion ||
        records.readCount(n, kMaxRecordSegments, 60))
        return 1;
    Made made;
    std::vector<std::unique_ptr<GenericSegment>> read;
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<GenericSegment> seg = readSegment(records, version, made, 0);
        if (!seg || records.failed()) return 1;
        read.push_back(std::move(seg));
    }
    in.seekg(in.tellg() + records.tell());
    for (auto& p : made.paths) design.adoptSimplePath(std::move(p));
    for (auto& c : made.clients) design.adoptStitchClient(std::move(c));
    for (auto& seg : read) segments.push_back(std::move(seg));
    return 0;
}
