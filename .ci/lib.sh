# Shared by the scripts in .ci, which source it: strict mode, the project's
# root as the working folder, and installing what the machine lacks.
set -euxo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)

# What the program prints, as every stage compares it (Windows ends each
# line in CR LF: see crlf).
two_lines=$'Before swap ab ==  1, 2\nAfter  swap ab ==  2, 1'
crlf() { sed 's/$/\r/' <<<"$1"; }

# Every build and test run here uses each core that this process may use:
# presets and plain builds alike, unless the caller set a number.
cores=$(cmake -P "$root/cmake/cores.cmake")
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$cores}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$cores}

# ctest_preset PRESET: the preset's tests. Those that fail run once more,
# alone, so that their output ends the log, where a reader of its end sees
# it. A test that passes the second time fails only sometimes: the stage
# passes, and names it in build/ci/flaky, which .ci/run shows last, for it
# is a fault to find all the same; one that fails again fails the stage.
ctest_preset() {
    local status=0 failed
    ctest --preset "$1" || status=$?
    [ "$status" != 0 ] || return 0
    # Each preset builds in build/<its name> (CMakePresets.json).
    failed=$(sed 's/^[0-9]*://' "$root/build/$1/Testing/Temporary/LastTestsFailed.log") ||
        return "$status"
    ctest --preset "$1" --rerun-failed --output-on-failure --parallel 1 || return "$status"
    mkdir -p "$root/build/ci"
    sed "s/\$/ (preset $1): failed, then passed alone/" <<<"$failed" >>"$root/build/ci/flaky"
}

# apt_get ARGUMENT...: apt-get on this machine, one at a time. Stages run
# side by side, and apt-get update does not wait for another's lock on the
# lists, as install does for dpkg's: they take turns on a lock of their
# own, which the copies that .ci/mutations makes share. Before the first
# use in a run, and after a stage adds an architecture (.ci/arm64), the
# lists are updated first: apt refuses lists made for other architectures.
export SWAP_DEMO_APT_LOCK=${SWAP_DEMO_APT_LOCK:-$root/build/apt.lock}
apt_get() {
    mkdir -p "$(dirname "$SWAP_DEMO_APT_LOCK")"
    (
        flock 9
        local architectures
        architectures=$(dpkg --print-architecture; dpkg --print-foreign-architectures)
        if [ "$(cat "$SWAP_DEMO_APT_LOCK.lists" 2>/dev/null)" != "$architectures" ]; then
            apt-get -o DPkg::Lock::Timeout=600 update
            echo "$architectures" >"$SWAP_DEMO_APT_LOCK.lists"
        fi
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
    ) 9>"$SWAP_DEMO_APT_LOCK"
}

# apt_install PACKAGE...: installs the packages.
apt_install() {
    apt_get install -y --no-install-recommends "$@"
}

# add_architecture ARCHITECTURE: dpkg installs that architecture's packages
# too, from the next apt_get on.
add_architecture() {
    mkdir -p "$(dirname "$SWAP_DEMO_APT_LOCK")"
    flock "$SWAP_DEMO_APT_LOCK" dpkg --add-architecture "$1"
}

# need COMMAND PACKAGE...: installs the packages unless COMMAND is there.
need() {
    local command=$1
    shift
    command -v "$command" >/dev/null || apt_install "$@"
}

# checker CHECK OPTION...: the document checker, the package doccheck/.
checker() {
    PYTHONPATH="$root" python3 -S -B -m doccheck "$@"
}

# block_index: the index of the documents' blocks, as configuring the
# tests writes it, in build/index: configured again when a document, or
# the checker's lists, changed since.
block_index() {
    local index="$root/build/index/tests/documents/index.json"
    if [ ! -f "$index" ] ||
        [ -n "$(find "$root"/*.md "$root/doc" "$root/tests/documents" "$root/doccheck/kinds.md" \
            -newer "$index" -print -quit)" ]; then
        cmake -S "$root" -B "$root/build/index" -DBUILD_TESTING=ON >/dev/null
    fi
    echo "$index"
}

# blocks FILE KIND [HEADING]: the blocks of that kind (under that heading),
# each ended by a NUL, as the document writes them.
blocks() {
    local index
    index=$(block_index)
    checker query --index "$index" --document "$1" --kind "$2" ${3:+--heading "$3"}
}

# document_block FILE HEADING: the first ```sh block under the heading.
document_block() {
    local block
    IFS= read -r -d '' block < <(blocks "$1" sh "$2") || true
    printf '%s' "$block"
}

# run_lines: runs the lines of its input as a reader types them into one
# terminal, so that a cd or an export holds for the lines after it: in a
# shell of their own, where an unset variable is empty and a failure early
# in an && list fails the line. It stops at the first line that fails.
run_lines() {
    (
        set +eu
        while IFS= read -r line <&3; do
            eval "$line" </dev/null || exit 1
        done 3<&0
    )
}

# run_block FILE HEADING: runs that block; fails if there is none.
run_block() {
    local block
    block=$(document_block "$1" "$2")
    if [ -z "$block" ]; then
        echo "$1 has no sh block under \"$2\"" >&2
        return 1
    fi
    run_lines <<<"$block"
}

# The packages, built in build/packages by the command that doc/install.md
# gives.
build_packages() {
    need fakeroot fakeroot
    run_block doc/install.md "## Packages"
}

# This machine's Debian release, by its code name.
this_release() {
    (. /etc/os-release && echo "$VERSION_CODENAME")
}

# The Debian mirror that this machine's apt sources name for its release.
debian_mirror() {
    local release mirror
    release=$(this_release)
    mirror=$(
        awk -v release="$release" '
            /^URIs:/ { uris = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == release) named = 1 }
            /^$/ { if (named && uris) { print uris; exit } named = 0; uris = "" }
            END { if (named && uris) print uris }' /dev/null /etc/apt/sources.list.d/*.sources
        if [ -f /etc/apt/sources.list ]; then
            sed 's/\[[^]]*\] *//' /etc/apt/sources.list |
                awk -v release="$release" '$1 == "deb" && $3 == release { print $2 }'
        fi
    )
    mirror=$(head -n1 <<<"$mirror")
    if [ -z "$mirror" ]; then
        echo "No apt source of this machine names a mirror for $release." >&2
        return 1
    fi
    echo "$mirror"
}

# minbase_tar RELEASE: the name of a tar of a minimal root of that release
# (debootstrap's minbase), made once per machine, outside the repository.
# Made under a name of its own, then renamed, so that stages side by side
# that both find none neither unpack a half-written one nor write into
# each other's. Called as $(minbase_tar ...), where errexit is off, each
# step's failure ends it.
minbase_tar() {
    local base=/var/cache/swap-demo-ci/minbase-$1.tar made
    if [ ! -f "$base" ]; then
        mkdir -p "$(dirname "$base")" && made=$(mktemp -d) || return
        # Its progress goes to standard error: standard output is the name.
        if ! { debootstrap --variant=minbase "$1" "$made" "$(debian_mirror)" >&2 &&
            tar -C "$made" -cf "$base.$$" . && mv "$base.$$" "$base"; }; then
            rm -rf "$made" "$base.$$"
            return 1
        fi
        rm -rf "$made"
    fi
    echo "$base"
}

# Debian's releases, oldest first, by code name, as distro-info-data lists
# them.
debian_releases() {
    local csv=/usr/share/distro-info/debian.csv
    [ -f "$csv" ] || apt_install distro-info-data
    awk -F, 'NR > 1 && $1 != "" { print $3 }' "$csv"
}

# The release after this machine's.
next_release() {
    debian_releases | awk -v this="$(this_release)" 'found { print; exit } $0 == this { found = 1 }'
}

# The oldest release that the mirror still serves.
oldest_release() {
    local mirror release
    mirror=$(debian_mirror)
    need curl curl
    for release in $(debian_releases); do
        if curl -fsI --max-time 20 "$mirror/dists/$release/Release" >/dev/null; then
            echo "$release"
            return
        fi
    done
    echo "The mirror $mirror serves no Debian release." >&2
    return 1
}


# notice_files_exist NOTICE FOLDER: every file that a NOTICE names (its
# licence texts, LICENSE, the program's source) is in FOLDER, the package's
# top, where the NOTICE says.
notice_files_exist() {
    local named path missing=0
    named=$(grep -oE '(licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]|LICENSE|([a-z-]+/)*examples/main\.cpp)' "$1" | sort -u)
    [ -n "$named" ] || { echo "$1 names no file" >&2; return 1; }
    for path in $named; do
        if [ ! -f "$2/$path" ]; then
            echo "$1 names $path, which the package does not hold there" >&2
            missing=1
        fi
    done
    return "$missing"
}

# elf_kind PROGRAM: what makes a program the kind it is, addresses left out:
# its ELF type, whether it names an interpreter, the libraries it needs, the
# kinds of its dynamic entries (RELR, say), and the oldest Linux it is for.
# Which symbol hash tables it has (HASH, GNU_HASH) is left out: each
# compiler driver picks its own (Clang asks for both, g++ for GNU's).
elf_kind() {
    readelf --file-header "$1" | sed -n 's/^ *Type: *//p'
    readelf --program-headers "$1" | awk '$1 == "INTERP" { print "INTERP" }'
    readelf --dynamic "$1" | sed -n 's/^ *0x[0-9a-f]* *(\([A-Z0-9_]*\)).*/\1/p' |
        grep -vxE '(GNU_)?HASH' | sort -u
    readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/NEEDED \1/p'
    readelf --notes "$1" | sed -n 's/^ *OS: //p'
}

# What the tests of the page that steps through the program need beyond the
# test command's tools: Debian's headless Chromium, and axe-core at the
# version that tests/page/package.json pins.
page_tools() {
    need chromium-headless-shell chromium-headless-shell
    need npm npm
    npm ci --prefix tests/page --no-audit --no-fund
}

# The cross compiler for 64-bit ARM, qemu-user to run what it builds, and
# arm64's own C and C++ libraries (multiarch), which dpkg-shlibdeps reads
# the cross-built program's dependencies from. Each arm64 package that
# this machine has in its own architecture is pinned to the version it has
# here: Multi-Arch: same packages move together, so a newer arm64 libc6
# would upgrade this machine's C library under its builds.
arm64_toolchain() {
    need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
    need qemu-aarch64 qemu-user
    if dpkg-query -W -f='${Status}\n' libc6:arm64 libstdc++6:arm64 2>/dev/null |
        grep -c ' installed$' | grep -qx 2; then
        return
    fi
    dpkg --print-foreign-architectures | grep -qx arm64 || add_architecture arm64
    local native package pinned=()
    native=$(dpkg --print-architecture)
    for package in $(apt_get -s install libc6:arm64 libstdc++6:arm64 |
        awk '/^Inst [^ ]+:arm64 / { sub(/:arm64$/, "", $2); print $2 }'); do
        if dpkg-query -W -f='${Status}' "$package:$native" 2>/dev/null | grep -q ' installed$'; then
            pinned+=("$package:arm64=$(dpkg-query -W -f='${Version}' "$package:$native")")
        else
            pinned+=("$package:arm64")
        fi
    done
    [ ${#pinned[@]} -eq 0 ] || apt_install "${pinned[@]}"
}
