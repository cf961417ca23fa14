// The group tools' previews draw outlines as the curves they are, through
// the path drawer: the very pixels the drawer makes of the moved outline,
// taken away again by a second drawing, with the device's pen and mode kept.
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "kestrow/GMemoryDevice.h"
#include "seltools/SelectionPreview.h"
#include <gtest/gtest.h>

namespace {

SimplePath previewOutline(int closed, double dx, double dy) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(5 + dx, 5 + dy)));
    p.addTriple({{20 + dx, 0 + dy}, {35 + dx, 5 + dy}, {40 + dx, 20 + dy}, 0});
    p.addTriple(SimplePathVertexTriple(DPoint(35 + dx, 35 + dy)));
    p.addTriple(SimplePathVertexTriple(DPoint(5 + dx, 35 + dy)));
    p.setClosed(closed);
    return p;
}

TEST(PreviewCurves, AreThePathDrawersPixelsAndGoAwayWhenDrawnAgain) {
    using Draw = void (*)(GDevice&, const PBezierCurve&);
    const struct {
        const char* what;
        Draw draw;
        double dx, dy;
    } ways[] = {
        {"selection preview moved",
         [](GDevice& d, const PBezierCurve& c) {
             seltools::drawSelectionPreview(d, P2DTrans::translation(6, 3), 1.0, {}, {c});
         },
         6, 3},
        {"curves as they are", [](GDevice& d, const PBezierCurve& c) { seltools::xorDrawCurves(d, {c}); }, 0, 0},
    };
    for (const auto& way : ways)
        for (int closed : {0, 1}) {
            SCOPED_TRACE(std::string(way.what) + (closed ? " closed" : " open"));
            GMemoryDevice expected(56, 56), drawn(56, 56);
            GDeviceSimplePathDrawer(expected, 0).xorDrawPath(previewOutline(closed, way.dx, way.dy));
            const imaging::Image before = drawn.getImage();
            const int mode = drawn.getRasterMode();
            const GPen pen = drawn.getPen();
            const PBezierCurve curve = previewOutline(closed, 0, 0).getCurve();
            way.draw(drawn, curve);
            EXPECT_EQ(drawn.getImage().pixels, expected.getImage().pixels);
            EXPECT_EQ(drawn.getRasterMode(), mode);
            EXPECT_EQ(drawn.getPen(), pen);
            way.draw(drawn, curve);
            EXPECT_EQ(drawn.getImage().pixels, before.pixels);
        }
}

}  // namespace
