// The catalog's categories of levels A, B and C and the paths linking them,
// loaded once into memory, with editing operations kept in memory only.
#pragma once
#include "mfc/CString.h"
#include "odbc/CDatabase.h"
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// One category.
struct CBABCGroup {
    CString m_strName;   // group_name trimmed and upper-cased at load
    CString m_strLevel;  // "A", "B" or "C" as stored (compared exactly)
    int32_t m_nId = 0;
    int32_t m_nState = 0;  // 0 loaded, 1 changed, 2 added
    int32_t m_bDeleted = 0;
    int32_t m_nMark = 0;  // scratch flag of the children and parents queries
};

// One row of the category paths: (a, b, -1) links an A category to a B one,
// (a, b, c) a C category below b below a; 0 or below means no category.
class CBABCTreePath {
public:
    CBABCTreePath(int32_t a, int32_t b, int32_t c, int32_t state) : m_nA(a), m_nB(b), m_nC(c), m_nState(state) {}
    virtual ~CBABCTreePath() = default;
    int32_t m_nA, m_nB, m_nC;
    int32_t m_nState;  // 0 loaded, 1 added or changed
    int32_t m_bDeleted = 0;
};

// Categories handed to a caller: the model keeps them.
using CBABCGroupList = std::vector<CBABCGroup*>;
using CBABCPathList = std::vector<CBABCTreePath*>;

class CBABCGroups {
public:
    // Empty, on the connection (not owned; may be null or closed).
    explicit CBABCGroups(CDatabase* database);
    virtual ~CBABCGroups();
    CBABCGroups(const CBABCGroups&) = delete;
    CBABCGroups& operator=(const CBABCGroups&) = delete;

    // Clears the model and reads both tables; what cannot be read is left
    // out without a word. Always 0.
    int LoadTree();
    // Append the non-deleted categories of one level, in model order; 0.
    int GetAGroups(CBABCGroupList& list) const { return levelGroups("A", list); }
    int GetBGroups(CBABCGroupList& list) const { return levelGroups("B", list); }
    int GetCGroups(CBABCGroupList& list) const { return levelGroups("C", list); }
    // For an A or B category: answer = 1 when it has a sub-category, else 0;
    // for none, a C or a deleted category the answer is left as it was. 0.
    int HasChildren(const CBABCGroup* group, int& answer) const;
    // Appends the category's sub-categories (parents), each once, in the
    // order of the paths naming them; 0.
    int GetChildren(const CBABCGroup* group, CBABCGroupList& list);
    int GetParents(const CBABCGroup* group, CBABCGroupList& list);
    CBABCGroup* FindGroup(int32_t id) const;
    CBABCGroup* FindGroupByName(const CString& name, const CString& level, bool anyLevel) const;
    CBABCTreePath* FindPath(int32_t a, int32_t b, int32_t c) const;
    int GetPathsOf(const CBABCGroup* group, CBABCPathList& list) const;

    // Editing: 0 when done; "refused" answers 1 and changes nothing.
    int AddGroup(CBABCGroup*& out, const CString& name, const CString& level, int32_t parentId);
    int ChangeGroup(CBABCGroup* group, int32_t newId, const CString& newName, const CString& newLevel);
    int DeleteGroup(CBABCGroup* group);
    int LinkGroups(int32_t idX, int32_t idY);
    // Appends the path (a, b, c) unless one holds these numbers already or a
    // number names a category of another level; out is the new path.
    virtual int AddPath(CBABCTreePath*& out, int32_t a, int32_t b, int32_t c);
    int SetPath(CBABCTreePath* path, int32_t a, int32_t b, int32_t c);
    // The next free category number (loading the tables first when none is
    // known yet).
    int32_t NextGroupId();
    void MarkGroup(CBABCGroup* group, int32_t mark) {
        if (group) group->m_nMark = mark;
    }
    // Deletes every category and path (the highest number stays known).
    void ClearTree();
    // Has no effect; 0.
    virtual int Reserved() { return 0; }

    const std::vector<std::unique_ptr<CBABCGroup>>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<CBABCTreePath>>& Paths() const { return m_paths; }

private:
    // Categories by number and paths by each of their numbers, in model
    // order, made again after any change, so that a whole tree is read in
    // time linear in its size.
    struct Index {
        bool valid = false;
        std::unordered_map<int32_t, CBABCGroup*> groups;  // the first non-deleted of each number
        std::unordered_map<int32_t, CBABCPathList> byA, byB, byC;
    };
    const Index& index() const;
    void touch() { m_index.valid = false; }
    static const CBABCPathList& pathsOf(const std::unordered_map<int32_t, CBABCPathList>& map, int32_t id);
    mutable Index m_index;
    int levelGroups(const char* level, CBABCGroupList& list) const;
    bool levelsFit(int32_t a, int32_t b, int32_t c) const;
    std::vector<std::unique_ptr<CBABCGroup>> m_groups;
    std::vector<std::unique_ptr<CBABCTreePath>> m_paths;
    CDatabase* m_pDatabase;
    int32_t m_nHighestId = -1;
};
