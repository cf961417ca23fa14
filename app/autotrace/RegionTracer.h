// The region contour tracer: grows the colour region around a pixel of a
// 32-bit image run by run, keeping its boundary as a closed chain of
// direction codes, and answers every finished boundary loop as an outline.
// A pixel joins when each of its channels lies within the tolerance of the
// region's running mean colour.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ExportOutLineTree;

// A pixel position of the traced image.
struct TracePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TracePoint& o) const { return x == o.x && y == o.y; }
};

// A closed boundary loop of direction codes (0 +x, 1 +y, 2 -x, 3 -y) walked
// from its start point. A loop holds at most kCapacity codes.
class ChainContour {
public:
    static constexpr int kCapacity = 100000;

    // withSplit: keeps a buffer for the loop a cut leaves over.
    explicit ChainContour(bool withSplit);

    int count() const { return count_; }
    // The i-th code counted from the start point.
    uint8_t code(int i) const { return codes_[(rotation_ + i) % count_]; }
    TracePoint start() const { return start_; }
    TracePoint end() const { return end_; }
    // The codes from the start point, in order.
    std::vector<uint8_t> orderedCodes() const;
    // Copies the codes first..last-1 (counted from the start point) to out.
    void copyCodes(int first, int last, uint8_t* out) const;

    // Starts afresh at p with the given codes (none beyond the capacity).
    bool assign(TracePoint p, const uint8_t* codes, int count);
    // Appends a code at the end: false (nothing changed) at the capacity.
    bool append(uint8_t code);
    // Moves the start point on by one code without moving any code.
    void advanceStart();
    // Lays the codes out so that the start point's code is the first.
    void relay();
    // The number of codes from the start point to the first place the walk
    // stands on p; -10 when the walk never reaches it.
    int indexOfPoint(TracePoint p) const;
    // The box of the points the loop walks.
    void box(TracePoint& min, TracePoint& max) const;

    // The loop cut off by the last pinch or split, and whether one happened
    // in the current growth step.
    const std::vector<uint8_t>& splitCodes() const { return split_; }
    int splitCount() const { return splitCount_; }
    TracePoint splitStart() const { return splitStart_; }
    bool cut() const { return cut_; }
    void clearCut() {
        cut_ = false;
        splitCount_ = 0;
    }

    // The new contour written by the tracer: begins a fresh layout in the
    // scratch buffer, which becomes the contour when committed.
    std::vector<uint8_t>& scratch() { return scratch_; }
    void commitScratch(TracePoint start, int count);
    // Stores the cut-off loop and marks the cut.
    void setSplit(TracePoint start, int count);
    std::vector<uint8_t>& splitBuffer() { return split_; }
    // Exchanges the contour and the cut-off loop when the contour's box does
    // not contain the loop's, so that the outer loop goes on growing.
    void chooseOuterLoop();

private:
    std::vector<uint8_t> codes_;
    std::vector<uint8_t> scratch_;
    std::vector<uint8_t> split_;
    int count_ = 0;
    int rotation_ = 0;
    int splitCount_ = 0;
    bool cut_ = false;
    TracePoint start_;
    TracePoint end_;
    TracePoint splitStart_;
};

// A stored loop: its codes, start, the region's mean colour when it was made
// (0x00RRGGBB) and the next record.
struct ContourRecord {
    std::vector<uint8_t> codes;
    TracePoint start;
    uint32_t colour = 0;
    std::unique_ptr<ContourRecord> next;

    ~ContourRecord();
    // The outline of the loop in an image of the given width.
    ExportOutLineTree* toOutline(int width) const;
};

class RegionTracer {
public:
    // pixels: width x height pixels of bytes blue, green, red and one unread,
    // rows without gaps (not owned). Only the low 8 bits of tolerance count;
    // loops of minimumLength codes or fewer (at least 12) are not kept.
    RegionTracer(const uint8_t* pixels, int width, int height, unsigned tolerance, int minimumLength);
    ~RegionTracer();
    RegionTracer(const RegionTracer&) = delete;
    RegionTracer& operator=(const RegionTracer&) = delete;

    // Nonzero when the tracer can trace: pixels given, both sides above 2.
    bool isValid() const { return valid_; }
    // Traces the region at (x, y): the outer loop first (the root), with
    // allContours every inner loop as its children, newest first. Null for
    // an invalid tracer, a point outside the image or no loop long enough.
    // The caller owns the answer.
    ExportOutLineTree* traceFrom(int x, int y, bool allContours);

    // The region's running mean colour, 0x00RRGGBB.
    uint32_t meanColour() const;
    bool isClaimed(int x, int y) const { return claimed_[size_t(y) * width_ + x] != 0; }

private:
    bool inside(TracePoint p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }
    bool claimedAt(TracePoint p) const { return claimed_[size_t(p.y) * width_ + p.x] != 0; }
    void claim(TracePoint p, uint8_t v = 1) { claimed_[size_t(p.y) * width_ + p.x] = v; }
    void addSample(TracePoint p);
    bool matchesMean(TracePoint p) const;
    bool acceptPixel(TracePoint p, bool add);
    void computeMean();
    void seedRing(int x, int y);
    int growStep();
    int findBulge();
    bool bulgeTest(TracePoint p, int d, int t);
    int pushOut();
    bool spliceProbe(int k);
    bool pinchAtTouch(int j);
    bool splitByProbe(int c);
    bool traceContourPass();
    ExportOutLineTree* buildOutlineTree() const;

    const uint8_t* pixels_;
    int width_;
    int height_;
    int64_t pixelCount_;
    unsigned tolerance_;
    int minLength_;
    bool valid_ = false;
    // Running colour: 64-bit sums, so that a large region sampled more than
    // once cannot overflow them.
    int64_t samples_ = 0;
    int64_t sumR_ = 0, sumG_ = 0, sumB_ = 0;
    int meanR_ = 0, meanG_ = 0, meanB_ = 0;
    std::vector<uint8_t> claimed_;
    ChainContour contour_;
    ChainContour probe_;
    int bulgeOut_ = 0;                        // the outward code t of the current bulge
    std::unique_ptr<ContourRecord> pending_;  // a stack, newest first
    std::vector<std::unique_ptr<ContourRecord>> stored_;
};
