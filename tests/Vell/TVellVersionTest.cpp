/*
 * Covers a version of four numbers: major, minor, release and build. Texts are parsed into these
 * components, which are then shown, compared and hashed. Comparisons run from the major component
 * down to a chosen resolution and ignore what lies below it. The two helpers keep the tables short
 * by building a version from numbers and reading its components back as one array.
 */
#include "TVellVersion.h"
#include "TestSupport.h"
#include "Vell.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<qint32, 4> ComponentsOf(const Ref<YVellVersion>& aVersion)
{
    return {aVersion->Major(), aVersion->Minor(), aVersion->Release(), aVersion->Build()};
}

Ref<YVellVersion> Version(qint32 iMajor, qint32 iMinor, qint32 iRelease, qint32 iBuild)
{
    return TVellVersion::Create(iMajor, iMinor, iRelease, iBuild);
}

} // namespace

TEST(TVellVersionTest, ParsesTheComponentsBetweenSeparators)
{
    struct Case {
        const char* text;
        const char* separators;
        std::array<qint32, 4> components;
    };
    // Missing components become 0, so "5.1" reads as 5, 1, 0, 0. Blanks around a part are dropped,
    // a sign is accepted, and each part may use the full qint32 range. Every character of
    // separators splits, as ",-" does in "1,2-3"; with no separators the whole text is one part.
    const Case cases[] = {
        {"1.2.3.4", ".", {1, 2, 3, 4}},
        {"5.1", ".", {5, 1, 0, 0}},
        {"7", ".", {7, 0, 0, 0}},
        {"2.0.7.12.3", ".", {2, 0, 7, 12}},
        {" 7 . 1 ", ".", {7, 1, 0, 0}},
        {"\t3.4\r\n", ".", {3, 4, 0, 0}},
        {"1,2-3", ",-", {1, 2, 3, 0}},
        {"-1.+2", ".", {-1, 2, 0, 0}},
        {"2147483647.-2147483648", ".", {INT32_MAX, INT32_MIN, 0, 0}},
        {"1.2.3.4.x", ".", {1, 2, 3, 4}}, // parts past the fourth are not read
        {"12", "", {12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString separators = QString::fromUtf8(c.separators);
        EXPECT_EQ(ComponentsOf(TVellVersion::Create(text, separators)), c.components) << c.text;
        const Ref<YVellVersion> tried = TVellVersion::TryCreateFromString(text, separators);
        // ASSERT_TRUE leaves the test here on a nil result, before ComponentsOf would dereference
        // it.
        ASSERT_TRUE(tried) << c.text;
        EXPECT_EQ(ComponentsOf(tried), c.components) << c.text;
    }
}

TEST(TVellVersionTest, TextThatIsNoVersionFails)
{
    // A component may be missing at the end but not be empty between separators, as in "1..2". A
    // blank inside a part, as in "1.2 3", is an error too, and 2147483648 is one more than a
    // qint32 holds.
    for (const char* text : {"", "1.x", "1..2", ".", "1.2 3", "2147483648", "1.0x10", " "}) {
        const QString version = QString::fromUtf8(text);
        EXPECT_FALSE(TVellVersion::TryCreateFromString(version, QStringLiteral("."))) << text;
        try {
            TVellVersion::Create(version, QStringLiteral("."));
            // Reached only when Create returns without throwing. The message is compared below as
            // well, and it must quote the text exactly as it was passed, blanks included.
            ADD_FAILURE() << "no EConvertError for " << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Text \"%1\" can not convert to TVellVersion.").arg(version));
        }
    }
}

TEST(TVellVersionTest, InfoShowsReleaseAndBuildOnlyWhenTheyMatter)
{
    struct Case {
        std::array<qint32, 4> components;
        const char* info;
    };
    // Minor, release and build are padded with zeros to at least 2, 3 and 4 digits, and longer
    // numbers are not cut. A release of 0 is left out only when the build is 0 too: 1, 2, 0, 5
    // needs the "000" to keep the 5 in the build's place.
    const Case cases[] = {
        {{1, 2, 3, 4}, "1.02.003.0004"},
        {{1, 2, 0, 0}, "1.02"},
        {{1, 2, 3, 0}, "1.02.003"},
        {{1, 2, 0, 5}, "1.02.000.0005"},
        {{10, 123, 4567, 89012}, "10.123.4567.89012"},
        {{0, 0, 0, 0}, "0.00"},
    };
    for (const Case& c : cases) {
        const auto [major, minor, release, build] = c.components;
        EXPECT_EQ(Version(major, minor, release, build)->Info(), QString::fromUtf8(c.info));
    }
    EXPECT_EQ(FormatWithObjects("v%o", {Version(1, 2, 0, 0)}), QStringLiteral("v1.02"));
}

TEST(TVellVersionTest, ToStringWithFormatGetsTheComponentsInOrder)
{
    const Ref<YVellVersion> version = TVellVersion::Create(QStringLiteral("1.2.3.4"), QStringLiteral("."));
    // The format may use fewer components than there are; the build is simply left out here.
    EXPECT_EQ(version->ToStringWithFormat(QStringLiteral("%d.%d.%d")), QStringLiteral("1.2.3"));
    EXPECT_EQ(version->ToStringWithFormat(QStringLiteral("%d-%d-%d-%.3d")), QStringLiteral("1-2-3-004"));
    EXPECT_EQ(version->Components(vcRelease), 3);
}

TEST(TVellVersionTest, ComparesAtAResolution)
{
    const Ref<YVellVersion> v = Version(1, 2, 3, 4);
    enum Relation { Less, Equal, Greater };
    struct Case {
        Ref<YVellVersion> other;
        TVellVersionComponent resolution;
        Relation relation;
    };
    const Case cases[] = {
        {Version(1, 2, 9, 0), vcMinor, Equal},
        {Version(1, 2, 9, 0), vcRelease, Less},
        {Version(1, 2, 3, 4), vcBuild, Equal},
        {Version(1, 2, 3, 5), vcBuild, Less},
        {Version(1, 2, 3, 5), vcRelease, Equal},
        {Version(0, 9, 9, 9), vcMajor, Greater},
        {Version(1, 9, 0, 0), vcMajor, Equal},
        {Version(1, 1, 9, 9), vcBuild, Greater},
        {Version(2, 0, 0, 0), vcBuild, Less},
        {Version(-1, 0, 0, 0), vcMajor, Greater},
    };
    for (const Case& c : cases) {
        // The cases array holds the Ref, which keeps the object behind this raw pointer alive.
        const YVellVersion* other = c.other.Get();
        const TVellVersionComponent r = c.resolution;
        const std::string label = c.other->Info().toStdString() + " at " + std::to_string(r);
        // One relation fixes all nine answers. Older goes with less and newer with greater, and
        // each "or equal" form is the opposite of the reverse strict one.
        EXPECT_EQ(v->IsEqual(other, r), c.relation == Equal) << label;
        EXPECT_EQ(v->IsLessThan(other, r), c.relation == Less) << label;
        EXPECT_EQ(v->IsLessOrEqual(other, r), c.relation != Greater) << label;
        EXPECT_EQ(v->IsGreaterThan(other, r), c.relation == Greater) << label;
        EXPECT_EQ(v->IsGreaterOrEqual(other, r), c.relation != Less) << label;
        EXPECT_EQ(v->IsOlderThan(other, r), c.relation == Less) << label;
        EXPECT_EQ(v->IsOlderOrEqual(other, r), c.relation != Greater) << label;
        EXPECT_EQ(v->IsNewerThan(other, r), c.relation == Greater) << label;
        EXPECT_EQ(v->IsNewerOrEqual(other, r), c.relation != Less) << label;
    }
}

TEST(TVellVersionTest, NoComparisonWithNilHolds)
{
    const Ref<YVellVersion> v = Version(1, 0, 0, 0);
    // Against nil, the opposites that hold between two versions break down: IsLessThan and
    // IsGreaterOrEqual are both false. A caller must not derive one from the negation of the
    // other.
    for (TVellVersionComponent r : {vcMajor, vcBuild}) {
        EXPECT_FALSE(v->IsEqual(nullptr, r));
        EXPECT_FALSE(v->IsLessThan(nullptr, r));
        EXPECT_FALSE(v->IsLessOrEqual(nullptr, r));
        EXPECT_FALSE(v->IsGreaterThan(nullptr, r));
        EXPECT_FALSE(v->IsGreaterOrEqual(nullptr, r));
        EXPECT_FALSE(v->IsOlderThan(nullptr, r));
        EXPECT_FALSE(v->IsOlderOrEqual(nullptr, r));
        EXPECT_FALSE(v->IsNewerThan(nullptr, r));
        EXPECT_FALSE(v->IsNewerOrEqual(nullptr, r));
    }
}

TEST(TVellVersionTest, ObjectEqualityAndHash)
{
    const Ref<YVellVersion> v = Version(1, 2, 3, 4);
    EXPECT_TRUE(v->IsEqual(TVellVersion::Create(QStringLiteral("1.2.3.4"), QStringLiteral(".")).Get()));
    // Without a resolution a difference in the build alone is enough to make versions unequal.
    EXPECT_FALSE(v->IsEqual(Version(1, 2, 3, 5).Get()));
    EXPECT_FALSE(v->IsEqual(TVellObject::Create().Get()));
    EXPECT_FALSE(v->IsEqual(static_cast<const YVellObject*>(nullptr)));
    // The hash is the sum of the components: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(v->Hash(), 10);
    // The sum wraps without overflowing and loses its top bit.
    EXPECT_EQ(Version(INT32_MAX, 1, 0, 0)->Hash(), 0);
    // As an unsigned number -1 has all 32 bits set; without the top bit that leaves INT32_MAX.
    EXPECT_EQ(Version(-1, 0, 0, 0)->Hash(), INT32_MAX);
    EXPECT_TRUE(CopyOf<YVellVersion>(v)->IsIdentical(v.Get()));
}
