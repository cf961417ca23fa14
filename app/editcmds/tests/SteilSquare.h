// A steil path segment for the box and group commands' tests: a 10 x 10
// square at the origin whose steil width is "4" mm, with its scale-width
// choice on or off, and the width it has.
#pragma once
#include "besko/PQuantity.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"
#include "shell/Registrations.h"
#include <memory>
#include <vector>

namespace edittest {

// clientType: the square's stitch client (2: steil).
inline PathSeg* addSteilSquare(UnifiedDesign& d, int scaleWidth, int clientType = 2) {
    registerStitchTypes();
    auto path = std::make_unique<PathSeg>();
    path->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(10, 0)),
        SimplePathVertexTriple(DPoint(10, 10)), SimplePathVertexTriple(DPoint(0, 10))})));
    auto* client = d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(clientType), *path->getStitchClientPath())));
    PList<PSetting*> settings;
    PSetting width(&steilWidthLabel(), PString("4"));
    PSetting scale(&scaleWidthLabel(), scaleWidth);
    settings.add(&width);
    settings.add(&scale);
    client->setSettingList(settings);
    path->addStitchClient(client);
    PathSeg* p = path.get();
    d.addSegment(std::move(path));
    return p;
}

// The segment's steil width in millimetres; -1 when it has none.
inline double steilWidth(PathSeg* p) {
    PList<PSetting*> list;
    p->getAllSettingList(list);
    for (PSetting* s : list)
        if (*s->getLabel() == steilWidthLabel()) return PMillimeter(s->getString()).getValue();
    return -1;
}

}  // namespace edittest
