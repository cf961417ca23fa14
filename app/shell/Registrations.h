// Start-up registrations of the stitch types with the design library's
// registries: readers of every stored version, the writer of the current
// one, the factory, the name and filter type, and the post-process factory.
// A type that is not registered cannot be created, loaded or saved.
#pragma once

class PAppInterface;

// Gives the legacy stitch-file library its version text "V9.00"; answers 0.
int setLegacyFileVersion(PAppInterface* app);
// The stitch types of the program but chenille and artwork.
void registerStitchTypes();
// The artwork stitch type (client type 9, format 6).
void registerArtworkStitchType();
// Chenille, spiro chenille, chain walk and moss walk.
void registerChenilleStitchTypes();
// The exit step's counterpart: the registries keep their entries for the
// life of the process. Answers 0.
int closeStitchTypeRegistrations(PAppInterface* app);
