// Update messages: what each constructor carries, what is kept by reference,
// and what a copy refers to.
#include "corvane/UpdateMsg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <vector>

namespace {

// Checks what an update message carries and which parts of it belong to the caller. Payload
// mirrors the getters of UnifiedUpdateMsg, so a table row names only what its constructor sets,
// and the comparison holds the rest to the defaults. The ownership tests then show that a PList is
// only referred to and must outlive the message and its copies, while the other payloads are
// copied in. A message that holds its own list gives each copy a list of its own. The last test
// sends a message through a design to an observer.
std::vector<GenericSegment*> toVector(const PList<GenericSegment*>& l) {
    return std::vector<GenericSegment*>(l.begin(), l.end());
}

// Supplies three distinct addresses. The tests compare the pointers and not what the segments
// contain.
struct Segs {
    GenericSegment a, b, c;
};

// Everything a message carries, for comparison against the unset payload.
struct Payload {
    std::vector<GenericSegment*> segments;
    GenericSegment* segment = nullptr;
    int index = 0;
    GColor colour;
    int flag = 0;
    std::vector<int> mergeMap;
    std::list<Element> elements;
    Element element;

    // This and the setters below return the object itself, so that a row can chain just the parts
    // it expects and leave the others at their defaults.
    Payload& segs(std::vector<GenericSegment*> v) {
        segments = std::move(v);
        return *this;
    }
    Payload& seg(GenericSegment* p) {
        segment = p;
        return *this;
    }
    Payload& idx(int i) {
        index = i;
        return *this;
    }
    Payload& col(GColor c) {
        colour = c;
        return *this;
    }
    Payload& flg(int f) {
        flag = f;
        return *this;
    }
    Payload& map(std::vector<int> m) {
        mergeMap = std::move(m);
        return *this;
    }
    Payload& els(std::list<Element> e) {
        elements = std::move(e);
        return *this;
    }
    Payload& el(Element e) {
        element = std::move(e);
        return *this;
    }
};

// Goes through the getters one by one. A new payload has to be added here and in expectPayload as
// well, or the table will not notice a constructor that sets it by mistake.
Payload updatemsgRead(const UnifiedUpdateMsg& m) {
    return Payload()
        .segs(toVector(m.getSegments()))
        .seg(m.getSegment())
        .idx(m.getIndex())
        .col(m.getColour())
        .flg(m.getFlag())
        .map(m.getMergeMap())
        .els(m.getElements())
        .el(m.getElement());
}

// Uses EXPECT throughout, so one call reports every part that differs and not just the first. The
// message id is no part of the payload and is not compared.
void expectPayload(const UnifiedUpdateMsg& m, const Payload& want) {
    Payload got = updatemsgRead(m);
    EXPECT_EQ(got.segments, want.segments);
    EXPECT_EQ(got.segment, want.segment);
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.colour, want.colour);
    EXPECT_EQ(got.flag, want.flag);
    EXPECT_EQ(got.mergeMap, want.mergeMap);
    EXPECT_EQ(got.elements, want.elements);
    EXPECT_EQ(got.element, want.element);
}

// Each constructor sets its payload and leaves the rest at the unset values:
// empty segments, null segment, index 0, black, flag 0, empty map, no
// elements, default element.
TEST(UnifiedUpdateMsg, EachConstructorSetsOnlyItsPayload) {
    Segs s;
    PList<GenericSegment*> list;
    list.add(&s.a);
    list.add(&s.b);
    // Holds other segments than list does, so a message that mixed up its two kinds of list would
    // show it.
    std::list<GenericSegment*> stdList{&s.b, &s.c};
    Element el("Leaves", 4);
    el.addSegment(&s.a);
    std::list<Element> els{Element("Stem", 1), Element("Petal", 2)};
    GColor red(255, 0, 0);
    std::vector<int> map{2, 0, 1};

    struct Row {
        const char* name;
        // A function and not a finished message: each message is built in the loop and lives just
        // for its own check. The lambdas capture by reference, so the locals above must stay alive
        // until the loop ends.
        std::function<UnifiedUpdateMsg()> make;
        Payload want;
    };
    std::vector<Row> rows = {
        {"id only", [&] { return UnifiedUpdateMsg(270); }, Payload()},
        {"segments", [&] { return UnifiedUpdateMsg(256, list); }, Payload().segs({&s.a, &s.b})},
        {"segments and element", [&] { return UnifiedUpdateMsg(286, list, el); }, Payload().segs({&s.a, &s.b}).el(el)},
        {"segments and flag", [&] { return UnifiedUpdateMsg(274, list, 5); }, Payload().segs({&s.a, &s.b}).flg(5)},
        {"std::list", [&] { return UnifiedUpdateMsg(258, stdList); }, Payload().segs({&s.b, &s.c})},
        {"segment", [&] { return UnifiedUpdateMsg(259, &s.c); }, Payload().seg(&s.c)},
        {"segment and index", [&] { return UnifiedUpdateMsg(264, &s.c, 7); }, Payload().seg(&s.c).idx(7)},
        {"colour", [&] { return UnifiedUpdateMsg(268, red); }, Payload().col(red)},
        {"flag", [&] { return UnifiedUpdateMsg(267, 1); }, Payload().flg(1)},
        {"merge map", [&] { return UnifiedUpdateMsg(273, map); }, Payload().map(map)},
        {"element", [&] { return UnifiedUpdateMsg(282, el); }, Payload().el(el)},
        {"elements and element", [&] { return UnifiedUpdateMsg(283, els, el); }, Payload().els(els).el(el)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UnifiedUpdateMsg m = r.make();
        expectPayload(m, r.want);
    }
    // The id is checked apart from the table, here on the constructor with the most arguments.
    EXPECT_EQ(UnifiedUpdateMsg(283, els, el).getMessageId(), 283);
    // An unset colour cannot be told from a black one, since the default colour is black.
    EXPECT_EQ(GColor(), GColor(0, 0, 0));
}

TEST(UnifiedUpdateMsg, StdListDropsNullSegmentsAndKeepsOrder) {
    Segs s;
    // Nulls at the start, in the middle and at the end: six entries go in and three segments are
    // kept, in the order c, a, b.
    std::list<GenericSegment*> in{nullptr, &s.c, nullptr, &s.a, &s.b, nullptr};
    UnifiedUpdateMsg m(260, in);
    EXPECT_EQ(toVector(m.getSegments()), (std::vector<GenericSegment*>{&s.c, &s.a, &s.b}));
    // A copy: later changes of the caller's list do not reach it.
    in.clear();
    EXPECT_EQ(m.getSegments().length(), 3);
}

TEST(UnifiedUpdateMsg, PListIsReferencedAndLaterChangesShow) {
    Segs s;
    PList<GenericSegment*> list;
    list.add(&s.a);
    UnifiedUpdateMsg m(266, list);
    // Added after the message was made, and still seen through it. The message holds no list of
    // its own here, so it must not be read once the caller's list is gone.
    list.add(&s.b);
    EXPECT_EQ(&m.getSegments(), &list);
    EXPECT_EQ(toVector(m.getSegments()), (std::vector<GenericSegment*>{&s.a, &s.b}));
}

TEST(UnifiedUpdateMsg, PayloadsOtherThanPListAreCopies) {
    Element el("A", 1);
    std::vector<int> map{1, 2};
    GColor c(1, 2, 3);
    std::list<Element> els{Element("B", 2)};
    UnifiedUpdateMsg withEl(282, el), withMap(273, map), withColour(268, c), withEls(284, els, el);
    // From here on each source is changed after its message was built. A payload held by reference
    // would show the new name, the third number, the other colour or an empty list.
    el.setName("changed");
    map.push_back(3);
    c = GColor(9, 9, 9);
    els.clear();
    EXPECT_EQ(withEl.getElement().getName(), PString("A"));
    EXPECT_EQ(withMap.getMergeMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(withColour.getColour(), GColor(1, 2, 3));
    EXPECT_EQ(withEls.getElements().size(), 1u);
}

TEST(UnifiedUpdateMsg, CopyOfAnOwnListMessageUsesItsOwnCopy) {
    Segs s;
    std::list<GenericSegment*> in{&s.a, &s.b};
    auto source = std::make_unique<UnifiedUpdateMsg>(256, in);
    UnifiedUpdateMsg copy(*source);
    // Were the copy to point at the list inside the source, it would be left with a dangling
    // reference once the source is destroyed below.
    EXPECT_NE(&copy.getSegments(), &source->getSegments());
    // Starts as an id-only message with an empty list, so the assignment has to replace both the
    // id and the segments it had.
    UnifiedUpdateMsg assigned(1);
    assigned = *source;
    EXPECT_NE(&assigned.getSegments(), &source->getSegments());
    // The source may go first: the copies still read their segments.
    source.reset();
    EXPECT_EQ(toVector(copy.getSegments()), (std::vector<GenericSegment*>{&s.a, &s.b}));
    EXPECT_EQ(toVector(assigned.getSegments()), (std::vector<GenericSegment*>{&s.a, &s.b}));
    EXPECT_EQ(assigned.getMessageId(), 256);
    // An id-only message copies to an empty list of its own.
    UnifiedUpdateMsg none(278);
    UnifiedUpdateMsg noneCopy(none);
    // The rule holds for an empty list as well: the copy does not share the one inside none.
    EXPECT_NE(&noneCopy.getSegments(), &none.getSegments());
    EXPECT_EQ(noneCopy.getSegments().length(), 0);
}

TEST(UnifiedUpdateMsg, CopyOfACallerListMessageRefersToTheCallersList) {
    Segs s;
    PList<GenericSegment*> list;
    list.add(&s.a);
    UnifiedUpdateMsg m(275, list, 3);
    const UnifiedUpdateMsg& same = m;
    m = same;  // self-assignment keeps it
    UnifiedUpdateMsg copy(m);
    // Neither the self-assignment nor the copy turns the reference into a list of their own: the
    // address is still the caller's. So list must outlive copy as well as m.
    EXPECT_EQ(&copy.getSegments(), &list);
    EXPECT_EQ(copy.getFlag(), 3);
}

TEST(DesUpdateMsg, CarriesItsIdThroughCopies) {
    DesUpdateMsg m(3);
    DesUpdateMsg c(m);
    DesUpdateMsg a(9);
    a = m;
    const DesUpdateMsg& itself = a;
    // Assigning the message to itself must leave the id 3 it has just taken over from m.
    a = itself;
    EXPECT_EQ(c.getMessageId(), 3);
    EXPECT_EQ(a.getMessageId(), 3);
    // Observers are handed this base type, so the id has to be readable without knowing the
    // derived class.
    const PUpdateMessage& base = m;
    EXPECT_EQ(base.getMessageId(), 3);
}

// Observers receive the message itself through the design's subject.
TEST(UpdateMessages, ReachObserversThroughTheDesign) {
    // Notes what it is told. The two -1 values tell a call that never came from one with id 0 or
    // an empty list, and segments also stays -1 for a message of another type, because the cast
    // then gives null.
    struct Obs : PObserver {
        void update(PSubject* s, const PUpdateMessage& m) override {
            subject = s;
            id = m.getMessageId();
            // Read during the call and kept as a number: the message is a temporary of the notify
            // call and is gone when that statement ends.
            if (auto* u = dynamic_cast<const UnifiedUpdateMsg*>(&m)) segments = u->getSegments().length();
        }
        PString getObserverName() override { return "obs"; }
        PSubject* subject = nullptr;
        int id = -1;
        int segments = -1;
    } obs;
    UnifiedDesign design;
    // obs is declared before design and so destroyed after it; the design never holds a pointer to
    // an observer that is already gone.
    design.attach(&obs);
    GenericSegment seg;
    PList<GenericSegment*> list;
    list.add(&seg);
    design.notify(UnifiedUpdateMsg(256, list));
    EXPECT_EQ(obs.subject, &design);
    EXPECT_EQ(obs.id, 256);
    EXPECT_EQ(obs.segments, 1);
}

}  // namespace
