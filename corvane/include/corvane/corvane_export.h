#pragma once
// Corvane is a shared library; these mark what it exports.
#define CORVANE_API __attribute__((visibility("default")))
