// The labels and choices of the applique and chenille family's settings
// (applique, chenille and its effects, spiro chenille, moss and chain), kept
// beside the global labels and defined, named and found by id with them.
#pragma once
#include "tamsic/tamsic.h"

#define CHOICES(var, ...) extern const PSettingChoices var;
#include "tamsic/applique_chenille_choices.def"
#undef CHOICES
#define LABEL(var, kind, ...) extern kind var;
#include "tamsic/applique_chenille_labels.def"
#undef LABEL
