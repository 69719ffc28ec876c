#!/usr/bin/env bash
# Fails when a program, a man page or the package tells another version than the build's.
# Usage: version_test.sh VERSION RYDATOOL PACKAGE-STAGE CPACK-CONFIG
set -u
version=${1:?version} rydatool=${2:?rydatool} stage=${3:?package stage} cpack_config=${4:?CPack config}
failed=0
expect() {
  local what=$1 found=$2
  if [ "$found" != "$version" ]; then
    echo "FAIL $what tells '$found', the build $version"
    failed=1
  fi
}

expect "rydatool --version" "$("$rydatool" --version | sed -n '1s/^rydatool //p')"
# The man pages' header line: .TH NAME SECTION DATE SOURCE ...; the source is "NAME VERSION".
for page in ryda rydatool; do
  expect "man page $page.1" "$(zcat "$stage/share/man/man1/$page.1.gz" |
    sed -nE "s/^\\.TH .*\"$page ([^\"]*)\".*/\\1/p")"
done
expect "the package" "$(sed -nE 's/^set\(CPACK_PACKAGE_VERSION "([^"]*)"\)/\1/p' "$cpack_config")"
expect "the package's changelog" "$(zcat "$stage/share/doc/ryda/changelog.gz" |
  sed -n '1s/^ryda (\([^)]*\)).*/\1/p')"
if [ "$failed" = 0 ]; then
  echo "version $version everywhere"
fi
exit "$failed"
