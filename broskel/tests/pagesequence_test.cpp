// Which wizard pages follow which, per kind and platform.
#include "BroskelFixture.h"
#include "broskel/ComponentManager.h"
#include "win32/sysinfo.h"

namespace {

using P = WizardPage;

// Checks which pages the component manager names for a device kind, at the start of the wizard and
// after a given page is left. The helpers take the manager under its lock, have it fill a list of
// GUIDs, and turn these back into WizardPage values, so that the tables can be compared as plain
// vectors. The platform set with setNT decides part of the answers and must be set before a helper
// is called.
class PageSequenceTest : public BroskelTest {
protected:
    // The library has to run before the manager can be asked. EXPECT is used because the ASSERT
    // macros return from the function and do not compile in a constructor.
    PageSequenceTest() { EXPECT_EQ(InitBroskel(), 1); }
    static std::vector<P> pagesOf(const CPageGuidList& list) {
        std::vector<P> out;
        // The order of the list is kept. A GUID that matches no page up to CFolderPage is dropped,
        // so an unknown page shows as a vector that is too short.
        for (const CGUIDObject& g : list)
            for (int i = 0; i <= static_cast<int>(P::CFolderPage); ++i)
                if (g.IsEqual(wizardPageGuid(static_cast<P>(i)))) out.push_back(static_cast<P>(i));
        return out;
    }
    std::vector<P> first(int row) {
        CPageGuidList list;
        IIOComponentManager m(lockComponentManager());
        EXPECT_EQ(m.GetDevicePages(kDeviceKinds[row].kind, list), 0);
        unlockComponentManager();
        return pagesOf(list);
    }
    std::vector<P> next(int row, P leaving, CObjectDictionary* d) {
        CPageGuidList list;
        IIOComponentManager m(lockComponentManager());
        // Row 8 without NT, leaving CLindraVarrowe, shows what the dictionary does: an empty one
        // gives name and completion, one holding VARROWEUSESENSOR puts the sensor page before
        // them.
        EXPECT_EQ(m.GetNextPages(kDeviceKinds[row].kind, wizardPageGuid(leaving), d, list), 0);
        unlockComponentManager();
        return pagesOf(list);
    }
};

TEST_F(PageSequenceTest, TheFirstPagesByKindAndPlatform) {
    struct Case {
        int row;
        bool nt;
        std::vector<P> pages;
    } cases[] = {
        {0, true, {P::CPortPage, P::CCompletionPage}},  // parallel: no speed page
        {0, false, {P::CPortPage, P::CLindraPage}},
        {8, true, {P::CPortPage, P::CBaudPage, P::CCompletionPage}},
        {11, true, {P::CSerialServerPage, P::CBaudPage, P::CCompletionPage}},  // wireless
        {13, false, {P::CSerialServerPage, P::CBaudPage, P::CLindraPage}},     // TBF wireless
        {12, false, {P::CPortPage, P::CBaudPage, P::CLindraPage}},             // TBF serial
        {kFolderKindRow, true, {P::CFolderPage, P::CCompletionPage}},
        {kFolderKindRow, false, {P::CFolderPage, P::CCompletionPage}},
    };
    for (const Case& c : cases) {
        setNT(c.nt);
        EXPECT_EQ(first(c.row), c.pages) << "row " << c.row << (c.nt ? " NT" : "");
    }
    // The list starts with one entry, so finding it empty proves that the refused call cleared it.
    CPageGuidList list{CGUIDObject(GUID{})};
    // The manager is locked here directly because first() expects the answer 0, while an unknown
    // kind answers 1.
    IIOComponentManager m(lockComponentManager());
    EXPECT_EQ(m.GetDevicePages(GUID{1, 1, 1, {}}, list), 1);
    EXPECT_TRUE(list.empty());
    unlockComponentManager();
}

TEST_F(PageSequenceTest, ThePagesAfterThePageLeft) {
    CObjectDictionary collect, none, sensor;
    collect.SetDWORD("LINDRADATACOLLECTION", 1);
    // A stored 0 must lead to the same pages as no entry at all, which the two row 7 cases with
    // none and empty compare.
    none.SetDWORD("LINDRADATACOLLECTION", 0);
    sensor.SetDWORD("VARROWEUSESENSOR", 0);  // present: its value is not read
    CObjectDictionary empty;
    struct Case {
        int row;
        bool nt;
        P leaving;
        CObjectDictionary* answers;
        std::vector<P> pages;
    } cases[] = {
        {8, true, P::CBaudPage, &empty, {P::CLindraPage}},
        {8, false, P::CBaudPage, &empty, {P::CCompletionPage}},
        {7, true, P::CLindraPage, &collect, {P::CLindraSensor, P::CLindraName, P::CCompletionPage}},
        {7, false, P::CLindraPage, &collect, {P::CLindraSensor, P::CLindraName, P::CCompletionPage}},
        {7, false, P::CLindraPage, &none, {P::CCompletionPage}},
        {7, false, P::CLindraPage, &empty, {P::CCompletionPage}},
        {8, true, P::CLindraPage, &collect, {P::CLindraName, P::CCompletionPage}},
        {8, false, P::CLindraPage, &collect, {P::CLindraVarrowe}},
        {8, false, P::CLindraVarrowe, &empty, {P::CLindraName, P::CCompletionPage}},
        {8, false, P::CLindraVarrowe, &sensor, {P::CLindraSensor, P::CLindraName, P::CCompletionPage}},
        {8, false, P::CPortPage, &collect, {}},
    };
    for (const Case& c : cases) {
        setNT(c.nt);
        EXPECT_EQ(next(c.row, c.leaving, c.answers), c.pages)
            << "row " << c.row << " leaving " << static_cast<int>(c.leaving) << (c.nt ? " NT" : "");
    }
}

}  // namespace
