# Builds a libFuzzer program with clang, AddressSanitizer and UBSan: source it, then call
#   build_fuzzer OUTPUT LOG SOURCE... [-l LIBRARY...]
# It exits the calling test with 77 (skipped) only when clang or its fuzzer runtime is missing, and
# with 1 when the build fails for any other reason.
build_fuzzer() {
  local output=$1 log=$2
  shift 2
  if ! command -v clang++ >/dev/null; then
    echo "clang++ is not installed" >&2
    exit 77
  fi
  if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$root" "$@" -o "$output.new" 2>"$log"; then
    if grep -q "libclang_rt.fuzzer\|cannot find.*fuzzer" "$log"; then
      echo "clang's fuzzer runtime is not installed" >&2
      exit 77
    fi
    cat "$log" >&2
    exit 1
  fi
  mv -f "$output.new" "$output"
}
