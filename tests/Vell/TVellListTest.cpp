/*
 * Exercises the object and string lists: index checks, insertion, sorting, searching, copying,
 * freezing and enumeration. Lists of small integers keep contents easy to compare as plain
 * vectors, a derived test list opens the protected operations, and string lists cover the typed
 * interface and the nil items that stand for null texts. Failures are checked by their full
 * message, which quotes the class and contents of the list. Several tests apply steps in sequence
 * to one list, so an expectation depends on the operations before it.
 */
#include "TVellList.h"
#include "ContainerTestSupport.h"
#include "TVellInteger.h"
#include "TVellObjectList.h"
#include "TVellString.h"
#include "TVellStringComparator.h"
#include "TVellStringList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

namespace {

// A typed list as other subsystems derive them, with the protected operations in reach.
class TTestList : public TVellList
{
    VELL_CLASS(TTestList)

public:
    static Ref<TTestList> Create(std::initializer_list<Ref<YVellObject>> anItems)
    {
        // Starts at capacity 0 and grows through Add, so nil items are stored like others and
        // count as items.
        Ref<TTestList> list = Adopt(new TTestList(0));
        for (const Ref<YVellObject>& item : anItems)
            list->Add(item);
        return list;
    }

    using TVellList::DeepListCopy;
    using TVellList::EmptyListCopy;
    using TVellList::FirstItem;
    using TVellList::FreezeList;
    using TVellList::FrozenListCopy;
    using TVellList::GetItem;
    using TVellList::LastItem;
    using TVellList::SetItem;
    using TVellList::ShallowListCopy;

protected:
    using TVellList::TVellList;
    // The copy operations create their result here; without the override they would not yield a
    // TTestList, and the casts in the depth test would fail.
    Ref<TVellList> CreateSameClass(int aCapacity) const override { return Adopt(new TTestList(aCapacity)); }
};

// An object whose Info has blanks around it.
class TPadded : public TVellObject
{
    VELL_CLASS(TPadded)

public:
    static Ref<YVellObject> Create() { return Adopt(new TPadded()); }
    // The blanks on both sides make visible where a list trims the text of an item and where it
    // leaves it alone.
    QString Info() const override { return QStringLiteral("  padded  "); }
};

Ref<YVellList> IntList(std::initializer_list<int> aValues)
{
    Ref<YVellList> list = TVellList::Create();
    for (int value : aValues)
        list->Add(Int(value));
    return list;
}

std::vector<int> Values(const Ref<YVellImmutableList>& aList)
{
    return IntegersOf(aList->Enumerator());
}

// The sign of the difference gives the order, and 0 means equal. Both items must be present and
// support YVellInteger, and the difference must fit an int, as it does for the small values used
// here.
int CompareIntegers(const YVellObject* a, const YVellObject* b)
{
    return a->GetSupported<YVellInteger>()->Unwrap() - b->GetSupported<YVellInteger>()->Unwrap();
}

} // namespace

// Index failures come in two forms, one for an empty list and one naming the valid range. Both
// tell insertion apart from access and end with the Info text of the list.
TEST(TVellListTest, IndexErrorsNameTheActionTheRangeAndTheList)
{
    struct Case {
        const char* name;
        std::function<void()> action;
        QString message;
    };
    const Ref<YVellList> empty = TVellList::Create();
    // With three items the valid reading range is [0..2]. Index 3 is refused for Remove but would
    // be accepted by Insert, where it means appending.
    const Ref<YVellList> three = IntList({1, 2, 3});
    const Ref<YVellObjectList> objects = TVellObjectList::CreateWithItems({Int(7)});
    const Case cases[] = {
        {"remove from empty", [&] { empty->Remove(0); }, "Accessing/deleting item at index 0 in empty TVellList()."},
        {"insert into empty", [&] { empty->Insert(1, Int(1)); }, "Inserting item at index 1 in empty TVellList()."},
        {"remove past the end", [&] { three->Remove(3); },
            "Accessing/deleting item at index 3 is out of range [0..2] in TVellList(3: 1, 2, 3)."},
        {"remove below 0", [&] { three->Remove(-1); },
            "Accessing/deleting item at index -1 is out of range [0..2] in TVellList(3: 1, 2, 3)."},
        // Count + 1 is refused, and the range named is the one of reading although Count is accepted.
        {"insert past count", [&] { three->Insert(4, Int(4)); },
            "Inserting item at index 4 is out of range [0..2] in TVellList(3: 1, 2, 3)."},
        {"insert items past count", [&] { three->InsertItemsFrom(5, IntList({9})); },
            "Inserting item at index 5 is out of range [0..2] in TVellList(3: 1, 2, 3)."},
        {"exchange", [&] { three->Exchange(0, 3); },
            "Accessing/deleting item at index 3 is out of range [0..2] in TVellList(3: 1, 2, 3)."},
        {"typed read", [&] { objects->Items(1); },
            "Accessing/deleting item at index 1 is out of range [0..0] in TVellObjectList(1: 7)."},
        {"typed write", [&] { objects->SetItems(-1, nullptr); },
            "Accessing/deleting item at index -1 is out of range [0..0] in TVellObjectList(1: 7)."},
    };
    // The actions run one after another on the shared lists, so a refused action that changed
    // something would also spoil the contents quoted in later messages.
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<EVellError>(c.action), c.message) << c.name;
    EXPECT_EQ(Values(three), (std::vector<int>{1, 2, 3})) << "failed operations leave the list unchanged";
}

// Positions refer to the list as it is at the time of the call. From 1, 2, 3 the first two inserts
// make 0, 1, 2, 3, 4, and inserting 7, 8 at index 2 puts them between 1 and 2.
TEST(TVellListTest, InsertAtCountAppends)
{
    const Ref<YVellList> list = IntList({1, 2, 3});
    list->Insert(3, Int(4));
    list->Insert(0, Int(0));
    list->InsertItemsFrom(2, IntList({7, 8}));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 7, 8, 2, 3, 4}));
    // Add returns the index of the new item, which is the previous count, 7.
    EXPECT_EQ(list->Add(Int(5)), 7);
}

TEST(TVellListTest, CountSetterAppendsNilsAndCutsFromTheEnd)
{
    const Ref<TTestList> list = TTestList::Create({Int(1), Int(2)});
    // Growing from 2 to 4 fills the new places with nil. These are real items: they count, and
    // LastItem returns the last of them, hence nil.
    list->SetCount(4);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_FALSE(list->GetItem(2));
    EXPECT_FALSE(list->LastItem());
    EXPECT_EQ(list->Info(), "(4: 1, 2, nil, nil)");

    list->SetCount(1);
    EXPECT_EQ(list->Info(), "(1: 1)");
    list->RemoveAll();
    EXPECT_TRUE(list->IsEmpty());
    // An empty list has -1 as its last index, and asking for the first item gives nil instead of
    // an index error.
    EXPECT_EQ(list->LastIndex(), -1);
    EXPECT_FALSE(list->FirstItem());
}

// Freezing guards adding, removing, replacing and sorting, but Reverse and Exchange still move
// items in a frozen list. Freeze itself is refused the second time.
TEST(TVellListTest, FrozenListRefusesEveryModificationButExchangeAndReverse)
{
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"a", "b"});
    const Ref<YVellImmutableStringList> frozen = list->Freeze();
    EXPECT_TRUE(frozen->IsIdentical(list.Get()));
    EXPECT_TRUE(list->IsFrozen());

    const QString refused = R"(Modification frozen TVellStringList(2: "a", "b").)";
    // Sort is given an integer comparison although the items are texts. The refusal is still the
    // frozen message, so the check comes before items are compared.
    const std::function<void()> modifications[] = {
        [&] { list->SetCount(3); },
        [&] { list->Add(TVellString::Create("c")); },
        [&] { list->Add("c"); },
        [&] { list->AddItemsFrom(TVellStringList::CreateWithItems({"c"})); },
        [&] { list->AddItemsFrom(TVellStringList::CreateWithItems({"c"})->Enumerator()); },
        [&] { list->Insert(0, "c"); },
        [&] { list->InsertItemsFrom(0, TVellStringList::CreateWithItems({"c"})); },
        [&] { list->Remove(0); },
        [&] { list->RemoveItemsEqual("a"); },
        [&] { list->RemoveAll(); },
        [&] { list->Sort(CompareIntegers); },
        [&] { list->SetItems(0, "c"); },
        [&] { list->Freeze(); },
    };
    for (const auto& modify : modifications)
        EXPECT_EQ(MessageOf<EVellError>(modify), refused);

    // The order goes from a, b to b, a, back to a, b and again to b, a. Three swaps end in an
    // order unlike the first, so calls without effect would be noticed.
    list->Reverse();
    list->Exchange(0, 1);
    list->Reverse();
    EXPECT_EQ(list->JoinedBy(","), "b,a");
}

TEST(TVellListTest, SortsByComparatorOrRoutineInBothModes)
{
    const Ref<YVellList> list = IntList({3, 1, 2});
    list->Sort(CompareIntegers);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // Reversed mode turns the order round without the need for a second comparison routine.
    list->Sort(CompareIntegers, omReversed);
    EXPECT_EQ(Values(list), (std::vector<int>{3, 2, 1}));

    // The text "{NULLstring}" becomes a nil item here, as the Info text below shows.
    const Ref<YVellList> texts = TVellStringList::CreateWithItems({"b", "{NULLstring}", "C", "a"});
    // The place of nil is set apart from the direction: descending order applies to C, b, a, while
    // nil stays at the front.
    texts->Sort(TVellStringComparator::Create(cmCaseInsensitive, odDescending, noNilAtBeginning));
    EXPECT_EQ(texts->Info(), R"((4: nil, "C", "b", "a"))");

    const Ref<YVellList> empty = TVellList::Create();
    empty->Sort(CompareIntegers);
    EXPECT_TRUE(empty->IsEmpty());
}

// Items equal to the comparator end up in the order the pivot rule gives, which is not their
// original one.
TEST(TVellListTest, SortIsTheUnstableMiddlePivotQuicksort)
{
    // Dividing by 10 makes 10 to 14 equal for the comparison while they remain distinguishable in
    // the result, which exposes the moves made among equal items.
    const auto byTens = [](const YVellObject* a, const YVellObject* b) {
        return a->GetSupported<YVellInteger>()->Unwrap() / 10 - b->GetSupported<YVellInteger>()->Unwrap() / 10;
    };
    struct Case {
        std::initializer_list<int> items;
        TVellOrderMode mode;
        std::vector<int> sorted;
    };
    // In the first case the pivot is 12. Swapping inwards from both ends gives 14, 13, 12, 11, 10;
    // the halves 14, 13 and 11, 10 are then swapped in turn, which ends in 13, 14, 12, 10, 11. The
    // reversed case is not the default result read backwards, since equal items move differently.
    const Case cases[] = {
        {{10, 11, 12, 13, 14}, omDefault, {13, 14, 12, 10, 11}},
        {{20, 10, 21, 11, 22, 12}, omDefault, {11, 10, 12, 22, 20, 21}},
        {{20, 10, 21, 11, 22, 12}, omReversed, {21, 22, 20, 12, 10, 11}},
        {{30, 31, 10, 20, 11, 21}, omDefault, {10, 11, 21, 20, 31, 30}},
    };
    for (const Case& c : cases) {
        const Ref<YVellList> list = IntList(c.items);
        list->Sort(byTens, c.mode);
        EXPECT_EQ(Values(list), c.sorted);
    }
}

TEST(TVellListTest, SortOrdersManyItemsLikeTheStandardSort)
{
    std::vector<int> values;
    // The fixed seed gives the same numbers on each run, and the unsigned multiplication wraps at
    // 32 bits by definition.
    quint32 seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245 + 12345;
        // The upper 16 bits are at most 65535, so the conversion to int stays positive and the
        // values lie in 0 to 99. With 500 of them there must be duplicates, but equal integers
        // look alike, so an unstable sort can still be compared with std::sort.
        values.push_back(int(seed >> 16) % 100);
    }
    const Ref<YVellList> list = TVellList::Create();
    for (int value : values)
        list->Add(Int(value));
    list->Sort(CompareIntegers);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(Values(list), values);
}

// Without a comparator, texts are matched with case; passing one changes the meaning of equal for
// searching and removing alike.
TEST(TVellListTest, SearchesAndRemovalsUseTheComparator)
{
    const Ref<YVellList> list = IntList({5, 1, 5, 2, 5, 3});
    EXPECT_EQ(list->IndexOfFirstEqual(Int(5)), 0);
    EXPECT_EQ(list->IndexOfLastEqual(Int(5)), 4);
    EXPECT_EQ(list->IndexOfFirstEqual(Int(9)), -1);
    // A nil argument looks for a nil item, and this list has none.
    EXPECT_FALSE(list->ContainsEqual(nullptr));
    // Removes the items at 0, 2 and 4, returns how many went, and keeps the order of the rest.
    EXPECT_EQ(list->RemoveItemsEqual(Int(5)), 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));

    const Ref<YVellStringList> texts = TVellStringList::CreateWithItems({"Abc", "{NULLstring}", "abc"});
    const Ref<TVellStringComparator> caseInsensitive = TVellStringComparator::CreateWithCompareMode(cmCaseInsensitive);
    EXPECT_EQ(texts->IndexOfFirstEqual("abc"), 2);
    EXPECT_EQ(texts->IndexOfFirstEqual("ABC", caseInsensitive), 0);
    EXPECT_EQ(texts->IndexOfLastEqual("ABC", caseInsensitive), 2);
    EXPECT_EQ(texts->IndexOfFirstEqual(NullString), 1) << "the null text finds the nil item";
    EXPECT_TRUE(texts->ContainsEqual("aBC", caseInsensitive));
    // Takes out "Abc" and "abc" and passes over the nil item, which is the one left.
    EXPECT_EQ(texts->RemoveItemsEqual("ABC", caseInsensitive), 2);
    EXPECT_EQ(texts->Count(), 1);
}

// When source and target are the same list, the items to take must be settled before the first is
// added; a loop that followed the growing count would not come to an end.
TEST(TVellListTest, AddingAndInsertingAListIntoItselfTakesItsItemsOnce)
{
    const Ref<YVellList> added = IntList({1, 2});
    added->AddItemsFrom(added);
    EXPECT_EQ(Values(added), (std::vector<int>{1, 2, 1, 2}));

    const Ref<YVellList> inserted = IntList({1, 2, 3});
    // The whole former list 1, 2, 3 goes in after the first item, giving 1, then 1, 2, 3, then 2,
    // 3. Items shifted by the insertion must not be read from their new places.
    inserted->InsertItemsFrom(1, inserted);
    EXPECT_EQ(Values(inserted), (std::vector<int>{1, 1, 2, 3, 2, 3}));

    const Ref<YVellList> fromEnumerator = IntList({1});
    // Items are added in the order the enumerator yields them, so the reversed 2, 3 arrives as 3,
    // 2.
    fromEnumerator->AddItemsFrom(IntList({2, 3})->ReverseEnumerator());
    EXPECT_EQ(Values(fromEnumerator), (std::vector<int>{1, 3, 2}));
}

// The count is a weak hash: lists of the same length collide, and IsEqual has to settle the rest
// by comparing items in order.
TEST(TVellListTest, EqualityIsItemByItemAndTheHashIsTheCount)
{
    const Ref<YVellList> list = IntList({1, 2, 3});
    EXPECT_TRUE(list->IsEqual(IntList({1, 2, 3}).Get()));
    EXPECT_FALSE(list->IsEqual(IntList({1, 3, 2}).Get()));
    EXPECT_FALSE(list->IsEqual(IntList({1, 2}).Get()));
    // The integer 3 has the same hash as this list and is nevertheless unequal to it.
    EXPECT_FALSE(list->IsEqual(Int(3).Get()));
    // Lists of different classes are equal when their items are, and nil matches nil at the same
    // position.
    EXPECT_TRUE(TVellList::CreateWithItems({nullptr, Int(1)})
                    ->IsEqual(TVellObjectList::CreateWithItems({nullptr, Int(1)}).Get()));
    EXPECT_EQ(list->Hash(), 3);
}

TEST(TVellListTest, InfoShowsAtMostTenItems)
{
    struct Case {
        Ref<YVellList> list;
        QString info;
    };
    // A single item has its surrounding blanks trimmed, while in a longer list the text of an item
    // is kept as it is. Exactly ten items are shown in full; with twelve, "..." follows the tenth
    // and the leading number remains the true count.
    const Case cases[] = {
        {TVellList::Create(), "()"},
        {TVellList::CreateWithItem(TPadded::Create()), "(1: padded)"},
        {TVellList::CreateWithItems({TPadded::Create(), nullptr}), "(2:   padded  , nil)"},
        {IntList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "(10: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)"},
        {IntList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "(12: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...)"},
        {TVellStringList::CreateWithItems({"a", "b"}), R"((2: "a", "b"))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list->Info(), c.info);
}

// The depths are an empty list of the same class, a shallow copy sharing its items, and a deep
// copy with items of its own.
TEST(TVellListTest, CopiesKeepTheClassAtThreeDepths)
{
    const Ref<YVellStringList> inner = TVellStringList::CreateWithItems({"x"});
    const Ref<TTestList> list = TTestList::Create({inner, nullptr});

    const Ref<TVellList> empty = list->EmptyListCopy();
    EXPECT_EQ(empty->ClassName(), "TTestList");
    EXPECT_TRUE(empty->IsEmpty());

    const Ref<TTestList> shallow = list->ShallowListCopy().As<TTestList>();
    ASSERT_TRUE(shallow);
    EXPECT_TRUE(shallow->GetItem(0)->IsIdentical(inner.Get()));

    const Ref<TTestList> deep = list->DeepListCopy().As<TTestList>();
    ASSERT_TRUE(deep);
    EXPECT_FALSE(deep->GetItem(0)->IsIdentical(inner.Get()));
    EXPECT_TRUE(deep->GetItem(0)->IsEqual(inner.Get()));
    // The nil item has nothing to copy and stays nil in the deep copy instead of raising.
    EXPECT_FALSE(deep->GetItem(1));
    // Changes the inner list after the copying, so a deep copy that still shared it would show "y"
    // as well.
    inner->Add("y");
    EXPECT_EQ(deep->Info(), R"((2: (1: "x"), nil))") << "the deep copy does not follow the original";

    // Freezing a copy needs a new object as long as the original is mutable; once frozen, the list
    // serves as its own frozen copy.
    const Ref<TTestList> frozen = list->FrozenListCopy().As<TTestList>();
    ASSERT_TRUE(frozen);
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_FALSE(frozen->IsIdentical(list.Get()));
    EXPECT_TRUE(frozen->FrozenListCopy()->IsIdentical(frozen.Get()));

    // A deep copy requires its items to be copyable. A plain TVellObject lacks the interface named
    // in the message, so the copying raises.
    const Ref<TTestList> uncopyable = TTestList::Create({TVellObject::Create()});
    EXPECT_EQ(MessageOf<EVellError>([&] { uncopyable->DeepListCopy(); }),
        "Object of class TVellObject is not supporting interface {3769CBFD-47E7-4363-AB3F-66D33333A15B}.");
}

// The typed copy methods return the string or object list interface directly, so the results can
// be used without a cast.
TEST(TVellListTest, TypedCopiesAreTyped)
{
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"a", "b"});
    const Ref<YVellStringList> mutableCopy = list->MutableCopy();
    mutableCopy->Add("c");
    EXPECT_EQ(list->Count(), 2);
    EXPECT_FALSE(CopyOf<YVellStringList>(list)->IsIdentical(list.Get()));
    EXPECT_TRUE(list->EmptyCopy()->IsEmpty());

    const Ref<YVellImmutableStringList> frozen = list->FrozenCopy();
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_TRUE(frozen->IsEqual(list.Get()));
    EXPECT_FALSE(list->IsFrozen());
    EXPECT_TRUE(frozen->FrozenCopy()->IsIdentical(frozen.Get()));
    // Copying through the general interface also returns a frozen list itself, whereas the mutable
    // list above yields a new object.
    EXPECT_TRUE(frozen.As<YVellCopyable>()->Copy()->IsIdentical(frozen.Get()));
    EXPECT_FALSE(frozen->MutableCopy()->IsFrozen());

    const Ref<YVellObjectList> objects = TVellObjectList::CreateWithItems({list});
    const Ref<YVellObjectList> shallow = objects->ShallowMutableCopy();
    EXPECT_EQ(shallow->ClassName(), "TVellObjectList");
    // The copy is a new outer list, but its item is still the very same string list.
    EXPECT_TRUE(shallow->Items(0)->IsIdentical(list.Get()));
}

TEST(TVellListTest, EnumeratorsWalkBothWaysWithIndices)
{
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"a", "b", "c"});
    struct Case {
        Ref<YVellEnumerator> enumerator;
        QStringList texts;
        std::vector<int> indices;
    };
    // The reverse enumerator reports positions in the list, not steps taken, so its indices run 2,
    // 1, 0.
    const Case cases[] = {
        {list->Enumerator(), {"a", "b", "c"}, {0, 1, 2}},
        {list->ReverseEnumerator(), {"c", "b", "a"}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        QStringList texts;
        std::vector<int> indices;
        Ref<YVellString> text;
        int index;
        while (c.enumerator->Next(text, index)) {
            texts += text->Unwrap();
            indices.push_back(index);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(indices, c.indices);
        // The call that ends the loop clears the item and sets the index to -1. Calling again
        // after the end keeps returning false and does not start over.
        EXPECT_FALSE(text);
        EXPECT_EQ(index, -1);
        EXPECT_FALSE(c.enumerator->Next(text));
    }
}

// An unwrapped nil item and the end of the list both leave NullString in the text, so only the
// return value or the index tells them apart.
TEST(TVellListTest, UnwrappingEnumeratorGivesTheNullValueAtTheEndAndForNil)
{
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"a", "{NULLstring}"});
    const Ref<YVellEnumerator> items = list->Enumerator();
    QString text;
    int index;
    ASSERT_TRUE(items->Next(text, TVellString::Unwrapped, index));
    EXPECT_EQ(text, "a");
    ASSERT_TRUE(items->Next(text, TVellString::Unwrapped, index));
    EXPECT_EQ(text, NullString);
    EXPECT_EQ(index, 1);
    // Puts in a value that must be overwritten; otherwise the check after the end could pass on
    // the text left by the previous call.
    text = "stale";
    EXPECT_FALSE(items->Next(text, TVellString::Unwrapped, index));
    EXPECT_EQ(text, NullString);
    EXPECT_EQ(index, -1);
}

TEST(TVellListTest, EnumeratorOfTheWrongInterfaceRaisesAndStaysOnTheItem)
{
    const Ref<YVellList> list = TVellList::CreateWithItems({Int(1), nullptr});
    const Ref<YVellEnumerator> items = list->Enumerator();
    Ref<YVellString> text;
    // The item is checked against the requested interface before the enumerator moves on, so the
    // next call with a fitting type still gets item 0.
    EXPECT_EQ(MessageOf<EVellError>([&] { items->Next(text); }),
        "Object of class TVellInteger is not supporting interface {95C4085B-D40E-499F-A938-C213D3D2D99B}.");
    Ref<YVellInteger> number;
    int index;
    ASSERT_TRUE(items->Next(number, index));
    EXPECT_EQ(number->Unwrap(), 1);
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(items->Next(text, index)) << "a nil item suits every interface";
    EXPECT_FALSE(text);
    EXPECT_EQ(index, 1);
}

// The enumerator keeps a position and no snapshot, so changes to the list during the walk show up
// in it.
TEST(TVellListTest, EnumeratorReadsTheListLive)
{
    const Ref<YVellList> list = IntList({1, 2, 3});
    const Ref<YVellEnumerator> items = list->Enumerator();
    Ref<YVellInteger> number;
    ASSERT_TRUE(items->Next(number));
    list->Add(Int(4));
    // After the first Next the position is index 1. Adding 4 and removing index 0 leaves 2, 3, 4,
    // so the walk goes on with 3 and 4, and 2, which moved to index 0, is skipped.
    list->Remove(0);
    std::vector<int> rest;
    while (items->Next(number))
        rest.push_back(number->Unwrap());
    EXPECT_EQ(rest, (std::vector<int>{3, 4}));
}

TEST(TVellListTest, EmptyListsShareOneEmptyEnumerator)
{
    const Ref<YVellEnumerator> first = TVellList::Create()->Enumerator();
    // One enumerator serves different list classes and both directions, which works because
    // without items there is no position to keep.
    EXPECT_TRUE(first->IsIdentical(TVellStringList::Create()->ReverseEnumerator().Get()));
    // Starts with a real item and index 0 so that the checks prove the failing call resets both.
    Ref<YVellObject> item = Int(1);
    int index = 0;
    EXPECT_FALSE(first->Next(item, index));
    EXPECT_FALSE(item);
    EXPECT_EQ(index, -1);
}

TEST(TVellListTest, RangeForWalksAnEnumerator)
{
    QStringList texts;
    // No variable holds this list, so the enumerator has to keep it alive for as long as the loop
    // runs.
    for (const Ref<YVellString>& text :
        Enumerate<YVellString>(TVellStringList::CreateWithItems({"a", "b"})->Enumerator()))
        texts += text->Unwrap();
    EXPECT_EQ(texts, (QStringList{"a", "b"}));
    // The body must not run at all for an empty list; entering it once records a failure.
    for (const Ref<YVellObject>& item : Enumerate(TVellList::Create()->Enumerator()))
        ADD_FAILURE() << item->Info().toStdString();
}
