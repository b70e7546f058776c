#include "VellNativePath.h"

#include <QDir>

std::wstring NativePath(const QString& aPath)
{
    static const QString longForm = QStringLiteral("\\\\?\\");
    if (aPath.startsWith(longForm))
        return aPath.toStdWString();
    // The long form is taken as it is: no "." or "..", no forward slashes.
    const QString path = QDir::toNativeSeparators(QDir::isAbsolutePath(aPath) ? QDir::cleanPath(aPath) : aPath);
    if (path.startsWith(QStringLiteral("\\\\")))
        return (longForm + QStringLiteral("UNC\\") + path.mid(2)).toStdWString();
    // A drive's path: C:\….
    if (path.size() >= 3 && path[1] == u':' && path[2] == u'\\')
        return (longForm + path).toStdWString();
    return path.toStdWString();
}
