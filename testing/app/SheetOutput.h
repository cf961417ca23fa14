// What a settings sheet handed back for one label: the values of the output
// list's settings of that label, in list order.
#pragma once
#include "tamsic/tamsic.h"
#include <string>
#include <vector>

namespace apptest {

inline std::vector<std::string> valuesOf(const PList<PSetting*>& output, const PLabel& label) {
    std::vector<std::string> r;
    for (PSetting* s : output)
        if (s->getLabel() && *s->getLabel() == label) r.push_back(s->getString().str());
    return r;
}

}  // namespace apptest
