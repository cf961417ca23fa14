// The marker pictures the design window draws on its canvas, as bitmap
// resources of the program: the start and stop of stitching
// ("SCDRAWSTARTSTOP_START", "SCDRAWSTARTSTOP_STOP", 19 x 19) and the last
// punched point ("LAST_PUNCH_POINT", 13 x 13), and the marker of a point
// entered while drawing an outline ("SPENTRYT_CURVE_POINT_BITMAP", 6 x 6). Each shows its figure on white,
// so that ANDed into the canvas only the figure shows.
#pragma once

// Adds the pictures to the program module; later calls add nothing.
void addMarkerPictures();
