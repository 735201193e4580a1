#!/usr/bin/env bash
# Builds the browser version of the game (scripts/web/build-site.sh) and serves its folder
# on this machine; prints the address to open. Stop it with Ctrl-C.
# Usage: scripts/web/play.sh [--port N]    (./play --web [--port N]; the default port is 8080)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$web_repo_root"

port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || web_die "--port needs a number"
      port="$2"
      shift 2
      ;;
    --port=*)
      port="${1#--port=}"
      shift
      ;;
    *) web_die "unknown option '$1' (usage: ./play --web [--port N])" ;;
  esac
done
[[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
  web_die "'$port' is not a port number (1 to 65535)"

site="$(scripts/web/build-site.sh)"
/usr/bin/python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[1])))' "$port" 2>/dev/null ||
  web_die "port $port is taken on 127.0.0.1; choose another with --port N"
web_log "serving $site"
echo "Seat Shuffle in the browser: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
# Python's server sends .wasm as application/wasm, which browsers need to compile it
# while it downloads. Loopback only: the folder is for this machine's browser.
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
