# Shared settings of the browser build scripts; sourced, not run.
# Debian's emscripten runs under the system Python (the machine's default python3 may be
# another install) and its JS optimiser needs Debian's node modules (node-acorn).
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs

web_repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Where the libraries built for the browser live: outside the repository, one prefix per
# set of source versions.
web_cache_root="${SEATSHUFFLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/seatshuffle/web-libs}"

# Bump when the way the libraries are built changes, so that old prefixes are not reused.
web_recipe_revision=3

web_log() { echo "web: $*" >&2; }
web_die() {
  echo "web: error: $*" >&2
  exit 1
}

# Runs a command as root: directly when we are root, through sudo otherwise.
web_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    web_die "'$*' needs root and sudo is not installed"
  fi
}
