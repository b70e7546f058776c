/*
 * Checks that a thread can enter the lock repeatedly, that it is free only after as many leaves,
 * and that the locker leaves when an exception unwinds its scope.
 */
#include "TVellCriticalSection.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Probes from a second thread, because TryEnter succeeds for the thread already inside. A
// successful probe leaves again on that same thread, so the lock's state is unchanged; the join
// comes before the result is read.
bool TryEnterFromAnotherThread(YVellCriticalSection* aCriticalSection)
{
    bool entered = false;
    std::thread other([&] {
        entered = aCriticalSection->TryEnter();
        if (entered)
            aCriticalSection->Leave();
    });
    other.join();
    return entered;
}

} // namespace

TEST(TVellCriticalSectionTest, IsReEntrantAndFreeOnlyAfterAsManyLeavesAsEnters)
{
    Ref<YVellCriticalSection> lock = TVellCriticalSection::Create();
    lock->Enter();
    // A successful TryEnter counts as an enter, so three leaves are needed.
    ASSERT_TRUE(lock->TryEnter());
    lock->Enter();

    lock->Leave();
    EXPECT_FALSE(TryEnterFromAnotherThread(lock.Get()));
    lock->Leave();
    EXPECT_FALSE(TryEnterFromAnotherThread(lock.Get()));
    lock->Leave();
    EXPECT_TRUE(TryEnterFromAnotherThread(lock.Get()));
}

TEST(TVellCriticalSectionTest, LockerLeavesWhenItsScopeEndsByAnException)
{
    Ref<YVellCriticalSection> lock = TVellCriticalSection::Create();
    try {
        TVellCriticalSectionLocker locker(lock.Get());
        EXPECT_FALSE(TryEnterFromAnotherThread(lock.Get()));
        throw std::runtime_error("failed inside");
    } catch (const std::runtime_error&) { }
    EXPECT_TRUE(TryEnterFromAnotherThread(lock.Get()));
}

TEST(TVellCriticalSectionTest, InfoNamesTheClass)
{
    Ref<YVellCriticalSection> lock = TVellCriticalSection::Create();
    EXPECT_EQ(lock->Info(), QStringLiteral("<TVellCriticalSection: %1(1)>").arg(lock->IdentityIdentifier()));
}
