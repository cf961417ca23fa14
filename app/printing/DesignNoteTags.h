// The tag lines among a design's notes: lines that begin with "[-[" and carry
// a key, "=" and a value (the customer's name, the cording flag, one comment
// per needle). They are never shown as notes. Reading never goes beyond the
// line: a line without "=" is no tag, and a needle comment shorter than its
// fixed fields reads as far as it goes.
#pragma once
#include "besko/PString.h"

namespace notetags {

inline constexpr const char* kCustomerName = "[-[Customer Name]";
inline constexpr const char* kCordingInfo = "[-[Cording Info]";
inline constexpr const char* kNeedleComment = "[-[Needle comment]";

// Whether the line's first three bytes are "[-[".
bool isTagLine(const PString& line);
// Splits a tag line at its first "=": the key with its brackets and the
// value after it. False (key and value untouched) for a line that is no tag
// line or has no "=".
bool splitTagLine(const PString& line, PString& key, PString& value);
// "[-[Needle comment]=" followed by the row in three places, a blank and the
// comment. Rows outside 0..999 give an empty text (the field holds three
// digits).
PString formatNeedleComment(int row, const PString& comment);
// The row and comment of a needle-comment line: the three characters after
// the "=" as a number, the text from the fifth character after it. False for
// any other line.
bool parseNeedleComment(const PString& line, int& row, PString& comment);

}  // namespace notetags
