#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the benchmarks need.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang-19 libclang-rt-19-dev lld-19 clang-format-19
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libicu-dev libpng-dev libjpeg62-turbo-dev
  libcpp-httplib-dev libpoppler-cpp-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpoco-dev libbrotli-dev zlib1g-dev libboost-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
