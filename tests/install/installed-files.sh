# The files an installed tree (PREFIX) or a package must hold, relative to its prefix,
# for the desktop id in $app_id. Sourced by the install tests.
installed_files() {
  local app_id=$1
  echo bin/seatshuffle
  echo share/seatshuffle/Assets/GameMain/DataTables/Entity.txt
  echo share/seatshuffle/Assets/GameMain/Levels/LevelData.json
  echo share/seatshuffle/Assets/GameMain/UI/AppIcon.png
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  for size in 16 24 32 48 64 128 256 512; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  echo share/doc/seatshuffle/LICENSE
  echo share/doc/seatshuffle/Quicksand-OFL.txt
}
