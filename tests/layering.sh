#!/usr/bin/env bash
# Fails when a file includes a header that the table in docs/architecture.md does not allow for
# its folder, when a row of the table allows a row below it, or when code above the platform layer
# includes a host header: any header that is neither a file of the project nor one of the C++
# standard library, unless its row names it.
set -u
root=${1:?source root}
cd "$root" || exit 2

rules=$(sed -n '/<!-- layering:begin -->/,/<!-- layering:end -->/p' docs/architecture.md |
  grep -E '^\| `' | sed -E 's/^\| `([^`]*)` \|(.*)\|$/\1\t\2/; s/`//g')
if [ -z "$rules" ]; then
  echo "layering: no table between the layering markers in docs/architecture.md"
  exit 2
fi

failed=0

# The rows are the layers from the bottom up: a row may allow only what lies in its own row or in
# earlier rows of the table, so that no folder includes one above it.
mapfile -t row_prefixes < <(cut -f1 <<<"$rules")
mapfile -t row_allowed < <(cut -f2 <<<"$rules")
for ((i = 0; i < ${#row_prefixes[@]}; i++)); do
  for allowed in ${row_allowed[i]}; do
    owner=-1 owner_length=0 above=""
    for ((j = 0; j < ${#row_prefixes[@]}; j++)); do
      row=${row_prefixes[j]}
      if [[ "$row" == "$allowed"* ]] && [ "$j" -gt "$i" ] && [ -z "$above" ]; then
        above=$row
      fi
      if [[ "$allowed" == "$row"* ]] && [ ${#row} -gt "$owner_length" ]; then
        owner=$j owner_length=${#row}
      fi
    done
    if [ "$owner" -gt "$i" ] && [ -z "$above" ]; then
      above=${row_prefixes[owner]}
    fi
    if [ -n "$above" ]; then
      echo "layering: row ${row_prefixes[i]} allows $allowed, which reaches $above, a later row"
      failed=1
    fi
  done
done

# The C++ standard library's headers; the C library's come in their <cNAME> form, so <stdio.h>
# above the platform counts as a host header.
standard=" algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts
  condition_variable coroutine deque exception execution filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
  locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
  ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
  typeindex typeinfo unordered_map unordered_set utility valarray variant vector version cassert
  cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef cstdint
  cstdio cstdlib cstring ctime cuchar cwchar cwctype "
standard=" $(tr -s ' \n' '  ' <<<"$standard") "

while IFS= read -r file; do
  pattern="" allowed=""
  while IFS=$'\t' read -r prefix list; do
    if [[ "$file" == "$prefix"* ]] && [ ${#prefix} -gt ${#pattern} ]; then
      pattern=$prefix allowed=$list
    fi
  done <<<"$rules"
  if [ -z "$pattern" ]; then
    echo "$file: no row of the layering table covers it"
    failed=1
    continue
  fi
  while IFS= read -r included; do
    if [[ "$standard" == *" $included "* ]]; then
      continue
    fi
    ok=0
    for prefix in $allowed; do
      if [[ "$included" == "$prefix"* ]]; then
        ok=1
        break
      fi
    done
    if [ "$ok" = 1 ]; then
      continue
    fi
    if [ -e "$included" ]; then
      echo "$file: includes $included, which its row ($pattern) does not allow"
      failed=1
    elif [[ "$file" != platform/* ]]; then
      echo "$file: host header above the platform layer: $included"
      failed=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/p' "$file")
done < <(find platform framework rides graphs import entry app printing install tools/rydatool \
  \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)

if [ "$failed" != 0 ]; then
  exit 1
fi
echo "layering: every include is one that docs/architecture.md allows"
