// The texts of dialogs made from templates by name: a loaded language's
// caption and control texts in place of the template's own.
#pragma once
#include <functional>
#include <string>

namespace platform::dialogs {

// Answers the text of a control of a template ("#9003" for a numbered one;
// control -1 the caption); false keeps the template's own. Process state: a
// test reset removes the source.
using TemplateTextSource = std::function<bool(const std::string& templateName, int control, std::string& text)>;
void setTemplateTextSource(TemplateTextSource source);
// The source's text of the template's control (or caption): false without a
// source or a text, the template's own then kept.
bool templateText(const std::string& templateName, int control, std::string& text);

}  // namespace platform::dialogs
