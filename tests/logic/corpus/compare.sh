#!/usr/bin/env bash
# Runs the corpus recorder and compares its results with the recorded ones,
# line for line; names the inputs of the first lines that differ.
#   compare.sh corpus.txt.gz [emulator...] corpus_recorder
# The recorder's lines are "inputs = results"; the recorded file holds the
# results alone, in the same order.
set -euo pipefail
expected=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A Windows build writes CR LF; the comparison is of the lines.
"$@" | tr -d '\r' >"$work/fresh"
sed 's/^.* = //' "$work/fresh" >"$work/results"
gzip -dc "$expected" >"$work/expected"

recorded=$(wc -l <"$work/expected")
if cmp -s "$work/results" "$work/expected"; then
  echo "corpus: all $recorded lines agree"
  exit 0
fi
awk -v recorded="$recorded" '
  NR == FNR { expected[FNR] = $0; next }
  {
    at = index($0, " = ")
    input = substr($0, 1, at - 1)
    got = substr($0, at + 3)
    if (got != expected[FNR]) {
      if (++differing <= 10)
        printf "line %d: %s\n  now:      %s\n  recorded: %s\n", FNR, input, got, expected[FNR]
    }
  }
  END {
    if (FNR != recorded)
      printf "corpus: the recorder wrote %d lines, %d are recorded\n", FNR, recorded
    printf "corpus: %d of %d lines differ\n", differing, recorded
  }' "$work/expected" "$work/fresh" >&2
exit 1
