/*
 * Hands out, by reference, a maker slot that starts as null.
 */
#include "stitchsettings/ICellGrid.h"
#include "core/platform.h"

namespace {
struct CellGridMakerSlot {
    CellGridMaker maker = nullptr;
};
}  // namespace

CellGridMaker& cellGridMaker() { return platform::processState<CellGridMakerSlot>().maker; }
