/*
 * Cuts a flat array of stitches into segments: stitch segments, or path segments with a manual
 * stitch client. Both splitters walk the array once with the start of the open run in runStart,
 * and close the run at a colour change, a stop, a trim or a changeover. Changeovers come in pairs,
 * and two helpers shift the ends of the run around such a pair. The create functions check the
 * range, build the segment and append it to the output list, which owns it. Whatever is still open
 * after the walk is closed last.
 */
#include "outlinewin/StitchSplit.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "zenmor/StoOptions.h"
#include <cmath>

namespace {

// Squared stitch distance beyond which a stitch cannot belong to a
// changeover's return path.
constexpr double kChangeoverReach = 32767.0 * 32767.0;

// Stitches within 2 units count as the same place, so a path that returns almost exactly still
// matches.
bool coincide(const PStitch& a, const PStitch& b) { return a.distance(b) <= 2.0; }

double squaredDistance(const PStitch& a, const PStitch& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

bool isJumpLike(const PStitch& s) { return s.flags == PSF_Jump || s.flags == PSF_NeedleUp; }

// The needle (from 1) of stitch i; inside the walk a stitch before the
// second sews on needle 1.
int stitchSplitNeedleAt(std::span<const PStitch> stitches, int i, bool inWalk) {
    if (i < 0 || i >= int(stitches.size())) return 1;
    if (inWalk && i < 1) return 1;
    return stitches[size_t(i)].getColor() + 1;
}

void giveStopCommand(GenericSegment& seg, int choice) {
    PList<PSetting*> settings;
    PListData stop(&gStopCmd, &gCommandData, choice);
    settings.add(&stop);
    seg.setAllSettings(settings);
}

// The last stitch of a run that ends with the array: a closing end stitch
// is not sewn.
int lastSewn(std::span<const PStitch> stitches) {
    // At most one end stitch is dropped, and index 0 is kept. An empty array gives -1, which the
    // callers' length check keeps out.
    int j = int(stitches.size()) - 1;
    if (j > 0 && stitches[size_t(j)].flags == PSF_EndRewind) --j;
    return j;
}

// The search shared by the two ends of the backward walk: the first stitch
// from s up to c - 3 that lies on the reference.
int findOnReference(std::span<const PStitch> stitches, int s, int c, const PStitch& ref) {
    for (int k = std::max(s, 0); k <= c - 3; ++k)
        if (coincide(stitches[size_t(k)], ref)) return k;
    return -1;
}

}  // namespace

// Moves runStart forward to where the changeover at index c begins, walking back from the
// reference stitch c - 2. The walk ends at a flagged stitch, at one outside the circle around the
// reference, or after 15 stitches inside it. If it passes the old runStart first, the value stays;
// it is never moved before that.
void findChangeoverRunStart(std::span<const PStitch> stitches, int& runStart, int c) {
    if (c - 2 < 0 || c >= int(stitches.size())) return;
    const PStitch& ref = stitches[size_t(c - 2)];
    // The circle grows with the step into the changeover: a distance of 10 between the reference
    // and stitch c gives a radius of 44.
    const double r = 4.0 * ref.distance(stitches[size_t(c)]) + 4.0;
    int budget = 15;
    for (int s = c - 2; s >= runStart && s >= 0;) {
        const PStitch& st = stitches[size_t(s)];
        if (st.flags != 0) {
            runStart = s + 1;
            return;
        }
        const bool far = st.distance(ref) >= r;
        if (!far && budget > 0) {
            --budget;
            --s;
            continue;
        }
        // From the stitch where the walk ended, search forward for the first one on the reference.
        // With none, the run begins at c - 1, just before the changeover.
        const int k = findOnReference(stitches, s, c, ref);
        if (k < 0) {
            runStart = c - 1;
            return;
        }
        runStart = k;
        // A hit can take in up to two stitches before it. The tests against s keep both lookups at
        // or after s, so the indexes stay valid.
        if (k > s) {
            const double d = stitches[size_t(k - 1)].distance(ref);
            // Out of budget the stitch before must lie on the circle itself.
            if (far ? d < r + 1 : std::fabs(d - r) <= 0.1) --runStart;
        }
        if (k - 1 > s && stitches[size_t(k - 2)].distance(ref) < r + 1) --runStart;
        return;
    }
}

// Extends runEnd past the changeover stitch it comes in with. If a flagged stitch, a far step or
// the array's end comes within seven stitches, all before it joins the run: a flag at e + 4 gives
// e + 3.
void findChangeoverRunEnd(std::span<const PStitch> stitches, int& runEnd) {
    const int n = int(stitches.size());
    const int e = runEnd;
    for (int p = e + 1; p < n; ++p) {
        const PStitch& st = stitches[size_t(p)];
        if (st.flags != 0 || squaredDistance(st, stitches[size_t(p - 1)]) >= kChangeoverReach) {
            runEnd = p - 1;
            return;
        }
        // Seven plain stitches follow, so only a retraced path still belongs to the run. With e =
        // 100, stitch 102 on 100 and stitch 103 on 98 give 103; otherwise runEnd stays at e.
        if (p == e + 7) {
            if (e >= 0 && coincide(stitches[size_t(e + 2)], stitches[size_t(e)]) && e - 2 >= 0 &&
                coincide(stitches[size_t(e + 3)], stitches[size_t(e - 2)]))
                runEnd = e + 3;
            return;
        }
    }
    runEnd = n - 1;
}

// Both ends of the range are inclusive. Null means this range gave no segment: it was invalid,
// held nothing once trailing jumps were cut, or was a lone colour change under autoDetect. pairs
// receives the range after that cut.
GenericSegment* createStitchSegFromStitches(std::span<const PStitch> stitches, int first, int last,
                                            StitchRunPairs& pairs, int needle, int keepConnections, int autoDetect,
                                            int& lastConnected, SplitSegments& out) {
    const int size = int(stitches.size());
    if (size == 0 || first < 0 || first >= size || last >= size) return nullptr;
    // Stitches skipped since the last segment are searched for jumps, which can become a segment
    // appended ahead of this one, so the list stays in sewing order. Trailing jumps are cut only
    // when this branch is not taken.
    if (keepConnections && lastConnected >= 0 && first > lastConnected + 1) {
        int count = 0, from = -1, to = -1;
        for (int j = lastConnected + 1; j < first; ++j) {
            if (!isJumpLike(stitches[size_t(j)])) {
                count = 0;
                continue;
            }
            if (from < 0 || count > to - from + 1) from = j - count, to = j;
            ++count;
        }
        // Both options are passed as 0, so the inner call neither searches again nor cuts the
        // jumps it is given, and lastConnected stays as it was.
        if (from >= 0 && to - from + 1 >= 2)
            createStitchSegFromStitches(stitches, from, to, pairs, stitchSplitNeedleAt(stitches, from, false), 0, 0,
                                        lastConnected, out);
    } else if (autoDetect) {
        while (last >= first && stitches[size_t(last)].flags == PSF_Jump) --last;
    }
    const int n = last - first + 1;
    if (n <= 0) return nullptr;
    if (autoDetect && n == 1 && stitches[size_t(first)].flags == PSF_ColorChange) return nullptr;
    auto seg = std::make_unique<PStitchSeg>();
    seg->setId(-1);
    seg->setStitches(std::span<const PStitch>(stitches.data() + first, size_t(n)));
    seg->fitBoxform();
    seg->setVirtualNeedle(needle);
    pairs.emplace_back(first, last);
    if (keepConnections) lastConnected = last;
    out.push_back(std::move(seg));
    return out.back().get();
}

// Each stitch becomes a vertex at origin + scale * stitch: origin (100, 50), scale 0.5 and stitch
// (20, -10) give (110, 45). On null, nothing is appended to the output list.
GenericSegment* createManualPathSegFromStitches(const DPoint& origin, std::span<const PStitch> stitches, int first,
                                                int last, UnifiedDesign& design, int needle, double scale,
                                                SplitSegments& out) {
    const int size = int(stitches.size());
    if (size == 0 || first < 0 || first >= size || last >= size) return nullptr;
    const int n = last - first + 1;
    if (n <= 0) return nullptr;
    auto path = std::make_unique<SimplePath>();
    for (int k = 0; k < n; ++k) {
        const PStitch& s = stitches[size_t(first + k)];
        path->addTriple(SimplePathVertexTriple(DPoint(origin.x + scale * s.x, origin.y + scale * s.y)));
    }
    auto seg = std::make_unique<PathSeg>();
    seg->setId(-1);
    seg->addSimplePath(design.adoptSimplePath(std::move(path)));
    std::unique_ptr<StitchClientPath> clientPath = seg->getStitchClientPath();
    if (!clientPath) return nullptr;
    ManualStitchClient_Factory factory;
    std::unique_ptr<StitchClientBase> client(factory.createClient(*clientPath));
    if (!client) return nullptr;
    seg->addStitchClient(design.adoptStitchClient(std::move(client)));
    // The client keeps the stitches as they were sewn.
    seg->setStitches(std::span<const PStitch>(stitches.data() + first, size_t(n)));
    seg->setVirtualNeedle(needle);
    seg->assignIdentityXForm();
    out.push_back(std::move(seg));
    return out.back().get();
}

namespace {

// The head the next drop-sequin stitch gets from the pattern: Sequin 1-2
// and Sequin 2-1 give both heads before the pattern moves on.
int nextHead(PSequinPatternState& state, bool& second) {
    // Sequin12 followed by Sequin2 gives heads 0, 1, 1 over three calls. second remembers a
    // half-used pair, so it must live as long as the pattern state.
    switch (state.getCurrType()) {
    case PSequinPattern::Sequin2: state.next(); return 1;
    case PSequinPattern::Sequin12:
        if (!second) return second = true, 0;
        second = false;
        state.next();
        return 1;
    case PSequinPattern::Sequin21:
        if (!second) return second = true, 1;
        second = false;
        state.next();
        return 0;
    default: state.next(); return 0;
    }
}

// Head 1 takes the options of the second sequin, any other head those of the first.
void giveSequin(PStitch& s, int head, const StoOptions& o) {
    const bool two = head == 1;
    s.variant = uint8_t(head);
    const int shape = sequinShapeNumberOf(two ? o.getSequin2Shape() : o.getSequin1Shape());
    const int size = int(two ? o.getSequin2Size() : o.getSequin1Size());
    const int hole = int(two ? o.getSequin2HoleSize() : o.getSequin1HoleSize());
    s.setSequin(shape, size, size, hole);
    s.setSequinNeedle(two ? o.getSequin2Needle() : o.getSequin1Needle());
}

}  // namespace

void splitStitchesIntoStitchSegs(std::vector<PStitch>& stitches, StitchRunPairs& pairs, int first, SplitSegments& out,
                                 const StoOptions& options) {
    // pairs starts afresh, while out is only appended to.
    pairs.clear();
    const int size = int(stitches.size());
    const int keep = options.getConnectionType() == 1 ? 1 : 0;
    const int autoDetect = options.getAutoDetectConnections() ? 1 : 0;
    int lastConnected = -1;
    bool inChangeover = false;
    const bool usePattern = options.getIsUseSequinPattern() != 0;
    std::shared_ptr<const PSequinPattern> pattern;
    if (usePattern) pattern = findSequinPatternById(options.getSequinPattern());
    PSequinPatternState state(pattern.get(), 0);
    bool secondHead = false;
    auto make = [&](int f, int l, int needle) {
        return createStitchSegFromStitches(stitches, f, l, pairs, needle, keep, autoDetect, lastConnected, out);
    };
    int runStart = std::max(first, 0);
    for (int i = runStart; i < size; ++i) {
        PStitch& st = stitches[size_t(i)];
        const int flag = st.flags;
        if (flag == PSF_Jump || flag == PSF_NeedleUp) {
            // Leading jumps stay out of the run under autoDetect. The gap they leave is what make
            // searches when connections are kept.
            if (i == runStart && autoDetect) runStart = i + 1;
        } else if (flag == PSF_Changeover && !inChangeover) {
            // The stitches before the changeover are closed off first. With a run from 0, a
            // changeover at 20 and a start moved to 15, the range 0 to 14 is made with the needle
            // of stitch 13. A single stitch left over is not made into a segment.
            inChangeover = true;
            const int before = runStart;
            findChangeoverRunStart(stitches, runStart, i);
            const int a = runStart - 1;
            if (before < a) make(before, a, stitchSplitNeedleAt(stitches, a - 1, true));
        } else if (flag == PSF_Changeover) {
            // The second changeover closes the run. i jumps to its end, so the loop goes on with
            // the stitch after it.
            inChangeover = false;
            int runEnd = i;
            findChangeoverRunEnd(stitches, runEnd);
            make(runStart, runEnd, stitchSplitNeedleAt(stitches, i - 1, true));
            runStart = runEnd + 1;
            i = runEnd;
        } else if (flag == PSF_ColorChange) {
            if (i == runStart) {
                if (autoDetect) runStart = i + 1;
            } else {
                // The colour change stitch stays out of the run it ends: autoDetect drops it,
                // otherwise it opens the next run.
                make(runStart, i - 1, stitchSplitNeedleAt(stitches, i - 1, true));
                runStart = autoDetect ? i + 1 : i;
            }
        } else if (inChangeover) {
        } else if (flag == PSF_Stop || flag == PSF_Trim) {
            // Stops and trims inside a changeover do not get here, so they do not split it.
            // Elsewhere the stitch closes the run and belongs to it; as the first stitch it just
            // stays in the open run.
            if (i == runStart) continue;
            if (GenericSegment* seg = make(runStart, i, stitchSplitNeedleAt(stitches, i - 1, true))) {
                giveStopCommand(*seg, flag == PSF_Trim ? kSplitStopTrim : kSplitStopStop);
                if (!pairs.empty()) pairs.back().second += 1;
                runStart = i + 1;
            }
        } else if (flag == PSF_DropSequin) {
            // Written into the array before the run is made, so the segment is built from the
            // changed stitch. Without a pattern the stitch keeps its own head.
            giveSequin(st, usePattern ? nextHead(state, secondHead) : st.variant, options);
        }
    }
    // An open changeover runs to the last stitch, a closing end stitch included. Otherwise at
    // least two stitches must remain: with 50 stitches, runStart 40 and an end stitch at 49, the
    // range is 40 to 48.
    if (inChangeover) {
        make(runStart, size - 1, stitchSplitNeedleAt(stitches, size - 1, false));
    } else if (size - runStart > 1) {
        const int j = lastSewn(stitches);
        make(runStart, j, stitchSplitNeedleAt(stitches, j, false));
    }
}

// The same walk without options: jumps stay in their runs, sequins are left as they are and no
// ranges are reported.
void splitStitchesIntoManualPathSegs(std::span<const PStitch> stitches, const DPoint& origin, int first, double scale,
                                     UnifiedDesign& design, SplitSegments& out) {
    const int size = int(stitches.size());
    bool inChangeover = false;
    auto make = [&](int f, int l, int needle) {
        return createManualPathSegFromStitches(origin, stitches, f, l, design, needle, scale, out);
    };
    int runStart = std::max(first, 0);
    for (int i = runStart; i < size; ++i) {
        const int flag = stitches[size_t(i)].flags;
        if (flag == PSF_Jump || flag == PSF_NeedleUp) {
        } else if (flag == PSF_Changeover && !inChangeover) {
            inChangeover = true;
            const int before = runStart;
            findChangeoverRunStart(stitches, runStart, i);
            const int a = runStart - 1;
            if (before < a) make(before, a, stitchSplitNeedleAt(stitches, a - 1, true));
        } else if (flag == PSF_Changeover) {
            inChangeover = false;
            int runEnd = i;
            findChangeoverRunEnd(stitches, runEnd);
            make(runStart, runEnd, stitchSplitNeedleAt(stitches, i - 1, true));
            runStart = runEnd + 1;
            i = runEnd;
        } else if (flag == PSF_ColorChange) {
            // Here the colour change stitch goes into the run it ends. runStart moves only when a
            // segment was made, so the stitches of a failed run join the next one.
            if (i != runStart && make(runStart, i, stitchSplitNeedleAt(stitches, i - 1, true))) runStart = i + 1;
        } else if (inChangeover) {
        } else if (flag == PSF_Stop || flag == PSF_Trim || flag == PSF_TrimJumps) {
            if (i == runStart) continue;
            if (GenericSegment* seg = make(runStart, i, stitchSplitNeedleAt(stitches, i - 1, true))) {
                // A PSF_TrimJumps stitch gets the stop choice, not the trim one.
                giveStopCommand(*seg, flag == PSF_Trim ? kSplitStopTrim : kSplitStopStop);
                runStart = i + 1;
            }
        }
    }
    if (inChangeover) {
        // A colour change on the last stitch can leave runStart at size; the range check in make
        // then gives no segment.
        make(runStart, size - 1, stitchSplitNeedleAt(stitches, size - 1, false));
    } else if (size - runStart > 1) {
        const int j = lastSewn(stitches);
        make(runStart, j, stitchSplitNeedleAt(stitches, j, false));
    }
}
