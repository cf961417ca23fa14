// The pictures every film strip row draws with: padlocks, eyes, the red
// cross, the expand boxes, the settings-menu arrow, the machine-command icons
// (29, each with a greyed twin) and the laser place-stop icons. They are the
// program's own, painted once per process on first use and kept until the
// program ends; each picture is an image list whose light grey (0xC0C0C0)
// pixels are left out when it is drawn, so that the square under it shows.
#pragma once
#include "mfc/CImageList.h"

namespace filmstrip {

struct Pictures {
    CImageList lockClosed, lockOpen, lockPale;  // 18 x 18
    CImageList eye, cross, eyePale;             // 18 x 18
    CImageList arrow, arrowGrey;                // 20 x 20
    CImageList collapsed, expanded;             // 13 x 13
    CImageList commands, commandsGrey;          // 20 x 20, kCommandIcons each
    CImageList placeStop, placeStopGrey;        // 20 x 20, 2 each
};

// As many icons as the machine commands a start or stop setting offers.
constexpr int kCommandIcons = 29;

// The pictures, painted on the first call.
Pictures& pictures();

}  // namespace filmstrip
