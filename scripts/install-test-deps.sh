#!/usr/bin/env bash
# Installs what the tests need beyond the game's own dependencies: a JDK,
# for the JNI host services and their test against a real Java VM. Playing
# needs none of it.
set -euo pipefail
exec "$(dirname "$0")/apt-install-missing.sh" openjdk-17-jdk-headless
