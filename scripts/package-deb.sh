#!/usr/bin/env bash
# Builds the Debian package morvalen_<version>_<arch>.deb in build/release/ from a release build
# and checks what it declares: the runtime packages come from the programs themselves, and
# morvalen-cli alone needs no Qt package. Install it with: apt-get install ./build/release/morvalen_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVALEN_BUILD_TESTS=OFF
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -G DEB)

package="$(ls -t "$build"/morvalen_*.deb | head -n 1)"
depends="$(dpkg-deb --field "$package" Depends)"
echo "-- $package"
echo "-- Depends: $depends"

# The same derivation for morvalen-cli on its own (dpkg-shlibdeps wants a debian/control).
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$package" "$work/root"
mkdir -p "$work/debian"
touch "$work/debian/control"
# It warns that the program is not at its installed place, which is why its messages are shown
# only when it fails.
cli_depends="$(cd "$work" && dpkg-shlibdeps -O root/usr/bin/morvalen-cli 2>"$work/messages")" ||
  { cat "$work/messages" >&2; exit 1; }
cli_depends="${cli_depends#shlibs:Depends=}"
echo "-- morvalen-cli alone needs: $cli_depends"
if grep -qi 'qt' <<<"$cli_depends"; then
  echo "morvalen-cli must not need a Qt package" >&2
  exit 1
fi
if ! grep -q 'libqt6widgets6' <<<"$depends"; then
  echo "the package does not declare the Qt packages morvalen needs" >&2
  exit 1
fi
