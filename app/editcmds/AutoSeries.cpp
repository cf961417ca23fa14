/*
 * Joins open outlines end to end by matching their nearest ends. Each path becomes a record r
 * whose begin is numbered 2r and whose end 2r + 1, a numbering that the steps share. Ends are
 * paired by rising distance, the pairs are followed from record to record into chains, and a chain
 * gives one new segment per record or one for the whole chain. A segment can hold several paths,
 * so it is replaced only when all its records lie in chains that are made. connectShapes runs
 * these steps, and runAutoSeries logs the deletion and the addition as one command.
 */
#include "editcmds/AutoSeries.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "dialogs/CAutoSeriesDlg.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <queue>
#include <set>
#include <tuple>

namespace autoseries {

namespace {
// The type of a combined chain, and of single new segments when the original types are not
// preserved.
constexpr int kArtworkType = 9;
// Nodes nearer than this (squared, design units) become one node.
constexpr double kMergeDistance = 1.0;

// A NaN would break the strict ordering that the sorts, the tree and the queue rest on.
bool autoSeriesFinitePoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Where a pair of ends stands among the candidates of equal distance: the
// lower record, the higher, then begin before end on each.
using CandidateOrder = std::tuple<int, int, int, int>;
// Gives the same key whichever end comes first: ends 5 and 2 lie on records 2 and 1, are swapped,
// and give 1, 2, 0, 1.
CandidateOrder candidateOrder(int e, int f) {
    if (e / 2 > f / 2) std::swap(e, f);
    return {e / 2, f / 2, e & 1, f & 1};
}
// Measured from the lower record's end in both directions, so that a pair found from either side
// has exactly the same distance. The result is squared.
double endDistance(const DPoint* ends, int e, int f) {
    if (e / 2 > f / 2) std::swap(e, f);
    return ends[e].squaredDistance(ends[f]);
}

// A 2-d tree over the ends that answers, for an end, the nearest other
// end still free on another record, equal distances by candidate order.
class EndTree {
public:
    // The tree keeps a reference to ends, so that vector must outlive it and stay unchanged.
    explicit EndTree(const std::vector<DPoint>& ends) : ends_(ends), nodeOf_(ends.size(), -1) {
        std::vector<int> order(ends.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        nodes_.reserve(ends.size());
        root_ = build(order, 0, static_cast<int>(order.size()), 0, -1);
    }
    // Lowers the free count from the end's node up to the root; the boxes are not shrunk, which
    // leaves them valid as lower bounds. Call it once per end: a second call would lower the
    // counts again and could hide ends that are still free.
    void remove(int end) {
        for (int n = nodeOf_[size_t(end)]; n >= 0; n = nodes_[size_t(n)].parent) --nodes_[size_t(n)].alive;
        nodes_[size_t(nodeOf_[size_t(end)])].pointAlive = 0;
    }
    // The nearest free end of another record: -1 when none.
    int nearest(int end, double& distance) const {
        // The search keeps its best find in mutable members, so a tree can serve only one search
        // at a time. When no partner is left, distance comes back as DBL_MAX.
        best_ = -1;
        bestDistance_ = DBL_MAX;
        search(root_, end);
        distance = bestDistance_;
        return best_;
    }

private:
    // alive counts the free ends of the whole subtree, this node's included, while pointAlive
    // concerns only its own end. min and max enclose the subtree.
    struct Node {
        int end = -1, left = -1, right = -1, parent = -1, axis = 0, alive = 0, pointAlive = 1;
        DPoint min, max;
    };
    int build(std::vector<int>& order, int lo, int hi, int depth, int parent) {
        if (lo >= hi) return -1;
        int axis = depth & 1;
        int mid = (lo + hi) / 2;
        auto key = [&](int e) { return axis ? ends_[size_t(e)].y : ends_[size_t(e)].x; };
        // Puts the median at mid. Ends with an equal coordinate may land on either side of it, so
        // search must prune by box distance and not by the split value.
        std::nth_element(order.begin() + lo, order.begin() + mid, order.begin() + hi,
                         [&](int a, int b) { return key(a) < key(b); });
        int self = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{});
        Node n;
        n.end = order[size_t(mid)];
        n.parent = parent;
        n.axis = axis;
        n.alive = hi - lo;
        n.min = n.max = ends_[size_t(n.end)];
        for (int i = lo; i < hi; ++i) {
            const DPoint& p = ends_[size_t(order[size_t(i)])];
            n.min = DPoint(std::min(n.min.x, p.x), std::min(n.min.y, p.y));
            n.max = DPoint(std::max(n.max.x, p.x), std::max(n.max.y, p.y));
        }
        nodeOf_[size_t(n.end)] = self;
        nodes_[size_t(self)] = n;
        int left = build(order, lo, mid, depth + 1, self);
        int right = build(order, mid + 1, hi, depth + 1, self);
        // The links are set by index after both recursions, because nodes_ has grown in the
        // meantime.
        nodes_[size_t(self)].left = left;
        nodes_[size_t(self)].right = right;
        return self;
    }
    // Squared distance from the point to the box, 0 when inside, and so a lower bound for the ends
    // below the node. For a box from (2, 0) to (5, 4) and the point (8, 6), dx is 3 and dy is 2,
    // giving 13.
    static double boxDistance(const Node& n, const DPoint& p) {
        double dx = p.x < n.min.x ? n.min.x - p.x : (p.x > n.max.x ? p.x - n.max.x : 0);
        double dy = p.y < n.min.y ? n.min.y - p.y : (p.y > n.max.y ? p.y - n.max.y : 0);
        return dx * dx + dy * dy;
    }
    void consider(int end, int other) const {
        // Rules out the end itself and the other end of its own path.
        if (other / 2 == end / 2) return;
        double d = endDistance(ends_.data(), end, other);
        if (best_ < 0 || d < bestDistance_ ||
            (d == bestDistance_ && candidateOrder(end, other) < candidateOrder(end, best_))) {
            best_ = other;
            bestDistance_ = d;
        }
    }
    void search(int node, int end) const {
        if (node < 0) return;
        // The small margin in the test below allows for box and point distances being rounded
        // differently; its absolute part keeps it above zero when the best distance is 0.
        const Node& n = nodes_[size_t(node)];
        const DPoint& p = ends_[size_t(end)];
        // Equal distances still count: a later candidate may come first.
        if (n.alive == 0 || (best_ >= 0 && boxDistance(n, p) > bestDistance_ * (1 + 1e-12) + 1e-300)) return;
        if (n.pointAlive) consider(end, n.end);
        double split = n.axis ? ends_[size_t(n.end)].y : ends_[size_t(n.end)].x;
        double at = n.axis ? p.y : p.x;
        // The side holding the point goes first, as it is likely to lower the best distance early
        // and let the other side be skipped.
        int first = at < split ? n.left : n.right;
        int second = at < split ? n.right : n.left;
        search(first, end);
        search(second, end);
    }

    const std::vector<DPoint>& ends_;
    std::vector<Node> nodes_;
    std::vector<int> nodeOf_;
    int root_ = -1;
    mutable int best_ = -1;
    mutable double bestDistance_ = DBL_MAX;
};

bool pairBefore(const EndPair& x, const EndPair& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return candidateOrder(x.a, x.b) < candidateOrder(y.a, y.b);
}

// The records' segments that must stay, grown until no chain that is made
// shares a segment with one that stays. Answers which chains are made.
std::vector<char> chainsToMake(const std::vector<PathInfo>& infos, const std::vector<std::vector<int>>& chainRecords,
                               std::set<int>& keptSegments) {
    // Repeats until a pass changes nothing, since a dropped chain can drop others. If chain 0 uses
    // segments A and B, chain 1 uses B and C, and C stays, the first pass drops chain 1 and keeps
    // B, and the second drops chain 0. It ends because each further pass needs a newly dropped
    // chain.
    std::vector<char> made(chainRecords.size(), 1);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t c = 0; c < chainRecords.size(); ++c) {
            if (!made[c]) continue;
            bool touches = false;
            for (int r : chainRecords[c]) touches = touches || keptSegments.count(infos[size_t(r)].segment) > 0;
            if (!touches) continue;
            made[c] = 0;
            changed = true;
            for (int r : chainRecords[c]) keptSegments.insert(infos[size_t(r)].segment);
        }
    }
    return made;
}
}  // namespace

// The destructor frees settings, so each copy needs a list of its own; the path is copied as well.
PathInfo::PathInfo(const PathInfo& o)
    : path(o.path ? std::make_unique<SimplePath>(*o.path) : nullptr),
      needle(o.needle),
      stitchType(o.stitchType),
      segment(o.segment) {
    copySettingList(o.settings, settings);
}

PathInfo& PathInfo::operator=(const PathInfo& o) {
    if (this == &o) return *this;
    path = o.path ? std::make_unique<SimplePath>(*o.path) : nullptr;
    needle = o.needle;
    stitchType = o.stitchType;
    segment = o.segment;
    // The old list is freed before the copy is taken, so the self-assignment test above is
    // essential.
    freeSettingList(settings);
    copySettingList(o.settings, settings);
    return *this;
}

PathInfo::~PathInfo() { freeSettingList(settings); }

// Paths are compared by value. The segment number and the settings take no part.
bool PathInfo::operator==(const PathInfo& o) const {
    bool samePath = (!path && !o.path) || (path && o.path && *path == *o.path);
    return samePath && needle == o.needle && stitchType == o.stitchType;
}

// 0 when the ends were set; 1 for a path without triples, which leaves begin and end untouched. A
// path of one triple has equal ends.
int getPathEnds(const SimplePath& path, DPoint& begin, DPoint& end) {
    if (path.numTriples() == 0) return 1;
    begin = path.getTriple(0).vertex;
    end = path.getTriple(path.numTriples() - 1).vertex;
    return 0;
}

void collectPathInfos(PList<PathSeg*>& segments, std::vector<PathInfo>& infos) {
    PList<PathSeg*> kept;
    for (PathSeg* seg : segments) {
        if (!seg || seg->getStitchClients().isEmpty() || seg->getSimplePaths().isEmpty()) continue;
        // Records are gathered per segment first, so that a segment ruled out by a later path
        // leaves none behind.
        std::vector<PathInfo> mine;
        bool out = false;
        PList<PSetting*> all;
        seg->getAllSettingList(all);
        for (const PHashablePointer<SimplePath>& p : seg->getSimplePaths()) {
            const SimplePath* path = p.get();
            if (!path) continue;
            DPoint b, e;
            // A closed path, or one whose ends are no points, keeps the
            // whole outline out: it could not be joined end to end.
            if (path->isClosedSimplePath() || getPathEnds(*path, b, e) != 0 || !autoSeriesFinitePoint(b) ||
                !autoSeriesFinitePoint(e)) {
                out = true;
                break;
            }
            PathInfo info;
            info.path = std::make_unique<SimplePath>(*path);
            info.needle = static_cast<int16_t>(seg->getVirtualNeedle());
            info.stitchType = seg->getStitchClientType();
            copySettingList(all, info.settings);
            mine.push_back(std::move(info));
        }
        if (out || mine.empty()) continue;
        for (PathInfo& info : mine) {
            // The number is the segment's place in the filtered list that replaces the caller's
            // list at the end, not its place in the original list or in the design.
            info.segment = kept.length();
            infos.push_back(std::move(info));
        }
        kept.add(seg);
    }
    segments = kept;
}

void collectEndPairCandidates(const std::vector<PathInfo>& infos, EndPairs& candidates) {
    candidates.clear();
    for (size_t i = 0; i < infos.size(); ++i) {
        if (!infos[i].path) continue;
        DPoint bi, ei;
        if (getPathEnds(*infos[i].path, bi, ei) != 0) continue;
        for (size_t j = i + 1; j < infos.size(); ++j) {
            if (!infos[j].path) continue;
            DPoint bj, ej;
            if (getPathEnds(*infos[j].path, bj, ej) != 0) continue;
            int a = static_cast<int>(2 * i), b = static_cast<int>(2 * j);
            // Four pairs for every two records, so 3 records give 12. They are produced in
            // candidate order: lower record, higher record, then begin before end.
            candidates.push_back({bi.squaredDistance(bj), a, b});
            candidates.push_back({bi.squaredDistance(ej), a, b + 1});
            candidates.push_back({ei.squaredDistance(bj), a + 1, b});
            candidates.push_back({ei.squaredDistance(ej), a + 1, b + 1});
        }
    }
    // The sort must be stable: it compares distances only, and equal ones have to keep the
    // candidate order in which they were produced.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const EndPair& x, const EndPair& y) { return x.distance < y.distance; });
}

// Needs the candidates sorted by distance. Each end is used at most once, but both ends of a
// record can be paired, which is what lets chains run through it.
void matchEndsGreedy(const EndPairs& candidates, EndPairs& chosen) {
    chosen.clear();
    std::set<int> taken;
    for (const EndPair& c : candidates) {
        if (taken.count(c.a) || taken.count(c.b)) continue;
        taken.insert(c.a);
        taken.insert(c.b);
        chosen.push_back(c);
    }
}

// Chooses the closest free pair again and again, as matchEndsGreedy does, but asks the tree for
// partners instead of listing every pair, whose number grows with the square of the records.
void matchEndsNearest(const std::vector<PathInfo>& infos, EndPairs& chosen) {
    chosen.clear();
    std::vector<DPoint> ends(2 * infos.size());
    std::vector<int> usable;
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i].path && getPathEnds(*infos[i].path, ends[2 * i], ends[2 * i + 1]) == 0) {
            usable.push_back(static_cast<int>(2 * i));
            usable.push_back(static_cast<int>(2 * i + 1));
        }
    // Ends of records without a path stand far away, taken from the start.
    EndTree tree(ends);
    // What keeps ends without a path out is their removal from the tree, whatever their
    // coordinates: search considers only points still alive.
    std::vector<char> taken(ends.size(), 1);
    for (int e : usable) taken[size_t(e)] = 0;
    for (size_t e = 0; e < ends.size(); ++e)
        if (taken[e]) tree.remove(static_cast<int>(e));
    // Each free end's best partner as last found; a partner found earlier
    // is never farther than its present best, so the smallest entry whose
    // two ends are still free is the smallest free pair of all.
    struct Entry {
        // Ordered by distance, then by candidate order, with greater on top of the reversed queue,
        // so the smallest entry comes out first.
        double distance;
        CandidateOrder order;
        int end, partner;
        bool operator>(const Entry& o) const {
            return distance != o.distance ? distance > o.distance : order > o.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    auto push = [&](int e) {
        double d = 0;
        int f = tree.nearest(e, d);
        if (f >= 0) queue.push({d, candidateOrder(e, f), e, f});
    };
    for (int e : usable) push(e);
    while (!queue.empty()) {
        Entry top = queue.top();
        queue.pop();
        // A pair can be queued from both of its ends; the second copy is dropped here once the
        // first was chosen.
        if (taken[size_t(top.end)]) continue;
        if (taken[size_t(top.partner)]) {
            // Only the partner is gone, so the end goes back with its next best one. If no other
            // record has a free end, nothing is queued and the end stays unpaired.
            push(top.end);
            continue;
        }
        taken[size_t(top.end)] = taken[size_t(top.partner)] = 1;
        tree.remove(top.end);
        tree.remove(top.partner);
        int a = top.end, b = top.partner;
        if (a / 2 > b / 2) std::swap(a, b);
        chosen.push_back({top.distance, a, b});
    }
    // buildChains starts from the last pair, so the longest link has to stand there.
    std::sort(chosen.begin(), chosen.end(), pairBefore);
}

// Stores each pair under both of its ends, so that a walk can cross it in either direction.
void buildEndPartnerMap(const EndPairs& chosen, std::map<int, std::pair<int, double>>& partners) {
    partners.clear();
    for (const EndPair& p : chosen) {
        partners[p.a] = {p.b, p.distance};
        partners[p.b] = {p.a, p.distance};
    }
}

// maxDistance is compared with squared distances: a gap of up to 5 units needs 25. For pairs 1-2
// at 1, 3-4 at 4 and 0-5 at 100, the walk starts at end 0. A limit of 50 gives the open chain 0 2
// 4; a limit of 2 cuts at the second link and gives 0 2 and 4. With no limit the walk returns to
// 0, and the chain is closed if closeShapes asks for it.
int buildChains(const EndPairs& chosen, std::list<ShapeChain>& chains, double maxDistance, int closeShapes) {
    if (chosen.empty()) return 1;
    std::map<int, std::pair<int, double>> partners;
    buildEndPartnerMap(chosen, partners);
    std::set<int> visited;
    // Starting at the longest link puts the widest gap of a loop between the chain's last and
    // first record, where an open chain has its break.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        const int s = it->a;
        if (visited.count(s)) continue;
        int cur = s;
        for (;;) {
            chains.push_back(ShapeChain{});
            ShapeChain& chain = chains.back();
            const int first = cur;
            int stoppedAt = first;
            for (;;) {
                chain.ends.push_back(cur);
                // The chain enters a record at cur and leaves it at the opposite end, so an even
                // entry means forward and an odd one backward.
                int p = cur % 2 == 0 ? cur + 1 : cur - 1;
                visited.insert(cur);
                visited.insert(p);
                auto partner = partners.find(p);
                // A record with only one end paired cannot be walked through. The answer is 0, and
                // the chains built so far stay in the list, so the caller must discard them.
                if (partner == partners.end()) return 0;
                int next = partner->second.first;
                // The link is too long: the chain ends here, and the next one begins at the far
                // side of the link.
                if (partner->second.second > maxDistance) {
                    stoppedAt = next;
                    break;
                }
                if (next == first) {
                    chain.closed = closeShapes ? 1 : 0;
                    break;
                }
                if (visited.count(next)) break;  // never walks an outline twice
                cur = next;
            }
            // The walk is over when it is back at its start or at a record already visited;
            // otherwise the rest of the same loop becomes another chain.
            if (stoppedAt == s || visited.count(stoppedAt)) break;
            cur = stoppedAt;
        }
    }
    return 1;
}

void reverseLocationTriples(std::vector<SimplePathLocationTriple>& triples) {
    std::reverse(triples.begin(), triples.end());
    // Reversing the direction of travel turns each node's incoming side into its outgoing one, so
    // both have to change places along with the order.
    for (SimplePathLocationTriple& t : triples) std::swap(t.in, t.out);
}

// Answers null when the design is not a UnifiedDesign, the type has no factory, or no client path
// or client can be made. The path is copied, so the caller keeps its own.
std::unique_ptr<PathSeg> createPathSegFromSimplePath(GenericSegDesign& design, const SimplePath& path, int stitchType,
                                                     const PList<PSetting*>& settings) {
    auto* owner = dynamic_cast<UnifiedDesign*>(&design);
    if (!owner) return nullptr;
    StitchClientFactory* factory = nullptr;
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(stitchType), factory) != 0 || !factory)
        return nullptr;
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(owner->adoptSimplePath(std::make_unique<SimplePath>(path)));
    std::unique_ptr<StitchClientPath> clientPath = seg->getStitchClientPath();
    if (!clientPath) return nullptr;
    std::unique_ptr<StitchClientBase> client(factory->createClient(*clientPath));
    if (!client) return nullptr;
    seg->addStitchClient(owner->adoptStitchClient(std::move(client)));
    if (const PList<PSetting*>* defaults =
            PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(stitchType)))
        seg->setAllSettings(*defaults);
    // Applied after the defaults of the type, so that the given settings take precedence; an empty
    // list leaves the defaults alone.
    seg->setAllSettings(settings);
    seg->assignIdentityXForm();
    return seg;
}

void generateChainSegments(GenericSegDesign& design, const std::vector<PathInfo>& infos,
                           const std::list<ShapeChain>& chains, std::vector<std::unique_ptr<GenericSegment>>& out,
                           const Options& options, std::vector<int>* failedRecords) {
    for (const ShapeChain& chain : chains) {
        std::vector<std::unique_ptr<GenericSegment>> made;
        std::vector<SimplePathLocationTriple> accumulator;
        bool failed = false;
        for (int e : chain.ends) {
            const PathInfo& info = infos[size_t(e / 2)];
            if (!info.path) continue;
            int type = options.preserveSegmentTypes ? info.stitchType : kArtworkType;
            std::vector<SimplePathLocationTriple> triples;
            info.path->getLocationTripleList(triples);
            // An odd entry number means the chain comes in at the path's end, so the path is run
            // backwards: chain 0 3 takes record 0 forward and record 1 reversed.
            if (e % 2) reverseLocationTriples(triples);
            if (!accumulator.empty() && !triples.empty() &&
                accumulator.back().vertex.squaredDistance(triples.front().vertex) < kMergeDistance) {
                // The two nodes become one, which keeps the earlier node's position and incoming
                // side and takes the later node's outgoing side. Ends one unit or more apart
                // remain two nodes. A merge happens only when shapes are combined, as the
                // accumulator is otherwise emptied after each record.
                accumulator.back().out = triples.front().out;
                accumulator.back().mode = 1;
                triples.erase(triples.begin());
            }
            accumulator.insert(accumulator.end(), triples.begin(), triples.end());
            if (options.combineShapes) continue;
            SimplePath path;
            path.initialize(accumulator, chain.closed);
            std::unique_ptr<PathSeg> seg = createPathSegFromSimplePath(design, path, type, info.settings);
            if (!seg) {
                failed = true;
                break;
            }
            if (options.preserveColors) seg->setVirtualNeedle(info.needle);
            made.push_back(std::move(seg));
            accumulator.clear();
        }
        if (!failed && options.combineShapes) {
            SimplePath path;
            path.initialize(accumulator, chain.closed);
            // A combined outline may join records of different types and settings, so it takes the
            // artwork type with no settings from any of them.
            std::unique_ptr<PathSeg> seg = createPathSegFromSimplePath(design, path, kArtworkType, PList<PSetting*>());
            if (seg)
                made.push_back(std::move(seg));
            else
                failed = true;
        }
        if (failed) {
            // A chain only partly made would lose the outlines not made.
            if (failedRecords)
                for (int e : chain.ends) failedRecords->push_back(e / 2);
            continue;
        }
        for (auto& s : made) out.push_back(std::move(s));
    }
}

// Answers 1 when out received new segments; segments then holds exactly the outlines they replace.
// On 0 the list may already have been filtered, so the caller should not go on using it as the
// full selection.
int connectShapes(IDesignWin* window, PList<PathSeg*>& segments, double maxDistance, const Options& options,
                  std::vector<std::unique_ptr<GenericSegment>>& out) {
    UnifiedWindow* w = editcmds::unifiedWindow(window);
    if (!w || !w->getUnifiedDesign()) return 0;
    PWaitCursor wait(w);
    std::vector<PathInfo> infos;
    collectPathInfos(segments, infos);
    if (infos.empty()) return 0;
    EndPairs chosen;
    matchEndsNearest(infos, chosen);
    std::list<ShapeChain> chains;
    // With a single record no ends are paired and there are no chains; the record is then kept and
    // the answer is 0 further down.
    if (buildChains(chosen, chains, maxDistance, options.closeShapes) == 0) return 0;

    // An outline in no chain stays where it is.
    std::set<int> keptSegments;
    std::vector<char> inChain(infos.size(), 0);
    std::vector<std::vector<int>> chainRecords;
    for (const ShapeChain& c : chains) {
        chainRecords.emplace_back();
        for (int e : c.ends) {
            inChain[size_t(e / 2)] = 1;
            chainRecords.back().push_back(e / 2);
        }
    }
    for (size_t r = 0; r < infos.size(); ++r)
        if (!inChain[r]) keptSegments.insert(infos[r].segment);
    // Settled before anything is generated, so that no segments are built for chains that share an
    // outline with one that stays.
    std::vector<char> make = chainsToMake(infos, chainRecords, keptSegments);
    std::vector<std::vector<std::unique_ptr<GenericSegment>>> perChain(chainRecords.size());
    size_t c = 0;
    for (auto it = chains.begin(); it != chains.end(); ++it, ++c) {
        if (!make[c]) continue;
        std::vector<int> failed;
        // Chains are generated one at a time, so that the results of each can still be dropped on
        // their own.
        generateChainSegments(*w->getUnifiedDesign(), infos, std::list<ShapeChain>{*it}, perChain[c], options, &failed);
        for (int r : failed) keptSegments.insert(infos[size_t(r)].segment);
    }
    // A failed chain may share an outline with one that succeeded, so the choice is made again.
    // Chains dropped earlier fall again, since all their segments are in keptSegments by now.
    // Segments generated for a newly dropped chain are not moved to out and go away with perChain.
    make = chainsToMake(infos, chainRecords, keptSegments);
    // Segments that keep no colour of their own are sewn with the window's
    // current thread (needles count from 1, the current needle is a palette
    // entry), as any new segment is.
    const int currentNeedle = std::max(w->getCurrentNeedle(), 0) + 1;
    for (size_t k = 0; k < perChain.size(); ++k)
        if (make[k])
            for (auto& s : perChain[k]) {
                if (!options.preserveColors) s->setVirtualNeedle(currentNeedle);
                out.push_back(std::move(s));
            }
    // Take the kept outlines out of the list (the records' segment numbers
    // are places in it).
    PList<PathSeg*> replaced;
    // k has to advance for every entry, kept or not, to stay in step with the segment numbers.
    int k = 0;
    for (PathSeg* s : segments)
        if (!keptSegments.count(k++)) replaced.add(s);
    segments = replaced;
    return out.empty() ? 0 : 1;
}

// Answers 0 with nothing logged when the window, its log, the selection or a joinable outline is
// lacking, and 1 once the command is in the log.
int runAutoSeries(IDesignWin* window, const Options& options) {
    UnifiedWindow* w = editcmds::unifiedWindow(window);
    if (!w || !w->getCommandLog()) return 0;
    PSelection* selection = w->getSelection(0);
    if (!selection) return 0;
    PList<PathSeg*> segments;
    for (GenericSegment* s : selection->getSegments())
        if (auto* p = dynamic_cast<PathSeg*>(s)) segments.add(p);
    if (segments.isEmpty()) return 0;
    std::vector<std::unique_ptr<GenericSegment>> made;
    // DBL_MAX sets no limit on the gaps, so loops are not cut at long links. From here on,
    // segments holds only the outlines to be replaced.
    if (!connectShapes(window, segments, DBL_MAX, options, made)) return 0;
    UnifiedDesign& design = *w->getUnifiedDesign();
    PList<GenericSegment*> replaced;
    int lowest = design.numSegs();
    for (PathSeg* s : segments) {
        // The lowest design index stays valid after the deletion, because no segment before it is
        // removed: with outlines 3, 5 and 6 replaced, places 0 to 2 are unchanged and the new
        // segments go in at 3.
        replaced.add(s);
        lowest = std::min(lowest, design.getSegmentIndex(s));
    }
    PSelection doomed(replaced);
    PList<GenericSegment*> added;
    for (auto& s : made) added.add(s.get());
    auto* meta = new PMetaCmd(window);
    // The deletion has to come before the addition, as the insertion place counts on the old
    // outlines being gone.
    meta->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window, doomed)));
    // The new segments take the place of the first outline they replace.
    for (auto& s : made) s.release();  // the add command owns them now
    meta->addCommand(PHandle<PCommand>(new AddSegListCmd(window, lowest, added)));
    PCommand* command = meta;
    w->getCommandLog()->add(command);
    return 1;
}

void runAutoSeries(IDesignWin* window) {
    UnifiedWindow* w = editcmds::unifiedWindow(window);
    // Tested before the dialog opens, so that the user is not asked for options that could not be
    // used.
    if (!w || !w->getCommandLog() || !w->getSelection(0)) return;
    CAutoSeriesDlg dialog;
    // Leaving the dialog by anything but OK changes nothing.
    if (dialog.DoModal() != IDOK) return;
    Options options;
    options.closeShapes = dialog.m_closeShapes;
    options.combineShapes = dialog.m_combineShapes;
    options.preserveColors = dialog.m_preserveColors;
    options.preserveSegmentTypes = dialog.m_preserveSegmentTypes;
    runAutoSeries(window, options);
}

}  // namespace autoseries
