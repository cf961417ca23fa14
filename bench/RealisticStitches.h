// The stitches of a design as a machine would sew it, for the benchmarks
// that read, write, open and edit large designs: the rows of a fill across a
// 300 mm hoop in steps of up to 6 mm, a trim (and the jump after it) every
// ~200 stitches, a colour change every ~1,000 onto the next of eight
// threads, a sequin drop every ~5,000 and a commented stop every ~20,000.
// The same walk at every run, so that figures compare.
#pragma once
#include "firrow/StitchFile.h"
#include "yarrick/PStitch.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace benchdesign {

constexpr int kHoopRadius = 1500;  // 300 mm across, in tenths of a millimetre

// A small deterministic generator, so that every run sews the same walk.
struct Walk {
    uint32_t state = 12345;
    int next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
    }
};

inline std::vector<PStitch> realisticStitches(int n) {
    std::vector<PStitch> out;
    out.reserve(static_cast<size_t>(n));
    Walk r;
    int x = 0, y = 0, dx = 45, up = 1;
    int colour = 0;
    for (int i = 0; i < n; ++i) {
        uint8_t flag = PSF_Normal;
        if (i % 997 == 996) {
            flag = PSF_ColorChange;
            colour = (colour + 1) % 8;
        } else if (i % 199 == 198) {
            flag = PSF_Trim;
        } else if (i % 199 == 0 && i > 0) {
            flag = PSF_Jump;
        } else if (i % 4999 == 2500) {
            flag = PSF_DropSequin;
        }
        // The rows of a fill, a little wobble on each step: a row runs to
        // the hoop's edge, turns and steps a row on, and at the top or the
        // bottom the rows come back the other way, so that the stitches
        // cover the whole hoop.
        int sx = dx + r.next(9) - 4, sy = r.next(9) - 4;
        if (flag == PSF_Jump) sx = r.next(121) - 60, sy = r.next(121) - 60;
        const double reach = std::hypot(double(x + sx), double(y + sy));
        if (reach > kHoopRadius) {
            dx = -dx;
            if (std::abs(y) > kHoopRadius - 60) up = y > 0 ? -1 : 1;
            sx = r.next(9) - 4;
            sy = up * 50;
        }
        x = std::clamp(x + sx, -kHoopRadius, kHoopRadius);
        y = std::clamp(y + sy, -kHoopRadius, kHoopRadius);
        PStitch s(static_cast<int16_t>(x), static_cast<int16_t>(y), flag, static_cast<uint8_t>(colour));
        if (i % 19999 == 10000) {
            s.setFlags(PSF_Stop);
            s.setComment("check the tension");
        }
        out.push_back(s);
    }
    return out;
}

inline PStitchFileData realisticFile(int n) {
    PStitchFileData d;
    d.label = "large";
    d.stitches = realisticStitches(n);
    return d;
}

}  // namespace benchdesign
