/*
 * Holds a segment's stitch client with its settings and hand edits, changes it through undoable
 * actions, and turns it into bytes and back. An action is checked first, then the client is copied
 * into a memento, and only then changed; undoAction puts that copy back. Two records store a
 * client: the reader and writer pair keeps type, entry, exit, fill angle and angle lines, while
 * saveEdits and restoreEdits keep the hand edits. Wave lines need care, because clients and
 * mementos share them by pointer and madeWaves_ keeps alive those the client made. Factories fill
 * new clients from a settings table, and the functions at the end register readers and writers by
 * format.
 */
#include "rastock/rastock.h"
#include "fosmere/ClientDataStream.h"
#include "fosmere/GenericSegment.h"
#include "jorlane/SliceLinePlaces.h"
#include "jorlane/TrimLockQuery.h"
#include "rastock/ClientActions.h"
#include "rastock/NeedleActions.h"
#include "rastock/ResetStyle.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/PFStyle.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>
#include <variant>
#include <vector>

namespace {
// The layout of every version: type, entry, exit, fill angle, then the
// number of angle lines and each line's east and west ends.
constexpr int kMaxClientType = 33;
// More angle lines than any outline could carry: the data is not a client's.
constexpr int kMaxAngleLines = 100000;
}  // namespace

// The action owns its setting. A client that applies the action keeps a copy (see setSettingList),
// so deleting the action leaves the client's settings intact.
GenericClientAction::~GenericClientAction() { delete setting_; }

// The undo record is a full copy of the client rather than a list of changes, so a new plain
// member is undone without more code. Wave lines are the exception: the copy holds pointers to the
// same SimplePath objects, so a change inside a line needs that line's own memento as well.
class GenericStitchClient::Memento : public StitchClientMemento {
public:
    explicit Memento(const GenericStitchClient& c) : owner(&c), state(c) {}
    // Compared with the client in undoAction, which refuses a memento taken from another client.
    const GenericStitchClient* owner;
    // This copy also shares madeWaves_, so wave lines the client has since replaced stay alive and
    // the plain pointers restored from here still lead to them.
    GenericStitchClient state;
    // The wave lines the edit changed, as they were before.
    std::vector<std::pair<SimplePath*, std::unique_ptr<SimplePath::Memento>>> wavesBefore;
};

// The plain angle line shows the bare word; a line with another tag adds its number so that the
// beads can be told apart.
PString getLineTagEastBeadString(int tag) { return tag == LT_AngleLine ? "East" : PString::format("East %d", tag); }

PString getLineTagWestBeadString(int tag) { return tag == LT_AngleLine ? "West" : PString::format("West %d", tag); }

// Projects the location onto the segment a to b and measures the distance to the nearest point on
// it. With a (0,0), b (10,0) and location (12,1), t is 1.2, clamped to 1, so the nearest point is
// b at about 2.24: a hit for distance 3, a miss for distance 2.
int hitAngleLine(const DPoint& a, const DPoint& b, double distance, const DPoint& location) {
    DPoint d = b - a;
    double len2 = d.x * d.x + d.y * d.y;
    // A line of no length would divide by zero; t 0 measures from a instead.
    double t = len2 > 0 ? ((location.x - a.x) * d.x + (location.y - a.y) * d.y) / len2 : 0;
    // Without the clamp, places beyond the ends would count as hits on the line's extension.
    t = std::clamp(t, 0.0, 1.0);
    return location.distance(a + d * t) <= distance ? 1 : 0;
}

int GenericStitchClient::testBeads(const StitchClientPath& path, const IndependentBeadHitTest& test, LipBeadPair& pair,
                                   int& index, int& tag) const {
    (void)path;
    // The first pair in list order with either end under the test wins, so where beads overlap the
    // earlier pair is answered. On a miss pair, index and tag keep the caller's values.
    for (size_t i = 0; i < lipBeads_.size(); ++i)
        if (test.hitTest(lipBeads_[i].first.getPos()) || test.hitTest(lipBeads_[i].second.getPos())) {
            pair = lipBeads_[i];
            index = static_cast<int>(i);
            tag = lipBeads_[i].tag;
            return 1;
        }
    return 0;
}

void GenericStitchClient::dropTaggedLines(std::vector<bool> gone) {
    // A line starts only on lines before it, so one pass in order finds
    // every line left resting on a dropped one and renumbers the rest.
    std::vector<int> newIndex(taggedLines_.size(), -1);
    std::vector<TaggedLine> kept;
    for (size_t i = 0; i < taggedLines_.size(); ++i) {
        TaggedLine l = taggedLines_[i];
        for (StitchClientGenericPoint* end : {&l.east, &l.west}) {
            const StitchClientPathPosition& p = end->getPos();
            if (getPosType(p) != 2) continue;
            // An end resting on its own line, a later one or a negative index gets -1 just like
            // one on a dropped line, so a line that breaks the order is dropped too.
            const int on = p.getIndex() >= 0 && size_t(p.getIndex()) < i ? newIndex[size_t(p.getIndex())] : -1;
            if (on < 0)
                gone[i] = true;
            else
                *end = StitchClientGenericPoint(makeAngleLinePosition(on, p.getPosition().t));
        }
        // A dropped line leaves its newIndex at -1, which is how the lines after it learn that
        // their support is gone.
        if (gone[i]) continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(l);
    }
    taggedLines_ = std::move(kept);
}

// Turns a place into a point, following angle lines that rest on other angle lines down to the
// outline. Answers 0 with the point in out, or 1 when a line along the way is absent, out of order
// or cannot be located.
int GenericStitchClient::locateLinePlace(const StitchClientPath& path, const StitchClientPathPosition& pos,
                                         DPoint& out) const {
    // Places of another kind are the path's own to resolve, and this is where the recursion ends.
    if (getPosType(pos) != 2) return path.locatePosition(pos, out);
    const int line = pos.getIndex();
    // Lines rest only on lines before them: the walk down ends.
    if (!isValidAngleLinePosition(pos) || size_t(line) >= taggedLines_.size()) return 1;
    const TaggedLine& l = taggedLines_[size_t(line)];
    // Each step must go to a lower line number. An end resting on its own line or a later one
    // could send the recursion round without end, so such a line is refused.
    if (getPosType(l.east.getPos()) == 2 && l.east.getPos().getIndex() >= line) return 1;
    if (getPosType(l.west.getPos()) == 2 && l.west.getPos().getIndex() >= line) return 1;
    DPoint a, b;
    if (locateLinePlace(path, l.east.getPos(), a) != 0 || locateLinePlace(path, l.west.getPos(), b) != 0) return 1;
    // t runs from the east end at 0 to the west end at 1. With east (0,0) and west (8,4), t 0.25
    // gives (2,1).
    const double t = pos.getPosition().t;
    out = DPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    return 0;
}

// Cuts the fraction off: 2.9 gives 2 waves and 0.5 gives none. Values that are not numbers or not
// above zero count as none.
int GenericStitchClient::getWaveCount() const {
    if (std::isnan(waveNumber_) || waveNumber_ <= 0) return 0;
    // Converting a double beyond the range of int is undefined in C++, so large values stop at
    // INT_MAX.
    if (waveNumber_ >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(waveNumber_);
}

// Puts the entry on the first anchor of the first path and the exit on the last one; a closed path
// has both on the first. With no path or fewer than two anchors the old places stay.
void GenericStitchClient::updateEntryExit(const StitchClientPath& path) {
    const SimplePath* first = path.getPath(0);
    if (!first || first->numTriples() < 2) return;
    StitchClientPathPosition start(0, first->getAnchorPosition(0));
    StitchClientPathPosition end = first->isClosedSimplePath()
                                       ? start
                                       : StitchClientPathPosition(0, first->getAnchorPosition(first->numTriples() - 1));
    // A place on the path and its point are held separately, so both are set here to keep them in
    // step.
    entryPos_ = StitchClientGenericPoint(start);
    exitPos_ = StitchClientGenericPoint(end);
    path.locatePosition(start, entry_);
    path.locatePosition(end, exit_);
}

// Works in two passes over the effect: the first switch only checks the action's positions, points
// and ints, the second changes the client. Null means the action was refused; otherwise the
// memento for undo is returned. A new effect needs a case in both switches, as the second indexes
// without checking.
StitchClientMemento* GenericStitchClient::applyNamedAction(const NamedClientAction& a) {
    const auto& pos = a.getPositions();
    const auto& pts = a.getPoints();
    const auto& ints = a.getInts();
    auto finite = [](const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    auto validAll = [&] {
        for (const StitchClientPathPosition& p : pos)
            if (!p.isValid()) return false;
        return true;
    };
    // For effects that carry exactly one int, an index into a list of the given size; more or
    // fewer ints are refused too.
    auto indexIn = [&](size_t count) { return ints.size() == 1 && ints[0] >= 0 && size_t(ints[0]) < count; };
    // Sequin edits go to the list in use: the manual one once manualSequin_ is set, else the
    // ordinary one. An action's indices therefore count in whichever list is current when it is
    // applied.
    std::vector<SequinPoint>& sequins = manualSequin_ ? manualSequins_ : sequins_;
    bool ok = false;
    switch (a.getEffect()) {
    case ClientActionEffect::Entry:
    case ClientActionEffect::Exit: ok = pos.size() == 1 && pts.size() == 1 && validAll() && finite(pts[0]); break;
    // The edit moves the first inner point and never adds one, so there must be one already.
    case ClientActionEffect::Inner: ok = pts.size() == 1 && finite(pts[0]) && !innerPoints_.empty(); break;
    case ClientActionEffect::FillLine: ok = pos.size() == 2 && validAll(); break;
    case ClientActionEffect::LineMove:
    case ClientActionEffect::LineCopy: ok = pos.size() == 2 && validAll() && indexIn(taggedLines_.size()); break;
    case ClientActionEffect::SliceMove:
    case ClientActionEffect::SliceCopy: ok = pos.size() == 2 && validAll() && indexIn(sliceLines_.size()); break;
    case ClientActionEffect::LineDelete: ok = indexIn(taggedLines_.size()); break;
    case ClientActionEffect::LineAdd: {
        // A line across a satin shape may end on one of the slice lines, or
        // start on a line held before it.
        ok = !ints.empty() && pos.size() == 2 * ints.size();
        for (size_t i = 0; i < pos.size(); ++i) {
            const StitchClientPathPosition& p = pos[i];
            const bool onEarlierLine =
                isValidAngleLinePosition(p) && size_t(p.getIndex()) < taggedLines_.size() + i / 2;
            ok = ok && (p.isValid() || isValidSliceLinePosition(p) || onEarlierLine);
        }
        for (int tag : ints) ok = ok && tag >= LT_AngleLine && tag <= LT_Capped2Corner;
        break;
    }
    case ClientActionEffect::SliceDelete: ok = indexIn(sliceLines_.size()); break;
    case ClientActionEffect::AngleLinesDelete:
    case ClientActionEffect::SliceLinesDelete: ok = true; break;
    case ClientActionEffect::SliceAdd: {
        ok = !ints.empty() && pos.size() == 2 * ints.size() && validAll();
        for (int tag : ints) ok = ok && tag >= LT_AngleLine && tag <= LT_Capped2Corner;
        break;
    }
    case ClientActionEffect::Branching: ok = ints.size() == 1 && (ints[0] == 0 || ints[0] == 1); break;
    case ClientActionEffect::ManualSequins: {
        // One kind belongs to each position. Both lists may be empty: the action then empties the
        // manual list and still turns manual mode on.
        ok = pos.size() == ints.size() && validAll();
        for (int kind : ints) ok = ok && kind >= 0 && kind <= 3;
        break;
    }
    case ClientActionEffect::Sequin: ok = pos.size() == 1 && validAll() && indexIn(sequins.size()); break;
    case ClientActionEffect::Rhinestone: ok = pos.size() == 1 && validAll() && indexIn(rhinestones_.size()); break;
    case ClientActionEffect::Corner:
        ok = pos.size() == 1 && pts.size() == 1 && validAll() && finite(pts[0]) && indexIn(corners_.size());
        break;
    case ClientActionEffect::MultiSequin: {
        ok = pos.size() == ints.size() && validAll();
        for (int i : ints) ok = ok && i >= 0 && size_t(i) < sequins.size();
        break;
    }
    case ClientActionEffect::SetLineTag:
        // The first int is the new tag and the second the line's index, the reverse of what the
        // single-index effects might suggest; LipTag has the same order.
        ok = ints.size() == 2 && ints[1] >= 0 && size_t(ints[1]) < taggedLines_.size();
        break;
    case ClientActionEffect::SetFillAngle: ok = std::isfinite(a.getValue()); break;
    case ClientActionEffect::SwapBeads: ok = pos.size() == 2 && validAll(); break;
    case ClientActionEffect::LipDelete: ok = indexIn(lipBeads_.size()); break;
    case ClientActionEffect::LipTag: ok = ints.size() == 2 && ints[1] >= 0 && size_t(ints[1]) < lipBeads_.size(); break;
    case ClientActionEffect::LipPick: ok = pos.size() == 2 && validAll() && indexIn(lipBeads_.size()); break;
    case ClientActionEffect::AddSequin: ok = pos.size() == 1 && validAll() && ints.size() == 1; break;
    case ClientActionEffect::DeleteSequin:
    case ClientActionEffect::SetSequinType: {
        // The last int of SetSequinType is the new kind, not an index, so it is left out of the
        // range check. With no ints at all the subtraction wraps around, but ok is then false and
        // the loop does not run.
        size_t n = a.getEffect() == ClientActionEffect::SetSequinType ? ints.size() - 1 : ints.size();
        ok = !ints.empty() && (a.getEffect() == ClientActionEffect::DeleteSequin || ints.size() >= 2);
        for (size_t i = 0; ok && i < n; ++i) ok = ints[i] >= 0 && size_t(ints[i]) < sequins.size();
        break;
    }
    case ClientActionEffect::AddRhinestone: ok = pos.size() == 1 && validAll(); break;
    case ClientActionEffect::DeleteRhinestone: ok = indexIn(rhinestones_.size()); break;
    case ClientActionEffect::AddCorner: ok = pos.size() == 1 && validAll(); break;
    case ClientActionEffect::DeleteCorner:
        // A corner to delete is named by its place and not by an index, so it must equal one held.
        // The second switch repeats the search and relies on finding it.
        ok = pos.size() == 1 &&
             std::find(corners_.begin(), corners_.end(), StitchClientGenericPoint(pos[0])) != corners_.end();
        break;
    case ClientActionEffect::Wave: {
        // Every path the operation changes must be one of this client's
        // wave lines (a meta operation may change several).
        auto* wave = dynamic_cast<const WaveClientAction*>(&a);
        // The operation itself changes the lines, so this effect is carried out here and returns
        // from within the check; its case in the second switch has nothing to do.
        std::vector<SimplePath*> paths;
        if (wave && wave->getOperation()) wave->getOperation()->getPaths(paths);
        ok = !paths.empty();
        for (SimplePath* path : paths)
            ok = ok && (path == wave1_ || path == wave2_ ||
                        std::find(dogWaves_.begin(), dogWaves_.end(), path) != dogWaves_.end());
        if (!ok) return nullptr;
        auto* m = new Memento(*this);
        // Must come before execute: the client's copy only points at the lines, so their old shape
        // would be lost.
        for (SimplePath* path : paths) m->wavesBefore.emplace_back(path, path->createMemento());
        // A failed operation counts as a refused action, and its memento is thrown away.
        if (wave->getOperation()->execute() != 0) {
            delete m;
            return nullptr;
        }
        return m;
    }
    }
    if (!ok) return nullptr;
    // The checks are done and nothing is changed yet, so this copy is the state that undo
    // restores.
    auto* m = new Memento(*this);
    // Builds a line from the action's first two positions, east then west. Only effects checked to
    // carry two positions may call it.
    auto line = [&](int tag) {
        return TaggedLine{StitchClientGenericPoint(pos[0]), StitchClientGenericPoint(pos[1]), tag};
    };
    switch (a.getEffect()) {
    case ClientActionEffect::Entry:
        entryPos_ = StitchClientGenericPoint(pos[0]);
        entry_ = pts[0];
        break;
    case ClientActionEffect::Exit:
        exitPos_ = StitchClientGenericPoint(pos[0]);
        exit_ = pts[0];
        break;
    case ClientActionEffect::Inner: innerPoints_[0] = pts[0]; break;
    case ClientActionEffect::FillLine:
        fillEast_ = StitchClientGenericPoint(pos[0]);
        fillWest_ = StitchClientGenericPoint(pos[1]);
        break;
    // The line keeps its number and its tag, so lines resting on it follow the move.
    case ClientActionEffect::LineMove: taggedLines_[size_t(ints[0])] = line(taggedLines_[size_t(ints[0])].tag); break;
    case ClientActionEffect::LineCopy: taggedLines_.push_back(line(taggedLines_[size_t(ints[0])].tag)); break;
    case ClientActionEffect::SliceMove: sliceLines_[size_t(ints[0])] = line(sliceLines_[size_t(ints[0])].tag); break;
    case ClientActionEffect::SliceCopy: sliceLines_.push_back(line(sliceLines_[size_t(ints[0])].tag)); break;
    case ClientActionEffect::LineDelete: {
        // A tagged line cannot simply be erased: others may rest on it or refer to later ones by
        // number, and dropTaggedLines settles both.
        std::vector<bool> gone(taggedLines_.size(), false);
        gone[size_t(ints[0])] = true;
        dropTaggedLines(gone);
        break;
    }
    case ClientActionEffect::LineAdd:
        for (size_t i = 0; i < ints.size(); ++i)
            taggedLines_.push_back(
                TaggedLine{StitchClientGenericPoint(pos[2 * i]), StitchClientGenericPoint(pos[2 * i + 1]), ints[i]});
        break;
    case ClientActionEffect::SliceDelete: sliceLines_.erase(sliceLines_.begin() + ints[0]); break;
    case ClientActionEffect::AngleLinesDelete: {
        std::vector<bool> gone;
        // Lines with other tags stay, except those that rest on a plain angle line removed here.
        for (const TaggedLine& l : taggedLines_) gone.push_back(l.tag == LT_AngleLine);
        dropTaggedLines(gone);
        break;
    }
    case ClientActionEffect::SliceLinesDelete: sliceLines_.clear(); break;
    case ClientActionEffect::SliceAdd:
        for (size_t i = 0; i < ints.size(); ++i)
            sliceLines_.push_back(
                TaggedLine{StitchClientGenericPoint(pos[2 * i]), StitchClientGenericPoint(pos[2 * i + 1]), ints[i]});
        break;
    case ClientActionEffect::Branching: branching_ = ints[0]; break;
    case ClientActionEffect::ManualSequins:
        // The action switches the client to manual sequins and replaces the whole manual list; the
        // ordinary list is left as it was.
        manualSequin_ = 1;
        manualSequins_.clear();
        for (size_t i = 0; i < ints.size(); ++i)
            manualSequins_.push_back(
                SequinPoint{StitchClientGenericPoint(pos[i]), static_cast<unsigned char>(ints[i])});
        break;
    case ClientActionEffect::Sequin: sequins[size_t(ints[0])].point = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::MultiSequin:
        for (size_t i = 0; i < ints.size(); ++i) sequins[size_t(ints[i])].point = StitchClientGenericPoint(pos[i]);
        break;
    case ClientActionEffect::Rhinestone: rhinestones_[size_t(ints[0])] = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::Corner: corners_[size_t(ints[0])] = StitchClientGenericPoint(pos[0]); break;
    case ClientActionEffect::Wave: break;
    case ClientActionEffect::SetLineTag: taggedLines_[size_t(ints[1])].tag = ints[0]; break;
    // Named actions carry the angle in degrees while fillAngle_ is in radians: 90 becomes about
    // 1.571.
    case ClientActionEffect::SetFillAngle: fillAngle_ = a.getValue() * M_PI / 180.0; break;
    case ClientActionEffect::SwapBeads:
        fillEast_ = StitchClientGenericPoint(pos[0]);
        fillWest_ = StitchClientGenericPoint(pos[1]);
        break;
    case ClientActionEffect::LipDelete: lipBeads_.erase(lipBeads_.begin() + ints[0]); break;
    case ClientActionEffect::LipTag: lipBeads_[size_t(ints[1])].tag = ints[0]; break;
    case ClientActionEffect::LipPick:
        lipBeads_[size_t(ints[0])].first = StitchClientGenericPoint(pos[0]);
        lipBeads_[size_t(ints[0])].second = StitchClientGenericPoint(pos[1]);
        break;
    case ClientActionEffect::AddSequin:
        sequins.push_back(SequinPoint{StitchClientGenericPoint(pos[0]), static_cast<unsigned char>(ints[0])});
        break;
    case ClientActionEffect::DeleteSequin: {
        // Sorted, freed of duplicates and erased from the back, so that no erasure shifts an index
        // still to come. For 4, 1, 4 this removes 4 and then 1; taking 1 first would move the
        // sequin at 4 to 3, and the duplicate would remove one too many.
        std::vector<int> doomed = ints;
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) sequins.erase(sequins.begin() + *it);
        break;
    }
    case ClientActionEffect::SetSequinType:
        // The last int is the kind, so the loop stops one short of the end.
        for (size_t i = 0; i + 1 < ints.size(); ++i)
            sequins[size_t(ints[i])].kind = static_cast<unsigned char>(ints.back());
        break;
    case ClientActionEffect::AddRhinestone: rhinestones_.push_back(StitchClientGenericPoint(pos[0])); break;
    case ClientActionEffect::DeleteRhinestone: rhinestones_.erase(rhinestones_.begin() + ints[0]); break;
    case ClientActionEffect::AddCorner: corners_.push_back(StitchClientGenericPoint(pos[0])); break;
    case ClientActionEffect::DeleteCorner:
        corners_.erase(std::find(corners_.begin(), corners_.end(), StitchClientGenericPoint(pos[0])));
        break;
    }
    return m;
}

// A count above zero only says that its line is present; the triples are taken whole. The final 0
// marks the action as not for fur stitch, so applyAction gives the lines to wave1_ and wave2_.
StitchClientBaseAction* GenericStitchClientFactory::createSetWaveAction(
    double scale, int firstCount, const std::vector<SimplePathLocationTriple>& first, int secondCount,
    const std::vector<SimplePathLocationTriple>& second) {
    std::vector<std::vector<SimplePathLocationTriple>> lines;
    if (firstCount > 0) lines.push_back(first);
    if (secondCount > 0) lines.push_back(second);
    return new SetWaveClientAction(scale, std::move(lines), 0);
}

StitchClientBaseAction* GenericStitchClientFactory::createSetWaveAction(
    double scale, const PList<int>& counts, const PList<std::vector<SimplePathLocationTriple>>& lines) {
    std::vector<std::vector<SimplePathLocationTriple>> kept;
    // Lines beyond the shorter of the two lists are ignored, as are those with a count of zero or
    // less. The final 1 below marks the lines for fur stitch, and they go to dogWaves_.
    for (int i = 0; i < lines.length() && i < counts.length(); ++i)
        if (counts[i] > 0) kept.push_back(lines[i]);
    return new SetWaveClientAction(scale, std::move(kept), 1);
}

// Finds the kind of action by its class and answers a memento for undoAction, or null when the
// action is of no known kind or its data does not fit. A null answer leaves nothing to undo.
StitchClientMemento* GenericStitchClient::applyAction(const StitchClientBaseAction& action) {
    if (auto* named = dynamic_cast<const NamedClientAction*>(&action)) return applyNamedAction(*named);
    if (auto* trimLock = dynamic_cast<const NeedleStitchClientAction::SetTrimLockStitchAction*>(&action)) {
        auto* m = new Memento(*this);
        trimLock_ = trimLock->getData();
        return m;
    }
    if (auto* waves = dynamic_cast<const SetWaveClientAction*>(&action)) {
        // Refused rather than taken as a wish to clear the waves; the code below also needs a
        // first line to point at.
        if (waves->getLines().empty()) return nullptr;
        auto* m = new Memento(*this);
        std::vector<std::shared_ptr<SimplePath>> made;
        for (const auto& line : waves->getLines()) {
            made.push_back(std::make_shared<SimplePath>());
            made.back()->initialize(line, 0);
        }
        // The client shows its waves through plain pointers, so the new lines must be held here.
        // The lines replaced are still shared by the memento made above, which undo needs.
        madeWaves_ = made;
        if (waves->isFurStitch()) {
            dogWaves_.clear();
            for (const auto& w : made) dogWaves_.push_back(w.get());
        } else {
            // With a single line there is no second wave; with more than two, the first and the
            // last are shown.
            wave1_ = made.front().get();
            wave2_ = made.size() > 1 ? made.back().get() : nullptr;
        }
        return m;
    }
    auto* a = dynamic_cast<const GenericClientAction*>(&action);
    if (!a) return nullptr;
    int n = static_cast<int>(angleLines_.size());
    bool indexed = a->getIndex() >= 0 && a->getIndex() < n;
    const DPoint& p = a->getPoint();
    bool finitePoint = std::isfinite(p.x) && std::isfinite(p.y);
    // As with the named actions, the tag's data is checked before the memento is made, so the
    // second switch can index freely.
    switch (a->getTag()) {
    case SCA_SetEntryPoint:
    case SCA_SetExitPoint:
        if (!finitePoint) return nullptr;
        break;
    case SCA_SetFillAngle:
        if (!std::isfinite(a->getValue())) return nullptr;
        break;
    case SCA_SetAngleLine:
    case SCA_DeleteAngleLine:
        if (!indexed) return nullptr;
        break;
    case SCA_SetSetting:
        if (!a->getSetting() || !a->getSetting()->getLabel()) return nullptr;
        break;
    case SCA_AddAngleLine: break;
    default: return nullptr;
    }
    auto* m = new Memento(*this);
    switch (a->getTag()) {
    case SCA_SetEntryPoint: entry_ = p; break;
    case SCA_SetExitPoint: exit_ = p; break;
    // Stored as it comes, so this action carries radians, unlike the named SetFillAngle effect,
    // whose degrees are converted.
    case SCA_SetFillAngle: fillAngle_ = a->getValue(); break;
    case SCA_AddAngleLine: angleLines_.push_back(a->getLine()); break;
    case SCA_SetAngleLine: angleLines_[size_t(a->getIndex())] = a->getLine(); break;
    case SCA_DeleteAngleLine: angleLines_.erase(angleLines_.begin() + a->getIndex()); break;
    case SCA_SetSetting: {
        PList<PSetting*> one;
        // The cast only fits the list's element type: setSettingList copies the setting and does
        // not change the action's own.
        one.add(const_cast<PSetting*>(a->getSetting()));
        setSettingList(one);
        break;
    }
    }
    return m;
}

// Puts back the whole state the memento copied and answers 0; a memento of another class or
// another client answers 1 and changes nothing.
int GenericStitchClient::undoAction(const StitchClientMemento& memento) {
    auto* m = dynamic_cast<const Memento*>(&memento);
    if (!m || m->owner != this) return 1;
    // The settings objects stay the ones views hold (a settings ribbon keeps
    // pointers to them): when the restored bag has the same labels in the
    // same order, its values go into the present objects.
    PSetBag kept;
    // The present objects are moved aside first, because the assignment of the old state would
    // overwrite the bag that holds them.
    kept.swap(settings_);
    *this = m->state;
    // The values can be paired by position only when both bags have equal length and the same
    // label at each place. Otherwise, as after an action that added a setting, the restored bag
    // stays with its own objects.
    bool sameLabels = kept.length() == settings_.length();
    for (int i = 0; sameLabels && i < kept.length(); ++i)
        sameLabels = kept.get(i)->getLabel() == settings_.get(i)->getLabel();
    if (sameLabels) {
        kept.setSettings(settings_.getSettings());
        settings_.swap(kept);
    }
    // Comes after the state is back. The copied state points at the same lines the edit changed,
    // so their shape is restored one by one through their own mementos.
    for (const auto& [path, before] : m->wavesBefore) path->undo(*before);
    return 0;
}

// Tells queries apart by class and writes the answer into the query. 0 means answered, 1 that
// there is no fill line to give; a query not known here goes to answerCompoundQuery, whose result
// is passed on.
int GenericStitchClient::query(StitchClientQuery& q) const {
    if (auto* start = dynamic_cast<StitchClientQuery_GetStart*>(&q))
        start->point = entry_;
    else if (auto* stop = dynamic_cast<StitchClientQuery_GetStop*>(&q))
        stop->point = exit_;
    else if (auto* settable = dynamic_cast<StitchClientQuery_StartStopSettable*>(&q))
        settable->settable = 1;
    else if (auto* count = dynamic_cast<StitchClientQuery_NumAngleLines*>(&q))
        count->count = static_cast<int>(taggedLines_.size());
    else if (auto* slices = dynamic_cast<StitchClientQuery_NumSliceLines*>(&q))
        slices->count = static_cast<int>(sliceLines_.size());
    else if (auto* lines = dynamic_cast<StitchClientQuery_GetAngleLines*>(&q)) {
        // The query may be reused, so old answers are cleared first. Angle line queries read
        // taggedLines_, not the angleLines_ that the client's stored record carries.
        lines->lines.clear();
        for (const TaggedLine& l : taggedLines_) lines->lines.push_back({{l.east, l.west}, LineTag(l.tag)});
    } else if (auto* fill = dynamic_cast<StitchClientQuery_GetFillAngleLine*>(&q)) {
        // A client whose fill line has not been placed at both ends has none to show, and the
        // query is left unfilled.
        if (!fillEast_.getPos().isValid() || !fillWest_.getPos().isValid()) return 1;
        fill->first = fillEast_;
        fill->second = fillWest_;
    } else if (auto* colours = dynamic_cast<StitchClientQuery_GetColours*>(&q))
        colours->result = colours_;
    else if (auto* trimLock = dynamic_cast<StitchClientQuery_TrimLockStitch*>(&q)) {
        trimLock->first = trimLockAnswers_[0];
        trimLock->second = trimLockAnswers_[1];
        trimLock->third = trimLockAnswers_[2];
        trimLock->fourth = trimLockAnswers_[3];
        trimLock->fifth = trimLockAnswers_[4];
    } else
        return answerCompoundQuery(q);
    return 0;
}

// Merges the given settings into the client's by label. Settings not named stay first in their
// order and the given ones follow, so A, B merged with a new A and C gives B, new A, C. All are
// copied: the caller still owns the list and must free it.
void GenericStitchClient::setSettingList(const PList<PSetting*>& settings) {
    PSetBag next;
    for (int i = 0; i < settings_.length(); ++i) {
        const PSetting* mine = settings_.get(i);
        bool replaced = false;
        for (int k = 0; k < settings.length(); ++k)
            if (settings[k] && settings[k]->getLabel() && mine->getLabel() &&
                *settings[k]->getLabel() == *mine->getLabel())
                replaced = true;
        if (!replaced) next.add(mine->copy());
    }
    // Entries without a value or label are skipped, and when two given settings share a label the
    // first one wins.
    for (int k = 0; k < settings.length(); ++k)
        if (settings[k] && settings[k]->getLabel() && !next.findFirst(settings[k]->getLabel()))
            next.add(settings[k]->copy());
    settings_ = next;
}

// A choice held as an int is read as a number as well. A setting that is absent or holds any other
// kind of value gives the fallback.
double GenericStitchClient::getNumber(const PLabel& label, double fallback) const {
    const PSetting* s = getSetting(label);
    if (!s) return fallback;
    if (auto* d = std::get_if<double>(&s->getValue())) return *d;
    if (auto* i = std::get_if<int>(&s->getValue())) return *i;
    return fallback;
}

// Makes an independent copy whose wave lines can be edited without touching this client's. Copying
// by the constructor alone would leave both clients drawing the same lines.
std::unique_ptr<StitchClientBase> GenericStitchClient::clone() const {
    // A derived class would lose its own part in this copy, so null is answered unless it
    // overrides clone itself.
    if (typeid(*this) != typeid(GenericStitchClient)) return nullptr;
    auto made = std::make_unique<GenericStitchClient>(*this);
    // The wave lines become the copy's own, each line copied once however
    // often the client shows it; the lines only this client's mementos keep
    // stay with this client.
    made->madeWaves_.clear();
    // Maps each original line to its copy. If wave1_ and dogWaves_ show the same line, both end up
    // on one copy, so an edit through either is still seen in both.
    std::map<const SimplePath*, SimplePath*> copied;
    auto own = [&](SimplePath* line) -> SimplePath* {
        if (!line) return nullptr;
        SimplePath*& mine = copied[line];
        if (!mine) {
            made->madeWaves_.push_back(std::make_shared<SimplePath>(*line));
            mine = made->madeWaves_.back().get();
        }
        return mine;
    };
    made->wave1_ = own(wave1_);
    made->wave2_ = own(wave2_);
    // The copied list still holds this client's pointers; each is swapped in place for the copy's
    // own line.
    for (SimplePath*& line : made->dogWaves_) line = own(line);
    return made;
}

// Compares settings in order, so the same settings in another order are unequal. Waves are
// compared by pointer and not by shape, so a clone with wave lines differs from its original. The
// equal length checked first keeps the loop over the settings in range.
bool GenericStitchClient::operator==(const GenericStitchClient& o) const {
    if (type_ != o.type_ || entry_ != o.entry_ || exit_ != o.exit_ || fillAngle_ != o.fillAngle_ ||
        !(angleLines_ == o.angleLines_) || !(colours_ == o.colours_) || settings_.length() != o.settings_.length() ||
        !(entryPos_ == o.entryPos_) || !(exitPos_ == o.exitPos_) || entryOffset_ != o.entryOffset_ ||
        exitOffset_ != o.exitOffset_ || !(fillEast_ == o.fillEast_) || !(fillWest_ == o.fillWest_) ||
        innerPoints_ != o.innerPoints_ || taggedLines_ != o.taggedLines_ || sliceLines_ != o.sliceLines_ ||
        lipBeads_ != o.lipBeads_ || fitToLine_ != o.fitToLine_ || fillType_ != o.fillType_ ||
        waveNumber_ != o.waveNumber_ || wave1_ != o.wave1_ || wave2_ != o.wave2_ || dogWaves_ != o.dogWaves_ ||
        runStyle_ != o.runStyle_ || branching_ != o.branching_ || showingAngleLine_ != o.showingAngleLine_ ||
        manualSequin_ != o.manualSequin_ || sequins_ != o.sequins_ || manualSequins_ != o.manualSequins_ ||
        !(sequinSettings_ == o.sequinSettings_) || corners_ != o.corners_ || rhinestones_ != o.rhinestones_ ||
        rhinestoneSize_ != o.rhinestoneSize_ || !(trimLock_ == o.trimLock_) || trimLockAnswers_ != o.trimLockAnswers_)
        return false;
    for (int i = 0; i < settings_.length(); ++i)
        if (!settings_.get(i)->isEqual(*o.settings_.get(i))) return false;
    return true;
}

// ---- the hand edits a design file keeps ----
namespace {
// The layout of the kept edits, written first; a later layout takes the
// next number and this one stays readable.
constexpr int32_t kEditsLayout = 2;
// The first layout: without the wave lines.
constexpr int32_t kEditsLayoutWithoutWaves = 1;
// A wave line's vertex triple: six coordinates and the vertex mode.
constexpr size_t kTripleSize = 6 * 8 + 4;
// More places than any outline could carry: the data is not a client's.
constexpr int32_t kMaxEditPlaces = 100000;
// The kind is held in one unsigned char, so anything larger would lose bits when read back.
constexpr int32_t kMaxSequinKind = 255;
// The bytes of one stored place: two longs of 4 and a double of 8. It must follow writePlace,
// since the list reader checks counts against it.
constexpr size_t kPlaceSize = 16;

// Writes the path, the piece on it and t along the piece. For a place on an angle line the first
// number is the line instead of a path.
void writePlace(ClientDataStream& out, const StitchClientGenericPoint& p) {
    out.writeLong(p.getPos().getIndex());
    out.writeLong(p.getPos().getPosition().index);
    out.writeDouble(p.getPos().getPosition().t);
}

// A place on the path, or none (both indices -1), or on a slice line; with
// `onLines` the count of tagged lines before the one read, a place on one of
// those angle lines too.
int readPlace(ClientDataStream& in, StitchClientGenericPoint& p, int onLines = 0) {
    int32_t path = 0, index = 0;
    double t = 0;
    if (in.readLong(path) || in.readLong(index) || in.readDoubles({&t}) || path < -1 || index < kAngleLinePiece)
        return 1;
    const StitchClientPathPosition place(path, SimplePathPosition(index, t));
    if (index == kSliceLinePiece && !isValidSliceLinePosition(place)) return 1;
    // The line rested on must have been read already. This keeps the rule on which locateLinePlace
    // and dropTaggedLines depend, that lines rest only on lines before them.
    if (index == kAngleLinePiece && (!isValidAngleLinePosition(place) || path >= onLines)) return 1;
    p = StitchClientGenericPoint(place);
    return 0;
}

// Answers 1 when the bytes run out or the number lies outside lo to hi, both included; v is set
// only on success.
int readInt(ClientDataStream& in, int& v, int32_t lo, int32_t hi) {
    int32_t x = 0;
    if (in.readLong(x) || x < lo || x > hi) return 1;
    v = x;
    return 0;
}

// Writes the count and then each entry, the order that readList expects.
template <class T, class Write>
void writeList(ClientDataStream& out, const std::vector<T>& list, Write write) {
    out.writeLong(static_cast<int32_t>(list.size()));
    for (const T& x : list) write(x);
}

// A list of at most the bound, never more entries than the bytes left hold.
template <class T, class Read>
int readList(ClientDataStream& in, std::vector<T>& list, size_t entrySize, Read read) {
    int32_t n = 0;
    // The count is checked against both the bound and the bytes left before the vector is sized,
    // so a wild count cannot ask for a huge amount of memory.
    if (in.readCount(n, kMaxEditPlaces, entrySize)) return 1;
    std::vector<T> r(static_cast<size_t>(n));
    for (T& x : r)
        if (read(x)) return 1;
    // The caller's list is replaced only after every entry has been read; a failure part way
    // leaves it untouched.
    list = std::move(r);
    return 0;
}

// Each line takes 36 bytes, two places of 16 and a tag of 4, which is the entry size readTagged
// states. Slice lines share this form.
void writeTagged(ClientDataStream& out, const std::vector<TaggedLine>& lines) {
    writeList(out, lines, [&](const TaggedLine& l) {
        writePlace(out, l.east);
        writePlace(out, l.west);
        out.writeLong(l.tag);
    });
}

// Tagged lines may start on lines before them; slice lines (onLines 0) never.
int readTagged(ClientDataStream& in, std::vector<TaggedLine>& lines, int onLines) {
    int before = 0;
    return readList(in, lines, 2 * kPlaceSize + 4, [&](TaggedLine& l) {
        const int held = onLines ? before++ : 0;
        return readPlace(in, l.east, held) || readPlace(in, l.west, held) || readInt(in, l.tag, INT32_MIN, INT32_MAX);
    });
}

void writePlaces(ClientDataStream& out, const std::vector<StitchClientGenericPoint>& places) {
    writeList(out, places, [&](const StitchClientGenericPoint& p) { writePlace(out, p); });
}

int readPlaces(ClientDataStream& in, std::vector<StitchClientGenericPoint>& places) {
    // Without a line count readPlace refuses places on angle lines, so rhinestones and corners can
    // lie on none.
    return readList(in, places, kPlaceSize, [&](StitchClientGenericPoint& p) { return readPlace(in, p); });
}

void writeSequins(ClientDataStream& out, const std::vector<SequinPoint>& sequins) {
    writeList(out, sequins, [&](const SequinPoint& s) {
        writePlace(out, s.point);
        // The kind goes out as a long although one byte would hold it, hence the extra 4 in
        // readSequins' entry size.
        out.writeLong(s.kind);
    });
}

int readSequins(ClientDataStream& in, std::vector<SequinPoint>& sequins) {
    return readList(in, sequins, kPlaceSize + 4, [&](SequinPoint& s) {
        int kind = 0;
        if (readPlace(in, s.point) || readInt(in, kind, 0, kMaxSequinKind)) return 1;
        s.kind = static_cast<unsigned char>(kind);
        return 0;
    });
}

void writeShape(ClientDataStream& out, const PGUIDWrapper& shape) {
    // No length is written: both sides take the size from the wrapper's byte array.
    out.writeBytes(shape.bytes().data(), shape.bytes().size());
}

int readShape(ClientDataStream& in, PGUIDWrapper& shape) {
    PGUIDWrapper::Bytes b{};
    if (in.readBytes(b.data(), b.size())) return 1;
    shape = PGUIDWrapper(b);
    return 0;
}

// The order of the writes is the layout itself, and readEdits must take the fields in exactly this
// order. A change here needs a new layout number and a branch in the reader. Entry and exit points
// and the fill angle are not written, as GenericClientWriter's record has them.
void writeEdits(ClientDataStream& out, const GenericStitchClient& c) {
    out.writeLong(kEditsLayout);
    for (const StitchClientGenericPoint* p :
         {&c.getEntryGenericPoint(), &c.getExitGenericPoint(), &c.getFillLineEast(), &c.getFillLineWest()})
        writePlace(out, *p);
    for (double v : {c.getEntryOffset().x, c.getEntryOffset().y, c.getExitOffset().x, c.getExitOffset().y})
        out.writeDouble(v);
    writeList(out, c.getInnerPoints(), [&](const DPoint& p) {
        out.writeDouble(p.x);
        out.writeDouble(p.y);
    });
    writeTagged(out, c.getTaggedLines());
    writeTagged(out, c.getSliceLines());
    writeList(out, c.getLipBeads(), [&](const LipBeadPair& l) {
        writePlace(out, l.first);
        writePlace(out, l.second);
        out.writeLong(l.tag);
    });
    for (int x : {c.getFitToLine(), c.getFillType(), c.getRunStyle(), c.isShowingAngleLine(), c.isManualSequin()})
        out.writeLong(x);
    // A wave number beyond reckoning makes no wave lines, as none does.
    out.writeDouble(std::isfinite(c.getWaveNumber()) ? c.getWaveNumber() : 0);
    out.writeDouble(c.getRhinestoneSize());
    writeSequins(out, c.getSequinPoints());
    writeSequins(out, c.getManualSequinPoints());
    const SequinSettings& s = c.getSequinSettings();
    for (double v : {s.size, s.width, s.length, s.hole, s.secondSize, s.secondHole}) out.writeDouble(v);
    writeShape(out, s.shape);
    writeShape(out, s.secondShape);
    out.writeLong(s.proportional);
    out.writeLong(s.direction);
    writePlaces(out, c.getRhinestoneCorners());
    writePlaces(out, c.getManualRhinestonePoints());
    const StitchClientQuery_GetColours::Result& colours = c.getColours();
    for (int i = 0; i < 2; ++i) {
        // The colour passes through a signed long and is cast back on reading, which keeps all its
        // 32 bits.
        out.writeLong(static_cast<int32_t>(colours.colour[i]));
        out.writeLong(colours.present[i]);
    }
    // The wave lines drawn by hand, as their vertex triples.
    std::vector<SimplePath*> waves;
    // This block must stay last: the first layout ends just before it, and readEdits stops there
    // for old data.
    c.getWavePaths(waves);
    out.writeLong(static_cast<int32_t>(waves.size()));
    for (const SimplePath* wave : waves) {
        std::vector<SimplePathVertexTriple> triples;
        wave->getLocationTripleList(triples);
        writeList(out, triples, [&](const SimplePathVertexTriple& t) {
            for (double v : {t.in.x, t.in.y, t.vertex.x, t.vertex.y, t.out.x, t.out.y}) out.writeDouble(v);
            out.writeLong(t.mode);
        });
    }
}

// Wave lines as writeEdits laid them out; a coordinate that is not finite
// makes the data none of a client's.
int readWaveLines(ClientDataStream& in, std::vector<std::vector<SimplePathVertexTriple>>& lines) {
    int32_t n = 0;
    // Even an empty line takes 4 bytes for its own count, so the number of lines can be checked
    // against the bytes left before room is made.
    if (in.readCount(n, kMaxEditPlaces, 4)) return 1;
    lines.assign(static_cast<size_t>(n), {});
    for (auto& line : lines)
        if (readList(in, line, kTripleSize, [&](SimplePathVertexTriple& t) {
                if (in.readDoubles({&t.in.x, &t.in.y, &t.vertex.x, &t.vertex.y, &t.out.x, &t.out.y}) ||
                    readInt(in, t.mode, INT32_MIN, INT32_MAX))
                    return 1;
                for (double v : {t.in.x, t.in.y, t.vertex.x, t.vertex.y, t.out.x, t.out.y})
                    if (!std::isfinite(v)) return 1;
                return 0;
            }))
            return 1;
    return 0;
}

// The edits as writeEdits laid them out, onto a copy of the client; every
// byte must belong to them.
int readEdits(ClientDataStream& in, GenericStitchClient& c) {
    // Sets the client bit by bit as the groups are read, so after a failure c is half changed and
    // must be thrown away; restoreEdits hands in a copy for that reason.
    int32_t layout = 0;
    StitchClientGenericPoint entry, exit, east, west;
    DVector entryOffset, exitOffset;
    if (in.readLong(layout) || (layout != kEditsLayout && layout != kEditsLayoutWithoutWaves) || readPlace(in, entry) ||
        readPlace(in, exit) || readPlace(in, east) || readPlace(in, west) ||
        in.readDoubles({&entryOffset.x, &entryOffset.y, &exitOffset.x, &exitOffset.y}))
        return 1;
    // The bytes hold the place and offset only. The point is the one the client already has from
    // its stored record, so that record must be read first.
    c.setEntry(entry, c.getEntryPoint(), entryOffset);
    c.setExit(exit, c.getExitPoint(), exitOffset);
    c.setFillLine(east, west);
    std::vector<DPoint> inner;
    std::vector<TaggedLine> tagged, slices;
    std::vector<LipBeadPair> lips;
    if (readList(in, inner, 16,
                 [&](DPoint& p) {
                     return in.readDoubles({&p.x, &p.y});
                 }) ||
        readTagged(in, tagged, 1) || readTagged(in, slices, 0) ||
        readList(in, lips, 2 * kPlaceSize + 4, [&](LipBeadPair& l) {
            return readPlace(in, l.first) || readPlace(in, l.second) || readInt(in, l.tag, INT32_MIN, INT32_MAX);
        }))
        return 1;
    c.setInnerPoints(inner);
    c.setTaggedLines(tagged);
    c.setSliceLines(slices);
    c.setLipBeads(lips);
    int fit = 0, fillType = 0, runStyle = 0, showing = 0, manual = 0;
    double wave = 0, stoneSize = 0;
    // The two switches must be 0 or 1, while the other three numbers are taken whatever they are.
    if (readInt(in, fit, INT32_MIN, INT32_MAX) || readInt(in, fillType, INT32_MIN, INT32_MAX) ||
        readInt(in, runStyle, INT32_MIN, INT32_MAX) || readInt(in, showing, 0, 1) || readInt(in, manual, 0, 1) ||
        in.readDoubles({&wave, &stoneSize}))
        return 1;
    c.setFitToLine(fit);
    c.setFillType(fillType);
    c.setRunStyle(runStyle);
    c.setShowingAngleLine(showing);
    c.setManualSequin(manual);
    c.setWaveNumber(wave);
    c.setRhinestoneSize(stoneSize);
    std::vector<SequinPoint> sequins, manualSequins;
    SequinSettings s;
    if (readSequins(in, sequins) || readSequins(in, manualSequins) ||
        in.readDoubles({&s.size, &s.width, &s.length, &s.hole, &s.secondSize, &s.secondHole}) ||
        readShape(in, s.shape) || readShape(in, s.secondShape) || readInt(in, s.proportional, INT32_MIN, INT32_MAX) ||
        readInt(in, s.direction, INT32_MIN, INT32_MAX))
        return 1;
    c.setSequinPoints(sequins);
    c.setManualSequinPoints(manualSequins);
    c.setSequinSettings(s);
    std::vector<StitchClientGenericPoint> corners, stones;
    StitchClientQuery_GetColours::Result colours;
    if (readPlaces(in, corners) || readPlaces(in, stones)) return 1;
    for (int i = 0; i < 2; ++i) {
        int32_t colour = 0;
        if (in.readLong(colour) || readInt(in, colours.present[i], INT32_MIN, INT32_MAX)) return 1;
        colours.colour[i] = static_cast<uint32_t>(colour);
    }
    c.setRhinestoneCorners(corners);
    c.setManualRhinestonePoints(stones);
    c.setColours(colours);
    if (layout != kEditsLayoutWithoutWaves) {
        std::vector<std::vector<SimplePathVertexTriple>> waves;
        if (readWaveLines(in, waves)) return 1;
        // With no lines stored, or with the first layout, the waves the client already has are
        // left alone.
        if (!waves.empty()) c.setOwnWaveLines(waves);
    }
    return in.failed() || in.tell() != in.getBytes().size() ? 1 : 0;
}
}  // namespace

// Replaces the client's waves with new lines it owns. Type 20 shows all of them through dogWaves_;
// other types show the first two, and further lines are held but not shown.
void GenericStitchClient::setOwnWaveLines(const std::vector<std::vector<SimplePathVertexTriple>>& lines) {
    std::vector<std::shared_ptr<SimplePath>> made;
    for (const auto& line : lines) {
        made.push_back(std::make_shared<SimplePath>());
        made.back()->initialize(line, 0);
    }
    // Holds the lines before the plain pointers below are set, since made is gone when the
    // function returns.
    madeWaves_ = made;
    if (type_ == 20) {
        dogWaves_.clear();
        for (const auto& w : made) dogWaves_.push_back(w.get());
    } else {
        wave1_ = made.empty() ? nullptr : made[0].get();
        wave2_ = made.size() > 1 ? made[1].get() : nullptr;
    }
}

// Compares the bytes with those of an untouched client of the same type and answers an empty
// vector when they match. Any field writeEdits covers is thus noticed without a list of flags, and
// restoreEdits takes the empty vector as nothing to do.
std::vector<uint8_t> GenericStitchClient::saveEdits() const {
    ClientDataStream mine, fresh;
    writeEdits(mine, *this);
    writeEdits(fresh, GenericStitchClient(type_));
    return mine.getBytes() == fresh.getBytes() ? std::vector<uint8_t>() : mine.getBytes();
}

int GenericStitchClient::restoreEdits(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return 0;
    // All or nothing: the edits go onto a copy, which replaces the client only when the whole
    // record was read. On failure the client stays as it was.
    GenericStitchClient edited(*this);
    ClientDataStream in(bytes);
    if (readEdits(in, edited)) return 1;
    *this = edited;
    return 0;
}

// Rebuilds a client from the bytes GenericClientWriter laid down. Null means another format,
// another type than this reader's, or data that breaks off or does not fit.
StitchClientBase* GenericClientReader::read(ClientDataStream& in, const ClientFormatId& id) {
    if (id != getFormatId()) return nullptr;
    int32_t type = -1;
    // In order: entry x and y, exit x and y, and the fill angle.
    double v[5] = {};
    if (in.readLong(type) || type < 0 || type > kMaxClientType || type != type_) return nullptr;
    for (double& x : v)
        if (in.readDouble(x)) return nullptr;
    int32_t lines = 0;
    if (in.readLong(lines) || lines < 0 || lines > kMaxAngleLines) return nullptr;
    // Each line takes 32 bytes, so 10 lines need 320 bytes still unread. Checked before the vector
    // is made; the sign was checked above, as a negative count would turn huge in the cast.
    if (in.getBytes().size() - in.tell() < static_cast<size_t>(lines) * 4 * sizeof(double)) return nullptr;
    std::vector<StitchClientAngleLine> angleLines(static_cast<size_t>(lines));
    for (StitchClientAngleLine& l : angleLines)
        if (in.readDouble(l.east.x) || in.readDouble(l.east.y) || in.readDouble(l.west.x) || in.readDouble(l.west.y))
            return nullptr;
    // Made only after every read has succeeded, so the early returns have no client to free.
    auto* c = new GenericStitchClient(type);
    c->setAngleLines(angleLines);
    c->setEntryPoint(DPoint(v[0], v[1]));
    c->setExitPoint(DPoint(v[2], v[3]));
    c->setFillAngle(v[4]);
    return c;
}

// Checks the class and type before the first byte goes out, so a refusal with 1 leaves the stream
// untouched. The order must match GenericClientReader::read.
int GenericClientWriter::write(const StitchClientBase& client, ClientDataStream& out) {
    auto* c = dynamic_cast<const GenericStitchClient*>(&client);
    if (!c || c->getClientType() != type_) return 1;
    out.writeLong(c->getClientType());
    for (double x :
         {c->getEntryPoint().x, c->getEntryPoint().y, c->getExitPoint().x, c->getExitPoint().y, c->getFillAngle()})
        out.writeDouble(x);
    out.writeLong(static_cast<int32_t>(c->getAngleLines().size()));
    for (const StitchClientAngleLine& l : c->getAngleLines())
        for (double x : {l.east.x, l.east.y, l.west.x, l.west.y}) out.writeDouble(x);
    return 0;
}

// Flattens the lines into pairs of positions with one tag each: two lines give four positions and
// two tags, and line i has its ends at 2i and 2i + 1.
StitchClientBaseAction* GenericStitchClientFactory::createAddAngleLinesAction(const StitchClientAngleLineList& lines) {
    std::vector<StitchClientPathPosition> positions;
    std::vector<int> tags;
    for (const auto& [ends, tag] : lines) {
        positions.push_back(ends.first.getPos());
        positions.push_back(ends.second.getPos());
        tags.push_back(tag);
    }
    return makeClientAction(ClientActionClass::TaggedLinesAddAction, std::move(positions), {}, std::move(tags));
}

StitchClientBaseAction* GenericStitchClientFactory::createDeleteAngleLinesAction() {
    return makeClientAction(ClientActionClass::TatamiStitchClient_DeleteAngleLinesAction, {}, {}, {});
}

StitchClientBaseAction* GenericStitchClientFactory::createDeleteSliceLinesAction() {
    return makeClientAction(ClientActionClass::TatamiStitchClient_DeleteSliceLinesAction, {}, {}, {});
}

StitchClientBase* GenericStitchClientFactory::createClient(const StitchClientPath& path) {
    (void)path;
    // The path is not used yet: the client gets its settings here, and its entry may be placed
    // later by the actions of the post process.
    auto* c = new GenericStitchClient(type_);
    giveTypeSettings(*c);
    return c;
}

StitchClientBase* TypedStitchClientFactory<30>::createClient(const StitchClientPath& path) {
    auto* c = static_cast<GenericStitchClient*>(GenericStitchClientFactory::createClient(path));
    // Set after the ordinary settings, so this kind replaces a value that the table or the tool's
    // style gave. The setting is freed at the end of the block, as the client keeps a copy; if
    // none can be made, the client stays as it is.
    if (std::unique_ptr<PSetting> kind{makeGlobalSetting(&gBoringPatternType, PSetting::Value(kind_))}) {
        PList<PSetting*> one;
        one.add(kind.get());
        c->setSettingList(one);
    }
    return c;
}

namespace {
// One row of the table of the settings each type starts with.
struct TypeSetting {
    int clientType;  // -1: every type that sews
    const PLabel* label;
    PSetting::Value value;
};
// Row order matters: when two rows that apply name the same label, the earlier one wins, both for
// a new client and for the reset style.
const TypeSetting kTypeSettings[] = {
#define RASTOCK_NUMBER(type, label, number) {type, &label, PSetting::Value(double(number))},
#define RASTOCK_CHOICE(type, label, index) {type, &label, PSetting::Value(int(index))},
#define RASTOCK_THREAD(type, label, needle) {type, &label, PSetting::Value(ThreadIdentifier{needle})},
#include "rastock/client_settings.def"
};

// Artwork is drawn, not sewn, and a laser cuts: neither takes the commands
// of a machine that sews.
bool sews(int clientType) { return clientType != SCT_Artwork && !isLaserClientType(clientType); }
}  // namespace

namespace {
// The entry of a new client goes where its path comes nearest the stop of
// the segment sewn before it.
class NearestEntryPostProcess : public StitchClientPostProcess {
public:
    // Works out the entry at once, so the path is needed only during construction. With no stop, a
    // stop that is not finite, or a path that yields no nearest place, hasEntry_ stays false and
    // the client keeps its entry.
    NearestEntryPostProcess(int clientType, const DPoint* stop, const StitchClientPath& path)
        : StitchClientPostProcess(clientType, stop) {
        StitchClientPathPosition position;
        if (stop && std::isfinite(stop->x) && std::isfinite(stop->y) && path.getNearestPosition(*stop, position) == 0 &&
            path.locatePosition(position, entry_) == 0)
            hasEntry_ = std::isfinite(entry_.x) && std::isfinite(entry_.y);
    }
    // Adds at most one action, and leaves the list as it is when no entry was found.
    void getActions(std::list<StitchClientBaseAction*>& actions) override {
        if (hasEntry_) actions.push_back(GenericStitchClient::createSetEntryPointAction(entry_));
    }

private:
    DPoint entry_;
    bool hasEntry_ = false;
};
}  // namespace

StitchClientPostProcess* GenericPostProcessFactory::createPostProcess(const StitchClientPath& path,
                                                                      const DPoint* stop) {
    // Types that do not sew get the plain post process, which is not given the path and so cannot
    // place an entry.
    if (!sews(type_)) return new StitchClientPostProcess(type_, stop);
    return new NearestEntryPostProcess(type_, stop, path);
}

// Gathers one setting for each label over all client types, gives copies to the style and answers
// how many there were.
int createResetStyle(PFStyle& style) {
    PList<PSetting*> settings;
    std::set<const PLabel*> taken;
    for (const TypeSetting& row : kTypeSettings) {
        // The thread test comes first, so a thread row is skipped without claiming its label; for
        // other rows only the first with a given label passes.
        if (std::holds_alternative<ThreadIdentifier>(row.value) || !taken.insert(row.label).second) continue;
        if (PSetting* s = makeGlobalSetting(row.label, row.value)) settings.add(s);
    }
    style.copySettings(settings);
    // Read before the list is freed. The style copied the settings, so these are still ours to
    // free.
    const int count = settings.length();
    freeSettingList(settings);
    return count;
}

// Lays the settings down in layers, each replacing the one before where labels match: first the
// table's rows for the type, then the settings registered for its tool. The fill angle comes last
// because it depends on the outcome.
void giveTypeSettings(GenericStitchClient& client) {
    const int type = client.getClientType();
    PList<PSetting*> defaults;
    for (const TypeSetting& row : kTypeSettings) {
        // A row applies when it names this type, or when it is a general row and the type sews.
        if (row.clientType != type && !(row.clientType == -1 && sews(type))) continue;
        // A thread setting is built directly, while other values go through makeGlobalSetting,
        // which may give none; such a row is passed over.
        if (const auto* thread = std::get_if<ThreadIdentifier>(&row.value))
            defaults.add(new ThreadSetting(row.label, *thread));
        else if (PSetting* s = makeGlobalSetting(row.label, row.value))
            defaults.add(s);
    }
    client.setSettingList(defaults);
    // The client holds copies by now. The tool's list below belongs to the registry and is not
    // freed.
    freeSettingList(defaults);
    if (const PList<PSetting*>* style =
            PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(type)))
        client.setSettingList(*style);
    // The fill's angle line stands where the angle its pages show sews it.
    if (client.getSetting(gFillStitchAngle)) {
        // A setting that holds no number gives NAN, which the next check turns away, so the
        // client's angle stays. A value of 45 degrees becomes about 0.785 radians.
        const double degrees = client.getNumber(gFillStitchAngle, NAN);
        if (std::isfinite(degrees)) client.setFillAngle(degrees * M_PI / 180.0);
    }
}

// Each reader and writer is one constant object, made at its first use.
#define RASTOCK_READER(fn, client, format, version, type)             \
    StitchClientReader& fn() {                                        \
        static GenericClientReader r(#client, format, version, type); \
        return r;                                                     \
    }
// The static object lives until the program ends, so the reference handed to the registry stays
// good.
#define RASTOCK_WRITER(fn, client, format, version, type)             \
    StitchClientWriter& fn() {                                        \
        static GenericClientWriter w(#client, format, version, type); \
        return w;                                                     \
    }
// The owner serves twice: it qualifies the function's name and gives the client name passed to the
// coder. The table is included here to define the functions and again below to list them.
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) RASTOCK_READER(owner::fn, owner, format, version, type)
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) RASTOCK_WRITER(owner::fn, owner, format, version, type)
#include "rastock/clients.def"

// ---- registration of the stored layouts ----
namespace {
// A stored layout of the table and its reader or writer.
template <class Coder>
struct Layout {
    long format;
    long version;
    // A function rather than the object itself, so building these tables makes no reader or
    // writer; that happens when a format is registered.
    Coder& (*coder)();
};
const Layout<StitchClientReader> kReaders[] = {
#define RASTOCK_READER(fn, client, format, version, type) {format, version, fn},
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) {format, version, owner::fn},
#include "rastock/clients.def"
};
const Layout<StitchClientWriter> kWriters[] = {
#define RASTOCK_WRITER(fn, client, format, version, type) {format, version, fn},
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) {format, version, owner::fn},
#include "rastock/clients.def"
};
// Has an entry for each stitch type, so a format shared by several types can appear more than
// once.
const long kFormats[] = {
#define RASTOCK_STITCH_TYPE(step, type, nameId, filter, format) format,
#include "rastock/clients.def"
};
}  // namespace

// Enters every version of the format in the table, readers first and then writers, under its
// format and version. Calling coder() makes the object if it does not exist yet. A format the
// table lacks registers nothing.
void rastock::registerClientCoders(long format) {
    for (const Layout<StitchClientReader>& r : kReaders)
        if (r.format == format)
            PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(r.format, r.version), r.coder());
    for (const Layout<StitchClientWriter>& w : kWriters)
        if (w.format == format)
            PathSegGlobals::theWriterRegistry.registerWriter(ClientFormatId(w.format, w.version), w.coder());
}

void rastock::registerAllClientCoders() {
    std::vector<long> done;
    for (long format : kFormats) {
        // Each format is handled once, since one call already registers all its versions; a
        // repeated entry would register the same coders again.
        if (std::find(done.begin(), done.end(), format) != done.end()) continue;
        done.push_back(format);
        registerClientCoders(format);
    }
}
