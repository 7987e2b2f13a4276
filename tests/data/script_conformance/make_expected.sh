#!/bin/sh
# Regenerates reference/<case>.out from the reference implementations:
# Free Pascal for <case>.pas (with prelude.pas in front), else Node.js for
# <case>.js (with prelude.js in front). When a case has both, their outputs
# must agree. A .js whose first line says "node: no" uses the engine's own
# library (Copy, Format, ...) and only takes the .pas output as its expected.
# The document/ cases are written by hand and left alone.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for src in "$here"/reference/*.pas "$here"/reference/*.js; do
  [ -e "$src" ] || continue
  name=$(basename "$src"); name=${name%.*}
  out="$here/reference/$name.out"
  case "$src" in
    *.pas)
      { echo "program conformance;"; cat "$here/prelude.pas" "$src"; } > "$work/$name.pp"
      if ! fpc -v0 -FE"$work" "$work/$name.pp" > "$work/$name.log" 2>&1; then
        echo "fpc failed on $name:"; cat "$work/$name.log"; status=1; continue
      fi
      "$work/$name" > "$out"
      ;;
    *.js)
      if head -n 1 "$src" | grep -q "node: no"; then continue; fi
      cat "$here/prelude.js" "$src" > "$work/$name.node.js"
      if [ -e "$here/reference/$name.pas" ]; then
        node "$work/$name.node.js" > "$work/$name.node.out"
        if ! cmp -s "$work/$name.node.out" "$out"; then
          echo "Free Pascal and Node.js disagree on $name:"
          diff "$out" "$work/$name.node.out" || true
          status=1
        fi
      else
        node "$work/$name.node.js" > "$out"
      fi
      ;;
  esac
done
exit $status
