#!/usr/bin/env bash
# Installs what building and testing need when it is missing: a C++20
# compiler, CMake, GoogleTest and libedit (line editing at the prompt; the
# program builds without it, reading plain lines). Debian/Ubuntu packages.
set -e
missing=()
command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 || missing+=(g++)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v make >/dev/null 2>&1 || missing+=(make)
if [ "${1:-}" = tests ]; then
  if [ ! -f /usr/include/gtest/gtest.h ] && [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
    missing+=(libgtest-dev)
  fi
fi
optional=()
[ -f /usr/include/histedit.h ] || optional+=(libedit-dev)
[ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
if command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]}${missing[*]:+ }${optional[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" "${optional[@]}"
elif [ ${#missing[@]} -gt 0 ]; then
  echo "Please install: ${missing[*]}" >&2
  exit 1
fi
