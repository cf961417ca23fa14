/*
 * Turns bytes into Base64 text and back. Encoding pulls six bits at a time through ReadBits, whose
 * position and left-over bits live in the object; AppendBlock resets them, so each block stands
 * alone and an object serves one encoding at a time. Decoding uses none of that state.
 */
#include "mordrel/Base64.h"
#include <cstring>

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const unsigned kMasks[] = {0, 1, 3, 7, 15, 31, 63, 127, 255};
constexpr int kCharsPerLine = 72;
}  // namespace

// bits may be at most 8, the last entry of kMasks. Bits already used stay in the store and are
// masked off. The bytes 4D 61 give 19, 22 and then, with four bits left, 4: "TWE".
unsigned CBase64::ReadBits(int bits, int& real) {
    while (m_pendingBits < bits && m_pos < m_size) {
        m_bitStore = (m_bitStore << 8) | m_input[m_pos++];
        m_pendingBits += 8;
    }
    unsigned value;
    if (m_pendingBits < bits) {
        real = m_pendingBits;
        value = (m_bitStore << (bits - m_pendingBits)) & kMasks[bits];
        m_pendingBits = 0;
    } else {
        real = bits;
        value = (m_bitStore >> (m_pendingBits - bits)) & kMasks[bits];
        m_pendingBits -= bits;
    }
    return value;
}

void CBase64::AppendBlock(const unsigned char* bytes, size_t count, std::string& out) {
    if (!bytes) return;
    m_input = bytes;
    m_size = count;
    m_pos = 0;
    m_pendingBits = 0;
    m_bitStore = 0;
    // Four characters for three bytes, and a two-character line break for every 54 bytes.
    out.reserve(out.size() + count * 4 / 3 + count / 27 + 8);
    int onLine = 0;
    for (;;) {
        int real = 0;
        unsigned v = ReadBits(6, real);
        // No bits were left, which is the end of the input and not a zero value.
        if (real == 0) break;
        out += kAlphabet[v];
        if (++onLine == kCharsPerLine) {
            out += "\r\n";
            onLine = 0;
        }
    }
}

std::string CBase64::EncodeBlock(const unsigned char* bytes, size_t count) {
    std::string out;
    AppendBlock(bytes, count, out);
    return out;
}

int CBase64::DecodeText(const char* text, int length, unsigned char* output) {
    if (!output || !text || length <= 0) return 0;
    enum : signed char { kIllegal = -1, kSkip = -2 };
    signed char table[256];
    std::memset(table, kIllegal, sizeof table);
    for (int i = 0; i < 64; ++i) {
        auto c = static_cast<unsigned char>(kAlphabet[i]);
        table[c] = static_cast<signed char>(i);
        table[c | 0x80] = static_cast<signed char>(i);
    }
    table[static_cast<unsigned char>('=')] = kSkip;
    // The zeros also end the decoded bytes, hence the extra byte the buffer needs.
    std::memset(output, 0, static_cast<size_t>(length) + 1);
    unsigned store = 0;
    int pending = 0;
    int written = 0;
    for (int i = 0; i < length; ++i) {
        signed char v = table[static_cast<unsigned char>(text[i]) & 0x7F];
        if (v == kIllegal) return 0;
        if (v == kSkip) continue;
        store = (store << 6) | static_cast<unsigned>(v);
        pending += 6;
        // At most one byte is ready per character; bits left over at the end are dropped, as two
        // are after "TWE".
        if (pending >= 8) {
            pending -= 8;
            output[written++] = static_cast<unsigned char>((store >> pending) & 0xFF);
        }
    }
    return written;
}
