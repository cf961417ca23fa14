/*
 * Links commands, tools and registry slots in both directions: a command id leads to the tool its
 * slot now holds, and a tool leads back to every slot that must be emptied. Both searches go
 * through the virtual accessors, so the implementing application keeps the pointers. Nothing here
 * creates or deletes a tool.
 */
#include "outlinewin/IToolRegistry.h"
#include "kestrow/PWindowObject.h"

namespace {
// The commands that have a tool of their own, each with the slot that holds
// it. Other slots with a command (the view tools, the further artwork tools)
// are not looked up by command.
struct CommandTool {
    int command;
    // A pointer to a virtual getter: the call reaches the application's override and reads the
    // slot at lookup time, so the table never holds a tool pointer.
    PTool* (IToolRegistry::*get)() const;
};
constexpr CommandTool kCommandTools[] = {
    {296, &IToolRegistry::getTextTool},
    {297, &IToolRegistry::getLineVerticalTextTool},
    {298, &IToolRegistry::getArcTextTool},
    {299, &IToolRegistry::getCircleTextTool},
    {300, &IToolRegistry::getMonogramTool},
    {301, &IToolRegistry::getLineAngleTextTool},
    {303, &IToolRegistry::getEnhancedColumnTool},
    {304, &IToolRegistry::getColumnTool},
    {305, &IToolRegistry::getManualTool},
    {306, &IToolRegistry::getRunTool},
    {307, &IToolRegistry::getComplexFillTool},
    {308, &IToolRegistry::getSteilTool},
    {309, &IToolRegistry::getCrossStitchTool},
    {310, &IToolRegistry::getStarTool},
    {311, &IToolRegistry::getSatinPathTool},
    {312, &IToolRegistry::getAppliqueTool},
    {314, &IToolRegistry::getLineCarvingTool},
    {315, &IToolRegistry::getRegionCarvingTool},
    {317, &IToolRegistry::getRadialFillTool},
    {320, &IToolRegistry::getCrossStitchFillTool},
    {327, &IToolRegistry::getSequinTool},
    {328, &IToolRegistry::getFreeplaceSequinTool},
    {329, &IToolRegistry::getSequinFillTool},
    {333, &IToolRegistry::getChenilleTool},
    {334, &IToolRegistry::getSpiroChenilleTool},
    {335, &IToolRegistry::getChainWalkTool},
    {336, &IToolRegistry::getMossWalkTool},
    {339, &IToolRegistry::getPenTool},
    {340, &IToolRegistry::getRectangleTool},
    {341, &IToolRegistry::getEllipseTool},
    {351, &IToolRegistry::getRhinestoneTool},
    {352, &IToolRegistry::getFreeplaceRhinestoneTool},
    {353, &IToolRegistry::getRhinestoneFillTool},
    {423, &IToolRegistry::getAutoBoringEllipseTool},
    {424, &IToolRegistry::getAutoBoringTriangleTool},
    {425, &IToolRegistry::getAutoBoringSquareTool},
    {451, &IToolRegistry::getArcTool},
    {452, &IToolRegistry::getCircleTool},
    {457, &IToolRegistry::getCascadeFillTool},
    {459, &IToolRegistry::getDogstitchTool},
};
}  // namespace

void IToolRegistry::forgetTools(std::initializer_list<PTool*> tools) {
    auto held = [&](PTool* t) {
        // An empty slot never matches, even if the list itself contains a null.
        if (!t) return false;
        for (PTool* x : tools)
            if (x == t) return true;
        return false;
    };
// Expands to one test per entry of ToolSlots.def, so a slot added there is covered too. There is
// no early exit: a tool held by two slots is cleared from both.
#define SLOT(name, Acc, r, b) \
    if (held(get##Acc())) set##Acc(nullptr);
#include "outlinewin/ToolSlots.def"
#undef SLOT
}

IToolRegistry* getToolRegistry() { return dynamic_cast<IToolRegistry*>(getApplication()); }

// Null does not tell an unknown command from an empty slot: 302 has no entry and gives null, while
// 300 gives whatever the getMonogramTool slot holds, perhaps also null.
PTool* IToolRegistry::getToolByCommand(int commandId) const {
    for (const CommandTool& c : kCommandTools)
        if (c.command == commandId) return (this->*c.get)();
    return nullptr;
}
