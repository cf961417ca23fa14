#include "pathtools/PathSegCreator.h"
#include "editcmds/AddSegListCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWin.h"
#include "pathtools/CreateSimplePathCommand.h"

StitchClientBase* buildEnteredSegment(DozWin* window, PathSeg& segment,
                                      const std::list<std::unique_ptr<CreateSimplePathCommand>>& paths,
                                      const PList<PSetting*>& settings, StitchClientFactory* factory,
                                      StitchClientPostProcessFactory* postProcess) {
    auto* design = window ? dynamic_cast<UnifiedDesign*>(window->getGenericSegDesign()) : nullptr;
    if (!design || !factory) return nullptr;
    for (const auto& command : paths) {
        if (!command || !command->getSimplePath()) continue;
        command->execute();
        // The design keeps the path alive as long as anything refers to it.
        segment.addSimplePath(design->adoptSimplePath(std::unique_ptr<SimplePath>(command->takeSimplePath())));
    }
    std::unique_ptr<StitchClientPath> clientPath = segment.getStitchClientPath();
    if (!clientPath) return nullptr;
    std::unique_ptr<StitchClientBase> made(factory->createClient(*clientPath));
    if (!made) return nullptr;
    StitchClientBase* client = design->adoptStitchClient(std::move(made));
    segment.addStitchClient(client);
    segment.setAllSettings(settings);
    segment.assignIdentityXForm();
    // The entry goes near the stop of the path segment before.
    int previous = window->isInsertingInside() ? window->getInsertIndex() - 1 : design->numSegs() - 1;
    DPoint stop;
    int hasStop = 0;
    if (auto* before = previous >= 0 ? dynamic_cast<PathSeg*>(design->segment(previous)) : nullptr) {
        for (int i = before->getNumClients() - 1; i >= 0 && !hasStop; --i) {
            DPoint p;
            StitchClientQuery_GetStop query(p);
            if (before->getClient(i).get() && before->getClient(i)->query(query) == 0) {
                stop = p;
                hasStop = 1;
            }
        }
    }
    if (postProcess) {
        std::unique_ptr<StitchClientPostProcess> post(
            postProcess->createPostProcess(*clientPath, hasStop ? &stop : nullptr));
        (void)post;
    }
    return client;
}

PathSegCreator::PathSegCreator(DozWin* window, PathSeg* segment, const PList<PSetting*>* settings,
                               const std::list<CreateSimplePathCommand*>& paths, StitchClientFactory* factory,
                               StitchClientPostProcessFactory* postProcess, int insertFlag)
    : PunchCmd(window), dozwin_(window), segment_(segment), pending_(segment) {
    for (CreateSimplePathCommand* c : paths) paths_.emplace_back(c);
    if (!window || !segment) return;
    needle_ = window->getCurrentNeedle() + 1;
    if (settings)
        for (int i = 0; i < settings->length(); ++i)
            if (PSetting* s = (*settings)[i]) settings_.add(s->copy());
    client_ = buildEnteredSegment(window, *segment, paths_, settings_.getSettings(), factory, postProcess);
    if (!client_) return;
    GenericSegDesign* design = window->getGenericSegDesign();
    if (!design) return;
    insert_ = std::make_unique<AddSegListCmd>(window, design->numSegs(), pending_.release(), insertFlag);
}

PathSegCreator::~PathSegCreator() = default;

int PathSegCreator::canPreserveStcEdits() { return insert_ ? insert_->canPreserveStcEdits() : 1; }

int PathSegCreator::execute() {
    if (paths_.empty() || !insert_) {
        if (dozwin_) dozwin_->repaint(1);
        return 0;
    }
    beginExecute();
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
