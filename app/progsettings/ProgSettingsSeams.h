// What the User Settings pages ask of the application above them. Set by the
// application at start-up; unset, the step that needed it does nothing.
#pragma once
#include <functional>

struct ProgSettingsSeams {
    // Manual start/stop was switched: the stitch-type tools' sequences follow.
    std::function<void(int on)> setManualStartStop;
    // Right-click completion changed: every tool hears the new mode.
    std::function<void(int mode)> broadcastRightClickMode;
};
ProgSettingsSeams& progSettingsSeams();
