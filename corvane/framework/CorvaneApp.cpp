// The library's process-wide objects. They are defined together, in this one
// file, because their order of construction is fixed: the library object,
// then the session command ids, each destroyed in the reverse order when the
// library is unloaded. The string settings are made empty at their first use
// and outlive both, so that a setting read while the process ends is still
// there.
#include "core/platform.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/Seg2CommandId.h"
#include <map>

CCorvaneApp::CCorvaneApp() : CWinApp(nullptr) {}

CCorvaneApp::~CCorvaneApp() = default;

BEGIN_MESSAGE_MAP(CCorvaneApp, CWinApp)
END_MESSAGE_MAP()

namespace {
CCorvaneApp theCorvaneApp;

// Exact, ordered keys. Main thread only; no lock.
struct StringSettings {
    std::map<PString, PString> byKey;
};
std::map<PString, PString>& stringSettings() { return platform::processState<StringSettings>().byKey; }
}  // namespace

const Seg2CommandId Seg2CommandId::Null(Seg2CommandId::kNull);
const Seg2CommandId Seg2CommandId::Delete(Seg2CommandId::kDelete);

extern "C" void CORVANE_SetSetting(const PString& key, const PString& value) { stringSettings().emplace(key, value); }

extern "C" void CORVANE_GetSetting(const PString& key, PString& value) {
    auto it = stringSettings().find(key);
    value = it != stringSettings().end() ? it->second : PString();
}
