/*
 * Gives a new document one current layer, hands out increasing static identifiers through
 * addShape, and walks the layers in order for lookups that return shared shapes, not copies.
 */
#include "corel/model.h"
#include <algorithm>

namespace platform::corel {

bool Curve::isClosed() const {
    if (subPaths.empty()) return false;
    return std::all_of(subPaths.begin(), subPaths.end(), [](const SubPath& p) { return p.closed; });
}

Document::Document() {
    current = std::make_shared<Layer>();
    current->name = L"Layer 1";
    layers.push_back(current);
}

ShapePtr Document::addShape(const Shape& shape) {
    auto made = std::make_shared<Shape>(shape);
    made->staticId = nextStaticId++;
    if (!current) {
        current = std::make_shared<Layer>();
        layers.push_back(current);
    }
    current->shapes.push_back(made);
    return made;
}

// Looks at the shapes that lie directly on a layer, not at the members of a group; a member is
// found after ungrouping has put it on the layer. Answers null when no shape matches.
ShapePtr Document::findShape(int32_t staticId) const {
    for (const auto& layer : layers)
        for (const auto& s : layer->shapes)
            if (s->staticId == staticId) return s;
    return nullptr;
}

bool Document::hasField(const std::wstring& name) const {
    return std::find(dataFields.begin(), dataFields.end(), name) != dataFields.end();
}

std::vector<ShapePtr> Document::allShapes() const {
    std::vector<ShapePtr> out;
    for (const auto& layer : layers) out.insert(out.end(), layer->shapes.begin(), layer->shapes.end());
    return out;
}

}  // namespace platform::corel
