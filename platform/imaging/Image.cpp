#include "imaging/Image.h"
#include "win32/files.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stb_image.h>

namespace imaging {
namespace {

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Expands one scan line of run-length coded bytes; false when the data runs out.
bool decodeLine(const uint8_t* data, size_t size, size_t& at, std::vector<uint8_t>& line) {
    size_t filled = 0;
    while (filled < line.size()) {
        if (at >= size) return false;
        uint8_t b = data[at++];
        size_t count = 1;
        if ((b & 0xC0) == 0xC0) {
            count = b & 0x3F;
            if (at >= size) return false;
            b = data[at++];
        }
        for (size_t k = 0; k < count && filled < line.size(); ++k) line[filled++] = b;
    }
    return true;
}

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
    if (!data || size < 128 || data[0] != 0x0A || data[2] != 1) return false;
    int bits = data[3];
    int planes = data[65];
    int w = word(data + 8) - word(data + 4) + 1;
    int h = word(data + 10) - word(data + 6) + 1;
    size_t bytesPerLine = word(data + 66);
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) return false;
    bool indexed = bits == 8 && planes == 1;
    bool rgb = bits == 8 && planes == 3;
    if (!indexed && !rgb) return false;
    if (bytesPerLine < size_t(w) || bytesPerLine > 65535) return false;
    const uint8_t* palette = nullptr;
    if (indexed) {
        // The 256-colour palette closes the file behind a 12.
        if (size < 128 + 769 || data[size - 769] != 12) return false;
        palette = data + size - 768;
    }
    size_t end = indexed ? size - 769 : size;
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h), 0);
    std::vector<uint8_t> line(bytesPerLine * size_t(planes));
    size_t at = 128;
    for (int y = 0; y < h; ++y) {
        if (!decodeLine(data, end, at, line)) return false;
        uint32_t* row = img.pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (indexed) {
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
        for (int shift : {16, 8, 0}) {
            std::fill(plane.begin(), plane.end(), 0);
            for (int x = 0; x < image.width; ++x) plane[size_t(x)] = uint8_t((row[x] >> shift) & 0xFF);
            encodeLine(plane.data(), plane.size(), out);
        }
    }
    return out;
}

namespace {
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream f(platform::files::hostPath(path), std::ios::binary);
    if (!f) return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return bytes.size() <= size_t(512) * 1024 * 1024;
}
}  // namespace

bool loadPcxFile(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    return readFileBytes(path, bytes) && readPcx(bytes.data(), bytes.size(), out);
}

bool loadImageFile(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes)) return false;
    if (!bytes.empty() && bytes[0] == 0x0A) return readPcx(bytes.data(), bytes.size(), out);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n) || int64_t(w) * h > kMaxPixels)
        return false;
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 3);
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

bool savePcxFile(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = writePcx(image);
    if (bytes.empty()) return false;
    std::string target = platform::files::hostPath(path);
    std::string tmp = target + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace imaging
