#!/usr/bin/env bash
# Fuzzes the core: builds the libFuzzer targets of fuzz/ with clang (ASan and
# UBSan on) and runs each from its seed corpus for FUZZ_SECONDS (30) seconds.
# A crash, a failed check or a hang fails the step; the input that did it is
# kept in build-fuzz/artifacts/<target>/ and printed here, so that the log
# alone reproduces it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh fuzz

build=build-fuzz
seconds=${FUZZ_SECONDS:-30}
targets=(fuzz_parse fuzz_number_text fuzz_show_array fuzz_extended)
cmake --preset fuzz
cmake --build --preset fuzz --target "${targets[@]}"

declare -A options=(
  [fuzz_parse]="-dict=fuzz/parse.dict -max_len=16384"
  [fuzz_number_text]="-max_len=8"
  [fuzz_show_array]="-dict=fuzz/show_array.dict -max_len=4096"
  [fuzz_extended]="-max_len=21"
)
failed=()
for target in "${targets[@]}"; do
  work=$build/work/$target
  artifacts=$build/artifacts/$target
  log=$build/$target.log
  rm -rf "$work" && mkdir -p "$work" "$artifacts"
  read -r -a extra <<<"${options[$target]}"
  # New inputs go to the scratch folder; the committed seeds are only read.
  if "$build/fuzz/$target" "${extra[@]}" -max_total_time="$seconds" -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$target" \
       >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target: $runs runs in $seconds s, $(ls "$work" | wc -l) new inputs, no failure"
  else
    failed+=("$target")
    echo "fuzz: $target FAILED; the end of its log:"
    tail -n 60 "$log"
    for input in "$artifacts"/*; do
      [[ -e "$input" ]] || continue
      echo "fuzz: reproducer $input (rerun: $build/fuzz/$target $input):"
      od -A d -t x1z -v "$input" | head -n 64
    done
  fi
done
if (( ${#failed[@]} )); then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
