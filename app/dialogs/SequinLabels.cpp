/*
 * Answers two lookups about sequin settings: which value and head a label stands for, found by
 * comparing its address with a fixed table, and which name belongs to a shape identifier, found by
 * searching the shape table.
 */
#include "dialogs/SequinLabels.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"

SequinValue sequinValueOf(const PLabel* l, int& head) {
    struct Row {
        SequinValue value;
        int head;
        const PLabel* labels[3];
    };
    // Labels match by address, not by text: &gStitchSequin2Size is found in the fourth row and
    // gives Size with head 1.
    const Row rows[] = {
        {SequinValue::Shape, 0, {&gSequinShape, &gStitchSequinShape, &gSequinFillShape}},
        {SequinValue::Shape, 1, {&gSequin2Shape, &gStitchSequin2Shape, &gSequinFill2Shape}},
        {SequinValue::Size, 0, {&gSequinSize, &gStitchSequinSize, &gSequinFillSize}},
        {SequinValue::Size, 1, {&gSequin2Size, &gStitchSequin2Size, &gSequinFill2Size}},
        {SequinValue::Hole, 0, {&gSequinHoleSize, &gStitchSequinHoleSize, &gSequinFillHoleSize}},
        {SequinValue::Hole, 1, {&gSequin2HoleSize, &gStitchSequin2HoleSize, &gSequinFill2HoleSize}},
        {SequinValue::Colour, 0, {&gSequinColor, &gStitchSequinColor, &gSequinFillColor}},
        {SequinValue::Colour, 1, {&gSequin2Color, &gStitchSequin2Color, &gSequinFill2Color}},
    };
    for (const Row& r : rows)
        for (const PLabel* label : r.labels)
            if (l && l == label) {
                // Written on a match only, so after None the caller's head still holds what it
                // held before.
                head = r.head;
                return r.value;
            }
    return SequinValue::None;
}

PString sequinShapeNameOf(const PGUIDWrapper& id) {
    // Names that look up to no shape are skipped.
    for (const PString& name : gSequinShapeManager.getNames())
        if (auto shape = gSequinShapeManager.lookup(name); shape && shape->getID() == id) return shape->getName();
    return PString();
}
