// Enhanced metafiles for tests, written with libuemf as another program
// would put one on the clipboard: figures in 16-bit points, each drawn with
// a pen and a brush of its own (a colour of -1: the null pen or brush).
#pragma once
#include "testing/platform/TempDir.h"
#include <cstdint>
#include <string>
#include <uemf.h>
#include <utility>
#include <vector>

namespace emftest {

struct Figure {
    uint32_t type;  // U_EMR_POLYGON16, U_EMR_POLYLINE16 or U_EMR_POLYBEZIER16
    std::vector<std::pair<int, int>> points;
    long pen = 0x000000;  // 0xBBGGRR
    long brush = -1;
};

inline U_COLORREF colour(long c) {
    return colorref_set(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8 & 0xFF),
                        static_cast<uint8_t>(c >> 16 & 0xFF));
}

// The bytes of a metafile holding the figures in order.
inline std::string write(const std::vector<Figure>& figures) {
    TempDir dir;
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    if (emf_start(dir.file("t.emf").c_str(), 4096, 4096, &et) || htable_create(128, 128, &eht)) return {};
    U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(1000, 1000));
    emf_append(reinterpret_cast<U_ENHMETARECORD*>(
                   U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, sizel_set(1000, 1000), sizel_set(100, 100), 0)),
               et, 1);
    for (const Figure& f : figures) {
        uint32_t pen = U_NULL_PEN, brush = U_NULL_BRUSH;
        if (f.pen >= 0)
            emf_append(reinterpret_cast<U_ENHMETARECORD*>(
                           createpen_set(&pen, eht, logpen_set(U_PS_SOLID, point_set(1, 1), colour(f.pen)))),
                       et, 1);
        if (f.brush >= 0)
            emf_append(reinterpret_cast<U_ENHMETARECORD*>(
                           createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, colour(f.brush), 0))),
                       et, 1);
        emf_append(reinterpret_cast<U_ENHMETARECORD*>(selectobject_set(pen, eht)), et, 1);
        emf_append(reinterpret_cast<U_ENHMETARECORD*>(selectobject_set(brush, eht)), et, 1);
        std::vector<U_POINT16> pts;
        for (auto [x, y] : f.points) pts.push_back(point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)));
        const auto n = static_cast<uint32_t>(pts.size());
        char* rec = f.type == U_EMR_POLYGON16    ? U_EMRPOLYGON16_set(bounds, n, pts.data())
                    : f.type == U_EMR_POLYLINE16 ? U_EMRPOLYLINE16_set(bounds, n, pts.data())
                                                 : U_EMRPOLYBEZIER16_set(bounds, n, pts.data());
        emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et, 1);
    }
    emf_append(reinterpret_cast<U_ENHMETARECORD*>(U_EMREOF_set(0, nullptr, et)), et, 1);
    std::string bytes(et->buf, et->used);
    emf_finish(et, eht);
    emf_free(&et);
    htable_free(&eht);
    return bytes;
}

}  // namespace emftest
