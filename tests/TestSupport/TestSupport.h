#pragma once

#include <QByteArray>
#include <QString>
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
