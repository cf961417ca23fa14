/*
 * Tells whether a setting label belongs to one of two fixed groups; the lists name no constant in
 * common, and a null label is in neither.
 */
#include "editcmds/SettingLabels.h"
#include "tamsic/tamsic.h"

namespace editcmds {

bool isLetteringOrColourLabel(const PLabel* l) {
    return l && (*l == gSegmentColor || *l == gGTextFont || *l == gEmbFont || *l == gTTFont || *l == gTextLabel ||
                 *l == gSpacing);
}

bool isStitchStructureLabel(const PLabel* l) {
    return l && (*l == gStartCmd || *l == gStopCmd || *l == gRunStyle || *l == gTatamiPatternType ||
                 *l == gTatamiPattern || *l == gCarveTilePattern || *l == gFillPatternType || *l == gFillPattern ||
                 *l == gStitchType || *l == gSequinShape || *l == gLaserPlaceStop || *l == gLaserIsExportRaster);
}

}  // namespace editcmds
