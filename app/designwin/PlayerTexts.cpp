/*
 * Builds the stitch player's words from string resources and its figures by plain arithmetic. The
 * texts are fetched by id and joined with what the stitch carries: its kind, colour index, data
 * word or sequin needle. One template behind two public overloads cuts the colour bar into bands,
 * so stitches held by value and by pointer are grouped alike. Nothing is kept here between calls.
 */
#include "designwin/PlayerTexts.h"
#include "althrom/ThreadDB.h"
#include "kestrow/PStringResManager.h"
#include <cstdio>

namespace {

constexpr int kStopAt = 3036;            // "Stop at"
constexpr int kPlayerTextsColour = 548;  // "Color %1"
constexpr int kNormal = 155;             // "Normal": every kind without a text of its own

// The text of each machine function a stitch can carry, by its kind.
struct KindText {
    int kind;
    int id;
};
constexpr KindText kKindTexts[] = {
    {1, 83},    {2, 147},   {3, 73},    {4, 142},   {5, 143},   {6, 80},    {7, 156},   {8, 75},    {9, 76},
    {10, 1854}, {11, 2195}, {12, 2197}, {13, 2293}, {14, 74},   {15, 1989}, {16, 1988}, {17, 2196}, {18, 2751},
    {19, 2752}, {20, 2753}, {21, 2754}, {22, 77},   {23, 3965}, {24, 2755}, {25, 2756}, {26, 2200}, {27, 2201},
    {28, 2202}, {37, 3855}, {38, 3932}, {39, 3933}, {40, 3934}, {41, 3935}, {42, 3936}, {43, 3937}, {44, 3938},
    {45, 3939}, {46, 3940}, {47, 3941}, {48, 3942}, {49, 4020},
};

PString playerTextsText(int id) { return getStringResManager()->get(id); }

}  // namespace

// The kind is looked up in the table; one that is missing there, such as 0 or 30, keeps kNormal.
PString playerStopText(const PStitch& stitch) {
    int kind = stitch.flags;
    int id = kNormal;
    for (const KindText& k : kKindTexts)
        if (k.kind == kind) id = k.id;
    std::string what = playerTextsText(id).str();
    // Some kind texts end in a blank of their own ("Needle "); the number
    // follows after exactly one.
    while (!what.empty() && what.back() == ' ') what.pop_back();
    char buf[64];
    // Colour indices count from 0 but are shown from 1, so index 2 gives 3; kind 17 shows its data
    // word unchanged.
    if (kind == PSF_ColorChange || kind == 17) {
        std::snprintf(buf, sizeof buf, "%s %d", what.c_str(),
                      kind == PSF_ColorChange ? stitch.getColor() + 1 : stitch.getData());
        what = buf;
    } else if (kind == 20 && stitch.getSequinNeedle() > 0) {
        // Also shown one higher: sequin needle 1 gives 2, while 0 adds no number.
        std::snprintf(buf, sizeof buf, " %i", stitch.getSequinNeedle() + 1);
        what += buf;
    }
    return PString(playerTextsText(kStopAt).str() + " " + what);
}

PString playerColourText(int number, const PStitch& stitch, const ThreadPalette& palette) {
    PString result = getStringResManager()->getFormatMsg(kPlayerTextsColour, PString(std::to_string(number)));
    int index = stitch.getColor();
    // An index outside the palette, such as -1 or length(), leaves the text without thread
    // details.
    if (index >= 0 && index < palette.length()) {
        const ThreadProperty& t = palette[index];
        result +=
            PString(": " + t.code.str() + " " + ThreadDB::brandToString(t.brand).str() + " (" + t.name.str() + ")");
    }
    return result;
}

double drawingRatePerMinute(int level, int top, int bottom) {
    return bottom + (static_cast<double>(top) - bottom) * level;
}

namespace {
// The two overloads let colourBands read an element that is a stitch or a pointer to one; a
// pointer must not be null.
const PStitch& stitchOf(const PStitch& s) { return s; }
const PStitch& stitchOf(const PStitch* s) { return *s; }

// Both vectors are emptied and then grow together, so entry i of each belongs to band i and the
// counts add up to the number of stitches.
template <class Stitches>
void colourBands(const Stitches& stitches, const ThreadPalette& palette, std::vector<int>& counts,
                 std::vector<COLORREF>& colours) {
    counts.clear();
    colours.clear();
    int current = -1;
    for (const auto& s : stitches) {
        int c = stitchOf(s).getDisplayColor();
        // The empty test opens the first band even for display colour -1, which equals the
        // starting value of current; without it counts.back() would run on an empty vector.
        // Colours 0, 0, 1, 0 give counts 2, 1, 1.
        if (counts.empty() || c != current) {
            counts.push_back(0);
            colours.push_back(c >= 0 && c < palette.length() ? palette[c].colour : 0);
            current = c;
        }
        ++counts.back();
    }
}
}  // namespace

void playerColourBands(std::span<const PStitch> stitches, const ThreadPalette& palette, std::vector<int>& counts,
                       std::vector<COLORREF>& colours) {
    colourBands(stitches, palette, counts, colours);
}

void playerColourBands(const std::vector<const PStitch*>& stitches, const ThreadPalette& palette,
                       std::vector<int>& counts, std::vector<COLORREF>& colours) {
    colourBands(stitches, palette, counts, colours);
}
