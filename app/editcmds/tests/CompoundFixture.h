// Compound path segments for the combine and break-up tests: paths made of
// straight pieces, and path segments holding several of them with generic
// clients of given types, added to a design.
#pragma once
#include "editcmds/CompoundPathBreakupCmd.h"
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace compoundtest {

// An open path through the points, or a closed one.
inline std::unique_ptr<SimplePath> polyline(std::initializer_list<DPoint> points, int closed = 0) {
    auto p = std::make_unique<SimplePath>();
    for (const DPoint& q : points) p->addTriple(SimplePathVertexTriple(q));
    p->setClosed(closed);
    return p;
}

// The closed square of side s with its lower left corner at (x, y).
inline std::unique_ptr<SimplePath> square(double x, double y, double s) {
    return polyline({DPoint(x, y), DPoint(x + s, y), DPoint(x + s, y + s), DPoint(x, y + s)}, 1);
}

// A path segment named name of the paths with one generic client per
// type, at the end of the design; the clients carry a "Stitch Length"
// setting of 2.5 so that pieces can be seen to inherit it.
inline PathSeg* addCompound(UnifiedDesign& d, const std::string& name, std::vector<std::unique_ptr<SimplePath>> paths,
                            std::initializer_list<int> types) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    for (auto& p : paths) seg->addSimplePath(d.adoptSimplePath(std::move(p)));
    for (int type : types) {
        auto client = std::make_unique<GenericStitchClient>(type);
        PList<PSetting*> settings;
        PSetting length(&gStitchLength, 2.5);
        settings.add(&length);
        client->setSettingList(settings);
        if (auto path = seg->getStitchClientPath()) client->updateEntryExit(*path);
        seg->addStitchClient(d.adoptStitchClient(std::move(client)));
    }
    seg->setName(name.c_str());
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}


template <class... P>
std::vector<std::unique_ptr<SimplePath>> pathsOf(P... p) {
    std::vector<std::unique_ptr<SimplePath>> list;
    (list.push_back(std::move(p)), ...);
    return list;
}

inline GenericStitchClient* clientOf(GenericSegment* s, int i = 0) {
    auto* p = dynamic_cast<PathSeg*>(s);
    return p && i < p->getStitchClients().length() ? dynamic_cast<GenericStitchClient*>(p->getStitchClients()[i].get())
                                                   : nullptr;
}

// The segment's paths' vertices, path by path: "x,y x,y | x,y ...".
inline std::string vertices(GenericSegment* s) {
    std::string r;
    auto* p = dynamic_cast<PathSeg*>(s);
    if (!p) return "-";
    for (const auto& path : p->getSimplePaths()) {
        if (!r.empty()) r += " | ";
        std::string one;
        for (const auto& t : path->getTripleList())
            one += (one.empty() ? "" : " ") + std::to_string(int(t.vertex.x)) + "," + std::to_string(int(t.vertex.y));
        r += one;
    }
    return r;
}

}  // namespace compoundtest
