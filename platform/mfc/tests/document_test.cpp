// Documents, templates, form views and a library's module state: a
// single-document template makes the document with its frame and form view,
// closing the frame deletes the document once, and while a library's state
// is current its application and resources are the ones found.
#include "mfc/CDocument.h"
#include "mfc/CFormView.h"
#include "win32/dialog.h"
#include "win32/libresource.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds a document, frame and form view from their runtime classes through a single-document
// template, and switches module states to see which application and strings are found. The
// template makes the objects itself, so the test reaches them through the application's main
// window and the frame's active view, and tallies constructions and destructions in a shared
// counter. One library state serves all the tests here, and each switch to it lasts until its
// enclosing scope ends.
struct Counts {
    int documents = 0;
    int deleted = 0;
};
Counts counts;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc() { ++counts.documents; }
    ~CTestDoc() override { ++counts.deleted; }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

const DialogItem kFormItems[] = {{WC_EDIT, 301, "", WS_VISIBLE, 4, 4, 60, 12}};
// The closing 1 is the number of entries in kFormItems and has to grow with that array.
const DialogTemplate kForm{WS_CHILD, "", "MS Sans Serif", 8, 0, 0, 200, 100, kFormItems, 1};

class CTestForm : public CFormView {
    DECLARE_DYNCREATE(CTestForm)
public:
    // The id has to match the one the test registers kForm under and passes to the template.
    CTestForm() : CFormView(9128) {}
    int updates = 0;
    void OnInitialUpdate() override {
        CFormView::OnInitialUpdate();
        ++updates;
    }
};
IMPLEMENT_DYNCREATE(CTestForm, CFormView)

AFX_MODULE_STATE* libraryState() {
    // Built on the first call and kept for the process, so every caller gets the same address and
    // the state made current is the one the application was registered with.
    static AFX_MODULE_STATE state("TESTLIB");
    return &state;
}

std::string loadString(UINT id) {
    char buf[64];
    // With no module named, the lookup follows the current module state, which is what the tests
    // observe. A string over 63 characters would be cut to fit the buffer.
    LoadString(nullptr, id, buf, sizeof buf);
    return buf;
}

}  // namespace

TEST(MfcDocument, TemplateMakesDocumentFrameAndFormViewAndClosingDeletesTheDocumentOnce) {
    platform::resources::addTestDialogTemplate(MAKEINTRESOURCE(9128), kForm);
    // The tallies are global, so they start from zero here whatever ran before.
    counts = {};
    CWinApp app("Docs", libraryState());
    AFX_MANAGE_STATE(libraryState())
    auto* tmpl =
        new CSingleDocTemplate(9128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestForm));
    app.AddDocTemplate(tmpl);
    // A null path asks for a new, empty document instead of reading a file.
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    auto* view = dynamic_cast<CTestForm*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(view->updates, 1);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_NE(view->GetDlgItem(301), nullptr);
    EXPECT_GT(view->GetTotalSize().cx, 0);
    EXPECT_EQ(frame->GetActiveDocument(), doc);

    // SendMessage returns after the close has been handled, so the effects can be checked at once.
    // From here doc, view and frame must not be used.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(tmpl->Documents().empty());
    // A new document comes from the same template.
    ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(counts.documents, 2);
    app.m_pMainWnd->SendMessage(WM_CLOSE);
    EXPECT_EQ(counts.deleted, 2);
}

TEST(MfcModuleState, ALibrarysStateMakesItsApplicationAndResourcesCurrent) {
    CWinApp program("Program");
    CWinApp library("Library", libraryState());
    platform::resources::addModuleString(61001, "program's");
    platform::resources::addModuleString(61002, "only the program's");
    platform::resources::addLibraryString("TESTLIB", 61001, "library's");
    EXPECT_EQ(AfxGetApp(), &program);
    EXPECT_EQ(loadString(61001), "program's");
    {
        AFX_MANAGE_STATE(libraryState())
        EXPECT_EQ(AfxGetApp(), &library);
        EXPECT_EQ(loadString(61001), "library's");
        // The library has no 61002 of its own, so the lookup falls back to the program's string.
        EXPECT_EQ(loadString(61002), "only the program's");
        {
            // The inner switch undoes itself at its brace and brings back the library's state, not
            // the program's.
            AFX_MANAGE_STATE(AfxGetAppModuleState())
            EXPECT_EQ(loadString(61001), "program's");
        }
        EXPECT_EQ(loadString(61001), "library's");
    }
    EXPECT_EQ(AfxGetApp(), &program);
    EXPECT_EQ(loadString(61001), "program's");
}

TEST(MfcModuleState, ALibrarysWindowServesItsMessagesWithTheLibrarysState) {
    CWinApp program("Program");
    CWinApp library("Library", libraryState());
    struct Probe : CWnd {
        CWinApp* seen = nullptr;
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
            // A private message, so the messages sent during creation leave seen null.
            if (msg == WM_USER + 7) seen = AfxGetApp();
            return CWnd::WindowProc(msg, wp, lp);
        }
    } probe;
    {
        // The library's state covers the creation alone. The message below is sent with the
        // program's state current, so seeing the library's application means the window brought
        // its own state along.
        AFX_MANAGE_STATE(libraryState())
        ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(0), "probe", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    }
    probe.SendMessage(WM_USER + 7);
    EXPECT_EQ(probe.seen, &library);
    EXPECT_EQ(AfxGetApp(), &program);
}
