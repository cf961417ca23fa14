// The oscillator of a laser pattern: six steps, each with a laser power in
// percent and a left and a right lens height in millimetres. A value is kept
// to a tenth within its limits; a spin moves it by one step of its own.
#pragma once

class OscillatorPattern {
public:
    static constexpr int kSteps = 6;
    static constexpr double kMaxPower = 100.0;  // percent
    static constexpr double kPowerSpin = 1.0;   // percent per spin
    static constexpr double kMaxHeight = 10.0;  // millimetres
    static constexpr double kHeightSpin = 0.1;  // millimetres per spin

    // Every value 0.
    void init();
    // Store a value of the step (0 to 5; any other step is ignored).
    void setPower(int step, double power);
    void setLeftHeight(int step, double height);
    void setRightHeight(int step, double height);
    // Moves the step's power, or both its lens heights, by spin steps
    // (0 keeps them).
    void setPowerSpin(int step, int spin);
    void setHeightSpin(int step, int spin);
    // The step's value after its limits (0 for a step outside 0 to 5).
    double getPower(int step) const;
    double getLeftHeight(int step) const;
    double getRightHeight(int step) const;

private:
    struct Step {
        double power = 0, left = 0, right = 0;
    };
    Step steps_[kSteps];
};
