#pragma once

#include "TVellObject.h"

#include <QRecursiveMutex>

// Re-entrant lock: the thread that holds it may enter it again and must leave it as often.
class YVellCriticalSection : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{01F656CE-996E-434B-BED5-1D4CFA40C1CC}";

    virtual void Enter() = 0;
    virtual void Leave() = 0;
    // Enters when that needs no waiting; answers whether it did.
    virtual bool TryEnter() = 0;
};

class TVellCriticalSection : public TVellObject, public virtual YVellCriticalSection
{
    VELL_CLASS(TVellCriticalSection)

public:
    static Ref<YVellCriticalSection> Create();

    void Enter() override;
    void Leave() override;
    bool TryEnter() override;

protected:
    TVellCriticalSection() = default;

private:
    QRecursiveMutex fMutex;
};

// Holds a critical section entered for the life of a scope.
class TVellCriticalSectionLocker
{
public:
    explicit TVellCriticalSectionLocker(YVellCriticalSection* aCriticalSection)
        : fCriticalSection(aCriticalSection)
    {
        fCriticalSection->Enter();
    }
    ~TVellCriticalSectionLocker() { fCriticalSection->Leave(); }

    TVellCriticalSectionLocker(const TVellCriticalSectionLocker&) = delete;
    TVellCriticalSectionLocker& operator=(const TVellCriticalSectionLocker&) = delete;

private:
    YVellCriticalSection* fCriticalSection;
};
