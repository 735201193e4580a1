#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its metadata (name, version, the
# libraries and the font it needs) and that it holds every file of the installed game
# under /usr. Usage: debian-package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 app_id=$2 version=$3
here=$(dirname "$0")
source "$here/installed-files.sh"
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "dpkg-shlibdeps is missing (dpkg-dev); skipped" >&2
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/seatshuffle-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/seatshuffle_*.deb)
[[ "$(dpkg-deb -f "$deb" Package)" == seatshuffle ]]
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]]
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-quicksand libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libmpg123-0; do
  if ! grep -q "\\b$needed\\b" <<<"$depends"; then
    echo "the package does not depend on $needed: $depends" >&2
    exit 1
  fi
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
missing=0
while read -r file; do
  grep -qx "\./usr/$file" "$work/contents" || { echo "not in the package: /usr/$file" >&2; missing=1; }
done < <(installed_files "$app_id")
exit $missing
