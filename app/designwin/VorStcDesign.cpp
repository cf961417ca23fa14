/*
 * Holds the out-of-class definition of the stitch design's defaulted destructor.
 */
#include "designwin/VorStcDesign.h"

VorStcDesign::~VorStcDesign() = default;
