#!/usr/bin/env bash
# The static checks over the tree; each fails on any finding.
# Usage: scripts/static_checks.sh format
#        scripts/static_checks.sh cppcheck
#        scripts/static_checks.sh tidy BUILD_DIR [FOLDER...]
#   tidy checks the files of BUILD_DIR's compile_commands.json, those under
#   the given folders only when any are given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sources() { git ls-files '*.cpp' '*.h'; }

case ${1:?usage: static_checks.sh format|cppcheck|tidy BUILD_DIR [FOLDER...]} in
  format)
    sources | xargs clang-format --dry-run -Werror
    ;;
  cppcheck)
    # The two suppressions are for code cppcheck misreads; each is marked
    # inline where it stands.
    sources | grep '\.cpp$' | xargs cppcheck --std=c++20 --language=c++ --library=googletest \
      --enable=warning,performance,portability --inline-suppr --error-exitcode=1 --quiet \
      -j "$(nproc)" -I src -I tools -I tests
    ;;
  tidy)
    build=${2:?usage: static_checks.sh tidy BUILD_DIR [FOLDER...]}
    shift 2
    pattern="^$root/"
    [ $# -gt 0 ] && pattern="^$root/($(IFS='|'; echo "$*"))/"
    files=$(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed 's/"file": "//; s/"$//' |
      grep -E "$pattern" | grep -v "^$root/build" | sort -u)
    count=$(echo "$files" | wc -l)
    echo "clang-tidy: $count files"
    # clang-tidy notes on standard error how many warnings it suppressed;
    # findings come on standard output and make it fail.
    echo "$files" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2> >(grep -v 'warnings\? generated' >&2)
    ;;
  *)
    echo "usage: static_checks.sh format|cppcheck|tidy BUILD_DIR [FOLDER...]" >&2
    exit 2
    ;;
esac
