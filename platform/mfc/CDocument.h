// Documents and their templates: a document holds the data its views show;
// a single-document template makes a document with its frame and first
// view, and holds its one open document.
#pragma once
#include "mfc/CFrameWnd.h"
#include "mfc/CStringList.h"
#include <vector>

class CDocTemplate;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    // Leaves the template's list.
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // A new, empty document: TRUE when it can be used.
    virtual BOOL OnNewDocument();
    // Closes the document: destroys its views' frames, empties it and, when
    // auto-delete is set, deletes it.
    virtual void OnCloseDocument();
    // Empties the document's data.
    virtual void DeleteContents() {}
    // The frame of one of its views is about to close.
    virtual void PreCloseFrame(CFrameWnd* frame) { (void)frame; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    // The views in the order they were added.
    const std::vector<CView*>& GetViews() const { return views_; }
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetTitle(LPCTSTR title) { m_strTitle = title ? title : ""; }
    const CString& GetTitle() const { return m_strTitle; }

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;  // not owned
    CString m_strTitle;

private:
    std::vector<CView*> views_;  // not owned: a view deletes itself with its window
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The template of a resource number and the classes it makes (each must
    // be dynamically creatable).
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // A new document with its frame and view; with no path, a new empty
    // one. Null when any of them cannot be made.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    // Asks every document of the template to close.
    virtual void CloseAllDocuments();
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    virtual std::vector<CDocument*> Documents() const = 0;

    // Makes a document of the template's class; null when it cannot.
    CDocument* CreateNewDocument();
    // Makes a frame of the template's class for the document with its view;
    // null when it cannot.
    CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    UINT m_nIDResource;

protected:
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    // Its open document no longer names it.
    ~CSingleDocTemplate() override;
    // A new document in a new frame that becomes the application's main
    // window; the frame is shown when makeVisible.
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    std::vector<CDocument*> Documents() const override;

private:
    CDocument* m_pOnlyDoc = nullptr;  // not owned
};
