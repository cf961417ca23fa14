// The pieces the hot-key table stands on: hot-key identifiers and their
// texts, the two-way dictionary, the code-page conversions of the file's
// texts, and the style library.
#include "besko/StringConv.h"
#include "kestrow/PHotKey.h"
#include "tamsic/PFStyle.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Key code 0 stays out of the sweep; the other 255 codes under 8 modifier masks make 2040 handles.
// Rebuilding each from its identifier shows nothing is lost, and the set shows that no two handles
// share one.
TEST(HotKeyHandle, TheIdentifierAloneRestoresKeyAndModifiers) {
    std::set<uint16_t> ids;
    for (int mods = 0; mods < 8; ++mods)
        for (int vk = 1; vk < 256; ++vk) {
            // The counters are int and narrowed here because a uint8_t counter would wrap from 255
            // to 0 and the inner loop would not end.
            PHotKeyHandle k(static_cast<uint8_t>(vk), static_cast<uint8_t>(mods));
            PHotKeyHandle copy;
            copy.setId(k.getId());
            ASSERT_EQ(copy.getKey(), vk);
            ASSERT_EQ(copy.getModifiers(), mods);
            ids.insert(k.getId());
        }
    EXPECT_EQ(ids.size(), 8u * 255u) << "different combinations need different identifiers";
}

TEST(HotKeyHandle, DisplayTexts) {
    // Modifier bits add up: 1 gives Alt, 2 gives Ctrl, 4 gives Shift. The text puts them in the
    // order Ctrl, Shift, Alt whatever their bit values, so mask 7 with '5' reads Ctrl+Shift+Alt+5.
    struct Case {
        uint8_t vk, mods;
        const char* text;
    } cases[] = {
        {'A', 2, "Ctrl+A"},
        {0x74, 2 | 4, "Ctrl+Shift+F5"},
        {0x21, 1, "Alt+Page Up"},
        {'5', 1 | 2 | 4, "Ctrl+Shift+Alt+5"},
        {0x87, 4, "Shift+F24"},
        {0x28, 2, "Ctrl+Down"},
        {'Z', 0, "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(PHotKeyHandle(c.vk, c.mods).getHotKeyString(), PString(c.text));
    EXPECT_TRUE(PHotKeyHandle().getHotKeyString().isEmpty());
}

// Flattens the dictionary to "id=name;" pieces so that one string comparison checks content,
// pairing and order together.
std::string hotkeyPartsContents(const PPairDictionary<PHotKeyHandle, PString>& d) {
    PList<const PHotKeyHandle*> keys;
    PList<const PString*> names;
    d.getContentList(keys, names);
    EXPECT_EQ(keys.length(), names.length());
    std::string r;
    for (int i = 0; i < keys.length(); ++i) r += std::to_string(keys[i]->getId()) + "=" + names[i]->str() + ";";
    return r;
}

TEST(HotKeyDictionary, TwoWayLookupInAddingOrder) {
    PPairDictionary<PHotKeyHandle, PString> d;
    PHotKeyHandle a, b, c;
    // The identifiers run 30, 10, 20, so an expected text in adding order could not come from a
    // dictionary sorted by identifier.
    a.setId(30);
    b.setId(10);
    c.setId(20);
    EXPECT_EQ(d.add(a, "Satin"), 0);
    EXPECT_EQ(d.add(b, "Fill"), 0);
    EXPECT_EQ(d.add(c, "Satin"), 0);  // one name under two keys
    EXPECT_EQ(d.add(b, "Other"), 1);  // a key at most once; the first pair stays
    EXPECT_EQ(d.numPairs(), 3);
    EXPECT_EQ(hotkeyPartsContents(d), "30=Satin;10=Fill;20=Satin;");

    PString name;
    EXPECT_EQ(d.get(b, &name), 1);
    EXPECT_EQ(name, PString("Fill"));
    PHotKeyHandle found;
    EXPECT_EQ(d.get(PString("Satin"), &found), 1);
    EXPECT_EQ(found.getId(), 30) << "the first key in the dictionary's order";
    EXPECT_EQ(d.get(PString("satin"), &found), 0) << "names compare exactly";

    EXPECT_EQ(d.remove(a), 1);
    EXPECT_EQ(d.remove(a), 0);
    // With key 30 gone, the same name now leads to 20, the next key that holds it.
    EXPECT_EQ(d.get(PString("Satin"), &found), 1);
    EXPECT_EQ(found.getId(), 20);
    EXPECT_EQ(hotkeyPartsContents(d), "10=Fill;20=Satin;");
    EXPECT_EQ(d.add(a, "Run"), 0);
    EXPECT_EQ(hotkeyPartsContents(d), "10=Fill;20=Satin;30=Run;") << "a pair added again goes to the end";
}

TEST(HotKeyDictionary, ContentPointersOutliveTheRemovalOfOtherPairs) {
    PPairDictionary<PHotKeyHandle, PString> d;
    // Binds Ctrl+A to Ctrl+E, each to a name of its single letter.
    for (uint8_t vk = 'A'; vk <= 'E'; ++vk) d.add(PHotKeyHandle(vk, 2), PString(static_cast<char>(vk)));
    PList<PHotKeyHandle*> keys;
    PList<PString*> names;
    d.getContentList(keys, names);
    std::string seen;
    for (int i = 0; i < keys.length(); ++i) {
        // The key is copied before removal because keys[i] points at the key of the very pair that
        // is about to go. The later pointers in both lists must still be good on the next pass.
        PHotKeyHandle k = *keys[i];
        seen += names[i]->str();
        d.remove(k);
    }
    EXPECT_EQ(seen, "ABCDE");
    EXPECT_EQ(d.numPairs(), 0);
}

TEST(HotKeyTexts, CodePageAndUtf8) {
    struct Case {
        std::string cp1252, utf8;
    } both[] = {
        {"Satin", "Satin"},
        {"F\xFCllung", "F\xC3\xBCllung"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\x8A\x9F\x99", "\xC5\xA0\xC5\xB8\xE2\x84\xA2"},
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // undefined bytes keep their value
        {"", ""},
    };
    // Both directions are checked with the same row: byte FC becomes C3 BC and comes back as FC,
    // and byte 80 becomes the three bytes of the euro sign and comes back as 80.
    for (const auto& c : both) {
        EXPECT_EQ(cp1252ToUtf8(PString(c.cp1252)), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8).str(), c.cp1252);
    }
    // These texts cannot make the round trip. A sequence that is well formed but unmappable costs
    // one question mark for all its bytes, and so does a cut-off one: E2 82 before a space gives a
    // single mark and the space survives. FF and FE start no sequence, so they give one mark each.
    struct OneWay {
        std::string utf8, cp1252;
    } fromUtf8[] = {
        {"\xCE\xA9", "?"},            // not in the code page
        {"\xF0\x9F\x98\x80x", "?x"},  // beyond the basic plane
        {"a\xC3", "a?"},              // cut short
        {"\xC0\xAF", "?"},            // overlong
        {"\xED\xA0\x80", "?"},        // surrogate
        {"\xF4\x90\x80\x80", "?"},    // beyond U+10FFFF
        {"\xFF\xFE", "??"},
        {"\xE2\x82 x", "? x"},
    };
    for (const auto& c : fromUtf8) EXPECT_EQ(utf8ToCp1252(c.utf8).str(), c.cp1252) << c.utf8;

    // Covers the 255 non-zero bytes in one string, so a byte that fell back to a question mark
    // would show up as a difference.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(PString(all))).str(), all);
    // A lone surrogate has no UTF-8 form of its own and turns into U+FFFD, not into a question
    // mark as in the code-page direction.
    EXPECT_EQ(wideToUtf8(PWideString(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

TEST(HotKeyStyles, LoadsByIdentifierOrName) {
    PFStyle::storeStyle(PFStyle("Satin Wide", "STY-42"));
    PFStyle::storeStyle(PFStyle("\xC9tage"));  // no identifier: its name serves
    PFStyle s;
    EXPECT_EQ(PFStyle::loadStyle("STY-42", s), 0);
    EXPECT_EQ(s.getName(), PString("Satin Wide"));
    EXPECT_EQ(PFStyle::loadStyle("satin wide", s), 0) << "names ignore letter case";
    EXPECT_EQ(s.getId(), PString("STY-42"));
    // Case folding reaches beyond ASCII: byte E9 in the request matches byte C9 in the stored
    // name.
    EXPECT_EQ(PFStyle::loadStyle("\xE9TAGE", s), 0);
    EXPECT_EQ(s.getId(), PString("\xC9tage"));
    PFStyle untouched("keep", "K");
    // A failed load answers a negative number and must leave the out argument as it was.
    EXPECT_LT(PFStyle::loadStyle("sty-42x", untouched), 0);
    EXPECT_EQ(untouched.getName(), PString("keep"));

    // s still holds the accented style from the last successful load. Letter case is ignored here
    // too, but the accent counts, so a plain E does not match.
    EXPECT_TRUE(s.matchName(strToWide("\xE9tage")));
    EXPECT_TRUE(s.matchName(L"\u00C9TAGE"));
    EXPECT_FALSE(s.matchName(L"Etage"));
}

}  // namespace
