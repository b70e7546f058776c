#!/usr/bin/env bash
# CliUnderWine.sh CLI_EXE HOST_BUILD: the Windows command-line client under Wine (whose prefix and
# DLL path the caller sets) against the demo service over verified HTTPS, the service and tinyproxy
# running on Linux from the Linux build HOST_BUILD:
#   - it lists the demo user's products as the Linux client does;
#   - it downloads Alpha 10 byte for byte as the Linux client does;
#   - with the system routing and the proxy in Wine's registry, its calls go through tinyproxy.
set -euo pipefail
cli_exe=$1
host_build=$2
source "$(dirname "$0")/../../TestSupport/Windows/UnderWine.sh"
internet_settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
before_exit() {
    "$wine" reg delete "$internet_settings" /v ProxyEnable /f >/dev/null 2>&1 || true
    "$wine" reg delete "$internet_settings" /v ProxyServer /f >/dev/null 2>&1 || true
}

# Both clients talk to the demo service and trust its CA; each keeps its data in a folder of the test.
start_demo_service "$host_build"

linux_cli() {
    echo demo | "$host_build/src/Cli/zbernik-cli" --user demo --password-stdin "$@"
}
windows_cli() {
    echo demo | "$wine" "$cli_exe" --user demo --password-stdin "$@"
}

echo "== The products"
linux_cli --proxy direct list >"$work/linux-list.txt"
windows_cli --proxy direct list >"$work/windows-list.txt" || fail "the Windows client's list failed"
# The console's line ends are Windows' own.
sed -i 's/\r$//' "$work/windows-list.txt"
diff -u "$work/linux-list.txt" "$work/windows-list.txt" || fail "the lists differ"
grep -q 'Alpha 10' "$work/windows-list.txt" || fail "Alpha 10 is not listed"

echo "== Alpha 10"
linux_cli --proxy direct download DEMO-1010 --to "$work/linux-alpha"
windows_cli --proxy direct download DEMO-1010 --to "$work/windows-alpha" || fail "the Windows client's download failed"
diff -r "$work/linux-alpha" "$work/windows-alpha" || fail "the downloaded files differ"
[ "$(ls "$work/windows-alpha" | wc -l)" -gt 1 ] || fail "nothing was downloaded"

echo "== The system's proxy"
proxy_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'Port %s\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\nLogLevel Info\nLogFile "%s"\n' \
    "$proxy_port" "$work/tinyproxy.log" >"$work/tinyproxy.conf"
tinyproxy -d -c "$work/tinyproxy.conf" >/dev/null 2>&1 &
pids+=($!)
wait_until 30 "tinyproxy did not start" bash -c "exec 3<>/dev/tcp/127.0.0.1/$proxy_port"
"$wine" reg add "$internet_settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null
"$wine" reg add "$internet_settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$proxy_port" /f >/dev/null
windows_cli --proxy system list >"$work/proxied-list.txt" || fail "the list through the system's proxy failed"
grep -q 'Alpha 10' "$work/proxied-list.txt" || fail "Alpha 10 is not listed through the proxy"
grep -q "CONNECT localhost:$demo_port" "$work/tinyproxy.log" || fail "the calls did not go through tinyproxy: $(cat "$work/tinyproxy.log")"
echo "== All passed"
