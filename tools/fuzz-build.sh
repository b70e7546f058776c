# Sourced by tools/fuzz and tools/test: the fuzz targets and the clang build of them.
#
# fuzz_targets: the name of each fuzz target (tests/fuzz/Fuzz*.cpp), one a line.
# configure_fuzz_build DIR [SETTING...]: configures the fuzz build (ZBERNIK_FUZZ) in DIR, with the CMake
# settings given besides.

fuzz_targets() {
    local source
    for source in tests/fuzz/Fuzz*.cpp; do
        basename "$source" .cpp
    done
}

configure_fuzz_build() {
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-O1 \
        -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DZBERNIK_FUZZ=ON "$@" >/dev/null
}
