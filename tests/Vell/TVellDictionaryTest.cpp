/*
 * Exercises the hash dictionaries through the typed string-to-string class and through a small
 * derived class that stores integers under integers. The tests build a dictionary, change it, and
 * compare its count, Info text or enumeration with literal expectations, so bucket order and
 * message wording are pinned down too. Integer keys let the bucket of a key be worked out by hand,
 * while string keys bring in compare modes, implicit values and text templates. Dictionaries are
 * local to their test, so no test needs another to have run before it.
 */
#include "TVellDictionary.h"
#include "ContainerTestSupport.h"
#include "TVellDefaultComparator.h"
#include "TVellInteger.h"
#include "TVellPair.h"
#include "TVellString.h"
#include "TVellStringList.h"
#include "TVellStringsByString.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

namespace {

// A dictionary over objects as other subsystems derive them, with the protected operations in reach.
class TTestDictionary : public TVellDictionary
{
    VELL_CLASS(TTestDictionary)

public:
    static Ref<TTestDictionary> Create(int aBucketCount = DefaultBucketCount)
    {
        // The nullptr means there is no implicit value, so a missing key reads as nil and storing
        // nil is what removes a key.
        return Adopt(new TTestDictionary(aBucketCount, nullptr, TVellDefaultComparator::Shared()));
    }

    using TVellDictionary::DeepDictionaryCopy;
    using TVellDictionary::FindPair;
    using TVellDictionary::GetValue;
    using TVellDictionary::SetValue;
    using TVellDictionary::ShallowDictionaryCopy;

protected:
    using TVellDictionary::TVellDictionary;
    // Copies are created through this override. It has to build the derived class and hand on the
    // implicit value and the comparator, because the copy test casts its results back to
    // TTestDictionary.
    Ref<TVellDictionary> CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
        const Ref<YVellHashEqualityComparator>& aKeyComparator) const override
    {
        return Adopt(new TTestDictionary(aBucketCount, anImplicitValue, aKeyComparator));
    }
};

std::vector<int> KeysOf(const Ref<YVellImmutableDictionary>& aDictionary)
{
    return IntegersOf(aDictionary->KeyEnumerator());
}

// Pairs are stored in the order given, so a later pair with an equal key replaces an earlier one.
// No implicit value is set, which makes a missing key read as NullString.
Ref<YVellStringsByString> Texts(
    std::initializer_list<std::pair<QString, QString>> aPairs, TVellStringCompareMode aKeyCompareMode = cmCaseSensitive)
{
    const Ref<YVellStringsByString> texts = TVellStringsByString::CreateWithKeyCompareMode(aKeyCompareMode);
    for (const auto& [key, value] : aPairs)
        texts->SetItems(key, value);
    return texts;
}

} // namespace

// Integers hash to their value; the bucket is the fraction of hash * 0.6180339887 times the bucket
// count, so 1..5 fall into buckets 9, 3, 13, 7 and 1 of 16, and 22 into bucket 9 like 1.
TEST(TVellDictionaryTest, EnumeratesBucketByBucketAndWithinABucketInStoringOrder)
{
    struct Case {
        int bucketCount;
        std::vector<int> stored;
        std::vector<int> enumerated;
    };
    const Case cases[] = {
        {16, {1, 2, 3, 4, 5}, {5, 2, 4, 1, 3}},
        {16, {22, 1, 2, 5}, {5, 2, 22, 1}},
        {16, {1, 22, 2, 5}, {5, 2, 1, 22}},
        // Large hashes need more than single precision: buckets 854, 737, 475 and 23 of 1000.
        {1000, {3, 123456789, 65536, 2147483647}, {2147483647, 65536, 123456789, 3}},
        {1, {3, 1, 2}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        // A new dictionary for every case keeps the storing order under control: 22 before 1 and 1
        // before 22 share bucket 9 and must come out in exactly the order they went in.
        const Ref<TTestDictionary> dictionary = TTestDictionary::Create(c.bucketCount);
        for (int key : c.stored)
            dictionary->SetValue(Int(key), Int(-key));
        EXPECT_EQ(KeysOf(dictionary), c.enumerated);
        // The bucket count stays as requested however many pairs are stored; the last case holds
        // three pairs in a single bucket.
        EXPECT_EQ(dictionary->BucketCount(), c.bucketCount);
    }
}

// Walks one dictionary through its life: replacing under an equal key, storing nil under a missing
// key, removing, clearing and storing again. The later expectations build on the earlier steps, so
// their order matters.
TEST(TVellDictionaryTest, StoringReplacesRemovesAndKeepsTheCount)
{
    const Ref<TTestDictionary> dictionary = TTestDictionary::Create();
    dictionary->SetValue(Int(1), Int(10));
    dictionary->SetValue(Int(2), Int(20));
    // Replaces the value 10 under the equal key 1, which is why the count below is 2 and not 3.
    dictionary->SetValue(Int(1), Int(11));
    EXPECT_EQ(dictionary->Count(), 2);
    EXPECT_EQ(dictionary->GetValue(Int(1))->Info(), "11");
    EXPECT_FALSE(dictionary->GetValue(Int(3)));
    EXPECT_FALSE(dictionary->FindPair(Int(3)));

    dictionary->SetValue(Int(3), nullptr);
    EXPECT_EQ(dictionary->Count(), 2) << "storing nil under a missing key changes nothing";

    // Remove hands back the pair it took out, with the current value 11. A second removal of the
    // same key finds nothing and gives an empty reference instead of raising.
    const Ref<YVellPair> removed = dictionary->Remove(Int(1));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->Info(), "1=11");
    EXPECT_FALSE(dictionary->Remove(Int(1)));
    EXPECT_EQ(dictionary->Count(), 1);

    dictionary->RemoveAll();
    EXPECT_TRUE(dictionary->IsEmpty());
    EXPECT_EQ(dictionary->Info(), "{}");
    // Clearing leaves the dictionary usable; the leading 1 in the Info text is the number of
    // pairs, not a key.
    dictionary->SetValue(Int(4), Int(40));
    EXPECT_EQ(dictionary->Info(), "{1: 4=40}");
}

// The implicit value stands for absence in both directions: reading a missing key yields it, and
// storing it takes the key out, so it is not kept as a pair.
TEST(TVellDictionaryTest, ImplicitValueIsReadForMissingKeysAndStoringItRemovesTheKey)
{
    const Ref<YVellStringsByString> texts = TVellStringsByString::CreateWithImplicitValue("");
    texts->SetItems("a", "1");
    EXPECT_EQ(texts->Items("missing"), "");
    texts->SetItems("a", "");
    EXPECT_TRUE(texts->IsEmpty());
    // The null text is treated as nil, so under a missing key it adds nothing even though it is
    // not the implicit value itself.
    texts->SetItems("b", NullString);
    EXPECT_TRUE(texts->IsEmpty());

    const Ref<YVellStringsByString> withoutImplicit = TVellStringsByString::CreateWithKeyCompareMode(cmCaseSensitive);
    withoutImplicit->SetItems("a", "");
    EXPECT_EQ(withoutImplicit->Count(), 1) << "the empty text is a value when it is not the implicit one";
    EXPECT_EQ(withoutImplicit->Items("missing"), NullString);

    const Ref<YVellStringsByString> dashes = TVellStringsByString::Create(cmCaseInsensitive, "-");
    EXPECT_EQ(dashes->Items("x"), "-");
    dashes->SetItems("x", "y");
    // With case ignored, "X" finds the pair stored as "x", and the implicit "-" then removes it,
    // leaving the dictionary empty.
    dashes->SetItems("X", "-");
    EXPECT_TRUE(dashes->IsEmpty());
}

// Reading, storing, looking up the stored key and removing all reject a nil key with one message,
// which quotes the class name and the current contents.
TEST(TVellDictionaryTest, NilKeyIsRefused)
{
    const Ref<YVellStringsByString> texts = Texts({{"a", "1"}});
    const QString refused = R"(Key cannot be nil when accessing dictionary TVellStringsByString{1: "a"="1"}.)";
    EXPECT_EQ(MessageOf<EVellError>([&] { texts->Items(NullString); }), refused);
    EXPECT_EQ(MessageOf<EVellError>([&] { texts->SetItems(NullString, "2"); }), refused);
    EXPECT_EQ(MessageOf<EVellError>([&] { texts->StoredKey(NullString); }), refused);
    // An empty object reference is the same nil key as the null text of the typed methods.
    EXPECT_EQ(MessageOf<EVellError>([&] { texts->Remove(Ref<YVellObject>()); }), refused);
}

TEST(TVellDictionaryTest, FrozenDictionaryRefusesModifications)
{
    const Ref<YVellStringsByString> texts = Texts({{"a", "1"}});
    // Freeze changes the object in place and returns that same object through the immutable
    // interface, so the mutable reference sees the frozen state as well.
    const Ref<YVellImmutableStringsByString> frozen = texts->Freeze();
    EXPECT_TRUE(frozen->IsIdentical(texts.Get()));
    // Freezing a second time is accepted here, whereas a list refuses it.
    EXPECT_TRUE(texts->Freeze()->IsFrozen());

    const QString refused = R"(Modification frozen TVellStringsByString{1: "a"="1"}.)";
    // The expected message contains the contents, so comparing every action with the same text
    // also shows that the earlier refused actions changed nothing.
    const std::function<void()> modifications[] = {
        [&] { texts->SetItems("b", "2"); },
        [&] { texts->SetItems("a", NullString); },
        [&] { texts->Remove("a"); },
        [&] { texts->RemoveAll(); },
        [&] { texts->ChangeBucketCount(4); },
        [&] {
            texts->InsertPairsFrom(Texts({{"c", "3"}}));
        },
    };
    for (const auto& modify : modifications)
        EXPECT_EQ(MessageOf<EVellError>(modify), refused);
    EXPECT_EQ(frozen->Items("a"), "1");
}

// Storing under an equal key replaces the key along with the value, so StoredKey returns the
// spelling used last while lookups work with either one.
TEST(TVellDictionaryTest, CaseInsensitiveKeysKeepTheLastSpelling)
{
    const Ref<YVellStringsByString> headers = Texts({{"Content-Type", "text/plain"}}, cmCaseInsensitive);
    EXPECT_EQ(headers->Items("content-type"), "text/plain");
    EXPECT_EQ(headers->StoredKey("content-TYPE"), "Content-Type");

    headers->SetItems("CONTENT-TYPE", "text/html");
    EXPECT_EQ(headers->Count(), 1);
    EXPECT_EQ(headers->StoredKey("content-type"), "CONTENT-TYPE");
    EXPECT_EQ(headers->Items("Content-Type"), "text/html");
    // A key that is not present gives the null text here, not the spelling that was asked for.
    EXPECT_EQ(headers->StoredKey("Accept"), NullString);

    const Ref<YVellStringsByString> sensitive = Texts({{"Content-Type", "text/plain"}});
    EXPECT_EQ(sensitive->Items("content-type"), NullString);
    EXPECT_EQ(sensitive->StoredKey("content-type"), NullString);
}

// A pair's bucket depends on the bucket count, so changing the count has to distribute the pairs
// anew or lookups would search the wrong bucket.
TEST(TVellDictionaryTest, ChangingTheBucketCountKeepsEveryPair)
{
    const Ref<TTestDictionary> dictionary = TTestDictionary::Create();
    for (int key : {1, 2, 3, 4, 5})
        dictionary->SetValue(Int(key), Int(-key));
    // Counts below 1 are raised to 1. In the single bucket the pairs lie in the order they were
    // stored again, which is the former bucket order 5, 2, 4, 1, 3.
    dictionary->ChangeBucketCount(0);
    EXPECT_EQ(dictionary->BucketCount(), 1);
    EXPECT_EQ(KeysOf(dictionary), (std::vector<int>{5, 2, 4, 1, 3})) << "stored again in enumeration order";
    dictionary->ChangeBucketCount(64);
    EXPECT_EQ(dictionary->BucketCount(), 64);
    EXPECT_EQ(dictionary->Count(), 5);
    for (int key : {1, 2, 3, 4, 5})
        EXPECT_EQ(dictionary->GetValue(Int(key))->Info(), QString::number(-key));

    const Ref<YVellDictionary> empty = TVellDictionary::Create();
    empty->ChangeBucketCount(-3);
    EXPECT_EQ(empty->BucketCount(), 1);
}

TEST(TVellDictionaryTest, EqualityIgnoresInsertionOrderAndBucketCount)
{
    const Ref<YVellStringsByString> first = Texts({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    const Ref<YVellStringsByString> second = Texts({{"c", "3"}, {"a", "1"}, {"b", "2"}});
    // Three buckets instead of the default make the two dictionaries differ in layout as well as
    // in storing order, so equality has to look up keys and not compare positions.
    second->ChangeBucketCount(3);
    EXPECT_TRUE(first->IsEqual(second.Get()));
    EXPECT_TRUE(second->IsEqual(first.Get()));
    // The hash is the number of pairs. It therefore agrees for equal dictionaries whatever their
    // layout, but equal hashes do not imply equal contents.
    EXPECT_EQ(first->Hash(), 3);

    // Three near misses follow: one value differs, one pair is missing, and one key differs while
    // the counts match.
    EXPECT_FALSE(first->IsEqual(Texts({{"a", "1"}, {"b", "2"}, {"c", "4"}}).Get()));
    EXPECT_FALSE(first->IsEqual(Texts({{"a", "1"}, {"b", "2"}}).Get()));
    EXPECT_FALSE(first->IsEqual(Texts({{"a", "1"}, {"b", "2"}, {"d", "3"}}).Get()));
    // A list of three items has the same hash, 3, and still must not count as equal. Two empty
    // dictionaries of different classes do, since only the contents matter.
    EXPECT_FALSE(first->IsEqual(TVellStringList::CreateWithItems({"a", "b", "c"}).Get()));
    EXPECT_TRUE(TVellDictionary::Create()->IsEqual(Texts({}).Get()));
}

TEST(TVellDictionaryTest, InsertingPairsFromAnotherLetsItsPairsWin)
{
    const Ref<YVellStringsByString> texts = Texts({{"a", "1"}, {"b", "2"}});
    texts->InsertPairsFrom(Texts({{"b", "20"}, {"c", "30"}}));
    EXPECT_TRUE(texts->IsEqual(Texts({{"a", "1"}, {"b", "20"}, {"c", "30"}}).Get()));
    // Inserting a dictionary into itself stores keys that are already there, so the count stays at
    // 3.
    texts->InsertPairsFrom(texts);
    EXPECT_EQ(texts->Count(), 3);
}

TEST(TVellDictionaryTest, InfoShowsAtMostTenPairs)
{
    EXPECT_EQ(Texts({})->Info(), "{}");
    EXPECT_EQ(Texts({{"a", "1"}})->Info(), R"({1: "a"="1"})");

    // One bucket makes the enumeration follow the storing order, so the ten pairs shown are 1 to
    // 10. The leading 12 still counts them all, and "..." stands for the other two.
    const Ref<TTestDictionary> dictionary = TTestDictionary::Create(1);
    for (int key = 1; key <= 12; ++key)
        dictionary->SetValue(Int(key), Int(key * 10));
    EXPECT_EQ(dictionary->Info(), "{12: 1=10, 2=20, 3=30, 4=40, 5=50, 6=60, 7=70, 8=80, 9=90, 10=100, ...}");
}

TEST(TVellDictionaryTest, CopiesKeepTheClassAndTheSettings)
{
    const Ref<YVellStringsByString> texts = TVellStringsByString::Create(cmCaseInsensitive, "-");
    texts->SetItems("A", "1");
    // Five is set on purpose so that a copy falling back to the default settings would be noticed;
    // the implicit "-" and the compare mode serve the same end.
    texts->ChangeBucketCount(5);

    const Ref<YVellStringsByString> empty = texts->EmptyCopy();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->BucketCount(), 5);
    EXPECT_EQ(empty->Items("x"), "-");

    const Ref<YVellStringsByString> copy = texts->MutableCopy();
    EXPECT_EQ(copy->ClassName(), "TVellStringsByString");
    EXPECT_EQ(copy->Items("a"), "1") << "the copy compares keys without regard to case";
    // Writing to the copy leaves the original at one pair, so the two do not share their storage.
    copy->SetItems("b", "2");
    EXPECT_EQ(texts->Count(), 1);

    const Ref<YVellImmutableStringsByString> frozen = texts->FrozenCopy();
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_FALSE(texts->IsFrozen());
    EXPECT_TRUE(frozen->IsEqual(texts.Get()));
    // A frozen dictionary can no longer change, so copying it frozen, or through the general copy,
    // returns the same object. A mutable one yields a new object.
    EXPECT_TRUE(frozen->FrozenCopy()->IsIdentical(frozen.Get()));
    EXPECT_TRUE(CopyOf<YVellObject>(frozen)->IsIdentical(frozen.Get()));
    EXPECT_FALSE(CopyOf<YVellObject>(texts)->IsIdentical(texts.Get()));
    EXPECT_FALSE(frozen->MutableCopy()->IsFrozen());
}

TEST(TVellDictionaryTest, DeepCopyCopiesTheValuesAndShallowCopySharesThem)
{
    const Ref<YVellStringList> value = TVellStringList::CreateWithItems({"x"});
    const Ref<TTestDictionary> dictionary = TTestDictionary::Create();
    dictionary->SetValue(Int(1), value);

    // These casts succeed because the copies are created by CreateSameClass; the assertion below
    // stops the test before an empty reference would be used.
    const Ref<TTestDictionary> shallow = dictionary->ShallowDictionaryCopy().As<TTestDictionary>();
    const Ref<TTestDictionary> deep = dictionary->DeepDictionaryCopy().As<TTestDictionary>();
    ASSERT_TRUE(shallow && deep);
    EXPECT_TRUE(shallow->GetValue(Int(1))->IsIdentical(value.Get()));
    EXPECT_FALSE(deep->GetValue(Int(1))->IsIdentical(value.Get()));
    // The deep copy holds another list object, yet the dictionaries are equal, so values are
    // compared by content and not by identity.
    EXPECT_TRUE(deep->IsEqual(dictionary.Get()));
}

TEST(TVellDictionaryTest, EnumeratorsYieldKeysValuesAndPairs)
{
    const Ref<YVellStringsByString> texts = Texts({{"a", "1"}});
    // With both keys in one bucket, "a" comes before "b" by storing order, and the indices below
    // do not depend on string hashes.
    texts->ChangeBucketCount(1);
    texts->SetItems("b", "2");

    QStringList values;
    QString value;
    int index;
    const Ref<YVellEnumerator> valueEnumerator = texts->ValueEnumerator();
    while (valueEnumerator->Next(value, TVellString::Unwrapped, index))
        values += QString::number(index) + ":" + value;
    EXPECT_EQ(values, (QStringList{"0:1", "1:2"}));
    // The failing call that ends the loop sets the index to -1, so no position of a real item is
    // left behind.
    EXPECT_EQ(index, -1);

    QStringList pairs;
    for (const Ref<YVellPair>& pair : Enumerate<YVellPair>(texts->PairEnumerator()))
        pairs += pair->Info();
    EXPECT_EQ(pairs, (QStringList{R"("a"="1")", R"("b"="2")"}));

    // One enumerator is read with different kinds of targets in turn. Unwrapped and boxed targets
    // can be mixed between calls, and each successful call advances by one pair.
    const Ref<YVellPairEnumerator> both = texts->PairEnumerator();
    QString key;
    Ref<YVellString> boxedKey;
    Ref<YVellString> boxedValue;
    ASSERT_TRUE(both->Next(key, TVellString::Unwrapped, value, TVellString::Unwrapped));
    EXPECT_EQ(key + value, "a1");
    ASSERT_TRUE(both->Next(boxedKey, value, TVellString::Unwrapped));
    EXPECT_EQ(boxedKey->Unwrap() + value, "b2");
    // At the end both targets are cleared, the unwrapped key to NullString and the boxed value to
    // an empty reference, even though the call returns false.
    EXPECT_FALSE(both->Next(key, TVellString::Unwrapped, boxedValue));
    EXPECT_EQ(key, NullString);
    EXPECT_FALSE(boxedValue);
    EXPECT_FALSE(both->Next(boxedKey, boxedValue));

    Ref<YVellInteger> wrongKind;
    EXPECT_EQ(MessageOf<EVellError>([&] { texts->KeyEnumerator()->Next(wrongKind); }),
        "Object of class TVellString is not supporting interface {E6035C96-22D8-46C9-92A6-4DC87270B65E}.");

    const Ref<YVellStringsByString> empty = Texts({});
    // Empty dictionaries need no position, so keys and pairs are served by the same enumerator
    // object.
    EXPECT_TRUE(empty->KeyEnumerator()->IsIdentical(empty->PairEnumerator().Get()));
    EXPECT_FALSE(empty->ValueEnumerator()->Next(value, TVellString::Unwrapped));
}

TEST(TVellDictionaryTest, CompleteFillsTemplates)
{
    // "name" and "Name" are separate keys because case counts here, and the empty key supplies the
    // text for "{}".
    const Ref<YVellStringsByString> texts = Texts({{"name", "World"}, {"Name", "Svet"}, {"", "empty"}});
    struct Case {
        QString pattern;
        QChar prefix;
        QChar postfix;
        QString completed;
    };
    // A doubled mark gives the mark itself, a lone postfix is dropped, and an unterminated name is
    // dropped up to the end. When prefix and postfix are the same, as in "100%%", the doubled mark
    // is read as a literal and not as an empty name.
    const Case cases[] = {
        {"Hi {name}, {{x}}", '{', '}', "Hi World, {x}"},
        {"{{", '{', '}', "{"},
        {"a}b", '{', '}', "ab"},
        {"}}", '{', '}', "}"},
        {"{unterminated", '{', '}', ""},
        {"ab{unterminated", '{', '}', "ab"},
        {"end{", '{', '}', "end"},
        {"{}", '{', '}', "empty"},
        {"[Name] [[1]]", '[', ']', "Svet [1]"},
        {"%name% 100%%", '%', '%', "World 100%"},
        {"plain", '{', '}', "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts->Complete(c.pattern, c.prefix, c.postfix), c.completed) << c.pattern.toStdString();
}

// Equality takes in both the key, with case, and the value. Unlike a dictionary lookup, which
// accepts a missing key, a pair cannot be created with either half nil.
TEST(TVellDictionaryTest, PairNeedsKeyAndValueAndComparesBoth)
{
    const Ref<YVellPair> pair = TVellPair::Create(TVellString::Create("k"), Int(1));
    EXPECT_EQ(pair->Info(), R"("k"=1)");
    // Only the key enters the hash, so pairs with the same key and different values share it
    // without being equal.
    EXPECT_EQ(pair->Hash(), TextHash("k"));
    EXPECT_TRUE(pair->IsEqual(TVellPair::Create(TVellString::Create("k"), Int(1)).Get()));
    EXPECT_FALSE(pair->IsEqual(TVellPair::Create(TVellString::Create("k"), Int(2)).Get()));
    EXPECT_FALSE(pair->IsEqual(TVellPair::Create(TVellString::Create("K"), Int(1)).Get()));
    EXPECT_THROW(TVellPair::Create(nullptr, Int(1)), EAssertionFailed);
    EXPECT_THROW(TVellPair::Create(Int(1), nullptr), EAssertionFailed);
}
