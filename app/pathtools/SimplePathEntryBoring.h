// The auto-boring shapes: an ellipse, a square and a triangle that carry a
// full set of boring settings. The user adjusts them in the settings ribbon
// while the tool is active; each new segment takes their values. The
// pattern type goes back to the shape's own at every activation.
#pragma once
#include "pathtools/SimplePathEntryEllipse.h"
#include "pathtools/SimplePathEntryPolygon.h"
#include "pathtools/SimplePathEntryRectangle.h"
#include <memory>

// The 26 settings of one boring shape, made in their fixed order, and the
// order the ribbon and the new segment get them in.
class BoringShapeSettings {
public:
    // The shape's cut-line pattern label and choices, its pattern type index
    // and its prompt.
    BoringShapeSettings(const PLabel* cutLinePattern, const PSettingChoices* cutLineChoices, int patternType,
                        int promptId);
    ~BoringShapeSettings();
    BoringShapeSettings(const BoringShapeSettings&) = delete;
    BoringShapeSettings& operator=(const BoringShapeSettings&) = delete;

    // The settings around the marker, by the connection lock, trim and
    // connect-by-run choices.
    void getSettingList(PList<PSetting*>& list) const;
    // All 26 in the order made.
    void getAllSettingList(PList<PSetting*>& list) const;
    // The pattern type back to the shape's, the prompt shown, the settings
    // into the active outline window's ribbon; 1.
    int activate();
    // The active outline window's ribbon is cleared.
    void deactivate();
    // The setting of the label (null when not one of them).
    PSetting* find(const PLabel* label) const;

private:
    PList<PSetting*> all_;
    int patternType_;
    int promptId_;
};

class SimplePathEntryBoringEllipse : public SimplePathEntryEllipse {
public:
    SimplePathEntryBoringEllipse(PathUserWorkspace* workspace, PathUserConsole* console);
    int beforeActivation() override { return settings_.activate(); }
    void afterActivation() override { settings_.deactivate(); }
    void getSettingList(PList<PSetting*>& list) override { settings_.getSettingList(list); }
    void getAllSettingList(PList<PSetting*>& list) override { settings_.getAllSettingList(list); }
    BoringShapeSettings& settings() { return settings_; }

private:
    BoringShapeSettings settings_;
};

class SimplePathEntryBoringRectangle : public SimplePathEntryRectangle {
public:
    SimplePathEntryBoringRectangle(PathUserWorkspace* workspace, PathUserConsole* console);
    int beforeActivation() override { return settings_.activate(); }
    void afterActivation() override { settings_.deactivate(); }
    void getSettingList(PList<PSetting*>& list) override { settings_.getSettingList(list); }
    void getAllSettingList(PList<PSetting*>& list) override { settings_.getAllSettingList(list); }
    BoringShapeSettings& settings() { return settings_; }

private:
    BoringShapeSettings settings_;
};

class SimplePathEntryBoringPolygon : public SimplePathEntryPolygon {
public:
    SimplePathEntryBoringPolygon(PathUserWorkspace* workspace, PathUserConsole* console);
    int beforeActivation() override { return settings_.activate(); }
    void afterActivation() override { settings_.deactivate(); }
    void getSettingList(PList<PSetting*>& list) override { settings_.getSettingList(list); }
    void getAllSettingList(PList<PSetting*>& list) override { settings_.getAllSettingList(list); }
    BoringShapeSettings& settings() { return settings_; }

private:
    BoringShapeSettings settings_;
};
