#!/usr/bin/env bash
# WizardUnderWine.sh ZBERNIK_EXE HOST_BUILD RECORDER_EXE SCREENSHOTS: the Windows wizard under Wine
# (whose prefix, DLL path and X display the caller sets), driven as a user drives it, with keys, against
# the demo service of the Linux build HOST_BUILD over verified HTTPS, its CA asked for at run time:
#   - a wrong password and its message, then the right one, and the products;
#   - Alpha 10 downloaded with the page's progress (screenshots of it into SCREENSHOTS) and saved into
#     the offered new folder on the desktop, byte for byte the files of the Linux client;
#   - then the install intent: Alpha 10's start file, RECORDER_EXE (a program of the tests' own that
#     writes how and where it was started), is started from a new temporary folder, and the window closes.
set -euo pipefail
zbernik_exe=$1
host_build=$2
recorder_exe=$3
screenshots=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../TestSupport/Windows/UnderWine.sh"
mkdir -p "$screenshots"

on_failure() {
    screenshot failure 2>/dev/null && echo "The screen then: $screenshots/failure.png" >&2
}

wine_path() {
    "$wine" winepath -u "$("$wine" cmd /c "echo $1" | tr -d '\r')" 2>/dev/null | sed 's#/$##'
}

# The wizard's visible top-level windows (its window, a message), one a line: Wine names their class
# after the program.
windows() {
    xdotool search --onlyvisible --classname '^zbernik\.exe$' 2>/dev/null || true
}
window_count_is() {
    [ "$(windows | wc -l)" -eq "$1" ]
}

# keys KEY...: keys pressed at the focused window of the wizard, one after the other.
keys() {
    xdotool key --delay 150 "$@"
}
# type_text TEXT: the text typed there, what the field held replaced.
type_text() {
    keys ctrl+a BackSpace
    xdotool type --delay 80 "$1"
}

# focus_wizard: the keyboard goes to the wizard's window (there is no window manager on the display).
focus_wizard() {
    local window
    window=$(xdotool search --onlyvisible --name '^Zbernik$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || fail "no window \"Zbernik\""
    xdotool windowfocus --sync "$window"
}

# What the wizard shows is read from what it leaves, as a Release build writes no log: the
# configuration file once the products are shown, the download cache's files ("1", "2", … when whole,
# with ".part" while they arrive; the screenshot of the progress once one has 10 MB).
products_shown() {
    [ -f "$config" ]
}
download_going() {
    [ -n "$(find "$cache" -name '*.part' -size +10M 2>/dev/null)" ]
}
download_done() {
    [ "$(find "$cache" -type f -regex '.*/[0-9]+' 2>/dev/null | wc -l)" -eq "$alpha_files" ] &&
        [ -z "$(find "$cache" -name '*.part' 2>/dev/null)" ]
}

screenshot() {
    xwd -root -silent >"$work/screen.xwd" && python3 "$here/XwdToPng.py" "$work/screen.xwd" "$screenshots/$1.png"
}

echo "== The demo service, Alpha 10's start file the tests' own program"
"$host_build/tools/brumo-demo/brumo-demo" --write-catalog "$work/catalog.json"
python3 - "$work/catalog.json" "$recorder_exe" <<'EOF'
import json, sys
path, recorder = sys.argv[1], sys.argv[2]
catalog = json.load(open(path, encoding="utf-8"))
for user in catalog["Users"]:
    for product in user["Products"]:
        if product["LicenseNumber"] == "DEMO-1010":
            for file in product["Files"]:
                if file["Name"] == product["InstallationStartFileName"]:
                    file.pop("Size")
                    file["Source"] = recorder
json.dump(catalog, open(path, "w", encoding="utf-8"), ensure_ascii=False)
EOF
# Slow enough for the page's progress to be seen: Alpha 10's 50 MB in about five seconds.
start_demo_service "$host_build" --catalog "$work/catalog.json" --rate 10240
echo demo | "$host_build/src/Cli/zbernik-cli" --user demo --password-stdin --proxy direct download DEMO-1010 \
    --to "$work/linux-alpha" >/dev/null 2>&1 || fail "the Linux client did not download Alpha 10"

# The program's data and downloads of an earlier run go: the login page starts empty.
data=$(wine_path '%LOCALAPPDATA%\Kavrel\Dorrik')
config=$data/SK/1.01/Config.json
cache=$(wine_path '%LOCALAPPDATA%\cache\zbernik')
desktop=$(wine_path '%USERPROFILE%\Desktop')
rm -rf "$data" "$cache" "$desktop/Alpha 10 10.01.000"
# setup.exe and the three cabinets; the saving adds the description and the installer's configuration.
alpha_files=4
export ZBERNIK_TEST_START_RECORD=$work/started.txt

start_wizard() {
    "$wine" "$zbernik_exe" >>"$work/zbernik.out" 2>&1 &
    wizard=$!
    pids+=("$wizard")
    wait_until 60 "the wizard showed no window" window_count_is 1
    focus_wizard
}

echo "== A wrong password, then the right one"
start_wizard
type_text demo
keys Tab
type_text zle
keys Return
wait_until 30 "no message after the wrong password" window_count_is 2
screenshot wrong-password
keys Return
wait_until 10 "the message did not close" window_count_is 1
# The password field, emptied, has the focus again.
focus_wizard
type_text demo
keys Return
wait_until 30 "no products after the right password" products_shown
screenshot products

echo "== Alpha 10, downloaded and saved into a new folder on the desktop"
keys Down Return
wait_until 30 "the download did not start" download_going
screenshot download-progress
wait_until 120 "the download did not end" download_done
screenshot install-or-save
keys Down Return
keys Return
wait_until 60 "the wizard did not end after the saving" bash -c "! kill -0 $wizard"
diff -r "$work/linux-alpha" "$desktop/Alpha 10 10.01.000" || fail "the saved files are not those of the Linux client"
[ ! -e "$ZBERNIK_TEST_START_RECORD" ] || fail "the saving started a program"

echo "== Alpha 10 again, to install: its start file runs from a new temporary folder"
# Without the first run's configuration the login page starts empty again.
rm -f "$config"
start_wizard
type_text demo
keys Tab
type_text demo
keys Return
wait_until 30 "no products after the login" products_shown
# The products as the first run left them: Alpha 10 first.
keys Down Return
wait_until 120 "the download did not end" download_done
keys Return
wait_until 60 "the start file did not run" test -s "$ZBERNIK_TEST_START_RECORD"
wait_until 60 "the window did not close once the start file ran" bash -c "! kill -0 $wizard"
started_in=$(sed -n 2p "$ZBERNIK_TEST_START_RECORD" | tr -d '\r')
started_folder=$("$wine" winepath -u "$started_in" 2>/dev/null | sed 's#/$##')
[ -f "$started_folder/setup.exe" ] || fail "the start file ran in $started_in, which holds no setup.exe"
cmp -s "$started_folder/setup.exe" "$recorder_exe" || fail "the start file in $started_in is not the served program"
diff -r -x setup.exe "$work/linux-alpha" "$started_folder" || fail "the installation folder does not hold Alpha 10"
echo "   started in $started_in"
rm -rf "$desktop/Alpha 10 10.01.000"
echo "== All passed"
