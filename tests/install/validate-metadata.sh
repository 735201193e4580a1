#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the build writes them: both validators
# clean, the entry's window class and the metainfo's launchable matching the desktop id.
# Usage: validate-metadata.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (desktop-file-utils, appstream); skipped" >&2
    exit 77
  fi
done
desktop="$build/packaging/$app_id.desktop"
metainfo="$build/packaging/$app_id.metainfo.xml"
desktop-file-validate "$desktop"
# --pedantic findings are advice; errors, warnings and infos fail.
appstreamcli validate --strict --no-net --no-color "$metainfo"
grep -qx "StartupWMClass=$app_id" "$desktop"
grep -qx "Icon=$app_id" "$desktop"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
grep -q "<release version=\"[0-9.]*\"" "$metainfo"
