// The version text as the service writes it, read with the separators the program uses; two versions
// compared at every resolution. The input holds the two texts separated by a NUL byte.

#include "FuzzSupport.h"
#include "TVellVersion.h"

namespace {

const TVellVersionComponent kResolutions[] = {vcMajor, vcMinor, vcRelease, vcBuild};

void CheckComparisons(const Ref<YVellVersion>& a, const Ref<YVellVersion>& b)
{
    for (const TVellVersionComponent resolution : kResolutions) {
        const int below = a->IsLessThan(b.Get(), resolution) ? 1 : 0;
        const int equal = a->IsEqual(b.Get(), resolution) ? 1 : 0;
        const int above = a->IsGreaterThan(b.Get(), resolution) ? 1 : 0;
        FuzzRequire(below + equal + above == 1, "two versions are below, equal or above");
        FuzzRequire(b->IsGreaterThan(a.Get(), resolution) == bool(below), "a < b exactly when b > a");
        FuzzRequire(a->IsLessOrEqual(b.Get(), resolution) == bool(below || equal), "<= is < or =");
        FuzzRequire(a->IsNewerThan(b.Get(), resolution) == bool(above), "newer is greater");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QStringList texts = FuzzTexts(FuzzBytes(aData, aSize), 2);
    Ref<YVellVersion> versions[2];
    for (int index = 0; index < 2; ++index) {
        versions[index] = TVellVersion::TryCreateFromString(texts[index], QStringLiteral("."));
        if (!versions[index])
            return 0;
        const Ref<YVellVersion>& version = versions[index];
        version->Info();
        // As the product page and the description page show it.
        version->ToStringWithFormat(QStringLiteral("%d.%.2d.%.3d"));
        // Written out with every component, the version reads back the same.
        const Ref<YVellVersion> again
            = TVellVersion::Create(version->ToStringWithFormat(QStringLiteral("%d.%d.%d.%d")), QStringLiteral("."));
        FuzzRequire(again->IsEqual(version.Get(), vcBuild), "a written version reads back");
        CheckComparisons(version, version);
    }
    CheckComparisons(versions[0], versions[1]);
    return 0;
}
