// The running application as the tool application: how the main program's
// tool bars, tool builders and tools reach it.
#pragma once

class IToolApp;

// The application object as a tool application, or the one registered with
// the GUI base library when there is no application object; null otherwise.
IToolApp* getActiveToolApp();

class PWindowObject;
// The active child window of the application's main frame, or null.
PWindowObject* getActiveDesignChild();
