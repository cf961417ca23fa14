// The machine-format and device library: its start and end.
#pragma once
extern "C" {
__attribute__((visibility("default"))) int InitBroskel();
__attribute__((visibility("default"))) int TermBroskel();
}
