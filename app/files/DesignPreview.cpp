/*
 * Serves a design's preview from a picture file kept beside it or by drawing the design anew, and
 * words its figures for display. On the picture side, modification times decide between loading
 * and drawing; drawing goes through a callback in the shared FileSeams, after some formats are
 * converted to a temporary stitch file, and both routes end in the same scaling step. On the text
 * side, header bytes are parsed into a DesignInfo, whose figures are converted to the user's units
 * and put into numbered string templates.
 */
#include "files/DesignPreview.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "files/ProelReader.h"
#include "firrow/MachineFormats.h"
#include "firrow/PDiskFileFormat.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PStringResManager.h"
#include "quenby/quenby.h"
#include "win32/files.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// String resource identifiers. The order in which a caller lists its arguments must match the %1
// .. %9 of the template it names.
constexpr int kInchesText = 1010, kMillimetresText = 1011;
constexpr int kOpenInfo = 883, kOpenInfoWithLabel = 4041, kOpenNoInfo = 884;
constexpr int kBrowserInfo = 612, kBrowserNoInfo = 611, kSelectedCount = 2218;

struct SplitName {
    std::string folderAndBase, extension;  // extension with its dot
};
// A dot before the last separator belongs to a folder, so "a.b/c" has no extension, while
// "a/c.dst" gives "a/c" and ".dst".
SplitName splitName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {path, ""};
    return {path.substr(0, dot), path.substr(dot)};
}

std::string designPreviewLower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return splitName(slash == std::string::npos ? path : path.substr(slash + 1)).folderAndBase;
}

PString designPreviewText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

// The template with %1 .. %9 filled.
PString fill(const PString& templ, const std::vector<std::string>& args) {
    const std::string& t = templ.str();
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        // One pass over the template: inserted text is not scanned again, so a file name
        // containing "%1" stays as it is. A number beyond the arguments vanishes, and a % without
        // a digit from 1 to 9 is copied.
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(t[i + 1] - '1');
            if (n < args.size()) out += args[n];
            ++i;
            continue;
        }
        out += t[i];
    }
    return PString(out);
}

// Millimetres are the default whenever the console, its user or the unit preferences are missing.
bool metric() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return !units || units->isMetric();
}

// Tenths of a millimetre as shown: millimetres or inches, to hundredths.
double designPreviewShown(double tenths, bool inMillimetres) {
    // Rounding happens in hundredths of the shown unit: 254 tenths are 254 / 25.4 * 10 = 100
    // hundredths, so 1 inch, or 2540 hundredths, so 25.4 mm.
    return inMillimetres ? std::round(tenths * 10) / 100 : std::round(tenths / 25.4 * 10) / 100;
}

std::string designPreviewFormat(const char* f, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, f, v);
    return buffer;
}

// The parser makes each extent finite, but the sum of two huge ones can still overflow to
// infinity; such figures get the text without information.
bool finiteInfo(const DesignInfo& info) { return std::isfinite(info.width) && std::isfinite(info.height); }

// Saurer and Proel designs are drawn from the stitch container they convert
// into (removed with the manager); other designs are drawn themselves. An
// empty answer: the design does not convert.
PString drawablePreviewPath(const PString& design, PTemporaryFileManager& temporary) {
    const std::string ext = designPreviewLower(splitName(design.str()).extension);
    const bool saurer = ext == ".pat" || ext == ".t15", proel = ext == ".pum" || ext == ".arc";
    if (!saurer && !proel) return design;
    // The temporary manager belongs to the caller and must outlive the drawing, since the returned
    // path may name its file.
    const PString converted = temporary.getFilePathWithExtension(PString(".tvs"), 1);
    if (converted.isEmpty()) return PString();
    PString name;
    StitchOptions options;
    GetBestCompatibleMachineFormat(PDFF_StitchContainer, name, options);
    if (saurer) {
        options.setStopBeforeJumps(0);
        const int made = convertSaurerToStitchFile(design, converted, &options);
        // A picture needs no machine data: what the conversion keeps beside
        // the temporary design is removed at once.
        std::error_code ec;
        // This runs before the result is checked, so a failed conversion leaves no side file
        // either.
        std::filesystem::remove(platform::files::hostPath(saurerDataPath(converted).str()), ec);
        if (!made) return PString();
    } else if (!convertProelToStitchFile(design, converted)) {
        return PString();
    }
    return converted;
}

}  // namespace

FileSeams& fileSeams() { return platform::processState<FileSeams>(); }

PString companionPathFor(const PString& design) {
    const SplitName n = splitName(design.str());
    const std::string ext = designPreviewLower(n.extension);
    static const struct {
        const char* design;
        const char* companion;
    } kCompanions[] = {{".dst", ".qjt"}, {".dsb", ".qjb"}, {".dsz", ".qjz"}, {".tbf", ".qjf"},
                       {".tvs", ".wcn"}, {".pch", ".wcn"}, {".ped", ".wcn"}};
    // The known extensions are replaced, whatever their case: "A.DST" gives "A.qjt". Others keep
    // theirs and gain a suffix, so designs that differ only in extension do not share a companion.
    for (const auto& c : kCompanions)
        if (ext == c.design) return PString(n.folderAndBase + c.companion);
    return PString(design.str() + ".wcn");
}

int makeCompanionPicture(const PString& design, const PString& companion, imaging::Image& picture, int width,
                         int height) {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* station = console ? console->getWorkstationContext() : nullptr;
    // Without a workstation context, both making and keeping pictures are allowed.
    const bool generate = !station || station->isGenerateIcons();
    const bool cache = !station || station->isCacheIcons();
    using platform::files::stampOf;
    struct stat designInfo {};
    // Only a regular design is read: a FIFO, a device or a folder has no
    // picture.
    const int designFd = platform::files::openRegularFile(design.str());
    if (designFd < 0) return -1;
    // The descriptor that passed the regular-file check is the one examined, so the time stamp
    // belongs to that same file even if the path is replaced meanwhile.
    const bool designStat = ::fstat(designFd, &designInfo) == 0;
    ::close(designFd);
    if (!designStat) return -1;
    struct stat companionInfo {};
    const bool companionExists = ::stat(companion.c_str(), &companionInfo) == 0;
    if (companionExists && !S_ISREG(companionInfo.st_mode)) return -1;
    // The setting matters only for a missing companion; an existing one is loaded or, when stale,
    // redrawn.
    if (!companionExists && !generate) return -1;
    // Equal times count as up to date; only a strictly older companion is redrawn.
    const bool stale = companionExists && stampOf(companionInfo).mtimeNs < stampOf(designInfo).mtimeNs;
    imaging::Image image;
    if (!companionExists || stale) {
        const auto& draw = fileSeams().drawDesign;
        if (!draw) return -1;
        // Only a .wcn companion carries a caption, the design's name without folder and extension;
        // the others are drawn without one.
        const bool band = designPreviewLower(splitName(companion.str()).extension) == ".wcn";
        PTemporaryFileManager temporary(PString("qrd"), 1);
        const PString drawable = drawablePreviewPath(design, temporary);
        if (drawable.isEmpty()) return -1;
        if (draw(drawable, band ? PString(baseName(design.str())) : PString(), image) != 0 || !image.isValid())
            return -1;
        if (cache) {
            // The colours are reduced in a copy, so the caller's picture is scaled from the full
            // drawing. The result of saving is not consulted: a folder that cannot be written
            // costs only the cached file.
            imaging::Image kept = image;
            imaging::octreeReduce(kept, 256);
            imaging::savePcxFile(companion.str(), kept);
        }
    } else if (!imaging::loadImageFile(companion.str(), image)) {
        return -1;
    }
    // Earlier failures leave the caller's picture untouched; a size that cannot be scaled to
    // empties it and gives -1.
    picture = scaledPicture(image, width, height);
    return picture.isValid() ? 0 : -1;
}

imaging::Image scaledPicture(const imaging::Image& picture, int width, int height) {
    imaging::Image out;
    // The 64-bit product keeps a large width times height from overflowing before it is compared
    // with the pixel limit.
    if (!picture.isValid() || width <= 0 || height <= 0 || int64_t(width) * height > imaging::kMaxPixels) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps the source row in range: from 100 rows to 40, the last row 39 reads
        // row 3900 / 40 = 97.
        const int sy = static_cast<int>(int64_t(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(int64_t(x) * picture.width / width);
            out.pixels[size_t(y) * width + x] = picture.pixels[size_t(sy) * picture.width + sx];
        }
    }
    return out;
}

bool parseDstHeaderInfo(const char* data, size_t size, DesignInfo& info) {
    // Seven lines ended by a carriage return, each a three-character tag
    // and its value, read at most as long as their buffers allow.
    static constexpr size_t kLineBuffers[] = {20, 11, 7, 9, 9, 9, 9};
    std::string lines[7];
    size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        if (pos >= size) return false;
        // One place of each buffer is for a terminator, so the first line holds at most 19
        // characters and its carriage return must follow by then. The seventh line may instead end
        // with the data.
        const size_t limit = kLineBuffers[i] - 1;
        std::string line;
        while (pos < size && line.size() < limit && data[pos] != '\r') line += data[pos++];
        if (pos < size && data[pos] == '\r')
            ++pos;
        else if (pos < size || line.empty())
            return false;  // a line longer than its buffer, or none left
        lines[i] = line;
    }
    // Lines are told apart by position alone; the three tag characters are skipped unchecked. A
    // missing, unreadable or non-finite number counts as 0.
    auto value = [&](int i) {
        const std::string v = lines[i].size() > 3 ? lines[i].substr(3) : std::string();
        const double d = std::strtod(v.c_str(), nullptr);
        return std::isfinite(d) ? d : 0.0;
    };
    DesignInfo out;
    out.label = PString(lines[0].size() > 3 ? lines[0].substr(3) : std::string());
    out.stitches = static_cast<int>(std::clamp(value(1), -2147483647.0, 2147483647.0));
    // The header counts colour changes, so 3 changes mean 4 colours. The upper bound is one lower
    // than for stitches, so that adding 1 cannot overflow an int.
    out.colours = static_cast<int>(std::clamp(value(2), -2147483647.0, 2147483646.0)) + 1;
    // Opposite extents add up: 250 and 150 tenths give a width of 400, or 40 mm.
    out.width = value(4) + value(3);
    out.height = value(6) + value(5);
    // The caller's info is written only once all seven lines have been read.
    info = out;
    return true;
}

bool readDstHeaderInfo(const PString& path, DesignInfo& info) {
    std::string bytes;
    using platform::files::ReadStatus;
    const ReadStatus status = platform::files::readRegularFile(path.str(), kDstHeaderBytes, bytes);
    // TooLarge is accepted because a design normally runs on past its header, and only the header
    // is wanted.
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) return false;
    return parseDstHeaderInfo(bytes.data(), bytes.size(), info);
}

PString openDialogInfoText(const PString& path, const DesignInfo* info) {
    const std::string p = path.str();
    const size_t slash = p.find_last_of("\\/");
    const SplitName n = splitName(slash == std::string::npos ? p : p.substr(slash + 1));
    if (!info || !finiteInfo(*info)) return fill(designPreviewText(kOpenNoInfo), {n.folderAndBase, n.extension});
    const bool mm = metric();
    const char* f = mm ? "%.1f" : "%.2f";
    std::vector<std::string> args{n.folderAndBase, n.extension};
    // A label shifts what follows: stitches are %3 without it and %4 with it, hence the two
    // templates chosen below.
    if (!info->label.isEmpty()) args.push_back(info->label.str());
    args.push_back(std::to_string(info->stitches));
    args.push_back(designPreviewFormat(f, designPreviewShown(info->width, mm)));
    args.push_back(designPreviewFormat(f, designPreviewShown(info->height, mm)));
    args.push_back(designPreviewText(mm ? kMillimetresText : kInchesText).str());
    // A colour count of 0 is shown as nothing rather than as a figure.
    args.push_back(info->colours == 0 ? std::string() : std::to_string(info->colours));
    return fill(designPreviewText(info->label.isEmpty() ? kOpenInfo : kOpenInfoWithLabel), args);
}

PString browserInfoText(const PString& name, const DesignInfo* info) {
    // Unlike the open dialog, this text has two decimals in both units and shows a negative colour
    // count as 0.
    if (!info || !finiteInfo(*info)) return fill(designPreviewText(kBrowserNoInfo), {name.str()});
    const bool mm = metric();
    return fill(
        designPreviewText(kBrowserInfo),
        {name.str(), std::to_string(info->stitches), designPreviewFormat("%.2f", designPreviewShown(info->width, mm)),
         designPreviewFormat("%.2f", designPreviewShown(info->height, mm)),
         designPreviewText(mm ? kMillimetresText : kInchesText).str(), std::to_string(std::max(info->colours, 0))});
}

PString selectedCountText(unsigned count) { return fill(designPreviewText(kSelectedCount), {std::to_string(count)}); }
