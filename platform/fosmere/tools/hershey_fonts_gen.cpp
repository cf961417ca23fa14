// Build step: makes the embroidery font files shipped beside the program
// from single-stroke faces in the Hershey text form.
//   hershey_fonts_gen <folder> <source.jhf>=<font name> ...
// Each source becomes <folder>/<source's base name>.fon. A source that
// cannot be read or is no font fails the build.
#include "core/SafeFile.h"
#include "fosmere/FontFile.h"
#include "fosmere/HersheyFont.h"
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <source.jhf>=<font name> ...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int i = 2; i < argc; ++i) {
        const std::string arg(argv[i]);
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "no font name in %s\n", argv[i]);
            return 2;
        }
        const std::filesystem::path source(arg.substr(0, eq));
        std::string text;
        if (platform::files::readRegularFile(source.string(), hershey::kMaxSourceSize, text) !=
            platform::files::ReadStatus::Ok) {
            std::fprintf(stderr, "cannot read %s\n", source.c_str());
            return 1;
        }
        CFontFile font;
        if (hershey::convertHersheyFont(text, PString(arg.substr(eq + 1)), font) != 0) {
            std::fprintf(stderr, "%s is no font\n", source.c_str());
            return 1;
        }
        const std::filesystem::path out = folder / (source.stem().string() + ".fon");
        if (font.SaveAs(PString(out.string())) != 0) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
