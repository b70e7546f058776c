#pragma once

#include <QString>

// Whether the whole of aHost matches the whole of aMask. In a mask, "*" stands for any run of
// characters (none included), "?" for exactly one, and "[...]" for one character of a set, in which
// "a-z" is a range and a "!" right after "[" negates the set; every other character stands for
// itself, ASCII letters without regard to case. A mask that cannot be read (an empty or unclosed set,
// a range without start or end) raises EVellError "'<mask>' is an invalid mask at (<position>)", the
// position counting from 1 and being one past the end when the mask ends too early.
bool MatchesMask(const QString& aHost, const QString& aMask);
