// Two small value types of the file dialogs: PTokenizer splits a text into
// tokens at any of a set of delimiter characters (a run of delimiters
// separates two tokens without empty ones between; a text that begins with
// a delimiter has an empty first token; an empty text is one empty token),
// and PIconDirItem is one design of an icon directory: its name, index and
// place.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include <vector>

class PTokenizer {
public:
    PTokenizer(const PString& text, const PString& delimiters);
    virtual ~PTokenizer();

    int getCount() const { return count_; }
    // Token n for n in 0 .. count - 1; an empty text for any other n.
    const PString& getToken(int n) const;

private:
    std::vector<PString> tokens_;
    int count_ = 0;
};

class PIconDirItem {
public:
    PIconDirItem() = default;
    PIconDirItem(const PString& name, int index, const GPoint& position)
        : name_(name), index_(index), position_(position) {}

    PString getName() const { return name_; }
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    GPoint getPosition() const { return position_; }
    void setPosition(const GPoint& position) { position_ = position; }
    // Names, indices and positions all equal.
    bool operator==(const PIconDirItem& o) const {
        return name_ == o.name_ && index_ == o.index_ && position_ == o.position_;
    }
    bool operator!=(const PIconDirItem& o) const { return !(*this == o); }

private:
    PString name_;
    int index_ = 0;
    GPoint position_;
};
