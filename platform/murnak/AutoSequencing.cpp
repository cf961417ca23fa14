/*
 * Turns a contour tree into a sewing order and plays that order to a destination. AutoSequencing
 * flattens the tree into a vector, takes positions in that vector either from a script kept in
 * process state or from sequenceOrder, then calls the destination once per position before the
 * follow-up calls. The distance-based orders share one greedy walk over a k-d tree, which works on
 * indices into a vector of centres, so the tree itself is not rearranged here.
 */
#include "murnak/AutoSequencing.h"
#include "core/platform.h"
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

PADContext::PADContext() = default;
PADContext::~PADContext() = default;

PADDestination::~PADDestination() = default;
void PADDestination::onElement(PADCTElement&) {}
int PADDestination::onSelectionReset() { return 1; }
void PADDestination::onStartStop() {}
void PADDestination::onTrimsAndLockStitches(PADContext&) {}

PADReporter::~PADReporter() = default;
void PADReporter::onStart(int) {}
void PADReporter::onProgress(int, int) {}
void PADReporter::onEnd(int) {}

namespace {

// An empty list with set true still counts as a script: that run then reports no element.
struct ScriptedOrder {
    bool set = false;
    std::vector<int> positions;
};

// The elements in tree order, each before what it holds; no recursion, so
// a tree of any depth is walked.
std::vector<PADCTElement*> treeOrder(const PADCTree& tree) {
    std::vector<PADCTElement*> out;
    out.reserve(tree.size());
    // Holds the ancestors whose children are being walked; a popped one goes on at its own next
    // sibling.
    std::vector<PADCTree::iterator> stack;
    for (PADCTree::iterator it = tree.firstRoot(); it;) {
        out.push_back(&*it);
        if (PADCTree::iterator child = it.firstChild()) {
            stack.push_back(it);
            it = child;
            continue;
        }
        it = it.nextSibling();
        // Climbs until some ancestor has a next sibling. With root A holding B and a second root
        // C, B has no sibling, so A is popped and the walk goes on at C; an empty stack with no
        // sibling ends it.
        while (!it && !stack.empty()) {
            it = stack.back().nextSibling();
            stack.pop_back();
        }
    }
    return out;
}

// Nearest remaining point by a k-d tree over a fixed set, with removal:
// each step of a nearest-next walk costs about log n.
class NearestSet {
public:
    // Keeps a reference to the points, so that vector must outlive the set; the ids are its own
    // copy, which build reorders. Each id must be a valid index into the points.
    NearestSet(const std::vector<DPoint>& points, std::vector<int> ids) : points_(points), ids_(std::move(ids)) {
        alive_.assign(ids_.size(), 0);
        taken_.assign(ids_.size(), 0);
        build(0, static_cast<int>(ids_.size()), 0);
    }
    bool empty() const { return ids_.empty() || alive_[root()] == 0; }

    // The nearest remaining id to q (ties: the lowest id), taken out.
    int takeNearest(const DPoint& q) {
        // Stays -1 when nothing remains, which is how walkNearest knows to stop.
        int best = -1, bestPos = -1;
        double bestD = std::numeric_limits<double>::infinity();
        search(0, static_cast<int>(ids_.size()), 0, q, best, bestPos, bestD);
        if (bestPos >= 0) remove(bestPos);
        return best;
    }

private:
    int root() const { return static_cast<int>(ids_.size()) / 2; }
    double coord(int id, int axis) const { return axis ? points_[id].y : points_[id].x; }

    // Places the median of [lo, hi) by the axis at the range's middle; the
    // count of a range is kept at its middle.
    void build(int lo, int hi, int axis) {
        if (lo >= hi) return;
        // The tree has no links: a range's node sits at its middle, so search and remove must
        // compute mid in just this way. Five ids have their root at 2, the left child at 1 and the
        // right child at 4.
        const int mid = lo + (hi - lo) / 2;
        std::nth_element(ids_.begin() + lo, ids_.begin() + mid, ids_.begin() + hi, [&](int a, int b) {
            const double ca = coord(a, axis), cb = coord(b, axis);
            // The id breaks ties, which keeps the order strict for equal coordinates; such points
            // can therefore land on either side of the median.
            return ca < cb || (ca == cb && a < b);
        });
        alive_[mid] = hi - lo;
        build(lo, mid, 1 - axis);
        build(mid + 1, hi, 1 - axis);
    }

    void search(int lo, int hi, int axis, const DPoint& q, int& best, int& bestPos, double& bestD) const {
        if (lo >= hi) return;
        const int mid = lo + (hi - lo) / 2;
        // Everything in this range was taken, so the branch is skipped whole.
        if (alive_[mid] == 0) return;
        const int id = ids_[mid];
        // A taken point is no candidate any more, but its coordinate still divides the range
        // below.
        if (!taken_[mid]) {
            const double d = q.squaredDistance(points_[id]);
            if (d < bestD || (d == bestD && id < best)) {
                bestD = d;
                best = id;
                bestPos = mid;
            }
        }
        const double diff = (axis ? q.y : q.x) - coord(id, axis);
        const bool leftFirst = diff <= 0;
        if (leftFirst)
            search(lo, mid, 1 - axis, q, best, bestPos, bestD);
        else
            search(mid + 1, hi, 1 - axis, q, best, bestPos, bestD);
        if (diff * diff <= bestD) {
            if (leftFirst)
                search(mid + 1, hi, 1 - axis, q, best, bestPos, bestD);
            else
                search(lo, mid, 1 - axis, q, best, bestPos, bestD);
        }
    }

    // Nothing moves in the arrays; the walk from the root lowers the count of each range that
    // contains pos and stops at its own node.
    void remove(int pos) {
        taken_[pos] = 1;
        int lo = 0, hi = static_cast<int>(ids_.size());
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            --alive_[mid];
            if (pos == mid) break;
            if (pos < mid)
                hi = mid;
            else
                lo = mid + 1;
        }
    }

    const std::vector<DPoint>& points_;
    std::vector<int> ids_;
    // Indexed by position in ids_, as taken_ is, not by id: the points left in the range whose
    // middle is here.
    std::vector<int> alive_;
    std::vector<char> taken_;
};

// The nearest-next walk over the ids, beginning with the one nearest to
// the point.
void walkNearest(const std::vector<DPoint>& centres, const std::vector<int>& ids, DPoint at, std::vector<int>& out) {
    NearestSet set(centres, ids);
    // Greedy: each step looks only for the nearest centre left, so the total path need not be the
    // shortest. Results are appended to out, which may already hold earlier groups.
    for (int id = set.takeNearest(at); id >= 0; id = set.takeNearest(at)) {
        out.push_back(id);
        at = centres[id];
    }
}

}  // namespace

namespace murnak {

void scriptNextOrder(const std::vector<int>& positions) {
    ScriptedOrder& s = platform::processState<ScriptedOrder>();
    s.set = true;
    s.positions = positions;
}

std::vector<int> sequenceOrder(const std::vector<PADCTElement*>& elements, const PADContext& context) {
    const int n = static_cast<int>(elements.size());
    std::vector<int> order;
    order.reserve(n);
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i;
    // Types outside 2 to 4, unknown ones included, get the tree order back.
    if (n == 0 || context.sequenceType < 2 || context.sequenceType > 4) return all;
    std::vector<DPoint> centres(n);
    for (int i = 0; i < n; ++i) centres[i] = elements[i]->getBoundingRect().centre();
    // The machine starts at the hoop's centre, the design's origin.
    const DPoint origin(0, 0);
    if (context.sequenceType == 2) {
        walkNearest(centres, all, origin, order);
        return order;
    }
    // Colours in order of first appearance.
    std::vector<std::vector<int>> groups;
    std::unordered_map<uint64_t, size_t> groupOf;
    for (int i = 0; i < n; ++i) {
        const ColourInfo& c = elements[i]->getColourInfo();
        // Only the first colour counts. The presence flag sits in bit 32, above the colour, so a
        // present colour 0 (0x100000000) and an absent one stored as 0 fall into different groups.
        const uint64_t key = (static_cast<uint64_t>(c.present[0] ? 1 : 0) << 32) | c.colour[0];
        // groups.size() is the index the new group will get; for a known colour the emplace
        // changes nothing and yields the earlier index.
        auto [it, added] = groupOf.emplace(key, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    // Each colour begins where the last one ended.
    for (const std::vector<int>& group : groups)
        walkNearest(centres, group, order.empty() ? origin : centres[order.back()], order);
    return order;
}

}  // namespace murnak

int AutoSequencing(PADCTree& tree, PADContext& context, PADDestination& destination, PADReporter& reporter,
                   JudgementInfoDB*) {
    const std::vector<PADCTElement*> elements = treeOrder(tree);
    const int n = static_cast<int>(elements.size());
    std::vector<int> order;
    ScriptedOrder& script = platform::processState<ScriptedOrder>();
    if (script.set) {
        // A position listed twice is reported twice; only those out of range are dropped, so count
        // below is taken after this filter.
        for (int p : script.positions)
            if (p >= 0 && p < n) order.push_back(p);
        // Cleared before the first callback, so a run started from within one does not see this
        // script again.
        script = ScriptedOrder();
    } else {
        order = murnak::sequenceOrder(elements, context);
    }
    const int count = static_cast<int>(order.size());
    reporter.onStart(count);
    int done = 0;
    for (int p : order) {
        destination.onElement(*elements[p]);
        reporter.onProgress(++done, count);
    }
    destination.onSelectionReset();
    if (context.autoStartStop) destination.onStartStop();
    // One call serves both options; the destination reads from the context which of them is set.
    if (context.trimType != 0 || context.lockStitchType != 0) destination.onTrimsAndLockStitches(context);
    reporter.onEnd(done);
    return done;
}
