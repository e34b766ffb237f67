// The program entry: the install switches, the single-instance guard, and
// the application handed to the engine's runner.
#include "app/CKorvath.h"
#include "app/InstallSwitches.h"
#include "engine/os/CNamedMutex.h"
#include "engine/os/MessageBox.h"
#include "engine/os/Process.h"
#include "engine/os/TextEncoding.h"
#include "engine/platform/Engine.h"

#include <memory>
#include <string>

namespace {

constexpr const char* InstanceName = "Quillstone-Dravmoor-DEMO";
constexpr const char* ProductName = "Dravmoor DEMO";

// True when another instance runs (it was told so); the guard is held
// while the result lives.
bool AnotherInstanceRuns(std::unique_ptr<Os::CNamedMutex>& guard)
{
    bool alreadyExisted = false;
    guard = Os::CNamedMutex::Create(InstanceName, alreadyExisted);
    if (!alreadyExisted || Os::CNamedMutex::Open(std::string(InstanceName) + "-done")) {
        return false;
    }
    const std::string text = std::string(ProductName) + " l\xE4uft gerade oder wird (de-)installiert";
    Os::ShowMessageBox("Fehler", Os::Utf8FromWindows1252(text));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> installed = InstallSwitches::Run(argc, argv)) {
        return *installed;
    }
    std::unique_ptr<Os::CNamedMutex> guard;
    if (AnotherInstanceRuns(guard)) {
        return 0;
    }
    // Refused for ordinary users; the game runs at normal priority then.
    static_cast<void>(Os::RaiseProcessPriority());
    auto application = std::make_unique<CKorvath>();
    const int result = Application::RunApplication(argc, argv, application.get(), false, false);
    guard.reset();
    application.reset();
    return result;
}
