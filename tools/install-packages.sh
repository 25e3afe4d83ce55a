#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not yet
# installed, as root or through sudo. Quiet and quick when nothing is missing.
set -euo pipefail

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
# Waits for another apt run to let go of its lock rather than failing.
# One apt command for all of them, so that the SDL 1.2 packages resolve to the
# maintained implementation over SDL2 rather than the old libsdl1.2-dev.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
