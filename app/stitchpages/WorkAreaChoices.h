// The laser pages offer a laser cut's work area by name. The segments keep
// the work area as a number; a page binds to WorkAreaSetting stand-ins for
// those settings, whose choices are the design's work areas, and OK writes
// the chosen number back.
#pragma once
#include "besko/PList.h"
#include "tamsic/WorkAreas.h"
#include "tamsic/tamsic.h"

class WorkAreaChoices {
public:
    // The list with each work-area setting replaced by a stand-in that this
    // object keeps; the other settings are the list's own.
    PList<PSetting*> of(const PList<PSetting*>& list) {
        PList<PSetting*> shown;
        for (PSetting* s : list) {
            if (s && s->getLabel() && *s->getLabel() == gLaserCutWkArea && !dynamic_cast<WorkAreaSetting*>(s)) {
                auto* named = new WorkAreaSetting(*s);
                kept_.add(named);
                shown.add(named);
            } else {
                shown.add(s);
            }
        }
        return shown;
    }

private:
    PSetBag kept_;
};
