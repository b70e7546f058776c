/*
 * Checks MatchesMask through two tables: hosts against well-formed masks with the expected result,
 * and malformed masks with the exact text of the EVellError they raise. Together they fix the mask
 * language: "*" for a run of characters, even an empty one, "?" for exactly one, and brackets for
 * one character out of a set.
 */
#include "ProxyMask.h"
#include "EVellException.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ProxyMaskTest, MatchesTheWholeHostAgainstTheWholeMask)
{
    struct Case {
        const char* host;
        const char* mask;
        bool matches;
    };
    // A star must be able to give way: "abcb" fits "a*b" only when the star takes "bc" instead of
    // stopping at the first "b". "abcbc" fails whatever the star takes, because a "c" is left over
    // after the last "b".
    const Case cases[] = {
        {"10.1.2.3", "10.*", true},
        {"110.1.2.3", "10.*", false},
        {"10.1.2.3", "10.1", false},
        {"srv.local", "*.local", true},
        {"srv", "*.local", false},
        {"local", "*.local", false},
        {"", "*", true},
        {"anything", "*", true},
        {"", "", true},
        {"a", "", false},
        {"ab", "a*b", true},
        {"aXYZb", "a*b", true},
        {"abcb", "a*b", true},
        {"abcbc", "a*b", false},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"ab", "**b", true},
        {"ab", "a*?", true},
        {"a", "a*?", false},
        // ASCII letters without regard to case, everything else as it is.
        {"SRV.Local", "*.local", true},
        {"srv.local", "*.LOCAL", true},
        {"\xC3\xA9", "\xC3\x89", false},
        {"\xC3\xA9", "\xC3\xA9", true},
        // Sets.
        {"b", "[a-c]", true},
        {"B", "[a-c]", true},
        {"b", "[A-C]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"b", "[!a-c]", false},
        {"B", "[!a-c]", false},
        {"y", "[xyz]", true},
        {"w", "[xyz]", false},
        {"5", "[0-37-9]", false},
        {"8", "[0-37-9]", true},
        {"!", "[!a]", true},
        {"!", "[a!]", true},
        {"host1", "host[0-9]", true},
        {"host12", "host[0-9]", false},
        // Outside a set, "]", "!" and "-" stand for themselves; "[[]" is a set of "[".
        {"a]", "a]", true},
        {"[x]", "[[]x]", true},
        {"a-b", "a-b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.host), QString::fromUtf8(c.mask)), c.matches)
            << c.host << " against " << c.mask;
}

TEST(ProxyMaskTest, AnUnreadableMaskRaisesAnErrorNamingMaskAndPosition)
{
    struct Case {
        const char* mask;
        const char* message;
    };
    // Positions count from 1 and name the character that cannot stand there: the "-" of "a[-z]" is
    // the 3rd. When the mask ends inside a set the position is one past its end, so the 4
    // characters of "[abc" give 5.
    const Case cases[] = {
        {"[", "'[' is an invalid mask at (2)"},
        {"[]", "'[]' is an invalid mask at (2)"},
        {"[!]", "'[!]' is an invalid mask at (3)"},
        {"[abc", "'[abc' is an invalid mask at (5)"},
        {"a[-z]", "'a[-z]' is an invalid mask at (3)"},
        {"[a-]", "'[a-]' is an invalid mask at (4)"},
        {"*.[a-", "'*.[a-' is an invalid mask at (6)"},
    };
    // "host" already differs from "a[-z]" at the first letter, yet the error is expected: a bad
    // mask must be reported even where the host could not match anyway.
    for (const Case& c : cases)
        EXPECT_THAT([&c] { MatchesMask(QStringLiteral("host"), QString::fromUtf8(c.mask)); },
            ThrowsMessage<EVellError>(StrEq(c.message)));
}
