// The observable stitch design and the stitch update message: each kind
// carries what its observers read, and observers other than the sender hear
// it.
#include "corvane/UpdateMsg.h"
#include "designwin/VorStcDesign.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Keeps one entry per message in each vector, so the same position in all four belongs to the same
// message.
struct Heard : PObserver {
    std::vector<int> ids, indices;
    std::vector<PStcNode*> nodes;
    std::vector<std::vector<int>> lists;
    void update(PSubject*, const PUpdateMessage& m) override {
        // The cast to a reference throws for any other message type, which fails the test.
        auto& p = dynamic_cast<const PchUpdateMsg&>(m);
        ids.push_back(p.getMessageId());
        indices.push_back(p.getStitchIndex());
        nodes.push_back(p.getStitchNode());
        // The indices are copied, as the message need not outlive the call.
        lists.emplace_back(p.getIndices().begin(), p.getIndices().end());
    }
    PString getObserverName() override { return "heard"; }
};

TEST(StitchDesign, KindsCarryTheirPayloadToObserversButTheSender) {
    VorStcDesign d;
    for (int i = 0; i < 20; ++i) d.add(PStitch(static_cast<int16_t>(i), 0));
    Heard sender, other;
    d.attach(&sender);
    d.attach(&other);
    PStcNode* n = d.getStitchNode(7);

    PchUpdateMsg current(PUM_CurrentStitch);
    current.setStitch(n, d.find(n));
    // Naming the sender leaves it out of this round; the calls below name none, so both observers
    // hear them.
    d.notify(&sender, current);
    PchUpdateMsg moved(PUM_StitchMoved);  // a sender gives the node's index: the message carries -1
    moved.setStitch(n, d.find(n));
    d.notify(moved);
    PchUpdateMsg removing(PUM_StitchesRemoving);
    PList<int> run;
    // The indices go in descending to show that the message keeps their order and does not sort
    // them.
    run.add(12);
    run.add(5);
    removing.setIndices(run);
    d.notify(removing);
    PchUpdateMsg general(PUM_StitchesChanged);
    d.notify(general);

    // The sender lacks 100, the current stitch message it sent itself. The rest arrive in the
    // order they were sent: 101 moved, 107 removing, 106 changed.
    EXPECT_EQ(sender.ids, (std::vector<int>{101, 107, 106}));
    EXPECT_EQ(other.ids, (std::vector<int>{100, 101, 107, 106}));
    EXPECT_EQ(other.indices[0], 7);
    EXPECT_EQ(other.nodes[0], n);
    EXPECT_EQ(other.indices[1], -1);
    EXPECT_EQ(other.lists[2], (std::vector<int>{12, 5}));
    EXPECT_TRUE(other.lists[3].empty());
    EXPECT_EQ(other.nodes[3], nullptr);
    EXPECT_EQ(d.isFirst(d.getFirst()), 1);
    EXPECT_EQ(d.isLast(n), 0);
    EXPECT_EQ(d.getNumStitches(), 20);
}

}  // namespace
