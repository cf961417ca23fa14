// The library's process-wide objects. They are defined together, in this one
// file, because their order of construction is fixed: the library object,
// the string settings, then the session command ids. Each is destroyed in
// the reverse order when the library is unloaded.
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
std::map<PString, PString> stringSettings;
}  // namespace

const Seg2CommandId Seg2CommandId::Null(Seg2CommandId::kNull);
const Seg2CommandId Seg2CommandId::Delete(Seg2CommandId::kDelete);

namespace {
// Tests start from an empty map.
struct ResetSettings {
    ResetSettings() {
        platform::onReset([] { stringSettings.clear(); });
    }
};
ResetSettings resetSettings;
}  // namespace

extern "C" void CORVANE_SetSetting(const PString& key, const PString& value) { stringSettings.emplace(key, value); }

extern "C" void CORVANE_GetSetting(const PString& key, PString& value) {
    auto it = stringSettings.find(key);
    value = it != stringSettings.end() ? it->second : PString();
}
