/*
 * Fills the settings sheet's page table, giving each page kind a function that makes the page and,
 * for some, one that hands it a companion page. Nothing is created here: the table keeps the
 * functions, which build a page from a parent window and the sheet's arguments when they are
 * called. Most pages need only the parent and share one template; three take a further value from
 * the arguments and have makers of their own. Links run one way, from the page that reads an
 * effects page to that effects page, which has its own row.
 */
#include "stitchpages/StitchPages.h"
#include "stitchpages/PSAppliquePage.h"
#include "stitchpages/PSAutoBoringPage.h"
#include "stitchpages/PSCarvePage.h"
#include "stitchpages/PSCascadeFillPage.h"
#include "stitchpages/PSChainPage.h"
#include "stitchpages/PSChenEffectPage.h"
#include "stitchpages/PSChenPage.h"
#include "stitchpages/PSCmdPage.h"
#include "stitchpages/PSComplexSequinFillPage.h"
#include "stitchpages/PSConnectionPage.h"
#include "stitchpages/PSControlPage.h"
#include "stitchpages/PSCornerPage.h"
#include "stitchpages/PSCrossPage.h"
#include "stitchpages/PSDogstitchEffectPage.h"
#include "stitchpages/PSDogstitchPage.h"
#include "stitchpages/PSFillEffectsPage.h"
#include "stitchpages/PSFillPage.h"
#include "stitchpages/PSFractalFillPage.h"
#include "stitchpages/PSGTextAuxPage.h"
#include "stitchpages/PSGTextPage.h"
#include "stitchpages/PSLaserBitmapCutPage.h"
#include "stitchpages/PSLaserCutPage.h"
#include "stitchpages/PSLaserFillRasterPage.h"
#include "stitchpages/PSMossPage.h"
#include "stitchpages/PSProgFillPage.h"
#include "stitchpages/PSPullCompPage.h"
#include "stitchpages/PSPushCompPage.h"
#include "stitchpages/PSQCPage.h"
#include "stitchpages/PSRhinestoneFillPage.h"
#include "stitchpages/PSRhinestonePage.h"
#include "stitchpages/PSRunPage.h"
#include "stitchpages/PSSatinEffectPage.h"
#include "stitchpages/PSSequinPage.h"
#include "stitchpages/PSSpiroPage.h"
#include "stitchpages/PSSteilPage.h"
#include "stitchpages/PSStitchPage.h"
#include "stitchpages/PSTatamiPage.h"
#include "stitchpages/PSUnderPage.h"
#include "stitchpages/PSWavePage.h"
#include "stitchsettings/SettingsSheet.h"
#include <new>

namespace {
// The arguments go unused, but the parameter stays so that every maker has the signature the table
// stores.
template <class Page>
PSPage* makePage(PWindowObject* parent, const SettingsPageArgs&) {
    // With nothrow, a failed allocation of the page gives null instead of an exception, so a
    // maker's result can be null.
    return new (std::nothrow) Page(parent, 0);
}
// The programmed page serves runs when the builder says so.
PSPage* makeProgFillPage(PWindowObject* parent, const SettingsPageArgs& args) {
    return new (std::nothrow) PSProgFillPage(parent, args.runPattern, 0);
}
// The laser control page works on the sheet's design window.
PSPage* makeControlPage(PWindowObject* parent, const SettingsPageArgs& args) {
    return new (std::nothrow) PSControlPage(parent, args.controlPage);
}
// The laser bitmap page takes the plotter mode of the sheet's design.
PSPage* makeLaserBitmapPage(PWindowObject* parent, const SettingsPageArgs& args) {
    return new (std::nothrow) PSLaserBitmapCutPage(parent, args.seitPlotterOn);
}
// The builder's link: the page takes its companion when it is of the
// companion's class (null otherwise).
template <class Page, class Companion, auto Set>
void linkPage(PSPage* page, PSPage* companion) {
    // A null page, or one of another class, is left alone. A null or wrong companion still reaches
    // the setter as null, which clears the link rather than keeping an old one, so each setter
    // must accept null. Set is a template argument, so every link has the same plain signature
    // whatever page it serves.
    if (auto* p = dynamic_cast<Page*>(page)) (p->*Set)(dynamic_cast<Companion*>(companion));
}
}  // namespace

void installStitchSettingsPages() {
    using P = SettingsPage;
    // This must stay a reference: the rows are written into the shared table itself, and a copy
    // would be lost on return.
    auto& makers = settingsPageMakers();
    // A row that names no link stores null, so a page without a companion is told apart by its
    // empty link.
    auto row = [&](P page, SettingsPageFactory make, SettingsPageLink link = nullptr) {
        // The page's enum value is its index in the table. The order of the calls below therefore
        // does not matter, but naming a page twice would keep only the later row, link included.
        makers[static_cast<size_t>(page)] = SettingsPageMaker{make, link};
    };
    row(P::Text, makePage<PSGTextPage>);
    row(P::TextEffects, makePage<PSGTextAuxPage>);
    // The template arguments are the page, its companion's class and the setter. The class must be
    // the one made in the companion's own row, here ComplexFillEffects, or the cast in linkPage
    // yields null.
    row(P::ComplexFills, makePage<PSFillPage>,
        linkPage<PSFillPage, PSFillEffectsPage, &PSFillPage::setFillEffectsPage>);
    row(P::ComplexFillEffects, makePage<PSFillEffectsPage>);
    row(P::Satin, makePage<PSTatamiPage>,
        linkPage<PSTatamiPage, PSSatinEffectPage, &PSTatamiPage::setSatinEffectsPage>);
    row(P::SatinEffects, makePage<PSSatinEffectPage>);
    row(P::FurStitch, makePage<PSDogstitchPage>,
        linkPage<PSDogstitchPage, PSDogstitchEffectPage, &PSDogstitchPage::setFurEffectsPage>);
    row(P::FurStitchEffects, makePage<PSDogstitchEffectPage>);
    row(P::Steil, makePage<PSSteilPage>);
    row(P::Run, makePage<PSRunPage>);
    row(P::Sequin, makePage<PSSequinPage>);
    row(P::SequinFill, makePage<PSComplexSequinFillPage>);
    row(P::Rhinestone, makePage<PSRhinestonePage>);
    row(P::RhinestoneFill, makePage<PSRhinestoneFillPage>);
    // Needs its own maker because the page's constructor takes the run choice between the parent
    // and the last argument.
    row(P::Programmed, makeProgFillPage);
    row(P::Wave, makePage<PSWavePage>);
    row(P::CarvedTile, makePage<PSCarvePage>);
    row(P::FractalFill, makePage<PSFractalFillPage>);
    row(P::Underlay, makePage<PSUnderPage>);
    row(P::AutoBoring, makePage<PSAutoBoringPage>);
    // This page and the next three take the same companion class as the satin page, so a change to
    // the satin effects page's class touches five links.
    row(P::PullComp, makePage<PSPullCompPage>,
        linkPage<PSPullCompPage, PSSatinEffectPage, &PSPullCompPage::setSatinEffectsPage>);
    row(P::PushComp, makePage<PSPushCompPage>,
        linkPage<PSPushCompPage, PSSatinEffectPage, &PSPushCompPage::setSatinEffectsPage>);
    row(P::CustomCorner, makePage<PSCornerPage>,
        linkPage<PSCornerPage, PSSatinEffectPage, &PSCornerPage::setSatinEffectsPage>);
    row(P::QualityControl, makePage<PSQCPage>, linkPage<PSQCPage, PSSatinEffectPage, &PSQCPage::setSatinEffectsPage>);
    row(P::Commands, makePage<PSCmdPage>);
    row(P::CrossStitch, makePage<PSCrossPage>);
    row(P::CascadeFill, makePage<PSCascadeFillPage>);
    row(P::StitchSegment, makePage<PSStitchPage>);
    row(P::EStitch, makePage<PSEStitchPage>);
    row(P::Applique, makePage<PSAppliquePage>);
    row(P::Chenille, makePage<PSChenPage>, linkPage<PSChenPage, PSChenEffectPage, &PSChenPage::setEffectsPage>);
    row(P::SpiroChenille, makePage<PSSpiroPage>);
    row(P::ChenilleEffects, makePage<PSChenEffectPage>);
    row(P::Moss, makePage<PSMossPage>);
    row(P::Chain, makePage<PSChainPage>);
    row(P::LaserCut, makePage<PSLaserCutPage>);
    row(P::LaserBitmap, makeLaserBitmapPage);
    row(P::Raster, makePage<PSLaserFillRasterPage>);
    row(P::Connections, makePage<PSConnectionPage>);
    row(P::LaserControl, makeControlPage);
}
