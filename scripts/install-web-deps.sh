#!/usr/bin/env bash
# Installs what the browser build needs: Debian's emscripten, chromium and node
# for the browser tests, dpkg-dev for unpacking source packages, optipng for
# the pictures, nlohmann-json's headers, and the
# deb-src lists `apt-get source` reads (the binary lists' archives, added once).
set -euo pipefail
here="$(dirname "$0")"
"$here/apt-install-missing.sh" emscripten chromium dpkg-dev python3 ca-certificates optipng nlohmann-json3-dev
# node and npm may already come from elsewhere (Debian's npm would then conflict).
command -v node >/dev/null && command -v npm >/dev/null || "$here/apt-install-missing.sh" nodejs npm

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
lists=/etc/apt/sources.list.d
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  # Debian 12 has both the one-line and the deb822 format; copy each.
  tmp=$(mktemp -d)
  { cat /etc/apt/sources.list "$lists"/*.list 2>/dev/null || true; } |
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' > "$tmp/one-line"
  for f in "$lists"/*.sources; do
    [ -r "$f" ] && [ "$f" != "$lists/glacey-deb-src.sources" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/Types:[^\n]*deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done > "$tmp/deb822"
  for kind in list sources; do
    f="$tmp/$kind"
    [ "$kind" = list ] && f="$tmp/one-line" || f="$tmp/deb822"
    if [ -s "$f" ]; then "${sudo_cmd[@]}" install -m 644 "$f" "$lists/glacey-deb-src.$kind"; fi
  done
  rm -rf "$tmp"
  "${sudo_cmd[@]}" apt-get update -qq
fi
