// What leaves the library: the classes and functions marked with this.
#pragma once
#define BROSKEL_API __attribute__((visibility("default")))
