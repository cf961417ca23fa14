// The identifier of a command of the pick and command sessions.
#pragma once
#include "corvane/corvane_export.h"

class CORVANE_API Seg2CommandId {
public:
    enum Value { kNull = 0, kDelete = 1 };

    explicit Seg2CommandId(Value id);

    int getId() const { return id_; }
    bool operator==(const Seg2CommandId& o) const { return id_ == o.id_; }
    bool operator!=(const Seg2CommandId& o) const { return id_ != o.id_; }
    bool operator<(const Seg2CommandId& o) const { return id_ < o.id_; }

    static const Seg2CommandId Null;
    static const Seg2CommandId Delete;

private:
    int id_;
};
