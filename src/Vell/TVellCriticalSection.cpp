/*
 * Backs a re-entrant lock with a Qt recursive mutex; TryEnter gives up at once instead of waiting.
 */
#include "TVellCriticalSection.h"

Ref<YVellCriticalSection> TVellCriticalSection::Create()
{
    return Adopt(new TVellCriticalSection());
}

void TVellCriticalSection::Enter()
{
    fMutex.lock();
}

void TVellCriticalSection::Leave()
{
    fMutex.unlock();
}

bool TVellCriticalSection::TryEnter()
{
    return fMutex.tryLock();
}
