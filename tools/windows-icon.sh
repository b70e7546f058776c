# Sourced by tools/windows: the programs' icon for Windows, made from packaging/zbernik.svg.
#
# make_icon FILE: FILE, an ICO of the sizes Windows shows (16 to 256 pixels), each a PNG rendered from
# the SVG with the build machine's Qt; made again only when the SVG is newer.
# shellcheck shell=bash disable=SC2154

icon_sizes=(16 20 24 32 40 48 64 256)

# le16 N, le32 N: N in 2 or 4 bytes, least significant first.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() {
    le16 $(($1 & 65535))
    le16 $((($1 >> 16) & 65535))
}

make_icon() {
    local icon=$1 svg=$repo/packaging/zbernik.svg
    [ "$icon" -nt "$svg" ] && [ "$icon" -nt "$repo/tools/windows-icon/render-icon.cpp" ] && return 0
    local work
    work=$(mktemp -d)
    # shellcheck disable=SC2046
    g++ -std=c++17 -fPIC -o "$work/render-icon" "$repo/tools/windows-icon/render-icon.cpp" \
        $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
    QT_QPA_PLATFORM=offscreen "$work/render-icon" "$svg" "$work" "${icon_sizes[@]}"
    local size offset=$((6 + 16 * ${#icon_sizes[@]})) length
    {
        le16 0
        le16 1
        le16 ${#icon_sizes[@]}
        for size in "${icon_sizes[@]}"; do
            length=$(stat -c %s "$work/$size.png")
            # Width and height, 0 for 256; no palette; one plane of 32 bits.
            le16 $(((size & 255) * 257))
            le16 0
            le16 1
            le16 32
            le32 "$length"
            le32 "$offset"
            offset=$((offset + length))
        done
        for size in "${icon_sizes[@]}"; do
            cat "$work/$size.png"
        done
    } >"$icon.new"
    mv "$icon.new" "$icon"
    rm -rf "$work"
}
