// The Windows path rules and the folder path helpers, on any text: each rule keeps to what it
// promises, a complete Windows folder path is a drive or share path of valid characters, and a
// folder path with separator gets exactly one separator at its end.

#include "Environment.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QString path = QString::fromUtf8(FuzzBytes(aData, aSize));
    const bool validChars = HasValidPathChars(path);
    const bool drive = IsDrivePath(path);
    const bool share = IsUncSharePath(path);
    FuzzRequire(IsFullWindowsFolderPath(path) == (validChars && (drive || share)),
        "a complete Windows folder path is a drive or share path of valid characters");
    if (validChars)
        for (const QChar character : path)
            FuzzRequire(character.unicode() >= 32 && !QStringLiteral("\"*/<>?|").contains(character),
                "valid characters have no control character and none of \" * / < > ? |");
    if (drive)
        FuzzRequire(path[1] == u':' && (path.size() == 2 || path[2] == u'\\'), "a drive path begins with X: or X:\\");
    if (share)
        FuzzRequire(path.startsWith(QStringLiteral("\\\\")), "a share path begins with two backslashes");

    const QString folder = FolderPathWithBackslash(path);
    FuzzRequire(folder.isEmpty() == path.isEmpty(), "only the empty text stays empty");
    if (!folder.isEmpty()) {
        FuzzRequire(folder.endsWith(u'/'), "a folder path ends with its separator");
        FuzzRequire(FolderPathWithBackslash(folder) == folder, "a folder path with separator stays as it is");
    }
    if (IsFullFolderPath(path))
        FuzzRequire(path.startsWith(u'/'), "a complete folder path here is absolute");
    return 0;
}
