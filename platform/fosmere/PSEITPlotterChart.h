// The laser values of one needle, as the laser cutting data of the design
// uses them.
#pragma once
#include <cstdint>

struct PSEITPlotterChartEntry {
    // Percent of the laser's power.
    float power = 50.0f;
    // Centimetres per second.
    float velocity = 100.0f;
    // How many times each cut is made.
    int32_t repeat = 1;
    // Millimetres above the table.
    float height = 0.0f;
    bool operator==(const PSEITPlotterChartEntry&) const = default;
};
