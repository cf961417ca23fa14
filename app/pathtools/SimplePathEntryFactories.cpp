/*
 * Defines what the factories do: seven of them make a new shape at each call, and the three import
 * ones give null. Each accessor returns its factory from the process-wide state, so the callers
 * share one object per kind, and the factories hold no data of their own.
 */
#include "pathtools/SimplePathEntryFactories.h"
#include "core/platform.h"
#include "pathtools/SimplePathEntryBoring.h"
#include "pathtools/SimplePathEntryHelix.h"
#include <new>

// Create takes the console first, but the shapes take the workspace first, so the two are swapped
// here. When there is no memory for the shape object the result is null, which the caller must
// expect.
#define SIMPLE_PATH_ENTRY_CREATE(Name, Shape, Accessor)                                                  \
    SimplePathEntryToolBase* Name::create(PathUserConsole* console, PathUserWorkspace* workspace, int) { \
        return new (std::nothrow) Shape(workspace, console);                                             \
    }                                                                                                    \
    Name& Accessor() { return platform::processState<Name>(); }

// The names must match the classes and accessors declared in the header. A boring factory
// overrides the create of its plain base, so it makes the boring shape even when called through
// that base.
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryEllipseFactory, SimplePathEntryEllipse, theEllipseEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryRectangleFactory, SimplePathEntryRectangle, theRectangleEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryPolygonFactory, SimplePathEntryPolygon, thePolygonEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryHelixFactory, SimplePathEntryHelix, theHelixEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryBoringEllipseFactory, SimplePathEntryBoringEllipse,
                         theBoringEllipseEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryBoringRectangleFactory, SimplePathEntryBoringRectangle,
                         theBoringRectangleEntryFactory)
SIMPLE_PATH_ENTRY_CREATE(SimplePathEntryBoringPolygonFactory, SimplePathEntryBoringPolygon,
                         theBoringPolygonEntryFactory)

#undef SIMPLE_PATH_ENTRY_CREATE

#define NO_SHAPE_ENTRY_CREATE(Name, Accessor)                                                            \
    SimplePathEntryToolBase* Name::create(PathUserConsole*, PathUserWorkspace*, int) { return nullptr; } \
    Name& Accessor() { return platform::processState<Name>(); }

NO_SHAPE_ENTRY_CREATE(SimplePathEntryDXFFactory, theDXFEntryFactory)
NO_SHAPE_ENTRY_CREATE(SimplePathEntryAutotraceFactory, theAutotraceEntryFactory)
NO_SHAPE_ENTRY_CREATE(SimplePathEntryTextFactory, theTextEntryFactory)

#undef NO_SHAPE_ENTRY_CREATE
