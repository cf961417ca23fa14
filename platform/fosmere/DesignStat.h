// What an outline file tells about its design without being loaded: the
// extent, the counts, the density and whether it carries a picture.
#pragma once

struct DesignStat {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int colours = 0;
    int colourChanges = 0;
    int stitches = 0;
    int masterDensity = 0;
    unsigned char picture = 1;  // 1: the file carries a picture
    bool operator==(const DesignStat&) const = default;
};
