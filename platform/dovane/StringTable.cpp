/*
 * Interns texts: the map finds a text's 1-based position, the vector turns that position back into
 * text, and both grow together in add so that positions stay valid.
 */
#include "dovane/StringTable.h"

namespace Dovane {

StringTable::StringTable(int sizeHint) {
    if (sizeHint > 0) index_.reserve(static_cast<size_t>(sizeHint));
}

StringHandle StringTable::add(const PString& text) {
    auto [it, added] = index_.emplace(text.str(), static_cast<uint32_t>(texts_.size() + 1));
    if (added) texts_.push_back(text.str());
    return StringHandle(it->second);
}

PString StringTable::get(const StringHandle& handle) const {
    if (handle.index_ == 0 || handle.index_ > texts_.size()) return PString();
    return PString(texts_[handle.index_ - 1]);
}

}  // namespace Dovane
