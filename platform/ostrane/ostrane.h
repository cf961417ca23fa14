// The legacy stitch-file library: the version text it writes into the
// stitch files it makes.
#pragma once

// Sets the version text (at most 15 characters are kept); answers 0.
int setVersion(const char* version);
// The version text set last; "" before any.
const char* getVersion();
