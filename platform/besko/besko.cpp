#include "besko/PHandle.h"

namespace besko_detail {
std::mutex& handleLock() {
    static std::mutex& m = *new std::mutex;
    return m;
}
}  // namespace besko_detail
