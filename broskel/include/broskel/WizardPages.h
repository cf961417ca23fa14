// The page GUIDs of the add-device wizard's pages that the component manager
// chooses, one row per page class.
#pragma once
#include "broskel/ObjectDictionary.h"
#include <vector>

// X(class, role, GUID)
#define BROSKEL_WIZARD_PAGES(X)                                                                                       \
    X(CPortPage, "communications port", 0xD290B4B5, 0xD5F3, 0x439F, 0xAD, 0x4D, 0x91, 0xD0, 0xB7, 0x53, 0x70, 0xB1)   \
    X(CBaudPage, "port speed", 0x319D9996, 0x6F7A, 0x4F51, 0x94, 0x64, 0xEE, 0x40, 0x91, 0x10, 0x9F, 0xFF)            \
    X(CCompletionPage, "completion", 0xFBE3C97E, 0xB133, 0x40C0, 0x94, 0xB3, 0xCA, 0xEE, 0x85, 0x21, 0x89, 0xEE)      \
    X(CLindraPage, "data-collection choice", 0xA055C600, 0xD8D0, 0x4698, 0x9F, 0x52, 0xAE, 0x7A, 0xCD, 0x29, 0x97,    \
      0x24)                                                                                                           \
    X(CLindraVarrowe, "sensor use", 0xEFB8AAE5, 0x829A, 0x4DA9, 0xA8, 0x9A, 0x7C, 0x2E, 0xD4, 0x85, 0x95, 0xE7)       \
    X(CLindraSensor, "sensor port", 0x27F69A69, 0x1400, 0x4DAA, 0x99, 0x53, 0x5C, 0x3F, 0x60, 0x78, 0xD2, 0xB4)       \
    X(CLindraName, "machine name", 0x6B5A9AD3, 0xB0EE, 0x4A06, 0x93, 0x48, 0x40, 0xC4, 0x2E, 0x6E, 0x0C, 0x94)        \
    X(CSerialServerPage, "serial server", 0x6843B4C7, 0x54B5, 0x42BD, 0xA7, 0x95, 0x66, 0xFB, 0xEB, 0x6A, 0xDB, 0xE5) \
    X(CFolderPage, "machine folder", 0x9E41C0D7, 0x3A52, 0x4B8E, 0xB1, 0x06, 0x7F, 0x2D, 0x94, 0xC3, 0x58, 0xEA)

enum class WizardPage : int {
#define BROSKEL_PAGE_ENUM(cls, role, d1, d2, d3, a, b, c, d, e, f, g, h) cls,
    BROSKEL_WIZARD_PAGES(BROSKEL_PAGE_ENUM)
#undef BROSKEL_PAGE_ENUM
};
// The GUID a page class answers.
const GUID& wizardPageGuid(WizardPage page);
// The GUID every wizard page's base answers, in no list of the manager.
extern const GUID kWizardPageBaseGuid;

// A list of page GUIDs as the manager gives it.
using CPageGuidList = std::vector<CGUIDObject>;

// Whether the kind is one of the edition's own serial and network kinds,
// whose data collection has a page of its own.
bool isVarroweKind(const DeviceKindRow& row);
// Whether the kind reaches its machine through a serial server on the network.
bool isSerialServerKind(const DeviceKindRow& row);

// Whether the system counts as the NT family (also when its version cannot
// be read).
bool isNTFamily();
