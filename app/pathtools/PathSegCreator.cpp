/*
 * Builds path segments from entered paths and inserts them into the window's design as an undoable
 * step. buildEnteredSegment runs the path commands, makes a stitch client over the resulting paths
 * and attaches both to the segment; one command class does this for a single segment in its
 * constructor, the other for a batch gathered through addPathSeg before execute. Until execution
 * the parts object owns paths and client while the segment merely refers to them. Execute hands
 * them to the design first, then runs the AddSegListCmd that inserts the segments.
 */
#include "pathtools/PathSegCreator.h"
#include "editcmds/AddSegListCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWin.h"
#include "pathtools/CreateSimplePathCommand.h"

EnteredSegmentParts::~EnteredSegmentParts() = default;

// Safe to reach again on redo: paths already taken are skipped and the moved-out client is null.
// Without a UnifiedDesign nothing moves, and the parts keep their ownership.
void EnteredSegmentParts::handToDesign(DozWin* window) {
    auto* design = window ? dynamic_cast<UnifiedDesign*>(window->getGenericSegDesign()) : nullptr;
    if (!design) return;
    for (const auto& command : paths)
        if (command && command->getSimplePath() && !command->isPathTaken())
            design->adoptSimplePath(std::unique_ptr<SimplePath>(command->takeSimplePath()));
    if (client) design->adoptStitchClient(std::move(client));
}

namespace {
// The stop point of the path segment before the position where the window
// inserts: the last of its clients that answers one.
bool stopBeforeInsertion(DozWin& window, UnifiedDesign& design, DPoint& stop) {
    // Inserting inside at index 5 looks at segment 4; otherwise a design of 8 segments gives 7.
    // Index 0 or an empty design gives -1, hence no stop.
    const int previous = window.isInsertingInside() ? window.getInsertIndex() - 1 : design.numSegs() - 1;
    auto* before = previous >= 0 ? dynamic_cast<PathSeg*>(design.segment(previous)) : nullptr;
    if (!before) return false;
    for (int i = before->getNumClients() - 1; i >= 0; --i) {
        DPoint p;
        StitchClientQuery_GetStop query(p);
        // A query result of 0 means the client answered and p was filled in; stop is written only
        // then, so the caller's point stays untouched on failure.
        if (before->getClient(i).get() && before->getClient(i)->query(query) == 0) {
            stop = p;
            return true;
        }
    }
    return false;
}
}  // namespace

// The returned client still belongs to parts. A null result can leave the segment already holding
// paths, or even the client, from parts, so a caller that keeps the segment must detach them
// before parts is destroyed.
StitchClientBase* buildEnteredSegment(DozWin* window, PathSeg& segment, EnteredSegmentParts& parts,
                                      const PList<PSetting*>& settings, StitchClientFactory* factory,
                                      StitchClientPostProcessFactory* postProcess, int failWithoutPostProcess) {
    auto* design = window ? dynamic_cast<UnifiedDesign*>(window->getGenericSegDesign()) : nullptr;
    if (!design || !factory) return nullptr;
    for (const auto& command : parts.paths) {
        if (!command || !command->getSimplePath()) continue;
        // Each command runs before its path joins the segment, because the client path below is
        // computed from the segment's paths as they stand then.
        command->execute();
        segment.addSimplePath(command->getSimplePath());
    }
    // The client sees the paths flattened within ten stitch units.
    std::vector<const SimplePath*> paths;
    for (const auto& p : segment.getSimplePaths()) paths.push_back(p.get());
    std::unique_ptr<StitchClientPath> clientPath =
        PathSegStitchClientPathFactory::createPath(paths, IdTrans<DPoint>(), 10 * window->getPointLength());
    if (!clientPath) return nullptr;
    parts.client.reset(factory->createClient(*clientPath));
    if (!parts.client) return nullptr;
    StitchClientBase* client = parts.client.get();
    segment.addStitchClient(client);
    segment.setAllSettings(settings);
    segment.assignIdentityXForm();
    // The entry goes near the stop of the path segment sewn before.
    if (postProcess) {
        DPoint stop;
        const bool hasStop = stopBeforeInsertion(*window, *design, stop);
        std::unique_ptr<StitchClientPostProcess> post(
            postProcess->createPostProcess(*clientPath, hasStop ? &stop : nullptr));
        // The single creator passes 0 and accepts a client without post-processing; the batch
        // passes 1 and rejects the segment.
        if (!post) return failWithoutPostProcess ? nullptr : client;
        std::list<StitchClientBaseAction*> actions;
        post->getActions(actions);
        // The actions outlive the object that listed them, so they must not depend on it once
        // applied below.
        post.reset();
        for (StitchClientBaseAction* action : actions) {
            std::unique_ptr<StitchClientBaseAction> owned(action);
            // The memento is dropped at once: these actions get no undo of their own, as they
            // belong to building a segment that is not yet inserted.
            std::unique_ptr<StitchClientMemento> memento(client->applyAction(*owned));
        }
    }
    return client;
}

// Takes ownership of the segment and the path commands at once, even when it then returns early.
// Any failure leaves insert_ null, which makes execute return 0.
PathSegCreator::PathSegCreator(DozWin* window, PathSeg* segment, const PList<PSetting*>* settings,
                               const std::list<CreateSimplePathCommand*>& paths, StitchClientFactory* factory,
                               StitchClientPostProcessFactory* postProcess, int insertFlag)
    : PunchCmd(window), dozwin_(window), segment_(segment), pending_(segment) {
    for (CreateSimplePathCommand* c : paths) parts_.paths.emplace_back(c);
    if (!window || !segment) return;
    // Read at construction, so a later needle change in the window does not affect this segment or
    // its redo. Current needle 2 is stored as 3.
    needle_ = window->getCurrentNeedle() + 1;
    if (settings)
        for (int i = 0; i < settings->length(); ++i)
            if (PSetting* s = (*settings)[i]) settings_.add(s->copy());
    client_ = buildEnteredSegment(window, *segment, parts_, settings_.getSettings(), factory, postProcess, 0);
    if (!client_) return;
    GenericSegDesign* design = window->getGenericSegDesign();
    if (!design) return;
    // From here the insert command has the segment; segment_ remains a plain pointer for execute
    // to use.
    insert_ = std::make_unique<AddSegListCmd>(window, design->numSegs(), pending_.release(), insertFlag);
}

PathSegCreator::~PathSegCreator() = default;

int PathSegCreator::canPreserveStcEdits() { return insert_ ? insert_->canPreserveStcEdits() : 1; }

int PathSegCreator::execute() {
    if (parts_.paths.empty() || !insert_) {
        if (dozwin_) dozwin_->repaint(1);
        return 0;
    }
    beginExecute();
    // The design must own the paths and client before the segment that refers to them goes in.
    parts_.handToDesign(dozwin_);
    segment_->setVirtualNeedle(needle_);
    int done = insert_->execute();
    endExecute();
    return done ? 1 : 0;
}

int PathSegCreator::undo() {
    if (!insert_ || !insert_->undo()) return 0;
    if (dozwin_) dozwin_->repaint(1);
    return 1;
}

MultiplePathSegCreator::MultiplePathSegCreator(DozWin* window, StitchClientFactory* factory,
                                               StitchClientPostProcessFactory* postProcess)
    : PunchCmd(window), dozwin_(window), factory_(factory), postProcess_(postProcess) {}

MultiplePathSegCreator::~MultiplePathSegCreator() = default;

// The path commands are taken in every case, the segment only when 1 is returned. Settings are
// copied, so the caller's list stays its own.
int MultiplePathSegCreator::addPathSeg(PathSeg* segment, const PList<PSetting*>* settings,
                                       const std::list<CreateSimplePathCommand*>& paths, int needle) {
    auto parts = std::make_unique<EnteredSegmentParts>();
    for (CreateSimplePathCommand* c : paths) parts->paths.emplace_back(c);
    if (!segment || !dozwin_) return 0;
    auto bag = std::make_unique<PSetBag>();
    if (settings)
        for (int i = 0; i < settings->length(); ++i)
            if (PSetting* s = (*settings)[i]) bag->add(s->copy());
    StitchClientBase* client =
        buildEnteredSegment(dozwin_, *segment, *parts, bag->getSettings(), factory_, postProcess_, 1);
    if (!client) {
        // The segment stays the caller's: it no longer refers to paths or a
        // client that go with this call.
        segment->setSimplePaths(PathSeg::SimplePathList());
        segment->setStitchClientList(PathSeg::StitchClientList(), 1);
        return 0;
    }
    segments_.add(segment);
    clients_.add(client);
    clientOf_[segment] = client;
    pending_.emplace_back(segment);
    parts_.push_back(std::move(parts));
    settings_.push_back(std::move(bag));
    // A needle below 1 means the window's current one: 0 with current needle 2 stores 3, while 4
    // is stored as given.
    needles_.push_back(needle >= 1 ? needle : dozwin_->getCurrentNeedle() + 1);
    return 1;
}

StitchClientBase* MultiplePathSegCreator::getStitchClientOf(const PathSeg* segment) const {
    auto found = clientOf_.find(segment);
    return found == clientOf_.end() ? nullptr : found->second;
}

int MultiplePathSegCreator::canPreserveStcEdits() { return insert_ ? insert_->canPreserveStcEdits() : 1; }

int MultiplePathSegCreator::execute() {
    // The insert command is made once, on the first execute, at the design's end as it is then;
    // redo reuses it. Segments added after that would not be in its list, so addPathSeg calls must
    // come first.
    if (!insert_ && dozwin_ && !segments_.isEmpty())
        if (GenericSegDesign* design = dozwin_->getGenericSegDesign()) {
            PList<GenericSegment*> all;
            for (PathSeg* s : segments_) all.add(s);
            for (auto& p : pending_) (void)p.release();  // the insert command's from here on
            pending_.clear();
            insert_ = std::make_unique<AddSegListCmd>(dozwin_, design->numSegs(), all);
        }
    if (!insert_) return 0;
    beginExecute();
    for (auto& p : parts_) p->handToDesign(dozwin_);
    // The list is walked, not indexed: indexing it walks it each time.
    size_t k = 0;
    for (PathSeg* s : segments_) {
        // Needles were stored in the order the segments were added, so k pairs the two lists.
        s->setVirtualNeedle(k < needles_.size() ? needles_[k] : dozwin_->getCurrentNeedle() + 1);
        ++k;
    }
    const int done = insert_->execute();
    endExecute();
    return done ? 1 : 0;
}

int MultiplePathSegCreator::undo() {
    // Before a first successful setup there is no insert command, and undo reports 0 without
    // repainting.
    if (!insert_ || !insert_->undo()) return 0;
    if (dozwin_) dozwin_->repaint(1);
    return 1;
}
