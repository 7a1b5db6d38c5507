#!/usr/bin/env bash
# Checks that every C++ source in the repository is formatted as .clang-format
# says, and lists each file that is not. To reformat them all:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"

unformatted=()
while IFS= read -r -d '' file; do
  "$clang_format" --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (${#unformatted[@]} files):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Reformat with: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i" >&2
  exit 1
fi
echo "Every C++ source is formatted as .clang-format says."
