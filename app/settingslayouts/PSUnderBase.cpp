/*
 * Sets up the page of template 56, whose controls are largely five similar groups of a combo,
 * edits and a button. The constructor names the template, and setupWindow creates the controls
 * after the base setup and assigns them to members by id. Because many members are of the same
 * type, the id is what keeps the groups apart, and a wrong one would compile and quietly drive
 * another group's field.
 */
#include "settingslayouts/PSUnderBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSUnderBase::PSUnderBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(56)) {}

// Resets the pointers and frees nothing, so the controls' lifetime doesn't depend on this body.
PSUnderBase::~PSUnderBase() {
    densityLabel = nullptr;
    contourCheck = nullptr;
    parallelCheck = nullptr;
    perpendicularCheck = nullptr;
    zigZagCheck = nullptr;
    latticeCheck = nullptr;
    combo1145 = nullptr;
    edit1144 = nullptr;
    edit1140 = nullptr;
    advancedButton = nullptr;
    combo1146 = nullptr;
    edit1143 = nullptr;
    edit1139 = nullptr;
    edit1131 = nullptr;
    advancedButton1118 = nullptr;
    combo1147 = nullptr;
    edit1142 = nullptr;
    edit1138 = nullptr;
    edit1132 = nullptr;
    advancedButton1120 = nullptr;
    combo1148 = nullptr;
    edit1141 = nullptr;
    edit1137 = nullptr;
    edit1133 = nullptr;
    advancedButton1119 = nullptr;
    combo1149 = nullptr;
    edit1135 = nullptr;
    edit1136 = nullptr;
    edit1134 = nullptr;
    advancedButton1151 = nullptr;
    include1191 = nullptr;
    branchingUnderlayLayoutLabel = nullptr;
    branchingUnderlayLayoutCombo = nullptr;
    check1192 = nullptr;
    contourInclude = nullptr;
    parallelInclude = nullptr;
    perpendicularInclude = nullptr;
    zigZagInclude = nullptr;
    latticeInclude = nullptr;
    generateUnderlayOnlyCheck = nullptr;
    generateUnderlayOnlyInclude = nullptr;
}

int PSUnderBase::setupWindow() {
    PSPage::setupWindow();
    // Leaves before a control is created when the base setup failed, with 1 as the result as on
    // the normal path.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 56);
    bindLayout(made, 1152, densityLabel);
    // The five checks run downwards from 1116 to 1112, whereas their includes run upwards from
    // 1186 to 1190. Contour is thus 1116 with 1186 and lattice 1112 with 1190, so no fixed offset
    // leads from a check to its include.
    bindLayout(made, 1116, contourCheck);
    bindLayout(made, 1115, parallelCheck);
    bindLayout(made, 1114, perpendicularCheck);
    bindLayout(made, 1113, zigZagCheck);
    bindLayout(made, 1112, latticeCheck);
    // The first group has two edits, 1144 and 1140; the four groups after it have three.
    bindLayout(made, 1145, combo1145);
    bindLayout(made, 1144, edit1144);
    bindLayout(made, 1140, edit1140);
    bindLayout(made, 1117, advancedButton);
    bindLayout(made, 1146, combo1146);
    bindLayout(made, 1143, edit1143);
    bindLayout(made, 1139, edit1139);
    bindLayout(made, 1131, edit1131);
    bindLayout(made, 1118, advancedButton1118);
    bindLayout(made, 1147, combo1147);
    bindLayout(made, 1142, edit1142);
    bindLayout(made, 1138, edit1138);
    bindLayout(made, 1132, edit1132);
    // The button ids leave the group order here: the third group has 1120 and the fourth 1119.
    bindLayout(made, 1120, advancedButton1120);
    bindLayout(made, 1148, combo1148);
    bindLayout(made, 1141, edit1141);
    bindLayout(made, 1137, edit1137);
    bindLayout(made, 1133, edit1133);
    bindLayout(made, 1119, advancedButton1119);
    bindLayout(made, 1149, combo1149);
    // The last group breaks the descending runs of the edits: after 1141 and 1137 in the fourth
    // group come 1135 and 1136.
    bindLayout(made, 1135, edit1135);
    bindLayout(made, 1136, edit1136);
    bindLayout(made, 1134, edit1134);
    bindLayout(made, 1151, advancedButton1151);
    bindLayout(made, 1191, include1191);
    bindLayout(made, 1164, branchingUnderlayLayoutLabel);
    bindLayout(made, 1165, branchingUnderlayLayoutCombo);
    bindLayout(made, 1192, check1192);
    bindLayout(made, 1186, contourInclude);
    bindLayout(made, 1187, parallelInclude);
    bindLayout(made, 1188, perpendicularInclude);
    bindLayout(made, 1189, zigZagInclude);
    bindLayout(made, 1190, latticeInclude);
    bindLayout(made, 1197, generateUnderlayOnlyCheck);
    bindLayout(made, 1198, generateUnderlayOnlyInclude);
    return 1;
}
