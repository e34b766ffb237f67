#include "tests/support/game/CStandInCity.h"

#include <utility>

namespace Support {

CStandInCity::CStandInCity(std::string name, const Korvath::Prototypes::CPrototypeCity* type)
    : CGameObject(TypeCity)
    , m_name(std::move(name))
    , m_type(type)
{}

} // namespace Support
