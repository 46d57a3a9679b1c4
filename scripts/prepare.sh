# Sourced by ./test, ./run, ./bench and .ci/run: installs what is missing, and builds.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# DejaVu Sans is the desktop font the windows are laid out in: with Liberation alone, fontconfig
# gives them Liberation Mono. Liberation Sans stands in for Arial on the printed page.
packages=(
    g++ cmake ninja-build clang-format clang-tidy-19
    qt6-base-dev qt6-qpa-plugins libgl-dev libsqlite3-dev libboost-context-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation poppler-utils shared-mime-info xdg-utils sqlite3
    xvfb xdotool openbox xclip
    dbus-daemon at-spi2-core # a session bus and the accessibility bus for the tests of the real program
)

install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "Palvorin needs your system's equivalents of these Debian packages: ${packages[*]}" >&2
        return
    fi
    local package missing=() as_root=()
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "Please install, as root: apt-get install ${missing[*]}" >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]. Warnings are errors in CI.
build() {
    local preset=$1 strict=OFF
    shift
    [[ ${CI:-} == true ]] && strict=ON
    install_packages
    (cd "$root" &&
        cmake --preset "$preset" --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=$strict &&
        cmake --build --preset "$preset" ${1:+--target "$@"})
}
