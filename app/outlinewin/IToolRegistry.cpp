#include "outlinewin/IToolRegistry.h"
#include "kestrow/PWindowObject.h"

void IToolRegistry::forgetTools(std::initializer_list<PTool*> tools) {
    auto held = [&](PTool* t) {
        if (!t) return false;
        for (PTool* x : tools)
            if (x == t) return true;
        return false;
    };
#define SLOT(name, Acc, r, b) \
    if (held(get##Acc())) set##Acc(nullptr);
#include "outlinewin/ToolSlots.def"
#undef SLOT
}

IToolRegistry* getToolRegistry() { return dynamic_cast<IToolRegistry*>(getApplication()); }
