// The three-dimensional stitch drawer: it renders stitches into a pixel
// buffer over a rectangle of design units. Here it records what it was built
// with and draws each stitch as a flat line in the thread's colour.
#pragma once
#include "besko/geometry.h"
#include "win32/wintypes.h"
#include "yarrick/PStitch.h"
#include <cstdint>
#include <memory>
#include <vector>

class DrawBuffer;

// The drawer's parameters: a fixed 104-byte record, with its defaults.
struct _DRAW3DPARAM {
    DrawBuffer* buffer = nullptr;
    double left = 0, top = 0, right = 0, bottom = 0;  // design units
    double thickness = 3.0;
    int32_t maxLength = 2147483647;
    int32_t p52 = 2, p56 = 20;
    int32_t p60 = 9;
    int32_t jumpsPerTrim = 3;
    uint8_t f68 = 0, f69 = 0;
    double shadeAngle1 = 2.3561944, shadeAngle2 = 0.7853981, shadeFactor = 0.6;
    uint8_t f96 = 0, f97 = 1;
};
static_assert(sizeof(_DRAW3DPARAM) == 104, "the record crosses the library boundary at 104 bytes");

class Draw3D {
public:
    // A drawer on the parameters' buffer; null without a buffer or for a
    // rectangle without area.
    static Draw3D* Build(const _DRAW3DPARAM* parameters);
    // Frees a drawer made by Build (null does nothing); what it drew stays
    // in the buffer.
    static void Destroy(Draw3D* drawer);
    Draw3D(const Draw3D&) = delete;
    Draw3D& operator=(const Draw3D&) = delete;

    // Gets ready to draw; called once after Build.
    void prepare();
    // The colour of the lines that follow (0x00BBGGRR).
    void setColor(COLORREF colour);
    // The thread type of the lines that follow (kept and, while a test
    // records, recorded as "ulmarex", "Draw3D::setThreadType", "<type>");
    // answers 0.
    int setThreadType(int type);
    int getThreadType() const { return type_; }
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Draws the stitches in turn (normal stitches joined by lines, jumps,
    // trims and commands moved over), colours from the palette indices
    // through the colours given (black past their end). min is the
    // stitches' lower corner and flag is the caller's; both are kept.
    void drawStitches(const PStitch* const* stitches, int count, const PCoord<short>& min, int flag,
                      const std::vector<COLORREF>& colours = {});
    // Puts the lines drawn so far into the buffer.
    void flush();
    const _DRAW3DPARAM& getParameters() const { return p_; }
    // How many lines the drawer has drawn.
    long getLineCount() const { return lines_; }

private:
    explicit Draw3D(const _DRAW3DPARAM& p);
    ~Draw3D();
    POINT toPixel(double x, double y) const;
    _DRAW3DPARAM p_;
    COLORREF colour_ = 0;
    int type_ = 0;
    std::vector<POINT> run_;
    long lines_ = 0;
};
