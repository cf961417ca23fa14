// Thread chart files: one chart (the threads of one brand) as text, one
// thread a line: code, name, colour as "red,green,blue", material type and
// thickness in millimetres, separated by tabs. A backslash, a tab or a line
// break inside a name or code is written as "\\", "\t", "\n" or "\r", so a
// thread always stays one line. Lines starting with '#' and empty lines are
// skipped. A file is read whole or not at all: one malformed line, an
// oversized file or too many threads refuse the chart.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PString.h"
#include <string>
#include <utility>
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

// A table of threads kept in a file of the chart format, as the colour table
// of drawing exports: its threads' codes are drawing-colour numbers.
class ThreadTable {
public:
    const std::vector<ThreadProperty>& getThreads() const { return threads_; }
    int length() const { return static_cast<int>(threads_.size()); }
    void setThreads(std::vector<ThreadProperty> threads) { threads_ = std::move(threads); }

private:
    std::vector<ThreadProperty> threads_;
};

// Reads the table file at path in place of the table's threads, by the one
// reader of chart files (readChartFile): 0 when read whole, 1 when there is
// no such file, 2 when it is not a chart whole (the table empty then in
// both). flags: none are known yet (0).
int readTable(const PString& path, ThreadTable& table, int flags);
