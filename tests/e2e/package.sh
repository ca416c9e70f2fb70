#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it without installing it:
# lintian finds no error; the control fields depend on the package of every
# Qt library the program links and on the two Nanum font packages; the files
# sit where the install puts them, with the fallback fonts as links to files
# the font packages ship. The unpacked program starts and shows its window.
# Usage: package.sh <kestrel> <output folder>
set -euo pipefail
kestrel=$1 out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.bash"
build=$(cd "$(dirname "$kestrel")/.." && pwd)
id=org.kestrel.Kestrel

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack failed"
}
debs=("$work"/package/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
echo "package: $(basename "$deb")"

lintian --fail-on error "$deb" 2>/dev/null | tee "$work/lintian.txt" || fail "lintian reports errors"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrel ] || fail "package is named '$(field Package)'"
[ "$(field Version)" = 1.00 ] || fail "package version is '$(field Version)'"
depends=$(field Depends | tr ',' '\n' | awk '{print $1}')
echo "Depends: $(field Depends)"
depends_on() { grep -qx "$1" <<<"$depends"; }
# libQt6Widgets.so.6 is shipped by libqt6widgets6, and so on; the program and its game and sound libraries.
qt_libraries=$(objdump -p "$kestrel" "$(dirname "$kestrel")"/libkestrel_{game,sound}.so | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}')
[ -n "$qt_libraries" ] || fail "the program links no Qt 6 library"
for library in $qt_libraries; do
    package=$(sed -E 's/\.so\.([0-9]+)$/\1/' <<<"$library" | tr 'A-Z' 'a-z')
    depends_on "$package" || fail "$library is linked but $package is not a dependency"
done
depends_on fonts-nanum || fail "no dependency on fonts-nanum"
depends_on fonts-nanum-extra || fail "no dependency on fonts-nanum-extra"
depends_on qt6-translations-l10n || fail "no dependency on qt6-translations-l10n (Qt's buttons in Korean)"

root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/lib/kestrel
for file in usr/bin/kestrel usr/lib/kestrel/kestrel; do
    [ -x "$root/$file" ] || fail "/$file is missing or not executable"
done
for file in usr/lib/kestrel/{start.wav,box.wav,right.wav,whik.wav,timer.wav,clock2.wav,timeout.wav,applous.WAV} \
    usr/lib/kestrel/{howto.html,howto_field.png,Kestrel.QVD,Bible.QVD,krv1961.tsv,krv1961-books.tsv} \
    usr/lib/kestrel/libkestrel_game.so usr/lib/kestrel/libkestrel_sound.so \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml usr/share/mime/packages/$id.xml \
    usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/doc/kestrel/copyright usr/share/doc/kestrel/changelog.gz usr/share/man/man6/kestrel.6.gz; do
    [ -f "$root/$file" ] || fail "/$file is missing"
done
[ -z "$(find "$root" -name 'test_*')" ] || fail "the package holds test programs"
for font in NanumGothic.ttf NanumGothicExtraBold.ttf; do
    [ -L "$program/$font" ] || fail "$font is not a link"
    target=$(realpath -m "/usr/lib/kestrel/$(readlink "$program/$font")")
    owner=$(dpkg -S "$target" 2>/dev/null | cut -d: -f1) || fail "no installed package ships $target"
    depends_on "$owner" || fail "$font links into $owner, which is not a dependency"
done

# The packaged (stripped) program starts from the unpacked tree. The font
# links point at the system's fonts, which this machine has.
"$root/usr/bin/kestrel" >"$work/kestrel.log" 2>&1 &
kestrel_pid=$!
pids+=($kestrel_pid)
game=$(find_window '^Kestrel$' 20 | head -n 1) || {
    cat "$work/kestrel.log"
    fail "no game window from the packaged program"
}
[ "$(readlink "/proc/$kestrel_pid/exe")" = "$program/kestrel" ] || fail "the running program is not the packaged one"
"$build/tools/close_window" "$game"
for _ in $(seq 50); do kill -0 "$kestrel_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$kestrel_pid" 2>/dev/null && fail "the program did not end when its window closed"
wait "$kestrel_pid" || fail "the program ended with status $?"

cp "$deb" "$out/"
echo "PASS"
