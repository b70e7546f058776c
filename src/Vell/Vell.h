#pragma once

#include "EVellException.h"
#include "TVellFormatArgument.h"
#include "VellNullable.h"
#include "VellText.h"
#include "YVellCallbackRegistrator.h"
#include "YVellObject.h"

#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <initializer_list>

// Formats like the platform's Format ("%s", "%d", "%u", "%x", "%p", "%f", width, precision, "%%").
// Object arguments become their Info; when there is at least one, "%o" may stand for "%s".
QString FormatWithObjects(const QString& aFormat, std::initializer_list<TVellFormatArgument> anArguments = {});

// The pronounceable four-syllable name of a 32-bit address.
QString IdentityIdentifierOf(quint32 anAddress);
// The same for a pointer; a wider address is folded to 32 bits (low half XOR high half); nil is "nil".
QString IdentityIdentifierOf(const void* anAddress);

// a.IsEqual(b); for a nil a, whether b is nil too.
bool ObjectsEqual(const YVellObject* a, const YVellObject* b);
template <class A, class B> bool ObjectsEqual(const Ref<A>& a, const Ref<B>& b)
{
    return ObjectsEqual(static_cast<const YVellObject*>(a.Get()), static_cast<const YVellObject*>(b.Get()));
}

// A copy of x through YVellCopyable (nil for nil). Y is the interface the copy is wanted as.
Ref<YVellCopyable> CopyOf(const YVellObject* x);
template <class Y, class T> Ref<Y> CopyOf(const Ref<T>& x)
{
    return CopyOf(static_cast<const YVellObject*>(x.Get())).template As<Y>();
}

Ref<YVellWeakReference> WeakReferenceOf(const YVellObject* x);
Ref<YVellObject> StrongReferenceOf(const Ref<YVellWeakReference>& w);

// Stores anObject (as interface Y) into an empty shared slot by compare-and-swap. When another
// thread filled the slot first, anObject is dropped. Returns the slot's one object.
template <class Y> Ref<Y> PublishSingleton(std::atomic<Y*>& aSlot, const Ref<YVellObject>& anObject)
{
    Ref<Y> candidate = anObject->GetSupported<Y>();
    Y* expected = nullptr;
    if (aSlot.compare_exchange_strong(expected, candidate.Get()))
        candidate->_AddRef(); // the slot's own reference
    return Ref<Y>(aSlot.load());
}

// A shared slot for a lazily made object, emptied (and its object released) at program end.
template <class Y> class TVellSingleton
{
public:
    TVellSingleton() = default;
    TVellSingleton(const TVellSingleton&) = delete;
    TVellSingleton& operator=(const TVellSingleton&) = delete;
    ~TVellSingleton()
    {
        if (Y* object = fSlot.exchange(nullptr))
            object->_Release();
    }

    // The slot's object; aCreate makes it on first use.
    template <class Create> Ref<Y> Get(Create aCreate)
    {
        if (Y* object = fSlot.load())
            return Ref<Y>(object);
        return PublishSingleton<Y>(fSlot, aCreate());
    }

private:
    std::atomic<Y*> fSlot{nullptr};
};

// Sorting order: omReversed negates every comparison.
enum TVellOrderMode { omDefault, omReversed };
enum TVellOrderDirection { odAscending, odDescending };
// Where nil goes when objects are ordered; the order direction does not apply to nil.
enum TVellNilOrder { noNilAtBeginning, noNilAtEnd };
enum TEnumerationDirection { edForward, edBackward };

// Compares two objects: negative, zero or positive. A method bound to an object is a lambda that
// captures it.
using TOrderComparatorRoutine = std::function<int(const YVellObject* aFirst, const YVellObject* aSecond)>;

// Writes the plain value a wrapper object holds to rUnwrapped; nil gives the type's null value.
template <class T> using TVellUnwrappingMethod = std::function<void(const YVellObject* aWrapper, T& rUnwrapped)>;

// A closure without arguments; it owns what it captures.
using TVellReferenceToProcedure = std::function<void()>;
// Runs aClosure (not nil) later on the main thread, as a task named aName on the "Global" executor.
Ref<YVellCallbackHandleCreator> ScheduleClosure(const QString& aName, TVellReferenceToProcedure aClosure);

// The program's one handler for exceptions that escape to the message loop or out of a callback.
// The default writes the exception to standard error; the application installs its own.
using TVellExceptionHandler = std::function<void(const std::exception&)>;
void SetEscapedExceptionHandler(TVellExceptionHandler aHandler);
void HandleEscapedException(const std::exception& anException) noexcept;
// Handles whatever is being thrown at the moment (for use in a catch (...) block).
void HandleCurrentException() noexcept;

// Writes the warning of the base Hash to the library's log.
void WarnBaseHash(const YVellObject* aSender);

// Levels of log entries, from the most to the least important; a log drops entries above its level.
enum TVellLogLevel { llError, llWarning, llNotice, llInfo, llProgress, llDebug, llTrace };
// "Error", "Warning", "Notice", "Info", "Progress", "Debug", "Trace".
QString LogLevelName(TVellLogLevel aLevel);

// Numeric ids of the calling thread and of the program's main thread, as log entries carry them.
quint32 CurrentThreadId();
quint32 MainThreadId();

// Whether text conversions of data write and read the encoding's preamble (byte-order mark):
// ppKeepPreamble writes it when the text begins with U+FEFF and keeps it as U+FEFF when read.
enum TVellPreambleProcessing { ppWithoutPreamble, ppKeepPreamble, ppWithPreamble };

// How data is written to a file: appended to it, replacing it in one step, or as a new file that
// must not exist yet (any entry of that name is an error; a file that cannot be written in full is
// removed again; woCreateNew goes with no other option); woPrivate makes the file its owner's alone
// (read and write), also one that existed with wider rights.
enum TVellDataWritingOption { woAppend = 0x1, woAtomically = 0x2, woPrivate = 0x4, woCreateNew = 0x8 };
Q_DECLARE_FLAGS(TVellDataWritingOptions, TVellDataWritingOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVellDataWritingOptions)
