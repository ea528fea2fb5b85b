# shellcheck shell=bash
# The package lists are read by the scripts that source this file.
# shellcheck disable=SC2034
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

# How long apt waits for another apt or dpkg process (a second install, a
# desktop's automatic updates after boot) to release the package locks, seconds.
QUILLON_APT_LOCK_TIMEOUT=${QUILLON_APT_LOCK_TIMEOUT:-900}
# The pause between two tries while the lock is held, seconds.
QUILLON_APT_RETRY_SECONDS=${QUILLON_APT_RETRY_SECONDS:-5}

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
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "Missing packages: $missing (run as root to install them)" >&2
    return 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! quillon_apt_get install -y --no-install-recommends $missing; then
    quillon_apt_get update
    # shellcheck disable=SC2086
    quillon_apt_get install -y --no-install-recommends $missing
  fi
}

# apt-get ARGS..., as root (through sudo when needed), waiting up to
# QUILLON_APT_LOCK_TIMEOUT seconds for a package lock that another apt or dpkg
# process holds, and saying so. DPkg::Lock::Timeout makes apt wait for the dpkg
# lock itself (it tells "Waiting for cache lock"); the lock of the package
# lists, which "apt-get update" takes, is not covered by it, so a run that
# fails on a lock is tried again until the time is up.
quillon_apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local deadline=$((SECONDS + QUILLON_APT_LOCK_TIMEOUT)) log status
  log=$(mktemp)
  while :; do
    # The output shown as it comes (apt's "Waiting for cache lock", repeated
    # every second, once with the time limit) and kept, to tell a lock from
    # other failures.
    # A plain pipeline, so that apt-get's own exit status is read from
    # PIPESTATUS once the filter has printed everything.
    if "${sudo[@]}" apt-get -o DPkg::Lock::Timeout="$QUILLON_APT_LOCK_TIMEOUT" "$@" 2>&1 |
      tee "$log" | awk -v limit="$QUILLON_APT_LOCK_TIMEOUT" '
            /^Waiting for cache lock/ { if (!told) print "Waiting up to " limit " s for the package lock: " $0; told = 1; next }
            { print; fflush() }'; then
      status=0
    else
      status=${PIPESTATUS[0]}
      # apt-get succeeded but the filter failed (its output could not be written).
      [ "$status" -ne 0 ] || status=1
    fi
    [ "$status" -ne 0 ] || break
    if grep -q 'Could not get lock' "$log" && [ "$SECONDS" -lt "$deadline" ]; then
      echo "Waiting for another apt or dpkg process to release its lock (up to $((deadline - SECONDS)) s more)..." >&2
      sleep "$QUILLON_APT_RETRY_SECONDS"
      continue
    fi
    rm -f "$log"
    return "$status"
  done
  rm -f "$log"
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
  src=$(sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  if [ -z "$src" ]; then
    src=$(grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /')
    list=/etc/apt/sources.list.d/quillon-deb-src.list
  fi
  [ -n "$src" ] || { echo "No Debian apt sources found to add deb-src entries to" >&2; return 1; }
  echo "$src" | "${sudo[@]}" tee "$list" >/dev/null
  quillon_apt_get update
}

# A German locale, so that tests can prove that no number text takes a decimal
# comma. It is also registered in the system's list of locales to generate
# (/etc/locale.gen), so that an apt run that regenerates the locales (a libc
# upgrade) keeps it instead of dropping it.
quillon_ensure_de_locale() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local list=/etc/locale.gen
  if [ -f "$list" ] && ! grep -q '^[[:space:]]*de_DE\.UTF-8[[:space:]]\+UTF-8' "$list"; then
    if grep -q '^#[[:space:]]*de_DE\.UTF-8[[:space:]]\+UTF-8' "$list"; then
      "${sudo[@]}" sed -i 's/^#[[:space:]]*\(de_DE\.UTF-8[[:space:]]\+UTF-8\)/\1/' "$list"
    else
      echo "de_DE.UTF-8 UTF-8" | "${sudo[@]}" tee -a "$list" >/dev/null
    fi || echo "warning: could not register de_DE.UTF-8 in $list" >&2
  fi
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
  fi
}

quillon_configure() {  # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S "$QUILLON_ROOT" -B "$QUILLON_ROOT/$dir" -G Ninja "$@" >/dev/null
}
