// What leaves the catalog viewer library: the functions marked with this.
#pragma once
#define PELLORY_API __attribute__((visibility("default")))
