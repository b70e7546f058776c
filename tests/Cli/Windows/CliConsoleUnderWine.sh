#!/usr/bin/env bash
# CliConsoleUnderWine.sh CLI_EXE HOST_BUILD: the Windows command-line client in a console of Wine's
# (wineconsole, on the X display that the caller sets, with the prefix and DLL path the caller sets),
# against the demo service of the Linux build HOST_BUILD:
#   - a password typed at the console is read as typed, "š" too, whatever the console's code page;
#   - the console has its code page back once the client has ended.
set -euo pipefail
cli_exe=$1
host_build=$2
source "$(dirname "$0")/../../TestSupport/Windows/UnderWine.sh"

on_failure() {
    local file
    for file in "$work/list.txt" "$work/code-page.txt"; do
        [ ! -f "$file" ] || echo "${file##*/}: $(tr -d '\r' <"$file")" >&2
    done
}

windows_path() {
    "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

# in_console COMMAND: COMMAND run by cmd in a console of its own, whose code page is 852 first, as a
# Slovak console's is; what it writes goes to files of the test. The console takes no quotes: the paths
# in COMMAND hold no spaces.
in_console() {
    "$wine" wineconsole cmd /c "chcp 852 >nul & $1" &
    pids+=($!)
}

echo "== The demo service, the demo user's password with a letter of the code page"
"$host_build/tools/brumo-demo/brumo-demo" --write-catalog "$work/catalog.json"
python3 - "$work/catalog.json" <<'EOF'
import json, sys
catalog = json.load(open(sys.argv[1], encoding="utf-8"))
for user in catalog["Users"]:
    if user["UserId"] == "demo":
        user["Password"] = "heslo-š"
json.dump(catalog, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
EOF
start_demo_service "$host_build" --catalog "$work/catalog.json"
# The console's folder is not on the drive of this machine's root.
ZBERNIK_EXTRA_CA_FILE=$(windows_path "$ZBERNIK_EXTRA_CA_FILE")
list=$(windows_path "$work/list.txt")
code_page=$(windows_path "$work/code-page.txt")
cli=$(windows_path "$cli_exe")

echo "== The password typed at the console"
in_console "$cli --user demo --password-stdin --proxy direct list >$list 2>&1 & chcp >$code_page"
console=
for _ in $(seq 300); do
    console=$(xdotool search --onlyvisible --name 'cmd\.exe$' 2>/dev/null | head -n 1 || true)
    [ -n "$console" ] && break
    sleep 0.1
done
[ -n "$console" ] || fail "no console window"
xdotool windowfocus --sync "$console"
# The prompt comes once the client has started; the typed keys wait in the console's input meanwhile.
xdotool type --delay 80 'heslo-š'
xdotool key Return
wait_until 60 "the client did not end" test -s "$work/code-page.txt"
tr -d '\r' <"$work/list.txt" | grep -q 'Alpha 10' || fail "the typed password did not log in: $(cat "$work/list.txt")"
echo "   logged in with the typed password"
grep -q ': 852$' <(tr -d '\r' <"$work/code-page.txt") ||
    fail "the console's code page is not 852 again: $(cat "$work/code-page.txt")"
echo "   the console's code page is 852 again"
echo "== All passed"
