/*
 * Offers the registered stitch types that pass the filter, then has the chosen type's factory make
 * a client on the given path. The caller's pointer is written only once a client exists, so an
 * early return leaves it alone. The new client's settings are matched last against those
 * registered for its type.
 */
#include "pathtools/PathSegStitchClientFactoryDialog.h"
#include "jorlane/StitchClient.h"
#include "pathtools/StitchClientTypeSelectorDialogDialog.h"
#include "tamsic/tamsic.h"

bool PathSegStitchClientFactoryDialog::isOffered(StitchClientType type) {
    return type != SCT_CrossStitch && type != SCT_CrossStitchFill && type != SCT_Star && type != SCT_EnhancedStar;
}

void PathSegStitchClientFactoryDialog::chooseClient(const StitchClientPath& path, StitchClientBase*& client) {
    PList<StitchClientType> types;
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    StitchClientTypeSelectorDialogDialog::Entries entries;
    for (StitchClientType type : types)
        if (isOffered(type)) entries.emplace_back(type, PathSegStitchClientTypes::getClientName(type));
    // With accepted at 0 from the start, nothing is made unless the dialog sets it; a negative
    // result from execute cancels even then.
    int accepted = 0;
    StitchClientType chosen = SCT_Tatami;
    {
        StitchClientTypeSelectorDialogDialog dialog(parent_, std::move(entries), accepted, chosen);
        dialog.setCaption(PString("Choose Stitch Type"));
        if (dialog.execute() < 0) accepted = 0;
    }
    if (!accepted) return;
    // The null start value is what reveals a type without a factory, since the lookup's own result
    // is not looked at.
    StitchClientFactory* factory = nullptr;
    PathSegGlobals::theSCTFactoryRegistry.getFactory(chosen, factory);
    if (!factory) return;
    StitchClientBase* made = factory->createClient(path);
    if (!made) return;
    client = made;
    // A new client starts from the values its type's tools show now.
    PList<PSetting*>* registered = nullptr;
    if (PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(chosen), registered) == 0 &&
        registered) {
        PList<PSetting*> own;
        made->getSettingList(own);
        DefaultMatchedAction action;
        matchSetting(own, *registered, action);
    }
}
