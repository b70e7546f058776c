# Sourced by tools/windows: what a Windows user downloads, made from the programs of build/windows and
# the DLLs of the cache's prefix and of the toolchain, and its check under Wine.
#
# make_package: build/windows-release/zbernik-<version>-win64.zip, a folder of the two programs of a
# Release build with the DLLs, Qt plugins and Qt translation they need, and
# build/windows-release/zbernik-<version>-setup.exe, the installer made of the same files by
# packaging/windows/zbernik.nsi; both checked by check_release.
# check_package: makes them, then installs and uninstalls the installer silently in the Wine prefix.
# It uses the settings and dll_folders of tools/windows (build, prefix, mingw, wine_dir, repo).
# shellcheck shell=bash disable=SC2154

windows_programs=(src/zbernik.exe src/Cli/zbernik-cli.exe)
# As packaging/windows/zbernik.nsi names them.
windows_uninstaller=uninstall.exe
windows_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zbernik'

package_fail() {
    echo "$*" >&2
    exit 1
}

# windows_dlls: the DLLs of Windows itself, in lower case: those that the toolchain's import libraries
# name.
windows_dlls() {
    local libraries
    libraries=$(dirname "$("$mingw-g++-posix" -print-file-name=libkernel32.a)")
    grep -aohiE '[a-z0-9_.-]+\.dll' "$libraries"/lib*.a | tr '[:upper:]' '[:lower:]' | sort -u
}

# bundle_dlls FOLDER: copies into FOLDER the DLLs that its programs and DLLs (subfolders too) import,
# and those that these import in turn, from dll_folders. An import found there nowhere that is not
# Windows' own ends the script.
bundle_dlls() {
    local folder=$1 file name found candidate
    local -a queue folders
    local -A windows=() seen=()
    mapfile -t folders < <(dll_folders)
    while read -r name; do
        windows[$name]=1
    done < <(windows_dlls)
    mapfile -t queue < <(find "$folder" -type f \( -name '*.exe' -o -name '*.dll' \))
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        for name in $("$mingw-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
            [ -z "${seen[${name,,}]:-}" ] || continue
            seen[${name,,}]=1
            # Windows matches DLL names without regard to case.
            found=
            for candidate in "${folders[@]}"; do
                found=$(find "$candidate" -maxdepth 1 -type f -iname "$name" -print -quit)
                [ -z "$found" ] || break
            done
            if [ -n "$found" ]; then
                cp "$found" "$folder/"
                queue+=("$folder/$(basename "$found")")
            elif [ -z "${windows[${name,,}]:-}" ]; then
                package_fail "${file#"$folder"/} imports $name, which is neither in $(printf '%s ' "${folders[@]}")nor a DLL of Windows"
            fi
        done
    done
}

# nsis_list FOLDER: the list of FOLDER's files and subfolders that packaging/windows/zbernik.nsi
# includes, in Windows' notation below FOLDER.
nsis_list() {
    local path
    (cd "$1" && find . -type f | sort) | while read -r path; do
        path=${path#.}
        path=${path//\//\\}
        printf '!insertmacro ZbernikFile "%s" "%s"\n' "${path%\\*}" "${path##*\\}"
    done
    (cd "$1" && find . -mindepth 1 -type d | sort -r) | while read -r path; do
        path=${path#.}
        printf '!insertmacro ZbernikFolder "%s"\n' "${path//\//\\}"
    done
}

# version_flags FILE: the flags of FILE's version resource (VS_FIXEDFILEINFO's dwFileFlags, which
# follows its signature 0xFEEF04BD by 28 bytes), a number; fails without a resource.
version_flags() {
    local offset
    offset=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$1" | head -n 1 | cut -d: -f1)
    [ -n "$offset" ] || return 1
    od -An -tu4 -j $((offset + 28)) -N4 "$1" | tr -d ' '
}

# resource_types FILE: the types of FILE's resources, a hexadecimal number a line.
resource_types() {
    "$mingw-objdump" -p "$1" | sed -n 's/^[0-9a-f]\{3\}   Entry: ID: 0x\([0-9a-f]*\),.*/\1/p'
}

# check_release: what the package holds is the Release build, with no debug flag in its programs'
# version resources, the icon and the manifest in them, and no path of this machine in any file:
# neither the home, the work tree, the cache nor a system folder.
check_release() {
    grep -q 'ZbernikDebugBuild = false' "$package_build/src/Environment/EnvironmentBuildSettings.h" ||
        package_fail "The package's programs are not of a Release build."
    local program name flags types
    for program in "${windows_programs[@]}"; do
        name=${program##*/}
        flags=$(version_flags "$package_files/$name") || package_fail "$name has no version resource."
        # VS_FF_DEBUG
        [ $((flags & 1)) -eq 0 ] || package_fail "$name carries the debug flag in its version resource."
        types=$(resource_types "$package_files/$name")
        # RT_GROUP_ICON and RT_MANIFEST
        grep -qx 00000e <<<"$types" || package_fail "$name has no icon."
        grep -qx 000018 <<<"$types" || package_fail "$name has no manifest."
    done
    local found
    found=$(cd "$package_files" && find . -type f -print0 | xargs -0 strings -a -f |
        grep -F -e "$HOME/" -e "$repo" -e "$cache_root" -e /usr/ -e /etc/ -e /home/ -e /root/ -e /tmp/ -e /var/ |
        head -n 20 || true)
    [ -z "$found" ] || package_fail "Paths of this machine in the package:"$'\n'"$found"
    echo "   a Release build, no debug flag, the icon and the manifest, no path of this machine"
}

# The package's programs come from a Release build of their own: no test programs, no CA file of this
# machine, and the folders of the sources and of the build named relative where the compiler writes a
# source's name into a program (an assertion's message).
package_build=$repo/build/windows-release

make_package() {
    build_zbernik "$package_build" Release -DZBERNIK_TESTS=OFF -DZBERNIK_EXTRA_CA_FILE= \
        "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$repo/= -ffile-prefix-map=$package_build/="
    echo "== Package"
    local start=$SECONDS version
    version=$(sed -n 's/^ZBERNIK_VERSION:STRING=//p' "$package_build/CMakeCache.txt")
    local name=zbernik-$version-win64
    package_work=$package_build/package
    package_files=$package_work/$name
    package_zip=$package_build/$name.zip
    package_installer=$package_build/zbernik-$version-setup.exe
    rm -rf "$package_work" "$package_zip" "$package_installer"
    mkdir -p "$package_files/platforms"
    local program
    for program in "${windows_programs[@]}"; do
        [ -f "$package_build/$program" ] ||
            package_fail "build/windows-release/$program is missing: the tree does not build it for Windows yet."
        cp "$package_build/$program" "$package_files/"
    done
    cp "$prefix/plugins/platforms/qwindows.dll" "$package_files/platforms/"
    if [ -d "$prefix/plugins/styles" ]; then
        cp -r "$prefix/plugins/styles" "$package_files/"
    fi
    bundle_dlls "$package_files"
    # Nobody debugs the downloaded copies.
    find "$package_files" -type f -exec "$mingw-strip" --strip-unneeded {} +
    # Qt's own texts in Slovak (Debian's, of the same Qt version), where Qt looks for them by default:
    # translations/ beside Qt6Core.dll.
    mkdir "$package_files/translations"
    cp "$(qtpaths6 -query QT_INSTALL_TRANSLATIONS)/qtbase_sk.qm" "$package_files/translations/"

    check_release
    (cd "$package_work" && zip -q -r -X "$package_zip" "$name")
    nsis_list "$package_files" >"$package_work/files.nsh"
    makensis -WX -V2 -DVERSION="$version" -DFILES="$package_files" -DLIST="$package_work/files.nsh" \
        -DICON="$package_build/zbernik.ico" -DOUTFILE="$package_installer" "$repo/packaging/windows/zbernik.nsi"

    local file
    for file in "$package_zip" "$package_installer"; do
        printf '   %s: %s\n' "${file#"$repo"/}" "$(numfmt --to=iec --suffix=B "$(stat -c %s "$file")")"
    done
    printf '== Package: %d s\n' $((SECONDS - start))
}

# wine_text COMMAND...: what a Windows command prints, without its carriage returns.
wine_text() {
    "$wine_dir/wine64" "$@" | tr -d '\r'
}

# uninstall_value NAME: a text of the uninstall entry; fails when the entry or the value is missing.
uninstall_value() {
    local output
    output=$(wine_text reg query "$windows_uninstall_key" /v "$1" 2>/dev/null) || return 1
    sed -n "s/^[[:space:]]*$1[[:space:]]\+REG_SZ[[:space:]]\+//p" <<<"$output" | grep .
}

# The installer under Wine, run as tools/windows test runs the tests, installs for the current user
# below the local application data folder, with the Start menu entry and the uninstall entry, and runs
# the command line program from there alone; its uninstaller then removes all that.
check_package() {
    make_package
    echo "== Installer under Wine"
    local start=$SECONDS
    # No launchers of the Start menu entry on this machine's own desktop.
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
    local folder entry installed shortcut
    folder=$(wine_text cmd /c 'echo %LOCALAPPDATA%\Programs\Zbernik')
    entry=$(wine_text cmd /c 'echo %APPDATA%\Microsoft\Windows\Start Menu\Programs\Zbernik.lnk')
    installed=$(wine_text winepath -u "$folder")
    shortcut=$(wine_text winepath -u "$entry")
    installed=${installed%/}
    # What a check that was cut off left.
    "$wine_dir/wine64" reg delete "$windows_uninstall_key" /f >/dev/null 2>&1 || true
    rm -rf "$installed" "$shortcut"

    "$wine_dir/wine64" "$package_installer" /S || package_fail "The installer failed (status $?)."
    diff -r -x "$windows_uninstaller" "$package_files" "$installed" >&2 ||
        package_fail "The installed files are not those of the zip (above)."
    [ -f "$installed/$windows_uninstaller" ] || package_fail "No $windows_uninstaller in $folder."
    [ -f "$shortcut" ] || package_fail "No Start menu entry $entry."
    local location
    location=$(uninstall_value InstallLocation) || package_fail "No InstallLocation in $windows_uninstall_key."
    [ "$location" = "$folder" ] || package_fail "The uninstall entry names $location, not $folder."
    echo "   installed into $folder: the files of the zip, $windows_uninstaller, the Start menu entry, the uninstall entry"
    # Only the installed DLLs: none from the cache or the toolchain.
    WINEPATH='' "$wine_dir/wine64" "$installed/zbernik-cli.exe" --help >/dev/null ||
        package_fail "The installed zbernik-cli.exe --help failed (status $?)."
    echo "   the installed zbernik-cli.exe --help runs with the installed DLLs alone"

    # Not while the client waits for its password; in place, so that Wine waits for it (it cannot remove
    # itself there).
    local waiting=$package_work/password
    rm -f "$waiting"
    mkfifo "$waiting"
    WINEPATH='' "$wine_dir/wine64" "$installed/zbernik-cli.exe" --user demo --password-stdin list <"$waiting" \
        >/dev/null 2>&1 &
    local client=$!
    exec 7>"$waiting"
    local _
    for _ in $(seq 100); do
        "$wine_dir/wine64" cmd /c tasklist 2>/dev/null | grep -qi zbernik-cli && break
        sleep 0.1
    done
    if "$wine_dir/wine64" "$installed/$windows_uninstaller" /S "_?=$folder"; then
        package_fail "The uninstaller ran while zbernik-cli.exe ran."
    fi
    [ -f "$installed/zbernik.exe" ] || package_fail "The uninstaller removed files while zbernik-cli.exe ran."
    exec 7>&-
    wait "$client" 2>/dev/null || true
    rm -f "$waiting"
    echo "   the uninstaller refuses while a program of Zbernik runs"

    local cache
    cache=$(wine_text winepath -u "$(wine_text cmd /c 'echo %LOCALAPPDATA%\cache\zbernik')")
    mkdir -p "$cache/entry"
    echo bytes >"$cache/entry/data1.cab.partial"
    "$wine_dir/wine64" "$installed/$windows_uninstaller" /S "_?=$folder" ||
        package_fail "The uninstaller failed (status $?)."
    [ ! -e "$cache" ] || package_fail "The uninstaller left the download cache $cache."
    local left=
    if [ -d "$installed" ]; then
        left=$(cd "$installed" && find . -mindepth 1 ! -name "$windows_uninstaller")
    fi
    [ -z "$left" ] || package_fail "The uninstaller left in $folder:"$'\n'"$left"
    [ ! -e "$shortcut" ] || package_fail "The uninstaller left the Start menu entry $entry."
    if "$wine_dir/wine64" reg query "$windows_uninstall_key" >/dev/null 2>&1; then
        package_fail "The uninstaller left the uninstall entry $windows_uninstall_key."
    fi
    rm -rf "$installed"
    echo "   uninstalled: the files, the Start menu entry, the uninstall entry and the download cache are gone"
    printf '== Installer under Wine: %d s\n' $((SECONDS - start))
}
