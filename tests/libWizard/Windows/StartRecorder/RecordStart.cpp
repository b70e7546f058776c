// A program of the tests' own that the shell starts as a file's or a folder's application: it writes
// its command line and the folder it was started in, a line each, as UTF-8, to the file that the
// variable ZBERNIK_TEST_START_RECORD names, and ends.
#include <string>
#include <windows.h>

namespace {

std::string Utf8(const std::wstring& aText)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, aText.c_str(), int(aText.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, aText.c_str(), int(aText.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int main()
{
    wchar_t record[MAX_PATH];
    if (!GetEnvironmentVariableW(L"ZBERNIK_TEST_START_RECORD", record, MAX_PATH))
        return 2;
    wchar_t folder[MAX_PATH];
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH, folder);
    const std::string text = Utf8(GetCommandLineW()) + "\n" + Utf8(std::wstring(folder, folderLength)) + "\n";
    const HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool whole = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return whole ? 0 : 1;
}
