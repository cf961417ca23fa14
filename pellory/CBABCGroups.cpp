/*
 * Keeps a three-level tree of categories, A over B over C, in memory. Groups and paths are
 * separate lists: a path is a triple of group ids, one for each level, and parents and children
 * are worked out from the paths. LoadTree fills both lists from the database; the editing methods
 * change only memory, recording their work in m_nState and m_bDeleted. Deleted entries stay in the
 * lists, so a walk over them has to check the mark. Lookups by id go through an index that index()
 * rebuilds on demand, so changes to the lists or ids are paired with touch().
 */
#include "pellory/CBABCGroups.h"
#include "pellory/CDesignDatabase.h"
#include "pellory/CDesignItem.h"

namespace {
// Result of an edit that was turned down; 0 is the other result. The query methods return 0 even
// when they are given no group.
constexpr int kRefused = 1;

// The path column that names a category of this level.
int32_t columnFor(const CBABCTreePath& p, const CString& level) {
    // A level other than "A" or "B" is taken as C.
    return level == "A" ? p.m_nA : level == "B" ? p.m_nB : p.m_nC;
}
}  // namespace

CBABCGroups::CBABCGroups(CDatabase* database) : m_pDatabase(database) {}
CBABCGroups::~CBABCGroups() = default;

// Frees the groups and paths, so pointers handed out earlier are dead after this. m_nHighestId
// keeps its value.
void CBABCGroups::ClearTree() {
    m_groups.clear();
    m_paths.clear();
    touch();
}

// The index leaves out deleted groups but includes deleted paths, so users of the path lists must
// still test m_bDeleted. If two groups share an id, emplace keeps the first.
const CBABCGroups::Index& CBABCGroups::index() const {
    if (m_index.valid) return m_index;
    m_index = Index();
    for (const auto& g : m_groups)
        if (!g->m_bDeleted) m_index.groups.emplace(g->m_nId, g.get());
    for (const auto& p : m_paths) {
        m_index.byA[p->m_nA].push_back(p.get());
        m_index.byB[p->m_nB].push_back(p.get());
        m_index.byC[p->m_nC].push_back(p.get());
    }
    m_index.valid = true;
    return m_index;
}

// An unknown id gives a shared empty list, so callers can loop without a test. The reference
// should not be kept across a change to the tree, since a rebuild replaces the lists.
const CBABCPathList& CBABCGroups::pathsOf(const std::unordered_map<int32_t, CBABCPathList>& map, int32_t id) {
    static const CBABCPathList none;
    auto it = map.find(id);
    return it == map.end() ? none : it->second;
}

// Returns 0 whether or not reading worked. If reading the groups fails, those read so far stay and
// the paths are not read at all.
int CBABCGroups::LoadTree() {
    ClearTree();
    if (!m_pDatabase) return 0;
    try {
        CABCGroupRecSet set(m_pDatabase);
        set.Open();
        if (set.GetRecordCount() > 0) {
            for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
                auto g = std::make_unique<CBABCGroup>();
                // Loaded names are trimmed and upper-cased, while FindGroupByName and AddGroup
                // compare names as given, so callers should pass them in the same form.
                g->m_strName = Trim(set.m_group_name).MakeUpper();
                g->m_strLevel = set.m_level;
                g->m_nId = static_cast<int32_t>(set.m_group_id);
                if (g->m_nId > m_nHighestId) m_nHighestId = g->m_nId;
                m_groups.push_back(std::move(g));
                touch();
            }
        }
    } catch (CDBException* e) {
        // MFC exceptions caught by pointer must be released with Delete().
        e->Delete();
        return 0;
    }
    try {
        CABCTreeRecSet set(m_pDatabase);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            m_paths.push_back(std::make_unique<CBABCTreePath>(static_cast<int32_t>(set.m_a_group),
                                                              static_cast<int32_t>(set.m_b_group),
                                                              static_cast<int32_t>(set.m_c_group), 0));
        touch();
    } catch (CDBException* e) {
        e->Delete();
    }
    return 0;
}

// Appends to the list without clearing it, as the other list-filling methods do.
int CBABCGroups::levelGroups(const char* level, CBABCGroupList& list) const {
    for (const auto& g : m_groups)
        if (!g->m_bDeleted && g->m_strLevel == level) list.push_back(g.get());
    return 0;
}

CBABCGroup* CBABCGroups::FindGroup(int32_t id) const {
    const Index& i = index();
    auto it = i.groups.find(id);
    return it == i.groups.end() ? nullptr : it->second;
}

CBABCGroup* CBABCGroups::FindGroupByName(const CString& name, const CString& level, bool anyLevel) const {
    for (const auto& g : m_groups)
        if (!g->m_bDeleted && g->m_strName == name && (anyLevel || g->m_strLevel == level)) return g.get();
    return nullptr;
}

// All three ids must match; a path that ends at level B has -1 as its c, as LinkGroups creates it.
CBABCTreePath* CBABCGroups::FindPath(int32_t a, int32_t b, int32_t c) const {
    for (const auto& p : m_paths)
        if (!p->m_bDeleted && p->m_nA == a && p->m_nB == b && p->m_nC == c) return p.get();
    return nullptr;
}

int CBABCGroups::GetPathsOf(const CBABCGroup* group, CBABCPathList& list) const {
    if (!group) return 0;
    for (const auto& p : m_paths)
        if (!p->m_bDeleted && (p->m_nA == group->m_nId || p->m_nB == group->m_nId || p->m_nC == group->m_nId))
            list.push_back(p.get());
    return 0;
}

// answer is left untouched for a null, deleted or C group, so the caller must set it beforehand.
int CBABCGroups::HasChildren(const CBABCGroup* group, int& answer) const {
    if (!group || group->m_strLevel == "C" || group->m_bDeleted) return 0;
    answer = 0;
    bool isA = group->m_strLevel == "A";
    for (const CBABCTreePath* p : pathsOf(isA ? index().byA : index().byB, group->m_nId)) {
        if (p->m_bDeleted) continue;
        // An A group needs a path with a B id, a B group one with both a C and an A id. Path (5,
        // 7, -1) gives group 5 a child but not group 7; path (5, 7, 9) gives both one.
        if (isA ? p->m_nB > 0 : p->m_nC > 0 && p->m_nA > 0) {
            answer = 1;
            break;
        }
    }
    return 0;
}

// Several paths can name the same child, so m_nMark lets each into the list once: for A group 5,
// the paths (5, 7, -1), (5, 7, 9) and (5, 8, -1) give 7 and 8. The marks sit in the groups
// themselves, so two such walks must not overlap.
int CBABCGroups::GetChildren(const CBABCGroup* group, CBABCGroupList& list) {
    if (!group || group->m_strLevel == "C" || group->m_bDeleted) return 0;
    bool isA = group->m_strLevel == "A";
    const CBABCPathList& paths = pathsOf(isA ? index().byA : index().byB, group->m_nId);
    // Only the candidates' marks matter: they are cleared first.
    for (const CBABCTreePath* p : paths)
        if (CBABCGroup* g = FindGroup(isA ? p->m_nB : p->m_nC)) g->m_nMark = 0;
    for (const CBABCTreePath* p : paths) {
        if (p->m_bDeleted) continue;
        CBABCGroup* candidate = FindGroup(isA ? p->m_nB : p->m_nC);
        if (candidate && !candidate->m_nMark) {
            candidate->m_nMark = 1;
            list.push_back(candidate);
        }
    }
    return 0;
}

// The mirror of GetChildren, one level up: the A groups of a B group, or the B groups of a C
// group.
int CBABCGroups::GetParents(const CBABCGroup* group, CBABCGroupList& list) {
    if (!group || group->m_strLevel == "A" || group->m_bDeleted) return 0;
    bool isB = group->m_strLevel == "B";
    const CBABCPathList& paths = pathsOf(isB ? index().byB : index().byC, group->m_nId);
    for (const CBABCTreePath* p : paths)
        if (CBABCGroup* g = FindGroup(isB ? p->m_nA : p->m_nB)) g->m_nMark = 0;
    for (const CBABCTreePath* p : paths) {
        if (p->m_bDeleted) continue;
        CBABCGroup* candidate = FindGroup(isB ? p->m_nA : p->m_nB);
        if (candidate && !candidate->m_nMark) {
            candidate->m_nMark = 1;
            list.push_back(candidate);
        }
    }
    return 0;
}

int32_t CBABCGroups::NextGroupId() {
    // A negative m_nHighestId means that no id is known yet. The tree is then loaded first, which
    // replaces all groups in memory; if it is still negative afterwards, numbering starts at 1.
    if (m_nHighestId >= 0) return ++m_nHighestId;
    LoadTree();
    m_nHighestId = m_nHighestId < 0 ? 1 : m_nHighestId + 1;
    return m_nHighestId;
}

// Adds a group and, below level A, links it to its parent. The name must be new across all levels,
// and a deleted group still holds its name.
int CBABCGroups::AddGroup(CBABCGroup*& out, const CString& name, const CString& level, int32_t parentId) {
    out = nullptr;
    if (name.IsEmpty()) return kRefused;
    if (level != "A") {
        CBABCGroup* parent = FindGroup(parentId);
        if (!parent || parent->m_strLevel == "C") return kRefused;
    }
    for (const auto& g : m_groups)
        if (g->m_strName == name) return kRefused;
    auto g = std::make_unique<CBABCGroup>();
    g->m_nState = 2;
    g->m_strName = name;
    g->m_strLevel = level;
    // NextGroupId may reload the tree and free the parent found above, so from here on the parent
    // is known only by parentId.
    g->m_nId = NextGroupId();
    if (g->m_nId <= 0) return 0;
    CBABCGroup* added = g.get();
    m_groups.push_back(std::move(g));
    touch();
    out = added;
    if (level != "A") {
        int r = LinkGroups(parentId, added->m_nId);
        if (r != 0) {
            // LinkGroups applies the stricter rule of adjacent levels. A C group under an A parent
            // gets this far, is refused there, and is marked deleted again.
            DeleteGroup(added);
            return r;
        }
    }
    return 0;
}

int CBABCGroups::ChangeGroup(CBABCGroup* group, int32_t newId, const CString& newName, const CString& newLevel) {
    if (!group || newName.IsEmpty()) return kRefused;
    touch();
    if (group->m_strName == newName && group->m_strLevel == newLevel) return kRefused;
    if (group->m_strName != newName) {
        group->m_nState = 1;
        group->m_strName = newName;
    }
    if (group->m_nId != newId) {
        for (const auto& g : m_groups)
            if (g->m_nId == newId) return kRefused;
        // The new id must replace the old one in the paths too, or the links would be lost:
        // changing group 7 to 20 turns (5, 7, 9) into (5, 20, 9).
        for (auto& p : m_paths) {
            int32_t* column = p->m_nA == group->m_nId   ? &p->m_nA
                              : p->m_nB == group->m_nId ? &p->m_nB
                              : p->m_nC == group->m_nId ? &p->m_nC
                                                        : nullptr;
            if (column) {
                *column = newId;
                p->m_nState = 1;
            }
        }
        group->m_nState = 1;
        group->m_nId = newId;
        if (newId > m_nHighestId) m_nHighestId = newId;
    }
    // Paths holding the id in the old level's column no longer fit and are marked deleted; no new
    // links are made. This comes after the id change, so paths and group already agree on the id,
    // and before m_strLevel is overwritten, since columnFor needs the old level.
    if (group->m_strLevel != newLevel) {
        for (auto& p : m_paths)
            if (!p->m_bDeleted && columnFor(*p, group->m_strLevel) == group->m_nId) p->m_bDeleted = 1;
        group->m_strLevel = newLevel;
        group->m_nState = 1;
    }
    return 0;
}

// Only marks the group and the paths through it. Deleting B group 7 marks (5, 7, -1) and (5, 7,
// 9), while group 9 itself remains.
int CBABCGroups::DeleteGroup(CBABCGroup* group) {
    if (!group) return kRefused;
    touch();
    group->m_bDeleted = 1;
    for (auto& p : m_paths)
        if (!p->m_bDeleted && columnFor(*p, group->m_strLevel) == group->m_nId) p->m_bDeleted = 1;
    return 0;
}

int CBABCGroups::LinkGroups(int32_t idX, int32_t idY) {
    CBABCGroup* x = FindGroup(idX);
    CBABCGroup* y = FindGroup(idY);
    if (!x || !y || x->m_strLevel == y->m_strLevel) return kRefused;
    // Puts the upper level in x, so the ids may be passed in either order.
    if (std::string(y->m_strLevel.GetString()) < std::string(x->m_strLevel.GetString())) std::swap(x, y);
    CBABCTreePath* added = nullptr;
    if (x->m_strLevel == "A") {
        if (y->m_strLevel != "B") return kRefused;
        return AddPath(added, x->m_nId, y->m_nId, -1);
    }
    if (y->m_strLevel != "C") return kRefused;
    CBABCGroupList parents;
    GetParents(x, parents);
    // A C group is linked once under each A parent of its B group. If 7 lies under 5 and 6,
    // linking 9 to it adds (5, 7, 9) and (6, 7, 9); if 7 has no parent, nothing is added and the
    // result is 0.
    for (CBABCGroup* p : parents) {
        int r = AddPath(added, p->m_nId, x->m_nId, y->m_nId);
        if (r != 0) return r;
    }
    return 0;
}

// Refuses only ids that belong to a group of another level. An id without a group passes, which is
// how the -1 of a two-level path gets through.
bool CBABCGroups::levelsFit(int32_t a, int32_t b, int32_t c) const {
    for (const auto& g : m_groups) {
        if (g->m_nId == a && g->m_strLevel != "A") return false;
        if (g->m_nId == b && g->m_strLevel != "B") return false;
        if (g->m_nId == c && g->m_strLevel != "C") return false;
    }
    return true;
}

int CBABCGroups::AddPath(CBABCTreePath*& out, int32_t a, int32_t b, int32_t c) {
    out = nullptr;
    for (const auto& p : m_paths)
        if (p->m_nA == a && p->m_nB == b && p->m_nC == c) return kRefused;
    if (!levelsFit(a, b, c)) return kRefused;
    m_paths.push_back(std::make_unique<CBABCTreePath>(a, b, c, 1));
    touch();
    out = m_paths.back().get();
    return 0;
}

// The levels are checked before any id is written, so a refusal leaves the path as it was. touch()
// is needed because the index files paths under their ids.
int CBABCGroups::SetPath(CBABCTreePath* path, int32_t a, int32_t b, int32_t c) {
    if (!path || !levelsFit(a, b, c)) return kRefused;
    touch();
    path->m_nA = a;
    path->m_nB = b;
    path->m_nC = c;
    return 0;
}
