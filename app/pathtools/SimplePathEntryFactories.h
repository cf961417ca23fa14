// The factories of the shape-entry objects, one per tool bar button: each
// makes its shape with (workspace, console) and ignores the option. The
// boring factories stand on the plain shapes' factories they refine.
#pragma once
#include "pathtools/SimplePathEntryToolBase.h"

#define SIMPLE_PATH_ENTRY_FACTORY(Name, Base)                                                                         \
    class Name : public Base {                                                                                        \
    public:                                                                                                           \
        /* A new shape of the factory's kind, owned by the caller. */                                                 \
        SimplePathEntryToolBase* create(PathUserConsole* console, PathUserWorkspace* workspace, int option) override; \
    };

SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryEllipseFactory, SimplePathEntryFactoryBase)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryRectangleFactory, SimplePathEntryFactoryBase)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryPolygonFactory, SimplePathEntryFactoryBase)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryHelixFactory, SimplePathEntryFactoryBase)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryBoringEllipseFactory, SimplePathEntryEllipseFactory)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryBoringRectangleFactory, SimplePathEntryRectangleFactory)
SIMPLE_PATH_ENTRY_FACTORY(SimplePathEntryBoringPolygonFactory, SimplePathEntryPolygonFactory)

#undef SIMPLE_PATH_ENTRY_FACTORY

// The factories of the Artwork bar's import buttons (a drawing file, a
// traced picture, TrueType letters): they make no shape, so the tools built
// on them never become active.
#define NO_SHAPE_ENTRY_FACTORY(Name)                                                                                  \
    class Name : public SimplePathEntryFactoryBase {                                                                  \
    public:                                                                                                           \
        /* Always none. */                                                                                            \
        SimplePathEntryToolBase* create(PathUserConsole* console, PathUserWorkspace* workspace, int option) override; \
    };

NO_SHAPE_ENTRY_FACTORY(SimplePathEntryDXFFactory)
NO_SHAPE_ENTRY_FACTORY(SimplePathEntryAutotraceFactory)
NO_SHAPE_ENTRY_FACTORY(SimplePathEntryTextFactory)

#undef NO_SHAPE_ENTRY_FACTORY

// The program's factory objects, which the tool bars hand to their tools.
SimplePathEntryEllipseFactory& theEllipseEntryFactory();
SimplePathEntryRectangleFactory& theRectangleEntryFactory();
SimplePathEntryPolygonFactory& thePolygonEntryFactory();
SimplePathEntryHelixFactory& theHelixEntryFactory();
SimplePathEntryBoringEllipseFactory& theBoringEllipseEntryFactory();
SimplePathEntryBoringRectangleFactory& theBoringRectangleEntryFactory();
SimplePathEntryBoringPolygonFactory& theBoringPolygonEntryFactory();
SimplePathEntryDXFFactory& theDXFEntryFactory();
SimplePathEntryAutotraceFactory& theAutotraceEntryFactory();
SimplePathEntryTextFactory& theTextEntryFactory();
