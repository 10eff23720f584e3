# Shared by the scripts in .ci, which source it: strict mode, the project's
# root as the working folder, and installing what the machine lacks.
set -euxo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# apt_install PACKAGE...: installs the packages, updating the lists once.
apt_install() {
    if [ -z "${apt_lists_updated:-}" ]; then
        apt-get update
        apt_lists_updated=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

# need COMMAND PACKAGE...: installs the packages unless COMMAND is there.
need() {
    local command=$1
    shift
    command -v "$command" >/dev/null || apt_install "$@"
}

# The packages, built by the command that doc/install.md gives, in build/packages.
build_packages() {
    need fakeroot fakeroot
    (cmake -S . -B build/packages -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF && cmake --build build/packages --target packages)
}
