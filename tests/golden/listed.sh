#!/bin/sh
# Fails when a case file in DIR is not among the NAMEs that CMakeLists.txt
# lists, so that no case is silently left out of the tests.
#
#   listed.sh DIR NAME...
set -eu
dir=$1
shift
missing=0
for file in "$dir"/*.case; do
  [ -e "$file" ] || continue
  name=$(basename "$file" .case)
  listed=0
  for n in "$@"; do
    if [ "$n" = "$name" ]; then listed=1; break; fi
  done
  if [ $listed -eq 0 ]; then
    echo "$file is not listed in $dir/CMakeLists.txt"
    missing=1
  fi
done
exit $missing
