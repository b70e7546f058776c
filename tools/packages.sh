# Debian packages the build, the tests and the demo need; sourced by tools/test and tools/demo.
ZBERNIK_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools
    # Renders the installed icon in the test of the installed tree.
    qt6-svg-dev
    libcurl4-openssl-dev libssl-dev openssl
    nlohmann-json3-dev libcpp-httplib-dev
    # Saved passwords go to the desktop's keyring; the tests run a keyring of their own.
    qtkeychain-qt6-dev libsecret-1-0 gnome-keyring
    libgtest-dev libgmock-dev
    tinyproxy dbus-daemon
    # The system proxy reads GNOME's settings through GIO; the tests read them from GNOME's schemas.
    libglib2.0-dev gsettings-desktop-schemas
    # The window's font where "Segoe UI" is missing, Qt's own texts in Slovak, a display for tools/screenshots.
    fonts-liberation2 qt6-translations-l10n xvfb xauth
    # A Wayland compositor without a screen and Qt's Wayland platform, for the test of the dialogs' parent.
    weston qt6-wayland
)
# What tools/fuzz needs besides: clang with its sanitizer and libFuzzer runtimes (the suite replays the
# corpora with its own compiler); tools/test checks the fuzz targets' sources with them too.
ZBERNIK_FUZZ_PACKAGES=(clang libclang-rt-14-dev libfuzzer-14-dev)
# What tools/package needs besides: CPack's dependency lookup and the checks of the package.
ZBERNIK_PACKAGING_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# What tools/windows needs besides: Debian's source packages unpacked, the mingw-w64 cross compiler with
# posix threads, Wine for the tests, zip and NSIS for the zip and the installer, xwininfo for the window
# on screen, xdotool, xwd and Python for driving the wizard and its screenshots.
ZBERNIK_WINDOWS_PACKAGES=(dpkg-dev make perl g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 zip nsis x11-utils
    xdotool x11-apps python3)

# install_missing_packages [PACKAGE...]: those of the list given (ZBERNIK_PACKAGES by default) that are
# not installed yet.
install_missing_packages() {
    local missing=() package
    [ $# -gt 0 ] || set -- "${ZBERNIK_PACKAGES[@]}"
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
