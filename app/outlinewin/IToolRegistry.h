// The registry of well-known tools as the tool bars and tools see it: one
// slot per tool (outlinewin/ToolSlots.def), filled by whoever creates the
// tool, never owning it. The application implements it.
#pragma once
#include <initializer_list>

class PTool;

class IToolRegistry {
public:
    virtual ~IToolRegistry() = default;

#define SLOT(name, Acc, r, b)            \
    virtual PTool* get##Acc() const = 0; \
    virtual void set##Acc(PTool* tool) = 0;
#include "outlinewin/ToolSlots.def"
#undef SLOT

    // Every slot that holds one of the tools goes back to null, so that the
    // registry never points at a tool that is gone.
    void forgetTools(std::initializer_list<PTool*> tools);
    // The tool kept for a tool command (the lettering, punching, sequin,
    // rhinestone, chenille, artwork, auto-boring and drawing tools), as its
    // slot now holds it; null for any other command and for an empty slot.
    PTool* getToolByCommand(int commandId) const;
};

// The running application's registry, or null when the application keeps
// none (or there is no application).
IToolRegistry* getToolRegistry();
