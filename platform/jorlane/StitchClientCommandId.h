// The id of a stitch client's edit command, with its named constants and
// menu texts.
#pragma once
#include <list>
#include <utility>

class StitchClientCommandId {
public:
    constexpr explicit StitchClientCommandId(int value = 0) : value_(value) {}
    constexpr int getValue() const { return value_; }
    constexpr bool operator==(const StitchClientCommandId& o) const { return value_ == o.value_; }
    constexpr bool operator!=(const StitchClientCommandId& o) const { return value_ != o.value_; }
    constexpr bool operator<(const StitchClientCommandId& o) const { return value_ < o.value_; }
    // The menu text; empty for an unknown id.
    const char* getText() const;

#define JORLANE_COMMAND_ID(name, value, text) static const StitchClientCommandId name;
#include "jorlane/commandids.def"
private:
    int value_;
};

#define JORLANE_COMMAND_ID(name, value, text) inline constexpr StitchClientCommandId StitchClientCommandId::name{value};
#include "jorlane/commandids.def"

// One offered command: its id and whether it can be chosen (1) or is shown
// greyed (0).
using StitchClientCommandEntry = std::pair<StitchClientCommandId, int>;
using StitchClientCommandList = std::list<StitchClientCommandEntry>;
