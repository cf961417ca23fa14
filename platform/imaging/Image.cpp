/*
 * Turns the bytes of picture files into 32-bit pixels and back. Loading reads the whole file
 * first; a first byte of 0x0A then selects the PCX reader here, and other content goes to
 * stb_image, except in loadPcxFile, which refuses it. Saving picks a kind from the name, encodes
 * the complete file in memory and hands it to SafeWriter. Encoders signal failure with an empty
 * vector, which writeFileBytes refuses. Decoders fill a local Image and move it out last, so a
 * failed call leaves the caller's picture as it was.
 */
#include "imaging/Image.h"
#include "core/SafeFile.h"
#include "imaging/ImageAlpha.h"
#include "win32/files.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>
#include <string_view>

namespace imaging {
namespace {

// Low byte first: 0x80 0x02 gives 0x0280, or 640.
uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Expands one scan line of run-length coded bytes; false when the data runs out.
bool decodeLine(const uint8_t* data, size_t size, size_t& at, std::vector<uint8_t>& line) {
    size_t filled = 0;
    while (filled < line.size()) {
        if (at >= size) return false;
        uint8_t b = data[at++];
        size_t count = 1;
        // Two set top bits mark a run: the low six bits are its length and the next byte its
        // value, so C5 20 gives five bytes of 0x20. A length of zero adds nothing but still moves
        // on through the data.
        if ((b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            if (at >= size) return false;
            b = data[at++];
        }
        // A run longer than the line is cut at its end; the rest is dropped, not carried into the
        // next line.
        for (size_t k = 0; k < count && filled < line.size(); ++k) line[filled++] = b;
    }
    return true;
}

// A run stops at 63, the most six bits can hold. A lone byte of 0xC0 or more is also written as a
// run of one (FF becomes C1 FF), since decodeLine would otherwise take it for a length.
void encodeLine(const uint8_t* line, size_t n, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < n) {
        uint8_t b = line[i];
        size_t run = 1;
        while (i + run < n && line[i + run] == b && run < 63) ++run;
        if (run > 1 || (b & 0xC0) == 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(b);
        i += run;
    }
}

}  // namespace

bool readPcx(const uint8_t* data, size_t size, Image& out) {
    // The header is 128 bytes, so checking the size first keeps the fixed offsets below in bounds.
    if (!data || size < 128 || data[0] != 0x0A || data[2] != 1) return false;
    int bits = data[3];
    int planes = data[65];
    // The header stores the first and last column, both included: 0 and 639 make 640. A last one
    // before the first gives zero or less and is refused below.
    int w = word(data + 8) - word(data + 4) + 1;
    int h = word(data + 10) - word(data + 6) + 1;
    size_t bytesPerLine = word(data + 66);
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) return false;
    bool indexed = bits == 8 && planes == 1;
    bool rgb = bits == 8 && planes == 3;
    if (!indexed && !rgb) return false;
    // A line may be padded beyond the width but never shorter, or the pixel loop would read into
    // the next plane or past the buffer.
    if (bytesPerLine < size_t(w) || bytesPerLine > 65535) return false;
    const uint8_t* palette = nullptr;
    if (indexed) {
        // The 256-colour palette closes the file behind a 12.
        if (size < 128 + 769 || data[size - 769] != 12) return false;
        palette = data + size - 768;
    }
    // Decoding stops before the palette's marker, so truncated pixel data cannot take palette
    // bytes for pixels.
    size_t end = indexed ? size - 769 : size;
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h), 0);
    // One buffer holds all planes of a row, so a run may cross from one plane to the next. In
    // 24-bit pictures red starts at 0, green at bytesPerLine and blue at twice that.
    std::vector<uint8_t> line(bytesPerLine * size_t(planes));
    size_t at = 128;
    for (int y = 0; y < h; ++y) {
        if (!decodeLine(data, end, at, line)) return false;
        uint32_t* row = img.pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (indexed) {
                // The largest index, 255, reaches byte 767, the last of the palette's 768.
                const uint8_t* c = palette + 3 * line[size_t(x)];
                row[x] = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
            } else {
                row[x] = (uint32_t(line[size_t(x)]) << 16) | (uint32_t(line[bytesPerLine + size_t(x)]) << 8) |
                         line[2 * bytesPerLine + size_t(x)];
            }
        }
    }
    out = std::move(img);
    return true;
}

std::vector<uint8_t> writePcx(const Image& image) {
    std::vector<uint8_t> out(128, 0);
    if (!image.isValid()) return {};
    size_t bytesPerLine = size_t(image.width) + (image.width & 1);  // even, as the format asks
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    auto put = [&](size_t at, int v) {
        out[at] = uint8_t(v & 0xFF);
        out[at + 1] = uint8_t((v >> 8) & 0xFF);
    };
    put(4, 0);
    put(6, 0);
    // The last column, not the width: readPcx adds the 1 back.
    put(8, image.width - 1);
    put(10, image.height - 1);
    put(12, 96);
    put(14, 96);
    out[65] = 3;
    put(66, int(bytesPerLine));
    put(68, 1);
    std::vector<uint8_t> plane(bytesPerLine);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = image.pixels.data() + size_t(y) * size_t(image.width);
        // Red, green, then blue, the plane order readPcx expects; each is encoded separately, so
        // no run crosses planes.
        for (int shift : {16, 8, 0}) {
            std::fill(plane.begin(), plane.end(), 0);
            for (int x = 0; x < image.width; ++x) plane[size_t(x)] = uint8_t((row[x] >> shift) & 0xFF);
            encodeLine(plane.data(), plane.size(), out);
        }
    }
    return out;
}

namespace {
// The bytes of a regular picture file within the bound; false otherwise.
bool readFileBytes(const std::string& path, std::string& bytes, platform::files::ReadStatus* why) {
    const auto status = platform::files::readWholeRegularFile(platform::files::hostPath(path), kMaxFileBytes, bytes);
    if (why) *why = status;
    return status == platform::files::ReadStatus::Ok;
}
const uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
}  // namespace

bool loadPcxFile(const std::string& path, Image& out, platform::files::ReadStatus* why) {
    std::string bytes;
    return readFileBytes(path, bytes, why) && readPcx(bytesOf(bytes), bytes.size(), out);
}

bool loadImageFile(const std::string& path, Image& out, platform::files::ReadStatus* why) {
    std::string bytes;
    return readFileBytes(path, bytes, why) && decodeImage(bytesOf(bytes), bytes.size(), out);
}

// Keeps opacity in the top byte of each pixel, unlike loadImageFile, which leaves that byte zero.
// PCX pixels carry none and are made fully opaque.
bool loadImageFileWithAlpha(const std::string& path, Image& out, platform::files::ReadStatus* why) {
    std::string bytes;
    if (!readFileBytes(path, bytes, why) || bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
    const uint8_t* data = bytesOf(bytes);
    if (data[0] == 0x0A) {
        if (!readPcx(data, bytes.size(), out)) return false;
        for (uint32_t& px : out.pixels) px |= 0xFF000000u;
        return true;
    }
    int w = 0, h = 0, n = 0;
    // Reads the dimensions from the header alone, so an oversized picture is refused before its
    // pixels are decoded.
    if (!stbi_info_from_memory(data, int(bytes.size()), &w, &h, &n) || int64_t(w) * h > kMaxPixels) return false;
    // The 4 makes stb_image deliver four channels whatever the file holds, with 255 as alpha where
    // it has none; n receives the file's own count.
    unsigned char* px = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &n, 4);
    if (!px) return false;
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * size_t(h));
    // Reorders R, G, B, A bytes into one value: 10 20 30 80 becomes 0x80102030.
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (uint32_t(px[4 * i + 3]) << 24) | (uint32_t(px[4 * i]) << 16) | (uint32_t(px[4 * i + 1]) << 8) |
                        px[4 * i + 2];
    stbi_image_free(px);
    out = std::move(img);
    return true;
}

bool decodeImage(const uint8_t* data, size_t size, Image& out) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return false;
    // The first byte decides for good: data that starts with 0x0A but fails as PCX is not tried
    // with stb_image.
    if (data[0] == 0x0A) return readPcx(data, size, out);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &n) || int64_t(w) * h > kMaxPixels) return false;
    unsigned char* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 3);
    if (!px) return false;
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (uint32_t(px[3 * i]) << 16) | (uint32_t(px[3 * i + 1]) << 8) | px[3 * i + 2];
    stbi_image_free(px);
    out = std::move(img);
    return true;
}

namespace {
// Writes the bytes as the file safely: a failure leaves the old file whole.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Stops before a writer exists, so a failed encoding cannot replace a good file with an empty
    // one.
    if (bytes.empty()) return false;
    platform::files::SafeWriter f(platform::files::hostPath(path));
    f.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return f.commit();
}

// stb_image_write may deliver a file in several pieces, so each is added behind the last; context
// is the vector encodeImage passes in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    if (size > 0) out->insert(out->end(), p, p + size);
}

constexpr int kJpegQuality = 92;
}  // namespace

bool savePcxFile(const std::string& path, const Image& image) { return writeFileBytes(path, writePcx(image)); }

ImageFileKind imageFileKindOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/design" has no extension and becomes
    // PNG.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ImageFileKind::Png;
    std::string ext = path.substr(dot);
    // The cast matters because tolower is undefined for negative values, which a char above 127
    // can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return ImageFileKind::Png;
    if (ext == ".bmp") return ImageFileKind::Bmp;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFileKind::Jpeg;
    if (ext == ".tga") return ImageFileKind::Tga;
    if (ext == ".pcx") return ImageFileKind::Pcx;
    return ImageFileKind::Unwritable;
}

std::vector<uint8_t> encodeImage(const Image& image, ImageFileKind kind) {
    if (!image.isValid() || kind == ImageFileKind::Unwritable) return {};
    if (kind == ImageFileKind::Pcx) return writePcx(image);
    std::vector<uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    // Drops the top byte, so opacity is not saved: 0x80102030 becomes 10 20 30.
    for (uint32_t px : image.pixels)
        for (int shift : {16, 8, 0}) rgb.push_back(uint8_t((px >> shift) & 0xFF));
    std::vector<uint8_t> out;
    int ok = 0;
    switch (kind) {
    case ImageFileKind::Png:
        ok = stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3);
        break;
    case ImageFileKind::Bmp:
        ok = stbi_write_bmp_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data());
        break;
    case ImageFileKind::Jpeg:
        ok = stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), kJpegQuality);
        break;
    case ImageFileKind::Tga:
        ok = stbi_write_tga_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data());
        break;
    default: break;
    }
    // An encoder that fails midway may already have added bytes; clearing them keeps a partial
    // picture from being written.
    if (!ok) out.clear();
    return out;
}

SaveImageResult saveImageFile(const std::string& path, const Image& image) {
    const ImageFileKind kind = imageFileKindOf(path);
    // Answered separately because encodeImage would return empty bytes here too, and the caller
    // could not tell a bad extension from a failed write. An invalid picture does end as
    // WriteFailed.
    if (kind == ImageFileKind::Unwritable) return SaveImageResult::UnwritableKind;
    return writeFileBytes(path, encodeImage(image, kind)) ? SaveImageResult::Saved : SaveImageResult::WriteFailed;
}

}  // namespace imaging
