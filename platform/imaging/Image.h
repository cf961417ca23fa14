// Pictures as plain pixels, and the files they are read from and written to:
// PCX (read and written here: 8 bits with a 256-colour palette, or 24 bits in
// three planes, run-length coded), and JPEG, PNG, BMP, GIF, TGA and PSD read
// through stb_image. Readers of outside files are bounded: a picture larger
// than kMaxPixels or a file that is not what it claims is refused.
#pragma once
#include "core/SafeFile.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

// 0x00RRGGBB pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool isValid() const { return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height); }
};

// Reads a PCX picture; false (and the image untouched) for anything else,
// truncated data or a header that does not add up.
bool readPcx(const uint8_t* data, size_t size, Image& out);
// Writes the picture as 24-bit PCX (three planes, run-length coded).
std::vector<uint8_t> writePcx(const Image& image);

// The largest picture file read: a file over it is refused unread.
constexpr size_t kMaxFileBytes = size_t(512) * 1024 * 1024;

// Reads a picture file of any kind this layer knows: PCX by its content,
// the others by stb_image. False when it cannot be read. Only a regular
// file is read (a FIFO or a device is refused at once, never waited on),
// and only one within kMaxFileBytes; why, when given, receives what reading
// the file found (Ok when it was read whole, whatever its content).
bool loadImageFile(const std::string& path, Image& out, platform::files::ReadStatus* why = nullptr);
// Reads a PCX file and nothing else; false for any other content.
bool loadPcxFile(const std::string& path, Image& out, platform::files::ReadStatus* why = nullptr);
// Writes the picture as PCX; false when the file cannot be written (the old
// file stays as it was: the new one is written beside it and renamed).
bool savePcxFile(const std::string& path, const Image& image);

// The kinds of picture file written here.
enum class ImageFileKind { Unwritable, Png, Bmp, Jpeg, Tga, Pcx };
// The kind a file name asks for by its extension (any case): ".png", ".bmp",
// ".jpg" or ".jpeg", ".tga", ".pcx"; PNG for a name without an extension;
// Unwritable for any other extension.
ImageFileKind imageFileKindOf(const std::string& path);
// The picture encoded as a file of that kind; empty for an invalid picture
// or the Unwritable kind.
std::vector<uint8_t> encodeImage(const Image& image, ImageFileKind kind);
// Reads a picture from the bytes of a file of any kind loadImageFile reads.
bool decodeImage(const uint8_t* data, size_t size, Image& out);
// What saveImageFile answers.
enum class SaveImageResult { Saved, UnwritableKind, WriteFailed };
// Writes the picture in the kind its name asks for (imageFileKindOf);
// nothing is written for an Unwritable kind, and a failed write leaves the
// old file whole.
SaveImageResult saveImageFile(const std::string& path, const Image& image);

}  // namespace imaging

namespace imaging {
// Reduces the picture to at most maxColours colours (2 to 256) with an
// octree: colours that share their leading bits merge into their average,
// the least used first. A picture with few enough colours stays as it is.
// Answers the number of colours left.
int octreeReduce(Image& image, int maxColours);
}  // namespace imaging
