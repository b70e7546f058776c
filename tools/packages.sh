# Debian packages the build, the tests and the demo need; sourced by tools/test and tools/demo.
ZBERNIK_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools
    libcurl4-openssl-dev libssl-dev openssl
    nlohmann-json3-dev libcpp-httplib-dev
    libgtest-dev libgmock-dev
    tinyproxy dbus-daemon
    # The window's font where "Segoe UI" is missing, Qt's own texts in Slovak, a display for tools/screenshots.
    fonts-liberation2 qt6-translations-l10n xvfb xauth
)

install_missing_packages() {
    local missing=() package
    for package in "${ZBERNIK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
