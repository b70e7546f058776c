#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>

// Lets GoogleTest print Qt texts in failure messages.
inline void PrintTo(const QString& aText, std::ostream* anOutput)
{
    *anOutput << '"' << aText.toStdString() << '"';
}

inline void PrintTo(const QByteArray& aBytes, std::ostream* anOutput)
{
    *anOutput << '"' << aBytes.toStdString() << '"';
}

// "ClassName: Message" of the exception of class E that anAction throws; empty when it throws none.
template <class E> QString ErrorOf(const std::function<void()>& anAction)
{
    try {
        anAction();
    } catch (const E& error) {
        return error.ClassName() + QStringLiteral(": ") + error.Message();
    }
    return {};
}

// The message alone (class names hold no ": "); a test failure when anAction throws none.
template <class E> QString MessageOf(const std::function<void()>& anAction)
{
    const QString error = ErrorOf<E>(anAction);
    if (error.isEmpty())
        ADD_FAILURE() << "no exception";
    return error.section(QStringLiteral(": "), 1);
}
