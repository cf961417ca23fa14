// Machine files no reader of the design library takes, opened by converting
// them first: condensed files into an outline file, Proel designs and Saurer
// patterns into a stitch container. The converted file opens in a new
// window that stands for the source file and saves only through Save As.
#pragma once
#include "besko/PString.h"

class MainWindow;
class UnifiedWindow;

// Each answers the new window, or null when there is no main window, the
// file does not convert (said in a message) or the opener made no window
// (the opener says why). Without a stored machine format that suits the
// kind, the default options are taken. The temporary file is gone on return.
UnifiedWindow* importCondensedFile(const PString& path, MainWindow* main);
UnifiedWindow* importProelFile(const PString& path, MainWindow* main);
UnifiedWindow* importSaurerFile(const PString& path, MainWindow* main);
