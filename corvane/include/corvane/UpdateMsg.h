// The update messages that tell a design's observers what changed. A sender
// builds one on the stack and hands it to the design's notify; no observer
// keeps it.
#pragma once
#include "besko/PList.h"
#include "corvane/corvane_export.h"
#include "fosmere/Element.h"
#include "fosmere/fosmere.h"
#include "kestrow/GColor.h"
#include <list>
#include <vector>

class GenericSegment;
struct PStitch;
using PStcNode = PStitch;

// The message codes, from the one table.
enum UnifiedUpdateCode {
#define UNIFIED_UPDATE_CODE(name, code) name = code,
#include "corvane/UpdateCodes.def"
};
enum StitchUpdateCode {
#define STITCH_UPDATE_CODE(name, code) name = code,
#include "corvane/UpdateCodes.def"
};

// A message that carries only its id.
class CORVANE_API DesUpdateMsg : public PUpdateMessage {
public:
    explicit DesUpdateMsg(int id) : id_(id) {}
    DesUpdateMsg(const DesUpdateMsg& o) : PUpdateMessage(o), id_(o.id_) {}
    DesUpdateMsg& operator=(const DesUpdateMsg& o);
    ~DesUpdateMsg() override;
    // What changed.
    int getMessageId() const override { return id_; }

private:
    int id_;
};

// A message with an id and one of several payloads. The constructors taking a
// PList keep a pointer to the caller's list, which must outlive the notify;
// every other payload is copied.
class CORVANE_API UnifiedUpdateMsg : public PUpdateMessage {
public:
    explicit UnifiedUpdateMsg(int id);
    UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments);
    UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments, const Element& element);
    UnifiedUpdateMsg(int id, const PList<GenericSegment*>& segments, int flag);
    // The non-null entries, in order, are copied into the message's own list.
    UnifiedUpdateMsg(int id, const std::list<GenericSegment*>& segments);
    UnifiedUpdateMsg(int id, GenericSegment* segment);
    UnifiedUpdateMsg(int id, GenericSegment* segment, int index);
    UnifiedUpdateMsg(int id, const GColor& colour);
    UnifiedUpdateMsg(int id, int flag);
    UnifiedUpdateMsg(int id, const std::vector<int>& mergeMap);
    UnifiedUpdateMsg(int id, const Element& element);
    UnifiedUpdateMsg(int id, const std::list<Element>& elements, const Element& element);
    // A copy of a message that used its own list uses its own copy of it; a
    // copy of one that refers to a caller's list refers to the same list.
    UnifiedUpdateMsg(const UnifiedUpdateMsg& o);
    UnifiedUpdateMsg& operator=(const UnifiedUpdateMsg& o);
    ~UnifiedUpdateMsg() override;

    // What changed; the payload says where.
    int getMessageId() const override { return id_; }
    const PList<GenericSegment*>& getSegments() const { return *segments_; }
    GenericSegment* getSegment() const { return segment_; }
    int getIndex() const { return index_; }
    const GColor& getColour() const { return colour_; }
    int getFlag() const { return flag_; }
    const std::vector<int>& getMergeMap() const { return mergeMap_; }
    std::list<Element> getElements() const { return elements_; }
    Element getElement() const { return element_; }

private:
    int id_;
    PList<GenericSegment*> ownSegments_;      // never owns the segments
    const PList<GenericSegment*>* segments_;  // ownSegments_ or the caller's list
    GenericSegment* segment_ = nullptr;       // not owned
    int index_ = 0;
    GColor colour_;
    int flag_ = 0;
    std::vector<int> mergeMap_;
    std::list<Element> elements_;
    Element element_;
};

// A message about stitches of a stitch design: a node and its index, a list
// of nodes, a list of indices, as the kind (StitchUpdateCode) says. The nodes
// are not owned; the lists are copies. A moved stitch (PUM_StitchMoved)
// carries the index -1 whatever index its sender gives.
class CORVANE_API PchUpdateMsg : public DesUpdateMsg {
public:
    explicit PchUpdateMsg(int id) : DesUpdateMsg(id), index_(indexOfKind(0)) {}
    PchUpdateMsg(const PchUpdateMsg& o) = default;
    PchUpdateMsg& operator=(const PchUpdateMsg& o) = default;
    ~PchUpdateMsg() override;

    const PList<PStcNode*>& getNodes() const { return nodes_; }
    const PList<int>& getIndices() const { return indices_; }
    PStcNode* getStitchNode() const { return node_; }
    int getStitchIndex() const { return index_; }
    void setStitch(PStcNode* node, int index) {
        node_ = node;
        index_ = indexOfKind(index);
    }
    void setNodes(const PList<PStcNode*>& nodes, int index) {
        nodes_ = nodes;
        index_ = indexOfKind(index);
    }
    void setIndices(const PList<int>& indices) { indices_ = indices; }
    void setLists(const PList<PStcNode*>& nodes, const PList<int>& indices) {
        nodes_ = nodes;
        indices_ = indices;
    }
    void setIndex(int index) { index_ = indexOfKind(index); }

private:
    int indexOfKind(int index) const { return getMessageId() == PUM_StitchMoved ? -1 : index; }
    PList<PStcNode*> nodes_;
    PList<int> indices_;
    PStcNode* node_ = nullptr;
    int index_ = 0;
};
