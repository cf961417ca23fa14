// Arbitrary bytes as the notes of a design read from a file, one line per
// newline. Reading the tag lines never reads beyond a line; a needle comment
// read back from the line its writer made gives the same row and comment.
#include "besko/PString.h"
#include "printing/DesignNoteTags.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        const PString line(input.substr(at, end == std::string::npos ? std::string::npos : end - at));
        PString key, value;
        if (notetags::splitTagLine(line, key, value) && key.length() + value.length() + 1 != line.length()) abort();
        int row = -1;
        PString comment;
        if (notetags::parseNeedleComment(line, row, comment)) {
            if (comment.length() > line.length()) abort();
            if (row >= 0 && row <= 999 && comment.str().find('\0') == std::string::npos) {
                const PString again = notetags::formatNeedleComment(row, comment);
                int row2 = -1;
                PString comment2;
                if (!notetags::parseNeedleComment(again, row2, comment2) || row2 != row || comment2 != comment) abort();
            }
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return 0;
}
