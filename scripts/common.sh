# shellcheck shell=bash
# What the scripts share. Sourcing it sets ROOT and makes errors fatal.

set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the Debian packages that are missing.
need() {
  local package missing=()
  for package; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
      missing+=("$package")
  done
  [ ${#missing[@]} != 0 ] || return 0
  echo "Installing ${missing[*]}" >&2
  as_root apt-get update -qq >&2
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What it takes to build the extension and to read a payload.
need_basics() {
  # Debian 12's default Boost is too old.
  local boost=libboost-dev
  [[ $(cat /etc/debian_version) != 12.* ]] || boost=libboost1.81-dev
  need g++ cmake make php-dev php-cli php-sqlite3 php-msgpack brotli \
    libmimalloc-dev libbrotli-dev libsimdjson-dev libxxhash-dev "$boost"
}

# build NAME [CMake options]: configures and builds build/NAME. Under CI, warnings are errors.
build() {
  local folder=$ROOT/build/$1
  shift
  cmake -S "$ROOT" -B "$folder" -DKESTRUNE_WERROR="${CI:-OFF}" "$@" >/dev/null
  cmake --build "$folder" --parallel "$(nproc)" >/dev/null
}
