# Sourced by tools/windows: the Windows programs on a screen of their own, an Xvfb display, with Qt's
# `windows` platform plugin under Wine.
#
# on_screen: moves Wine's server of the prefix to a new Xvfb display, which goes with the script.
# check_window: the package's zbernik.exe shows its window "Zbernik" of 570 × 464 there.
# drive_wizard: the package's zbernik.exe driven there as a user drives it, against the demo service
# (tests/libWizard/Windows/WizardUnderWine.sh), its screenshots into build/windows/wizard-screenshots.
# type_at_console: the package's zbernik-cli.exe in a console window of Wine's there, a password typed
# into it (tests/Cli/Windows/CliConsoleUnderWine.sh).
# make_screenshots: the wizard's pages and dialogs rendered there into build/windows/screenshots (at
# 200 % into its folder scale-2), with the files of the package that make_package made.
# It uses the settings and start_wine of tools/windows (build, stack, wine_dir) and package_files.
# shellcheck shell=bash disable=SC2154

# What goes with the script once the screen is up: Wine's server and the display.
end_screen() {
    "$wine_dir/wineserver" -k 2>/dev/null || true
    kill "$screen_server" 2>/dev/null || true
}

on_screen() {
    "$wine_dir/wineserver" -k 2>/dev/null || true
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    screen_server=$!
    trap end_screen EXIT
    local _
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || {
        echo "Xvfb did not start" >&2
        exit 1
    }
    export DISPLAY=:$(head -n 1 "$display_file")
    rm -f "$display_file"
    start_wine
    # start_wine sets a trap of its own.
    trap end_screen EXIT
}

check_window() {
    echo "== zbernik.exe on screen"
    "$wine_dir/wine64" "$package_files/zbernik.exe" >"$stack/zbernik-on-screen.log" 2>&1 &
    local program=$! window= _
    for _ in $(seq 600); do
        window=$(xwininfo -root -tree | grep -E '^ +0x[0-9a-f]+ "Zbernik": \("zbernik.exe"' || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    kill "$program" 2>/dev/null || true
    "$wine_dir/wineserver" -k 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    [ -n "$window" ] || {
        echo "zbernik.exe showed no window \"Zbernik\" within 60 s; its output is in $stack/zbernik-on-screen.log" >&2
        exit 1
    }
    echo "   $window" | sed 's/  */ /g'
    # The window's own area, without the frame.
    echo "$window" | grep -q ' 570x464+' || {
        echo "The window is not 570 × 464." >&2
        exit 1
    }
}

# As the package has them: with the package's DLLs alone, Qt's Slovak texts among them; at the scale
# of 100 % into the folder itself and at 200 % into its folder scale-2, as tools/screenshots has them.
make_screenshots() {
    local folder=$build/screenshots programs=$build/screenshots-programs scale target
    echo "== Screenshots into $folder"
    rm -rf "$folder" "$programs"
    cp -r "$package_files" "$programs"
    cp "$build/tools/screenshots-program/zbernik-screenshots.exe" "$programs/"
    for scale in 1 2; do
        target=$folder
        [ "$scale" = 1 ] || target+=/scale-$scale
        WINEPATH='' WINEQT_SCALE_FACTOR=$scale "$wine_dir/wine64" "$programs/zbernik-screenshots.exe" "$target"
    done
    rm -rf "$programs"
    echo "   $(find "$folder" -maxdepth 1 -name '*.png' | wc -l) pages and dialogs, at 100 % and 200 %"
}

drive_wizard() {
    echo "== The wizard under Wine, driven with the keyboard"
    local start=$SECONDS
    bash "$repo/tests/libWizard/Windows/WizardUnderWine.sh" "$package_files/zbernik.exe" "$host_build" \
        "$build/tests/zbernik-start-recorder.exe" "$build/wizard-screenshots"
    printf '== The wizard under Wine: %d s\n' $((SECONDS - start))
}

type_at_console() {
    echo "== The command-line client in a console under Wine"
    bash "$repo/tests/Cli/Windows/CliConsoleUnderWine.sh" "$package_files/zbernik-cli.exe" "$host_build"
}
