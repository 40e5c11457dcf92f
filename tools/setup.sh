#!/usr/bin/env bash
# Installs the Debian packages the tool needs to build, run and be tested,
# asking apt only for what is missing, and the builds several scripts share.
# Sourced by every script in tools/, tests/ and bench/ that builds or installs.
set -euo pipefail

# To build and run the tool.
HORVANDE_PACKAGES=(
  build-essential cmake ccache python3 qt6-base-dev gettext po4a
  fonts-ipafont-mincho tzdata qt6-translations-l10n qt6-wayland
  xvfb xauth
)
# And to test it: GoogleTest, X clients that drive the window on Xvfb, an
# accessibility bus with a client that reads the window as a screen reader,
# and a real screen reader, Orca.
HORVANDE_TEST_PACKAGES=(
  "${HORVANDE_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xdotool xclip x11-utils openbox
  qt6-gtk-platformtheme gnome-themes-extra-data weston
  dbus-daemon at-spi2-core python3-pyatspi orca
  locales man-db time bash-completion zsh fish parallel
)
# What the page's tests and bench run in: the three browser engines and
# their drivers (WebKit's MiniBrowser on Xvfb, its clipboard filled by
# xclip), Selenium, and Pillow for the screenshots.
HORVANDE_PAGE_TEST_PACKAGES=(
  chromium chromium-driver firefox-esr webkit2gtk-driver
  xvfb xauth xclip python3-selenium python3-pil
)
# The Windows build with MinGW-w64, its tests under Wine, and its zip and
# installer (tools/windows.sh).
HORVANDE_WINDOWS_PACKAGES=(
  cmake make ccache g++-mingw-w64-x86-64-posix googletest
  wine wine64 fonts-wine fonts-ipafont-mincho xvfb xauth librsvg2-bin icoutils
  zip wixl msitools faketime python3 locales
)
# The page's build with Emscripten (tools/web.sh).
HORVANDE_WEB_PACKAGES=(cmake make ccache python3 emscripten node-acorn)
# What the package's checks run (tools/package.sh, tools/release.sh).
HORVANDE_PACKAGE_CHECK_PACKAGES=(dpkg-dev desktop-file-utils appstream lintian devscripts)
# Every package CI's steps install, for CI to install at once, in one apt
# run, before them (each step still installs what it needs, so a step run
# alone, and a package left out here, still work): the lists above, the
# checks' tools (clang-format, clang-tidy, the fuzzers' clang), the
# release's signing and comparing tools, and the input method.
HORVANDE_CI_PACKAGES=(
  "${HORVANDE_TEST_PACKAGES[@]}" "${HORVANDE_PAGE_TEST_PACKAGES[@]}"
  "${HORVANDE_WINDOWS_PACKAGES[@]}" "${HORVANDE_WEB_PACKAGES[@]}"
  "${HORVANDE_PACKAGE_CHECK_PACKAGES[@]}"
  git clang clang-format clang-tidy
  osslsigncode gnupg openssl procps diffoscope-minimal util-linux unzip
  ibus ibus-mozc x11-xkb-utils
  # The ssh server of tests/convert/parallel.sh: CI's machine alone, since
  # the package starts a server of the system's own wherever it can.
  openssh-server openssh-client
)
# The languages the tests speak: Japanese, and English beside it.
HORVANDE_TEST_LOCALES=(ja_JP.UTF-8 en_US.UTF-8)
# The project's source folders, one per library or front end: what the
# checks that read all of the code (clang-tidy, clang-format, the message
# catalogue) look in, beside tests/.
HORVANDE_SOURCE_FOLDERS=(timerules valuetext window messages converter convert qt win32 web)

# Runs a command as root: itself for root, through sudo for anyone else.
horvande_as_root() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

horvande_missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}

horvande_install() {
  local missing
  missing=$(horvande_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $(echo $missing)"
  horvande_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  horvande_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Brings the zone data up to Debian's current package, so that a change to
# the zones' data shows in the next run rather than on a newcomer's machine.
horvande_current_tzdata() {
  horvande_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  horvande_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --only-upgrade tzdata
  dpkg-query -W -f='Zone data: tzdata ${Version}\n' tzdata
}

# Makes the locales named (ja_JP.UTF-8 …) where they are missing, as Debian
# makes them: listed in /etc/locale.gen, then locale-gen.
horvande_locales() {
  local locale missing=()
  for locale in "$@"; do
    locale -a 2>/dev/null | grep -qix "${locale%%.*}.utf8" || missing+=("$locale")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  for locale in "${missing[@]}"; do
    echo "$locale UTF-8" | horvande_as_root tee -a /etc/locale.gen >/dev/null
  done
  horvande_as_root locale-gen >/dev/null
}

horvande_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# The suite under AddressSanitizer and UBSan, build-sanitize: tools/test.sh
# --sanitize runs it, and clang-tidy reads its compile commands
# (tools/tidy.sh), which name every source of the Linux build.
horvande_sanitize_configure() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DHORVANDE_SANITIZE=ON -DHORVANDE_WERROR=ON >/dev/null
}
horvande_sanitize_build() {
  horvande_sanitize_configure
  cmake --build build-sanitize --parallel "$(nproc)"
}

# The clang build with libFuzzer, AddressSanitizer and UBSan, build-fuzz:
# tools/fuzz.sh builds its fuzzers.
horvande_fuzz_configure() {
  horvande_install "${HORVANDE_TEST_PACKAGES[@]}" clang
  # The sanitizers' and libFuzzer's runtime, of the clang that is installed.
  horvande_install "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORVANDE_FUZZ=ON >/dev/null
}

# The build in build/ with the benchmarks in bench/ turned on, which only
# bench/*.sh ask for: every other build goes without them.
horvande_bench_build() {
  horvande_install "${HORVANDE_TEST_PACKAGES[@]}"
  horvande_build build -DHORVANDE_BENCH=ON >/dev/null
}

# A value a build's configure step cached: horvande_cached BUILD NAME.
horvande_cached() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# The publisher a source tree names (HORVANDE_PUBLISHER in its
# CMakeLists.txt, the one place it is written).
horvande_publisher() {
  sed -n 's/^set(HORVANDE_PUBLISHER "\([^"]*\)".*/\1/p' "$1/CMakeLists.txt"
}

# The version a source tree sets (project(VERSION) in its CMakeLists.txt).
horvande_project_version() {
  sed -n 's/^project(horvande VERSION \([0-9.]*\) .*/\1/p' "$1/CMakeLists.txt"
}

# Configures a Windows build with MinGW-w64: horvande_windows_configure
# BUILD [CMAKE-OPTIONS …], Release unless the options say otherwise.
horvande_windows_configure() {
  local build=$1
  shift
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    "$@" >/dev/null
}

# Points Wine at the prefix FOLDER, quiet, and makes the prefix where it is
# missing (about 13 s): horvande_wine_prefix FOLDER [--fresh], where
# --fresh makes it anew.
horvande_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all
  [ "${2:-}" != --fresh ] || rm -rf "$WINEPREFIX"
  [ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1 && wineserver -w; }
}
