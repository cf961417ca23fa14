/*
 * Turns a hot key into the text a person reads: the modifiers held in its identifier, each
 * followed by a plus sign, and then the name of its key.
 */
#include "kestrow/PHotKey.h"

// Takes virtual-key codes, not characters: letters match in upper case only, so 'a' (0x61) falls
// in the keypad range and gives "Num 1". A code without a name here still gets a text, such as
// "Key 0x07".
PString PHotKeyHandle::getKeyName(uint8_t vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return PString(static_cast<char>(vk));
    if (vk >= 0x70 && vk <= 0x87) return PString::format("F%d", vk - 0x70 + 1);
    if (vk >= 0x60 && vk <= 0x69) return PString::format("Num %d", vk - 0x60);
    switch (vk) {
    case 0x00: return PString();
    case 0x08: return "Backspace";
    case 0x09: return "Tab";
    case 0x0C: return "Clear";
    case 0x0D: return "Enter";
    case 0x13: return "Pause";
    case 0x14: return "Caps Lock";
    case 0x1B: return "Esc";
    case 0x20: return "Space";
    case 0x21: return "Page Up";
    case 0x22: return "Page Down";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2C: return "Print Screen";
    case 0x2D: return "Insert";
    case 0x2E: return "Delete";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num Del";
    case 0x6F: return "Num /";
    case 0x90: return "Num Lock";
    case 0x91: return "Scroll Lock";
    case 0xBA: return ";";
    case 0xBB: return "=";
    case 0xBC: return ",";
    case 0xBD: return "-";
    case 0xBE: return ".";
    case 0xBF: return "/";
    case 0xC0: return "`";
    case 0xDB: return "[";
    case 0xDC: return "\\";
    case 0xDD: return "]";
    case 0xDE: return "'";
    default: return PString::format("Key 0x%02X", vk);
    }
}

// The modifiers come in the order Ctrl, Shift, Alt. For 0x0674 the high byte 6 gives "Ctrl+Shift+"
// and the low byte 0x74 gives "F5" (0x74 - 0x70 + 1).
PString PHotKeyHandle::getHotKeyString() const {
    if (id_ == 0) return PString();
    PString s;
    uint8_t m = getModifiers();
    if (m & MOD_CONTROL_KEY) s += "Ctrl+";
    if (m & MOD_SHIFT_KEY) s += "Shift+";
    if (m & MOD_ALT_KEY) s += "Alt+";
    return s + getKeyName(getKey());
}
