/*
 * Writes two status line fields from the selection's first segment, however many are selected;
 * without one, both fields keep what they showed.
 */
#include "outlinewin/SegmentStatus.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include <string>

namespace {
constexpr int kSegmentNumberText = 1015;
constexpr int kNumberField = 1, kNameField = 2;
}  // namespace

void showSegmentStatus(PSelection* selection) {
    if (!selection || selection->getNumSegments() == 0) return;
    GenericSegment* seg = selection->getSegment(0);
    if (!seg) return;
    PString text = getStringResManager()->get(kSegmentNumberText);
    // The index counts from 0, so index 0 shows as 1.
    text += std::to_string(seg->getIndex() + 1).c_str();
    statusln(text.c_str(), kNumberField);
    statusln(seg->getSegmentName().c_str(), kNameField);
}
