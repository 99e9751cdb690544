#!/usr/bin/env bash
# Installs the system packages listed in tools/packages.txt that are missing.
# Non-interactive; uses sudo when not run as root.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")

missing=()
for pkg in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# As root the commands run as they are; otherwise through sudo, keeping the environment.
as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo -E)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

# Installed here only for the tests, which start their own private server: the package
# would otherwise start for every desktop user at login and compete with the desktop's
# sound server (PipeWire's pulse socket). A desktop that had it before keeps it as it was.
if [[ " ${missing[*]} " == *" pulseaudio "* ]] && command -v systemctl >/dev/null; then
  "${as_root[@]}" systemctl --global disable pulseaudio.service pulseaudio.socket || true
fi
