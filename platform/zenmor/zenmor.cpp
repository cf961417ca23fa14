// Stitch-to-outline recognition: its options.
#include "zenmor/StoOptions.h"
