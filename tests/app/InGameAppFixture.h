// The application with the real toolkit, the demo's definitions and its
// first mission built as the new-game task builds it, in state 1.
#pragma once

#include "tests/app/AppServicesFixture.h"

namespace Support {

class InGameAppFixture : public AppServicesFixture {
protected:
    InGameAppFixture()
    {
        CKorvathTestAccess::SetMissionId(m_application, 1);
        CKorvathTestAccess::BuildGame(m_application);
    }
};

} // namespace Support
