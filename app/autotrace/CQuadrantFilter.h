// The edge-keeping quadrant filter that smooths a trace image in place:
// every pixel takes the mean colour of the most even of the four square
// windows that have it as a corner, so flat areas lose their noise while the
// borders between colour regions stay sharp.
#pragma once
#include <cstdint>
#include <memory>

class CQuadrantFilter {
public:
    // Smooths W x H pixels (bytes blue, green, red, one unread; 0x00RRGGBB
    // words) with quadrants k pixels a side. True when done (an empty image
    // is left as it is); false, the image unchanged, for a window below 1 or
    // no memory for the means.
    bool apply(uint32_t* pixels, int W, int H, int k);

    // The sum of the channel differences of two colour words.
    static int colourDistance(uint32_t a, uint32_t b);

private:
    void blockMean();
    void filterInterior();
    void filterBorder();
    // The four quadrant means at index j; one that does not exist is 0 with
    // the top byte 1.
    void quadrantMeans(int64_t j, uint32_t q[4]) const;
    uint32_t mean(int64_t x, int64_t y) const { return means_[x + width_ * y]; }

    int64_t count_ = 0;
    int64_t width_ = 0;
    int64_t height_ = 0;
    int64_t byteCount_ = 0;
    std::unique_ptr<uint32_t[]> means_;
    int64_t current_ = 0;
    uint32_t* pixels_ = nullptr;
    int window_ = 0;
};
