#!/bin/sh
# Compiles the locales of the locale table into DIR, for LOCPATH: the tests must not depend
# on which locales the machine has, nor change the machine's own.
set -eu
dir=$1
shift
mkdir -p "$dir"
for name in "$@"; do
  [ -e "$dir/$name.UTF-8/LC_NUMERIC" ] && continue
  localedef --no-archive -i "$name" -f UTF-8 "$dir/$name.UTF-8" &
done
wait
for name in "$@"; do
  [ -e "$dir/$name.UTF-8/LC_NUMERIC" ] || { echo "localedef made no $name.UTF-8" >&2; exit 1; }
done
