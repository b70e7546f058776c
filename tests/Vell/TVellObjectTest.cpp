/*
 * Checks the life of reference-counted objects and the helpers built on it: weak references,
 * interface queries, singleton slots, assertions and formatting with objects. Create hands out the
 * first counted reference, and the tests then read the count through the raw pointer from
 * GetHidden, or ask a weak reference whether the object is gone. Neither of these keeps the object
 * alive. The small classes at the top take references to themselves at the awkward moments, in the
 * constructor and in the destructor.
 */
#include "TVellObject.h"
#include "TVellWeakReference.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <QObject>
#include <vector>

namespace {

// Registers itself while being built, as an object handing itself to a registry would.
class TSelfRegistering : public TVellObject
{
    VELL_CLASS(TSelfRegistering)

public:
    static Ref<YVellObject> Create(std::vector<Ref<YVellObject>>& aRegistry, bool aKeep)
    {
        return Adopt(new TSelfRegistering(aRegistry, aKeep));
    }

protected:
    // The entry in the registry is a counted reference taken before Create has adopted the object.
    // Without aKeep it is released again at once, so the count rises and falls back while the
    // constructor still runs, and that fall must not delete the object. With aKeep it stays, and
    // Create's result is the second reference.
    TSelfRegistering(std::vector<Ref<YVellObject>>& aRegistry, bool aKeep)
    {
        aRegistry.emplace_back(this);
        if (!aKeep)
            aRegistry.pop_back();
    }
};

// Leaves an owning reference to itself behind in its destructor.
class TLeakingInDestructor : public TVellObject
{
    VELL_CLASS(TLeakingInDestructor)

public:
    static Ref<YVellObject> Create(std::vector<Ref<YVellObject>>& aRegistry)
    {
        return Adopt(new TLeakingInDestructor(aRegistry));
    }

protected:
    explicit TLeakingInDestructor(std::vector<Ref<YVellObject>>& aRegistry)
        : fRegistry(aRegistry)
    { }
    // Taken when the last reference is already gone, so the registry ends up holding an object
    // whose destruction goes on regardless.
    ~TLeakingInDestructor() override { fRegistry.emplace_back(this); }

private:
    std::vector<Ref<YVellObject>>& fRegistry;
};

class TCopyableObject : public TVellObject, public virtual YVellCopyable
{
    VELL_CLASS(TCopyableObject)

public:
    static Ref<TCopyableObject> Create() { return Adopt(new TCopyableObject()); }
    Ref<YVellCopyable> Copy() const override { return Create(); }
};

} // namespace

TEST(TVellObjectTest, CountIsZeroAfterConstructionAndTheLastReferenceDestroys)
{
    Ref<YVellObject> object = TVellObject::Create();
    const TVellObject* instance = object->GetHidden<TVellObject>();
    EXPECT_EQ(instance->RefCount(), 1);
    // Taken before the release because instance dangles after it. The weak reference is a separate
    // object and can still be asked.
    Ref<YVellWeakReference> weak = object->WeakReference();
    object = nullptr;
    EXPECT_FALSE(weak->Exists());
}

TEST(TVellObjectTest, ReferencesTakenByTheConstructorDoNotDestroyTheHalfBuiltObject)
{
    std::vector<Ref<YVellObject>> registry;
    Ref<YVellObject> dropped = TSelfRegistering::Create(registry, false);
    EXPECT_EQ(dropped->GetHidden<TVellObject>()->RefCount(), 1);

    Ref<YVellObject> kept = TSelfRegistering::Create(registry, true);
    EXPECT_EQ(kept->GetHidden<TVellObject>()->RefCount(), 2);
    EXPECT_TRUE(registry.at(0)->IsIdentical(kept.Get()));
}

TEST(TVellObjectTest, ExplicitDestructionWhileReferencedIsALifetimeErrorAndKeepsTheObject)
{
    Ref<YVellObject> object = TVellObject::Create();
    TVellObject* instance = object->GetHidden<TVellObject>();
    try {
        instance->Destroy();
        FAIL() << "Destroy did not raise";
    } catch (const EVellError& error) {
        EXPECT_TRUE(
            error.Message().startsWith("Destroying object TVellObject<" + instance->IdentityIdentifier() + ": "))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(" with 1 existing references. Probably unwanted call of method Free"));
    }
    // -1 stands for counting switched off, not for a number of references. Letting go of the last
    // Ref below therefore changes nothing, and instance stays valid for the two checks after it.
    EXPECT_EQ(instance->RefCount(), -1);
    object = nullptr;
    EXPECT_EQ(instance->RefCount(), -1); // counting is off: the object is never destroyed
    EXPECT_EQ(instance->ClassName(), "TVellObject");
}

TEST(TVellObjectTest, ReferencesLeftByADestructorAreReportedAndTheMemoryKept)
{
    std::vector<std::string> reported;
    // The error arises while a reference is being released, so it goes to this handler instead of
    // being thrown to the test. The handler refers to the local vector and has to be taken off
    // before that goes out of scope.
    SetEscapedExceptionHandler([&](const std::exception& e) { reported.emplace_back(e.what()); });
    // The reference left behind points at a destroyed object and must never be let go.
    static auto& registry = *new std::vector<Ref<YVellObject>>();
    Ref<YVellObject> object = TLeakingInDestructor::Create(registry);
    object = nullptr;
    SetEscapedExceptionHandler(nullptr);

    ASSERT_EQ(reported.size(), 1u);
    // rfind with position 0 can match at the very start only, so this tests for a prefix.
    EXPECT_EQ(reported[0].rfind("Remaining 1 references after destroying of object TLeakingInDestructor<", 0), 0u)
        << reported[0];
    EXPECT_NE(
        reported[0].find("probably created in destructor (or in exception raising constructor)"), std::string::npos);
}

TEST(TVellObjectTest, WeakReferenceIsOnePerObjectAndForgetsItsTarget)
{
    Ref<YVellObject> object = TVellObject::Create();
    Ref<YVellWeakReference> weak = object->WeakReference();
    EXPECT_TRUE(weak->IsIdentical(object->WeakReference().Get()));
    EXPECT_TRUE(weak->Exists());
    // The strong reference is a temporary and ends with this statement, so the assignment of
    // nullptr below still releases the last one.
    EXPECT_TRUE(weak->StrongReference()->IsIdentical(object.Get()));
    EXPECT_EQ(weak->Info(),
        "<Weak=TVellObject<" + object->IdentityIdentifier() + ": "
            + FormatWithObjects("%p", {static_cast<const void*>(object.Get())}) + ">>");

    object = nullptr;
    EXPECT_FALSE(weak->Exists());
    EXPECT_FALSE(weak->StrongReference());
    EXPECT_EQ(weak->Info(), "<Weak=nil>");
    EXPECT_FALSE(StrongReferenceOf(weak));
    EXPECT_FALSE(WeakReferenceOf(nullptr));
}

TEST(TVellObjectTest, IdentityIdentifierOfTheExampleAddress)
{
    EXPECT_EQ(IdentityIdentifierOf(quint32(0x02A4B3C8)), "DenqeQepi");
    EXPECT_EQ(IdentityIdentifierOf(static_cast<const void*>(nullptr)), "nil");
}

TEST(TVellObjectTest, InfoShowsClassIdentityAndCount)
{
    Ref<YVellObject> object = TVellObject::Create();
    EXPECT_EQ(object->Info(), "<TVellObject: " + object->IdentityIdentifier() + "(1)>");
    Ref<YVellObject> second = object;
    EXPECT_EQ(object->Info(), "<TVellObject: " + object->IdentityIdentifier() + "(2)>");
}

TEST(TVellObjectTest, EqualityIsIdentityAndTheBaseHashWarns)
{
    Ref<YVellObject> a = TVellObject::Create();
    Ref<YVellObject> b = TVellObject::Create();
    EXPECT_TRUE(a->IsEqual(a.Get()));
    EXPECT_FALSE(a->IsEqual(b.Get()));
    EXPECT_FALSE(a->IsIdentical(nullptr));
    // Unlike the methods, the free function needs no object to be called on: two empty references
    // are equal, an empty one and an object are not.
    EXPECT_TRUE(ObjectsEqual(Ref<YVellObject>(), Ref<YVellObject>()));
    EXPECT_FALSE(ObjectsEqual(Ref<YVellObject>(), a));
    EXPECT_EQ(a->Hash(), 0);
}

TEST(TVellObjectTest, AskingForInterfacesAndClasses)
{
    Ref<YVellObject> plain = TVellObject::Create();
    EXPECT_FALSE(plain->Supporting<YVellCopyable>());
    try {
        plain->GetSupported<YVellCopyable>();
        FAIL();
    } catch (const EVellError& error) {
        EXPECT_EQ(error.Message(),
            "Object of class TVellObject is not supporting interface {3769CBFD-47E7-4363-AB3F-66D33333A15B}.");
    }
    try {
        plain->GetHidden<TVellWeakReference>();
        FAIL();
    } catch (const EVellError& error) {
        EXPECT_EQ(error.Message(), "Interface is not hidding object TVellWeakReference but object TVellObject.");
    }

    Ref<YVellObject> copyable = TCopyableObject::Create();
    Ref<YVellCopyable> asCopyable;
    EXPECT_TRUE(copyable->Supporting(asCopyable));
    EXPECT_TRUE(copyable->Hiding<TVellObject>());
    Ref<YVellCopyable> copy = CopyOf<YVellCopyable>(copyable);
    EXPECT_TRUE(copy && !copy->IsIdentical(copyable.Get()));
    // An empty reference has nothing to copy and gives an empty one back, whereas an object that
    // does not support the interface raises.
    EXPECT_FALSE(CopyOf<YVellCopyable>(Ref<YVellObject>()));
    EXPECT_THROW(CopyOf<YVellCopyable>(plain), EVellError);
}

TEST(TVellObjectTest, SingletonSlotKeepsTheFirstPublishedObject)
{
    std::atomic<YVellObject*> slot{nullptr};
    Ref<YVellObject> first = PublishSingleton<YVellObject>(slot, TVellObject::Create());
    Ref<YVellObject> loser = TVellObject::Create();
    Ref<YVellWeakReference> loserWeak = loser->WeakReference();
    // The exchange moves the reference out and leaves loser empty. If loser kept its own, the
    // object that came too late would live on and the weak reference would still find it.
    Ref<YVellObject> second = PublishSingleton<YVellObject>(slot, std::exchange(loser, nullptr));
    EXPECT_TRUE(second->IsIdentical(first.Get()));
    EXPECT_FALSE(loserWeak->Exists());
    // The slot is a raw pointer that owns one counted reference, which no Ref will release. It is
    // emptied first and the reference is then given back by hand, while first and second still
    // hold the object.
    slot.exchange(nullptr)->_Release();
}

TEST(TVellObjectTest, AssertionsNameFileAndLine)
{
    // Has to name the line of the VELL_ASSERT below, so the distance of 2 must change with any
    // line put in between.
    const int line = __LINE__ + 2;
    try {
        VELL_ASSERT(1 + 1 == 3);
        FAIL();
    } catch (const EAssertionFailed& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("Assertion failure (TVellObjectTest.cpp, line %1)").arg(line));
    }
}

TEST(FormatWithObjectsTest, ObjectsAppearByTheirInfo)
{
    Ref<YVellObject> object = TVellObject::Create();
    // The info includes the count, so the comparisons also show that passing the object as an
    // argument does not raise it.
    const QString expected = "Object " + object->Info() + " is 5";
    EXPECT_EQ(FormatWithObjects("Object %o is %d", {object, 5}), expected);
    EXPECT_EQ(FormatWithObjects("Object %s is %d", {object, 5}), expected);
    EXPECT_EQ(FormatWithObjects("%o and %o", {nullptr, object.Get()}), "nil and " + object->Info());
    QObject component;
    component.setObjectName("Okno");
    EXPECT_EQ(FormatWithObjects("%o", {&component}), "<QObject: Name=Okno>");
}

TEST(FormatWithObjectsTest, PlainFormatting)
{
    struct Case {
        const char* format;
        // The list does not own its values. They live as long as cases because each element is
        // built in place from braces; a copy that outlived cases would point at dead values.
        std::initializer_list<TVellFormatArgument> arguments;
        const char* expected;
    };
    // A precision fills numbers with zeros, the sign not counted, so -7 with %.3d gives -007, but
    // it cuts texts, so %.2s leaves xy of xyz. %u reads -1 as 32 bits, which is 4294967295. An
    // index picks the argument, and a plain placeholder goes on after the one used last: %1:s
    // takes b, %0:s takes a, and %s then takes number 1, b again.
    const Case cases[] = {
        {"%.3d|%d|%d", {7, -42, qint64(1) << 40}, "007|-42|1099511627776"},
        {"%.3d", {-7}, "-007"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%x|%.4x|%u", {255, 10, -1}, "FF|000A|4294967295"},
        {"%s=%.2s%%", {"ab", QString("xyz")}, "ab=xy%"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%.3f", {2.5}, "2.500"},
        {"%p", {reinterpret_cast<const void*>(0x2A4B3C8)}, "0000000002A4B3C8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatWithObjects(c.format, c.arguments), c.expected) << c.format;
}

TEST(FormatWithObjectsTest, FormatErrors)
{
    EXPECT_THROW(FormatWithObjects("Object %o is %d", {5, 5}), EVellError); // "%o" needs an object argument
    EXPECT_THROW(FormatWithObjects("%d", {"text"}), EVellError);
    EXPECT_THROW(FormatWithObjects("%s %s", {"one"}), EVellError);
    // A percent sign with nothing after it is an error, not literal text. Formatted text has to
    // write it as %%.
    EXPECT_THROW(FormatWithObjects("100%", {}), EVellError);
}
