#include "corvane/Seg2CommandId.h"

// The two constants Null and Delete are defined with the library's other
// process-wide objects, whose construction order is fixed.
Seg2CommandId::Seg2CommandId(Value id) : id_(static_cast<int>(id)) {}
