#!/usr/bin/env bash
# Every tracked C++ file of the source tree (engine/ app/ game/ tests/ bench/) is as the
# project's .clang-format writes it, and no line is longer than its column limit. Each
# difference is named by file and line. Usage: check_format.sh SOURCE_DIR
set -uo pipefail
cd "${1:-.}" || exit 1
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/setup.sh installs it)"
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: no tracked files to check"
  exit 77  # skipped
fi
limit="$(sed -n 's/^ColumnLimit: *\([0-9]*\).*/\1/p' .clang-format)"
limit="${limit:-100}"
files=()
while IFS= read -r f; do
  [ -f "$f" ] && files+=("$f")  # tracked but deleted in this worktree: nothing to check
done < <(git ls-files -- engine app game tests bench | grep -E '\.(c|cc|cpp|h|hpp)$')
[ ${#files[@]} -eq 0 ] && exit 0

status=0
# clang-format names every place it would change as FILE:LINE:COLUMN.
diffs="$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run 2>&1 |
  grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' | sort -t: -k1,1 -k2,2n)"
if [ -n "$diffs" ]; then
  printf '%s\n' "$diffs" | sed 's/: \(warning\|error\): .*/: not as .clang-format writes it/'
  echo "format: run clang-format -i on the files above"
  status=1
fi
# Lines clang-format leaves long (strings, tables it is told to keep) are too long all the same.
long="$(printf '%s\0' "${files[@]}" |
  LC_ALL=C.UTF-8 xargs -0 grep -nHP "^.{$((limit + 1)),}\$" | cut -d: -f1,2)"
if [ -n "$long" ]; then
  printf '%s\n' "$long" | sed "s/\$/: longer than $limit columns/"
  status=1
fi
exit $status
