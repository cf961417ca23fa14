// Hands the outline layer and the needle bar the thread and palette commands
// of this library: the segment thread command, the needle bar's add and
// replace thread commands, the removal of unused threads and the palette
// change.
#pragma once

// Fills those seams (the application at start-up, tests that need them).
void installThreadCommands();
// Empties them again.
void removeThreadCommands();
