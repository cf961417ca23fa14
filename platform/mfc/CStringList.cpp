/*
 * Keeps the texts in a std::list and hands out the address of each entry's Item as its position;
 * at() turns a position back into an iterator by a linear search.
 */
#include "mfc/CStringList.h"

POSITION CStringList::AddTail(const CString& s) {
    items_.push_back(Item{{}, s});
    return &items_.back();
}

POSITION CStringList::AddHead(const CString& s) {
    items_.push_front(Item{{}, s});
    return &items_.front();
}

std::list<CStringList::Item>::const_iterator CStringList::at(POSITION p) const {
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (&*it == p) return it;
    return items_.end();
}

void CStringList::RemoveAt(POSITION pos) {
    // A position that is not in the list is ignored.
    auto it = at(pos);
    if (it != items_.end()) items_.erase(it);
}

POSITION CStringList::GetHeadPosition() const { return items_.empty() ? nullptr : const_cast<Item*>(&items_.front()); }

const CString& CStringList::GetNext(POSITION& pos) const {
    auto it = at(pos);
    const CString& s = it->text;
    ++it;
    pos = it == items_.end() ? nullptr : const_cast<Item*>(&*it);
    return s;
}

CString& CStringList::GetAt(POSITION pos) { return item(pos)->text; }

POSITION CStringList::Find(const char* s, POSITION after) const {
    // Starting past 'after' lets a caller pass the last hit to find the next equal entry.
    auto it = after ? std::next(at(after)) : items_.begin();
    for (; it != items_.end(); ++it)
        if (it->text == s) return const_cast<Item*>(&*it);
    return nullptr;
}
