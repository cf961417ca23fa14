// The menu ids of the conversion menu's preset items. Conversion codes have
// bit 15 set (every one of 0x8000 to 0xFFFF may be one), so the preset items
// take a block below them that no menu command of the program takes; a menu
// numbers its preset items from the block's start, one id per item added,
// and offers no more presets once the block is used up.
#pragma once

namespace outlinewin {
inline constexpr int kFirstConversionPresetId = 0x6C00;
inline constexpr int kLastConversionPresetId = 0x6FFF;
inline constexpr bool isConversionPresetId(int id) {
    return id >= kFirstConversionPresetId && id <= kLastConversionPresetId;
}
}  // namespace outlinewin
