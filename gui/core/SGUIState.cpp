/*
 * Builds the shared GUI state on the first call and returns that same object afterwards.
 */
#include "gui/core/SGUIState.h"

#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/CGUIDrawHelper.h"

SGUIState& GetGuiState()
{
    static SGUIState state;
    return state;
}
