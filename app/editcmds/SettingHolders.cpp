/*
 * Finds which segments of a design hold given settings, and marks them or answers questions about
 * them. One depth-first walk that enters groups serves these lookups, and the visitor's answer
 * decides whether it stops at the first hit or covers the whole design. hasStrokeColour and
 * updateAngleLine start from a single segment instead and recurse into groups themselves.
 */
#include "editcmds/SettingHolders.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "rastock/generate.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <cmath>
#include <unordered_set>

namespace editcmds {

namespace {

// Calls visit for every segment of the design, members of groups included;
// stops at the first visit answering true and answers that segment.
template <class Visit>
GenericSegment* walkHolderSegments(GenericSegment* segment, Visit& visit) {
    if (!segment) return nullptr;
    // A group is visited before its members, and a hit on it ends the walk without entering them.
    if (visit(*segment)) return segment;
    if (segment->isGroupSeg()) {
        auto& group = static_cast<PGroupSeg&>(*segment);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (GenericSegment* found = walkHolderSegments(group.getMember(i), visit)) return found;
    }
    return nullptr;
}

template <class Visit>
GenericSegment* walkHolderDesign(UnifiedDesign& design, Visit visit) {
    // Goes by design index, with a group's members directly after the group; findSettingHolders
    // gets the order of its result from this.
    for (int i = 0; i < design.numSegs(); ++i)
        if (GenericSegment* found = walkHolderSegments(design.segment(i), visit)) return found;
    return nullptr;
}

// The settings a path segment's own clients hold, or lettering holds itself
// (a group holds none itself).
PList<PSetting*> ownHolderSettings(GenericSegment& segment) {
    PList<PSetting*> held;
    if (segment.isPathSeg() || segment.isTextSeg()) segment.getAllSettingList(held);
    return held;
}

// Settings are matched by address, not by label or value, so another segment's setting with an
// equal value does not count.
bool holdsAnySetting(GenericSegment& segment, const std::unordered_set<const PSetting*>& settings) {
    for (PSetting* s : ownHolderSettings(segment))
        if (settings.count(s)) return true;
    return false;
}

// Nulls are left out, so a null in a segment's own list matches nothing. A list of nulls alone
// gives an empty set, for which the callers return without walking the design.
std::unordered_set<const PSetting*> settingSet(const PList<PSetting*>& settings) {
    std::unordered_set<const PSetting*> set;
    for (PSetting* s : settings)
        if (s) set.insert(s);
    return set;
}

}  // namespace

GenericSegment* findSettingHolder(UnifiedDesign& design, const PSetting* setting) {
    if (!setting) return nullptr;
    const std::unordered_set<const PSetting*> one{setting};
    return walkHolderDesign(design, [&](GenericSegment& s) { return holdsAnySetting(s, one); });
}

std::vector<GenericSegment*> findSettingHolders(UnifiedDesign& design, const PList<PSetting*>& settings) {
    const auto set = settingSet(settings);
    std::vector<GenericSegment*> holders;
    if (set.empty()) return holders;
    walkHolderDesign(design, [&](GenericSegment& s) {
        if (holdsAnySetting(s, set)) holders.push_back(&s);
        // Answering false keeps the walk going after a hit. A segment holding several of the
        // settings is still added once, since the test gives a single yes.
        return false;
    });
    return holders;
}

int markSettingHoldersOutOfDate(UnifiedDesign& design, const PList<PSetting*>& settings) {
    const auto set = settingSet(settings);
    int marked = 0;
    if (set.empty()) return 0;
    walkHolderDesign(design, [&](GenericSegment& s) {
        if (holdsAnySetting(s, set)) {
            // Marking is kept apart from stitching: generateModifiedSegmentStitches is a call of
            // its own, so several changes can be marked before one run.
            s.setOutOfDate(1);
            ++marked;
        }
        return false;
    });
    return marked;
}

bool changeRegeneratesSegments(UnifiedDesign* design, const PList<PSetting*>& settings) {
    if (!design) return false;
    const auto set = settingSet(settings);
    if (set.empty()) return false;
    // Here the visitor's true ends the walk, as one holder settles the answer.
    return walkHolderDesign(*design, [&](GenericSegment& s) { return holdsAnySetting(s, set); }) != nullptr;
}

void generateModifiedSegmentStitches(UnifiedDesign& design) { generateDesignStitches(design); }

bool isStitchToOutlineSegment(const GenericSegment& segment) { return segment.isStitchSeg() != 0; }

bool hasStrokeColour(const GenericSegment& segment) {
    if (segment.isGroupSeg()) {
        auto& group = static_cast<const PGroupSeg&>(segment);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (group.getMember(i) && hasStrokeColour(*group.getMember(i))) return true;
        // A group answers for its members alone, so an empty one has no stroke colour.
        return false;
    }
    if (!segment.isPathSeg()) return false;
    // Each client gets a fresh result, so a colour reported by one cannot be taken for the next
    // one's. The result is read only when the query answers 0.
    for (StitchClientBase* client : static_cast<const PathSeg&>(segment).getStitchClients()) {
        StitchClientQuery_GetColours::Result colours;
        StitchClientQuery_GetColours query(colours);
        // The first colour is the outline's (stroke) colour, the second the fill.
        if (client && client->query(query) == 0 && colours.present[0]) return true;
    }
    return false;
}

void updateAngleLine(GenericSegment& segment) {
    if (segment.isGroupSeg()) {
        auto& group = static_cast<PGroupSeg&>(segment);
        for (int i = 0; i < group.getNumMembers(); ++i)
            if (group.getMember(i)) updateAngleLine(*group.getMember(i));
        return;
    }
    if (!segment.isPathSeg()) return;
    for (StitchClientBase* client : static_cast<PathSeg&>(segment).getStitchClients()) {
        auto* generic = dynamic_cast<GenericStitchClient*>(client);
        // Without this test a client lacking the setting would get the 0.0 default below and have
        // its fill turned to angle 0.
        if (!generic || !generic->getSetting(gFillStitchAngle)) continue;
        // The setting is in degrees and setFillAngle is given radians: 45 becomes about 0.785.
        const double degrees = generic->getNumber(gFillStitchAngle, 0.0);
        // An angle that is no number leaves the fill as it lies.
        if (std::isfinite(degrees)) generic->setFillAngle(degrees * M_PI / 180.0);
    }
}

}  // namespace editcmds
