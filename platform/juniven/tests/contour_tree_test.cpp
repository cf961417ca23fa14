// The contour tree: elements keep the place they were inserted at, the tree
// owns and destroys them, and a place of another tree is refused.
#include "juniven/PADCTree.h"
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

// Raises the counter it is given when built and lowers it when destroyed, so a leaked element
// leaves the count above zero and one destroyed twice brings it below.
struct Counted : PADCTElement {
    explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};

// Gives a new element with an empty outline; the tree it is inserted into becomes the owner.
PADCTElement* valued(int32_t value) {
    auto* e = new PADCTRawElement(PBezierCurve());
    e->recordValue = value;
    return e;
}

// The values in depth-first order, each child after its holder, as
// "value(children...)".
std::string shape(const PADCTree& tree) {
    std::string out;
    std::vector<PADCTree::iterator> stack;
    for (PADCTree::iterator it = tree.firstRoot(); it;) {
        out += std::to_string(it->recordValue);
        // Going down leaves the holder on the stack, and its bracket stays open until the last of
        // its children has been written.
        if (it.firstChild()) {
            out += "(";
            stack.push_back(it);
            it = it.firstChild();
            continue;
        }
        // The last child climbs, closing one bracket a level, until a holder has a next sibling or
        // the stack is empty. In "1(2(4) 3) 5", after 4 it pops 2, finds 3 beside it and goes on
        // there.
        while (!it.nextSibling() && !stack.empty()) {
            it = stack.back();
            stack.pop_back();
            out += ")";
        }
        it = it.nextSibling();
        if (it) out += " ";
    }
    return out;
}

TEST(ContourTree, ChildrenFollowTheirHolderInInsertionOrder) {
    PADCTree tree;
    EXPECT_FALSE(tree.firstRoot());
    PADCTree::iterator a = tree.insert(valued(1));
    PADCTree::iterator b = tree.insert(valued(2), a);
    tree.insert(valued(3), a);
    tree.insert(valued(4), b);
    tree.insert(valued(5));
    EXPECT_EQ(shape(tree), "1(2(4) 3) 5");
    EXPECT_EQ(tree.size(), 5u);
    EXPECT_TRUE(b.parent() == a);
    EXPECT_FALSE(a.parent());
}

TEST(ContourTree, OwnsItsElementsAndRefusesNullOrForeignPlaces) {
    int alive = 0;
    {
        PADCTree tree, other;
        PADCTree::iterator root = tree.insert(new Counted(&alive));
        EXPECT_FALSE(tree.insert(nullptr, root));
        PADCTree::iterator foreign = other.insert(new Counted(&alive));
        // Refused, and destroyed with nothing placed.
        EXPECT_FALSE(tree.insert(new Counted(&alive), foreign));
        // Three were built: the root, the one in the other tree and the refused one. Only the
        // refused one is gone.
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(tree.size(), 1u);
        EXPECT_FALSE(root.firstChild());
    }
    // Both trees have left their scope by now, so what they owned must be gone.
    EXPECT_EQ(alive, 0);
}

// Built and destroyed on a thread whose whole stack is 256 KiB.
void* buildAndDestroyChain(void* alive) {
    {
        PADCTree tree;
        PADCTree::iterator at;
        // The first place is empty, which makes a root; each later element hangs under the one
        // before, one level deeper each time.
        for (int i = 0; i < 200000; ++i) at = tree.insert(new Counted(static_cast<int*>(alive)), at);
        // Counted while the tree still lives. The non-null pointer tells the joining thread of the
        // failure.
        if (*static_cast<int*>(alive) != 200000) return alive;
    }
    return nullptr;
}

TEST(ContourTree, ADeepChainIsDestroyedWithoutRecursion) {
    int alive = 0;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Shared among 200000 levels, 256 KiB is little more than one byte a level, so one call frame
    // per level would overflow the stack.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, buildAndDestroyChain, &alive), 0);
    // Starts as non-null, so the test passes only if the join stores the thread's null result.
    void* failed = &alive;
    pthread_join(thread, &failed);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(alive, 0);
}

TEST(ContourTree, ARawElementKeepsItsOutlineAndFlags) {
    PBezierCurve curve({PBezier({0, 0}, {1, 0}, {1, 1}, {0, 0})}, 1);
    PADCTRawElement e(curve);
    EXPECT_EQ(e.getOutline().numSegments(), 1);
    EXPECT_EQ(e.getOutline().strictIsClosed(), 1);
    EXPECT_EQ(e.isFrame(), 0);
    e.setFrame(5);
    // The 5 reads back as 1: the frame flag answers yes or no, not the number set.
    EXPECT_EQ(e.isFrame(), 1);
    ColourInfo info;
    info.present[0] = info.present[1] = 1;
    info.colour[0] = info.colour[1] = RGB(30, 20, 10);
    e.setColourInfo(info);
    EXPECT_EQ(e.getColourInfo().colour[1], RGB(30, 20, 10));
    EXPECT_EQ(e.getColourInfo().present[0], 1);
}

}  // namespace
