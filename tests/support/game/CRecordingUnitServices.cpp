/*
 * Stands in for the unit services and records what units ask of them. While a
 * CRecordingUnitServices lives it is the installed service: CreateView hands out a recording view,
 * each view logs its calls in order, and sounds and voice requests are logged in the service
 * itself. Tests read the view's log through ViewOf and Calls.
 */
#include "tests/support/game/CRecordingUnitServices.h"

#include "engine/os/Ticks.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CUnitCommander.h"

namespace Support {

namespace {
// A null weapon is logged with an empty name instead of being dereferenced.
std::string NameOf(const Korvath::Prototypes::CPrototypeWeapon* weapon)
{
    return weapon != nullptr ? weapon->GetName() : std::string();
}
} // namespace

void CRecordingUnitView::SetDirection(int frame)
{
    m_direction = frame;
    calls.push_back({"SetDirection", {}, Os::GetTickCount(), frame});
}

void CRecordingUnitView::SetStackSize(int members)
{
    calls.push_back({"SetStackSize", {}, Os::GetTickCount(), members});
}

void CRecordingUnitView::SetHitTime(std::uint32_t tick)
{
    // Logs the tick that was passed in, not the current clock; the fire, impact and destroy
    // effects do the same.
    calls.push_back({"SetHitTime", {}, tick, 0});
}

void CRecordingUnitView::ShowQuestTarget(bool shown)
{
    calls.push_back({"ShowQuestTarget", {}, Os::GetTickCount(), shown ? 1 : 0});
}

void CRecordingUnitView::OnStackRemoved()
{
    calls.push_back({"OnStackRemoved", {}, Os::GetTickCount(), 0});
}

void CRecordingUnitView::AddFloatingText(const std::string& text, const CColor&, std::uint32_t delayMs, bool grow,
                                         float)
{
    // The tick slot holds the delay here, so 250 means 250 ms of delay and not a point in time.
    // Colour and the last argument are not recorded.
    calls.push_back({"AddFloatingText", text, delayMs, grow ? 1 : 0});
}

void CRecordingUnitView::AddFireEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick)
{
    calls.push_back({"AddFireEffect", NameOf(weapon), tick, 0});
}

void CRecordingUnitView::AddImpactEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick,
                                         bool shifted)
{
    calls.push_back({"AddImpactEffect", NameOf(weapon), tick, shifted ? 1 : 0});
}

void CRecordingUnitView::AddDestroyEffect(const Korvath::Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick)
{
    calls.push_back({"AddDestroyEffect", NameOf(weapon), tick, 0});
}

// Returns copies in the order the calls were made, so later calls do not show up in a result
// already taken; empty when none matches.
std::vector<SViewCall> CRecordingUnitView::Calls(const std::string& call) const
{
    std::vector<SViewCall> found;
    for (const SViewCall& entry : calls) {
        if (entry.call == call) {
            found.push_back(entry);
        }
    }
    return found;
}

CRecordingUnitServices::CRecordingUnitServices()
{
    Korvath::Game::SetUnitServices(this);
}

CRecordingUnitServices::~CRecordingUnitServices()
{
    // Clears the installed service instead of restoring an earlier one, so two of these must not
    // overlap in lifetime.
    Korvath::Game::SetUnitServices(nullptr);
}

std::unique_ptr<Korvath::Game::IUnitView> CRecordingUnitServices::CreateView(Korvath::Game::CUnitCommander&)
{
    return std::make_unique<CRecordingUnitView>();
}

void CRecordingUnitServices::PlaySound(AudioHelper::CAudioNode&, const std::string& path, bool loop)
{
    sounds.push_back({path, loop, Os::GetTickCount()});
}

std::string CRecordingUnitServices::GetVoiceSample(int party, const std::string& unitType, const std::string& voice)
{
    // Logged before the lookup, so requests without a sample are recorded too. Using find leaves
    // the table unchanged on a miss.
    askedVoices.push_back(voice);
    const auto found = voices.find({party, unitType, voice});
    return found != voices.end() ? found->second : std::string();
}

CRecordingUnitView& ViewOf(const Korvath::Game::CUnitCommander& stack)
{
    // The cast is unchecked: the stack must have a view, and that view must have come from
    // CreateView above.
    return static_cast<CRecordingUnitView&>(*stack.GetView());
}

} // namespace Support
