// The rich edit control: its window class, holding its text (RTF streamed in
// is kept as the control's text) and drawing it as formatted text.
#pragma once
#include "win32/wintypes.h"
#include <string>
#include <vector>

// Registers the "RICHEDIT" window class; TRUE when it is there.
BOOL AfxInitRichEdit();

namespace platform::richtext {

// A stretch of text in one look. A paragraph end is a run of its own with
// `lineBreak` set and no text.
struct Run {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;  // \fsN: the font size in half points
    COLORREF colour = 0;  // from \cfN and the colour table; black by default
    bool lineBreak = false;
};

// The runs of an RTF text: the character formatting words (\b, \i, \ul,
// \fs, \cf, \plain), paragraph and line ends (\par, \line), \tab, escaped
// characters (\\, \{, \}, \'hh) and groups; the font table, colour table
// (read for \cf), style sheet, information and every "\*" destination show
// nothing. A text that is not RTF is one plain run per line.
std::vector<Run> parseRtf(const std::string& rtf);

}  // namespace platform::richtext
