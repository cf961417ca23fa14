// Thread chart files: one chart (the threads of one brand) as text, one
// thread a line: code, name, colour as "red,green,blue", material type and
// thickness in millimetres, separated by tabs. A backslash, a tab or a line
// break inside a name or code is written as "\\", "\t", "\n" or "\r", so a
// thread always stays one line. Lines starting with '#' and empty lines are
// skipped. A file is read whole or not at all: one malformed line, an
// oversized file or too many threads refuse the chart.
#pragma once
#include "althrom/ThreadPalette.h"
#include <string>
#include <vector>

namespace threadchart {

// Bounds of what a chart file may hold.
constexpr size_t kMaxFileBytes = 1u << 20;
constexpr size_t kMaxThreads = 10000;
constexpr size_t kMaxFieldBytes = 255;

// The threads of the text, each given the brand; false (threads empty, why
// says which line and what is wrong) when the text is not a chart whole.
bool parseChart(const std::string& text, int brand, std::vector<ThreadProperty>& threads, std::string& why);
// The text of a chart holding the threads (their brands are not written).
std::string chartText(const std::vector<ThreadProperty>& threads);

// What reading a chart file found.
enum class ReadResult {
    Ok,
    Missing,     // no file of that name
    Unreadable,  // not a regular file, too large, unreadable or malformed
};
// Reads the chart file at path (bounded, regular files only); why says what
// was wrong when it is not Ok.
ReadResult readChartFile(const std::string& path, int brand, std::vector<ThreadProperty>& threads, std::string& why);

}  // namespace threadchart
