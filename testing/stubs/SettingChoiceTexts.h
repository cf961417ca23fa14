// Stands in for the program settings' start-up text set-up of the global
// choice lists until that subsystem is built: each list gets the texts the
// program shows for its choices. A test reset forgets them.
#pragma once

void stubInitSettingChoiceTexts();
