// The tool bar told when an outline window turns its insert mode on or off
// (the Path Edit bar, which greys what cannot work while inserting). Not
// owned; null for none.
#pragma once

class QLNToolBar;

void setInsertModeBar(QLNToolBar* bar);
QLNToolBar* getInsertModeBar();
