// The main of a fuzz target in the test build: it runs every file of the corpus folders (or files)
// named on the command line through the target once, as libFuzzer's -runs=0 does, without libFuzzer.
// A crash, a broken property (abort) or undefined behaviour ends the program at that input; the
// leak check of AddressSanitizer runs when it exits.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize);
// Only some targets set up their process first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* anArgc, char*** anArgv);

namespace {

// The inputs named, a folder's files in the order of their names, so every run goes the same way.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& aPath)
{
    if (!std::filesystem::is_directory(aPath))
        return {aPath};
    std::vector<std::filesystem::path> inputs;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(aPath))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int index = 1; index < argc; ++index) {
        const std::filesystem::path path = argv[index];
        if (!std::filesystem::exists(path)) {
            std::fprintf(stderr, "%s: no such corpus\n", argv[index]);
            return EXIT_FAILURE;
        }
        for (std::filesystem::path& input : InputsOf(path))
            inputs.push_back(std::move(input));
    }
    // A corpus that went missing must not pass as one whose inputs all pass.
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s CORPUS...: no input to run\n", argv[0]);
        return EXIT_FAILURE;
    }

    for (const std::filesystem::path& input : inputs) {
        std::fprintf(stderr, "Running: %s\n", input.c_str());
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad()) {
            std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
            return EXIT_FAILURE;
        }
        // A buffer of exactly the input's size, so that AddressSanitizer sees a read past its end.
        const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs of the corpus pass\n", inputs.size());
    return EXIT_SUCCESS;
}
