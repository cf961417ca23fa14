// X key symbols that tests type and press, by the names the X protocol gives them.
#pragma once
#include <cstdint>

namespace keysym {
// Symbols up to 0xff equal the Latin-1 code of their character, so a printable ASCII character can
// stand for its own symbol, as XClient::typeText relies on.
inline constexpr uint32_t kSpace = 0x20;
inline constexpr uint32_t k1 = 0x31;
inline constexpr uint32_t kTwo = 0x32;
inline constexpr uint32_t k5 = 0x35;
inline constexpr uint32_t kGrave = 0x60;
// Letters have the codes of their small forms: 0x61 is a, while A is 0x41. For a capital, kShift
// goes among the modifiers.
inline constexpr uint32_t kA = 0x61;
inline constexpr uint32_t kB = 0x62;
inline constexpr uint32_t kC = 0x63;
inline constexpr uint32_t kD = 0x64;
inline constexpr uint32_t kE = 0x65;
inline constexpr uint32_t kF = 0x66;
inline constexpr uint32_t kG = 0x67;
inline constexpr uint32_t kH = 0x68;
inline constexpr uint32_t kI = 0x69;
inline constexpr uint32_t kK = 0x6b;
inline constexpr uint32_t kL = 0x6c;
inline constexpr uint32_t kM = 0x6d;
inline constexpr uint32_t kN = 0x6e;
inline constexpr uint32_t kO = 0x6f;
inline constexpr uint32_t kP = 0x70;
inline constexpr uint32_t kQ = 0x71;
inline constexpr uint32_t kR = 0x72;
inline constexpr uint32_t kS = 0x73;
inline constexpr uint32_t kT = 0x74;
inline constexpr uint32_t kU = 0x75;
inline constexpr uint32_t kV = 0x76;
inline constexpr uint32_t kW = 0x77;
inline constexpr uint32_t kX = 0x78;
inline constexpr uint32_t kY = 0x79;
inline constexpr uint32_t kZ = 0x7a;
inline constexpr uint32_t kEacute = 0xe9;
// From here the symbols stand for keys, not characters. The low byte of these four is the matching
// ASCII control code, such as 0x0d for Return.
inline constexpr uint32_t kBackSpace = 0xff08;
inline constexpr uint32_t kTab = 0xff09;
inline constexpr uint32_t kReturn = 0xff0d;
inline constexpr uint32_t kEscape = 0xff1b;
inline constexpr uint32_t kHome = 0xff50;
inline constexpr uint32_t kLeft = 0xff51;
inline constexpr uint32_t kUp = 0xff52;
inline constexpr uint32_t kRight = 0xff53;
inline constexpr uint32_t kDown = 0xff54;
inline constexpr uint32_t kNext = 0xff56;
// Same value as kNext: the protocol has one symbol for this key under two names.
inline constexpr uint32_t kPageDown = 0xff56;
inline constexpr uint32_t kEnd = 0xff57;
inline constexpr uint32_t kF4 = 0xffc1;
inline constexpr uint32_t kF6 = 0xffc3;
inline constexpr uint32_t kF10 = 0xffc7;
// The modifiers here are the left-hand keys; the right-hand ones have symbols of their own.
inline constexpr uint32_t kShift = 0xffe1;
inline constexpr uint32_t kControl = 0xffe3;
inline constexpr uint32_t kAlt = 0xffe9;
inline constexpr uint32_t kAltKey = 0xffe9;
inline constexpr uint32_t kDelete = 0xffff;
// Outside the 16-bit range of the others, so a symbol must be kept in 32 bits.
inline constexpr uint32_t kAudioMute = 0x1008ff12;
}  // namespace keysym
