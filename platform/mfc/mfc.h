// The application framework's base classes, as far as the suite's libraries
// and programs use them. One window system lies under this kit and the
// in-house window library (win32), so a message means the same in both.
#pragma once
#include "mfc/CRuntimeClass.h"
#include "win32/windows.h"
#include <memory>
#include <string>
#include <vector>

typedef const char* LPCTSTR;

class CCmdTarget;
class CArchive;

// Message maps are static tables: each class that declares one answers its
// own entries and the map of its base. An entry's handler calls the member
// function with the arguments its message carries (CWnd.h makes the window
// entries).
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, UINT id, WPARAM wp, LPARAM lp);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // 0 ends the table
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using TheClass [[maybe_unused]] = theClass;                                   \
        typedef baseClass TheBaseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr }                                                                       \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

class CObject {
public:
    virtual ~CObject() = default;
    // The object's run-time class (CObject's own unless the class declares one).
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    // Whether the object is of that class or one derived from it.
    BOOL IsKindOf(const CRuntimeClass* c) const { return GetRuntimeClass()->IsDerivedFrom(c); }
    // Stores the object's fields into the archive or loads them, by its
    // direction; throws the archive's exceptions on a short or damaged file.
    virtual void Serialize(CArchive& ar) { (void)ar; }
    static const CRuntimeClass classCObject;
};

// A class that can receive commands through its message map.
class CCmdTarget : public CObject {
public:
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    // The entry for a message, searched in this class's map and then its
    // bases'; null when none handles it.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
    // Calls the command handler (ON_COMMAND, ON_BN_CLICKED ...) for the
    // code and id; FALSE when none.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

// Exceptions of the framework are thrown as pointers and freed by Delete.
class CException : public CObject {
public:
    void Delete() { delete this; }
    // Shows the error's text in a message box with the icon style; answers
    // the box's answer.
    virtual int ReportError(UINT type = 0x10, UINT messageId = 0);
    // The error's text, cut to the buffer.
    virtual BOOL GetErrorMessage(char* buffer, UINT size) const;
};
// The exception a failed data exchange throws (the user was told already).
class CUserException : public CException {};
// A resource (a window class, a picture) could not be made.
class CResourceException : public CException {};
[[noreturn]] void AfxThrowUserException();

// A message box with the application's name as caption (kit "win32"):
// IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

// The command messages' entries: ON_COMMAND and the control notifications.
#define AFX_CALL(expr)                                                \
    [](CCmdTarget* t_, UINT id_, WPARAM wp_, LPARAM lp_) -> LRESULT { \
        (void)id_, (void)wp_, (void)lp_;                              \
        auto* self_ = static_cast<TheClass*>(t_);                     \
        expr;                                                         \
        return 0;                                                     \
    }
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_CALL(self_->fn())},
#define ON_COMMAND_RANGE(first, last, fn) \
    {WM_COMMAND, 0, static_cast<UINT>(first), static_cast<UINT>(last), AFX_CALL(self_->fn(id_))},
#define ON_CONTROL(code, id, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AFX_CALL(self_->fn())},
// A notification of any control in first..last; the handler gets the id.
#define ON_CONTROL_RANGE(code, first, last, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), AFX_CALL(self_->fn(id_))},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(0, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(0x0300, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(0x0200, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(1, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(8, id, fn)

class CWinApp;
class CWnd;
class CDocTemplate;

// The state of one module of the framework: a library with its own
// application object and resources keeps one (AfxGetStaticModuleState in its
// own code); the program's is AfxGetAppModuleState(). While a library's
// state is current, AfxGetApp answers its application object and resources
// are looked up in its module first.
struct AFX_MODULE_STATE {
    explicit AFX_MODULE_STATE(const char* resourceModule) : m_resourceModule(resourceModule ? resourceModule : "") {}
    CWinApp* m_pCurrentWinApp = nullptr;
    std::string m_resourceModule;  // "" for the program's own
};
// The program's module state.
AFX_MODULE_STATE* AfxGetAppModuleState();
// The module state current on this thread (the program's when none was
// switched to).
AFX_MODULE_STATE* AfxGetModuleState();
// Makes a module state current for the guard's life; the one before comes
// back when the guard goes.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* previous_;
    std::string previousResources_;
};
#define AFX_STATE_JOIN2(a, b) a##b
#define AFX_STATE_JOIN(a, b) AFX_STATE_JOIN2(a, b)
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 AFX_STATE_JOIN(_ctlState, __LINE__)(p);

// An application object. A library built as an extension of the framework
// keeps one static instance for its life; a regular library names its own
// module state, whose application object it becomes.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    CWinApp(LPCTSTR lpszAppName, AFX_MODULE_STATE* moduleState);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The default printer's settings; FALSE: the machine has no printer.
    BOOL GetPrinterDeviceDefaults(void* printDlg);

    // Takes the template into the application's list (owned from then on).
    void AddDocTemplate(CDocTemplate* docTemplate);
    // Asks every document of every template to close (OnCloseDocument).
    void CloseAllDocuments(BOOL endSession);
    // The application's commands not handled by its own map.
    BOOL OnCmdMsg(UINT id, int code) override;

    // Null when the object was made without a name.
    LPCTSTR m_pszAppName;
    // The application's main window (not owned); cleared when it is destroyed.
    CWnd* m_pMainWnd = nullptr;

private:
    AFX_MODULE_STATE* moduleState_ = nullptr;
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

// The application object: the one made last that still lives (a program's
// own is made after those of the libraries it loads).
CWinApp* AfxGetApp();
