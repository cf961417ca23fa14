// The rows of the settings sheet's page table that the stitch-type pages
// fill: how each page is made and given its companion page.
#pragma once

// Fills the page table with every stitch-type page built so far; the program
// does it once at start-up, before any sheet opens.
void installStitchSettingsPages();
