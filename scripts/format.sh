#!/usr/bin/env bash
# Formats our C++ sources with the tree's .clang-format: scripts/format.sh [--check]
# With --check nothing is changed; the files that would change are listed and the exit status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' | grep -v -e '\.generated\.' -e '^tests/fixtures/')
if [ "${1:-}" = "--check" ]; then
    unformatted=()
    for file in "${files[@]}"; do
        clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
    done
    if [ "${#unformatted[@]}" -gt 0 ]; then
        printf 'not formatted (run scripts/format.sh): %s\n' "${unformatted[@]}" >&2
        exit 1
    fi
    exit 0
fi
clang-format --style=file -i "${files[@]}"
