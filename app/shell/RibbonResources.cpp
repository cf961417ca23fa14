#include "shell/RibbonResources.h"
#include "tamsic/tamsic.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <string>
#include <vector>

namespace {
// Each menu opens with the placeholder item the views delete before showing
// it; its other items are the choices, command id = first id + choice.
const MenuTemplateItem kCommandItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},       {MF_STRING, 33000, "None", nullptr, 0},
    {MF_STRING, 33001, "Trim", nullptr, 0},      {MF_STRING, 33002, "Stop", nullptr, 0},
    {MF_STRING, 33003, "Frame Out", nullptr, 0},
};
const MenuTemplateItem kCommandMenu[] = {{MF_POPUP, 0, "Command", kCommandItems, 5}};
const MenuTemplateItem kSequinItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},
    {MF_STRING, 33100, "Off", nullptr, 0},
    {MF_STRING, 33101, "Outline", nullptr, 0},
    {MF_STRING, 33102, "Filled", nullptr, 0},
};
const MenuTemplateItem kSequinMenu[] = {{MF_POPUP, 0, "Sequins", kSequinItems, 4}};

// A strip of generated square pictures, one per choice.
void addStrip(LPCSTR name, int cells, int size) {
    ResourceBitmap b;
    b.width = cells * size;
    b.height = size;
    b.cellWidth = size;
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}
}  // namespace

void addSettingsRibbonResources() {
    static const bool added = [] {
        platform::resources::addMenuTemplate(gStartCmdData.getMenuString().c_str(), MenuTemplate{kCommandMenu, 1});
        platform::resources::addMenuTemplate(gSequinShowSettingsData.getMenuString().c_str(),
                                             MenuTemplate{kSequinMenu, 1});
        for (const PSettingChoices* c : {&gStartCmdData, &gStopCmdData, &gSequinShowSettingsData})
            addStrip(MAKEINTRESOURCE(c->getImagesResID()), c->length(), 24);
        addStrip("RIBBONDOWN", 1, 16);
        return true;
    }();
    (void)added;
}
