// A settings page that shows one label in one edit (id 100), on a small
// template of its own or on one the test gives: the page a test puts in a
// row of the sheet's page table.
#pragma once
#include "kestrow/PControl.h"
#include "stitchsettings/PSPage.h"
#include "win32/dialog.h"
#include <iterator>

namespace apptest {

class OneEditPage : public PSPage {
public:
    static constexpr int kEdit = 100;
    OneEditPage(PWindowObject* parent, const PLabel* label, const char* templateName = nullptr)
        : PSPage(parent, templateName ? templateName : addTemplate()), label_(label) {}
    PSetting* value = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, value, label_);
        return value ? 0 : 1;
    }
    int setupWindow() override {
        PSPage::setupWindow();
        bindEdit(value, new PEdit(this, kEdit), nullptr);
        return 1;
    }
    void loadSettings(const PList<PSetting*>& list) override { loadEditText(list, value, label_); }

private:
    static const char* addTemplate() {
        static const DialogItem items[] = {{WC_EDIT, kEdit, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12}};
        platform::resources::addTestDialogTemplate(
            "#9099", DialogTemplate{WS_CHILD, "One edit", "MS Sans Serif", 8, 0, 0, 100, 40, items, std::size(items)});
        return "#9099";
    }
    const PLabel* label_;
};

}  // namespace apptest
