# Shared by scripts/run, scripts/test and scripts/fuzz: the Debian packages the
# project needs, installed when missing, and the build folders.

QUILLON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything needed to build, test and look at the program.
QUILLON_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libcairo2-dev fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev locales
  nlohmann-json3-dev libcli11-dev
  poppler-utils
  desktop-file-utils appstream man-db
)

# The package check of scripts/package (lintian and its Perl modules).
QUILLON_PACKAGE_CHECK_PACKAGES=(lintian)

# The Windows build (scripts/windows): the MinGW-w64 cross compiler,
# GoogleTest's sources and Wine (about 170 MB to fetch).
QUILLON_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64)

# Building Qt base, pixman and cairo for Windows from Debian's source packages
# (scripts/windows-deps): dpkg-source, Qt's host tools of the same version,
# zlib for MinGW-w64, meson for pixman.
QUILLON_WINDOWS_DEPS_PACKAGES=(dpkg-dev patch qt6-base-dev-tools libz-mingw-w64-dev meson)

# The checks of the Windows programs (scripts/windows): the NSIS installer and
# the zip, the window on a virtual display with a window manager and its
# screenshot, the test data generators.
QUILLON_WINDOWS_CHECK_PACKAGES=(nsis zip unzip xvfb openbox imagemagick python3)

quillon_missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs the given packages (default: QUILLON_PACKAGES) that are not there yet.
quillon_ensure_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${QUILLON_PACKAGES[@]}")
  local missing
  missing=$(quillon_missing_packages "${wanted[@]}")
  [ -n "$missing" ] || return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Missing packages: $missing (run as root to install them)" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! "${sudo[@]}" apt-get install -y --no-install-recommends $missing; then
    "${sudo[@]}" apt-get update
    # shellcheck disable=SC2086
    "${sudo[@]}" apt-get install -y --no-install-recommends $missing
  fi
}

# Debian's source packages for apt-get source: a deb-src entry beside each deb
# entry of the system's sources (deb822 format), when there is none yet.
quillon_ensure_deb_src() {
  local list=/etc/apt/sources.list.d/quillon-deb-src.sources
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Adding Debian's source package entries: $list"
  local src
  src=$(cat /etc/apt/sources.list.d/debian.sources 2>/dev/null | sed 's/^Types: deb$/Types: deb-src/')
  if [ -z "$src" ]; then
    src=$(grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /')
    list=/etc/apt/sources.list.d/quillon-deb-src.list
  fi
  [ -n "$src" ] || { echo "No Debian apt sources found to add deb-src entries to" >&2; return 1; }
  echo "$src" | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update
}

# A German locale, so that tests can prove that no number text takes a decimal comma.
quillon_ensure_de_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
  fi
}

quillon_configure() {  # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S "$QUILLON_ROOT" -B "$QUILLON_ROOT/$dir" -G Ninja "$@" >/dev/null
}
