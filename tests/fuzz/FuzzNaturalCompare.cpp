// The natural comparison of product names, which orders the product page: on three names a, b and
// c, a equals a, a < b exactly when b > a, the order is transitive, and sorting the three gives the
// same order whatever order they come in. The input holds the names separated by NUL bytes.

#include "Dorrik.h"
#include "FuzzSupport.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace {

int Sign(int aValue)
{
    return (aValue > 0) - (aValue < 0);
}

// Insertion sort: unlike std::sort it stays within bounds under a broken comparison.
QStringList Sorted(QStringList aNames)
{
    for (qsizetype i = 1; i < aNames.size(); ++i)
        for (qsizetype j = i; j > 0 && CompareTextsNaturally(aNames[j - 1], aNames[j]) > 0; --j)
            aNames.swapItemsAt(j - 1, j);
    return aNames;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The product page sorts in the user's locale; a Slovak one brings its language's collation.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QStringList names = FuzzTexts(FuzzBytes(aData, aSize), 3);
    for (const QString& a : names) {
        FuzzRequire(CompareTextsNaturally(a, a) == 0, "a name equals itself");
        for (const QString& b : names)
            FuzzRequire(
                Sign(CompareTextsNaturally(a, b)) == -Sign(CompareTextsNaturally(b, a)), "a < b exactly when b > a");
    }
    const QString &a = names[0], &b = names[1], &c = names[2];
    const int ab = Sign(CompareTextsNaturally(a, b));
    const int bc = Sign(CompareTextsNaturally(b, c));
    if (ab == bc)
        FuzzRequire(Sign(CompareTextsNaturally(a, c)) == ab, "the order is transitive");

    std::array<int, 3> order = {0, 1, 2};
    const QStringList first = Sorted(names);
    while (std::next_permutation(order.begin(), order.end())) {
        const QStringList sorted = Sorted({names[order[0]], names[order[1]], names[order[2]]});
        for (qsizetype index = 0; index < sorted.size(); ++index)
            FuzzRequire(CompareTextsNaturally(sorted[index], first[index]) == 0,
                "three names sort the same whatever order they come in");
    }
    return 0;
}
