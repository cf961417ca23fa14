/*
 * Links documents to their views and to the template that made them, and undoes those links on
 * closing. OpenDocumentFile makes the document, then the frame, whose WM_CREATE makes the view and
 * adds it to the document, and only then calls OnNewDocument and InitialUpdateFrame. Closing runs
 * the other way: the frames go first, their views drop out of the list, and the document goes
 * last. The links are raw pointers held on both sides, so the destructors here and in CView clear
 * the other side's pointer.
 */
#include "mfc/CDocument.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CObject)
IMPLEMENT_DYNAMIC(CDocTemplate, CObject)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Without this, a view that outlives the document would call RemoveView on freed memory from
    // its own destructor.
    for (CView* v : views_) v->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    return TRUE;
}

void CDocument::OnCloseDocument() {
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the last view going must not delete the document now
    // Each pass must shorten the list or the loop would not end. The front is read afresh because
    // destroying one frame can take several views with it.
    while (!views_.empty()) {
        CView* view = views_.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (!frame) {
            // Unlinked first, because the view object is deleted along with its window.
            RemoveView(view);
            view->DestroyWindow();
            continue;
        }
        PreCloseFrame(frame);
        // Destroying the frame destroys its views, which leave the list.
        frame->DestroyWindow();
        if (!views_.empty() && views_.front() == view) RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    // Called while the object is still whole, so that a derived class's override runs; the
    // destructor does not call it.
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    views_.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const {
    // A POSITION is a 1-based index dressed as a pointer, which leaves null free to mean the end.
    // With two views the walk starts at 1, GetNextView returns views_[0] and moves to 2, then
    // returns views_[1] and sets null.
    return views_.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& pos) const {
    auto i = reinterpret_cast<uintptr_t>(pos);
    if (i == 0 || i > views_.size()) {
        pos = nullptr;
        return nullptr;
    }
    CView* v = views_[i - 1];
    pos = i < views_.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return v;
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments() {
    // Documents() returns a copy, so a document that deletes itself and leaves the template does
    // not disturb this loop.
    for (CDocument* d : Documents()) d->OnCloseDocument();
}

void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* doc) {
    if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* o = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(o);
    if (!doc) {
        delete o;
        return nullptr;
    }
    // A virtual call: the single-document template also records the document as its open one.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*) {
    CObject* o = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(o);
    if (!frame) {
        delete o;
        return nullptr;
    }
    CCreateContext context;
    const CRuntimeClass* viewClass = m_pViewClass;
    context.m_pNewViewClass = [viewClass]() -> CView* {
        CObject* v = viewClass ? viewClass->CreateObject() : nullptr;
        auto* view = dynamic_cast<CView*>(v);
        if (!view) delete v;
        return view;
    };
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    if (!frame->Create(nullptr, nullptr, WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0, &context)) {
        // A frame whose window was made deletes itself with it; one never made is deleted here.
        if (!frame->GetSafeHwnd()) delete frame;
        return nullptr;
    }
    return frame;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
    CDocTemplate::RemoveDocument(doc);
    if (m_pOnlyDoc == doc) m_pOnlyDoc = nullptr;
}

std::vector<CDocument*> CSingleDocTemplate::Documents() const {
    return m_pOnlyDoc ? std::vector<CDocument*>{m_pOnlyDoc} : std::vector<CDocument*>{};
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    (void)path;
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a failed frame must not delete the document under us
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    // Runs before InitialUpdateFrame, so the view's OnInitialUpdate finds the document already set
    // up.
    if (!doc->OnNewDocument()) {
        // The frame goes before the document, so the view can still take itself off a live
        // document's list.
        frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}
