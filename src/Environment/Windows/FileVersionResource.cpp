/*
 * Reads an executable's version resource through the Windows version API and copies it into a
 * TFileVersionResource. The whole resource is loaded into one block, and Value then looks up the
 * fixed record, the translation table and each known string inside it. A file whose block cannot
 * be loaded gives nullopt, whereas a part missing from the block just leaves its fields at their
 * defaults.
 */
#include "TFileVersionInfo.h"

#include <QDir>

#include <vector>
#include <windows.h>

namespace {

// The string items that a version resource usually holds.
const wchar_t* const kStringNames[] = {L"Comments", L"CompanyName", L"FileDescription", L"FileVersion",
    L"InternalName", L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion",
    L"UserInterfaceLanguage"};

std::array<quint16, 4> Numbers(DWORD aMostSignificant, DWORD aLeastSignificant)
{
    // Each DWORD packs two numbers, the high word first: 0x00030007 and 0x0001002A give 3, 7, 1,
    // 42.
    return {HIWORD(aMostSignificant), LOWORD(aMostSignificant), HIWORD(aLeastSignificant), LOWORD(aLeastSignificant)};
}

TFileFlags FlagsOf(DWORD aFlags)
{
    const std::pair<DWORD, TFileFlag> flags[] = {{VS_FF_DEBUG, ffDebug}, {VS_FF_INFOINFERRED, ffInfoInferred},
        {VS_FF_PATCHED, ffPatched}, {VS_FF_PRERELEASE, ffPreRelease}, {VS_FF_PRIVATEBUILD, ffPrivateBuild},
        {VS_FF_SPECIALBUILD, ffSpecialBuild}};
    TFileFlags result;
    for (const auto& [system, flag] : flags)
        result.setFlag(flag, (aFlags & system) != 0);
    return result;
}

// The value of aSubBlock in aBlock, and its length in its units; nil when it is not there.
template <class T> const T* Value(const std::vector<char>& aBlock, const QString& aSubBlock, UINT& rLength)
{
    // The pointer found leads into aBlock, so it is valid only while the block lives and is not
    // resized.
    void* value = nullptr;
    rLength = 0;
    if (!VerQueryValueW(aBlock.data(), aSubBlock.toStdWString().c_str(), &value, &rLength) || !value)
        return nullptr;
    return static_cast<const T*>(value);
}

} // namespace

std::optional<TFileVersionResource> ReadFileVersionResource(const QString& aFilePath)
{
    const std::wstring path = QDir::toNativeSeparators(aFilePath).toStdWString();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return std::nullopt;

    TFileVersionResource resource;
    UINT length = 0;
    // For the root block the length is in bytes; a shorter record must not be read as the full
    // structure.
    if (const auto* fixed = Value<VS_FIXEDFILEINFO>(block, QStringLiteral("\\"), length);
        fixed && length >= sizeof(VS_FIXEDFILEINFO)) {
        resource.fFileVersion = Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        resource.fProductVersion = Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        // The mask tells which flag bits are valid; the others are dropped.
        resource.fFileFlags = FlagsOf(fixed->dwFileFlags & fixed->dwFileFlagsMask);
    }
    // Pairs of language and code page.
    const auto* translations = Value<WORD>(block, QStringLiteral("\\VarFileInfo\\Translation"), length);
    // This length is in bytes: 8 bytes are 4 words and so two pairs. An incomplete last pair is
    // skipped.
    for (UINT i = 0; translations && i + 1 < length / sizeof(WORD); i += 2)
        resource.fTranslations.append({translations[i], translations[i + 1]});
    for (const TFileVersionTranslation& translation : std::as_const(resource.fTranslations))
        for (const wchar_t* name : kStringNames) {
            // A string whose name is not in kStringNames is not copied, so TextValue returns an
            // empty text for it.
            const QString subBlock = FileVersionStringSubBlock(translation, QString::fromWCharArray(name));
            // Here the length counts characters with the closing null: "CZ" has 3, of which 2 are
            // copied. A length of 0 must be kept out, as fromWCharArray takes -1 to mean "up to
            // the null".
            if (const auto* text = Value<wchar_t>(block, subBlock, length); text && length > 0)
                resource.fStrings.insert(subBlock, QString::fromWCharArray(text, int(length) - 1));
        }
    return resource;
}
