/*
 * Links two tasks by listing the dependent here and raising its count of open dependencies.
 */
#include "engine/core/CTask.h"

namespace Threads {

void CTask::AddDependent(CTask* dependent)
{
    m_dependents.push_back(dependent);
    ++dependent->m_openDependencies;
}

} // namespace Threads
