#!/usr/bin/env bash
# readme_commands.sh README SOURCE_DIR BUILD_DIR
# Checks the first word of every line in the README's code blocks: "build/..." must be a program of the build,
# a bare name (cmake) a program on the PATH, anything else an executable file of the source tree.
set -u
readme=$1 source=$2 build=$3
missing=0 checked=0
while IFS= read -r command; do
  checked=$((checked + 1))
  case $command in
  build/*) path=$build/${command#build/} ;;
  */*) path=$source/$command ;;
  *) path=$(command -v "$command") || path=$command ;;
  esac
  if [ ! -f "$path" ] || [ ! -x "$path" ]; then
    echo "README names $command, but $path is not an executable file"
    missing=1
  fi
done < <(awk '/^```/ { inside = !inside; next } inside && NF && $1 !~ /^#/ { print $1 }' "$readme")
[ "$checked" -gt 0 ] || { echo "no command found in the code blocks of $readme"; exit 1; }
echo "$checked commands checked"
exit $missing
