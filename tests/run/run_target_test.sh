#!/usr/bin/env bash
# Whether the target that ./run builds makes every program that vorn5 may start, with the files that the
# programs read beside themselves, and nothing of the tests or benchmarks. It reads the build's graph, so
# it builds nothing itself.
# run_target_test.sh SOURCE_FOLDER BUILD_FOLDER NINJA
set -euo pipefail
source_folder=$1 build_folder=$2 ninja=$3

read -ra targets < <(sed -n 's/^build release \(.*\)$/\1/p' "$source_folder/run")
if ((${#targets[@]} == 0)); then
    echo "./run builds no target of its own: it would build the tests and benchmarks too." >&2
    exit 1
fi

# Everything that the targets need, as the build names it (outputs by their path in the build folder), found
# level by level through the build's edges, order-only ones too: those are how a target needs another.
declare -A seen
level=("${targets[@]}")
while ((${#level[@]})); do
    for node in "${level[@]}"; do seen[$node]=1; done
    mapfile -t found < <("$ninja" -C "$build_folder" -t query "${level[@]}" | awk '
        /^  input:/ { reading = 1; next }
        /^  outputs:/ || /^[^ ]/ { reading = 0; next }
        reading { sub(/^ +(\|\|? )?/, ""); print }' | sort -u)
    level=()
    for node in "${found[@]}"; do
        [[ -n ${seen[$node]:-} ]] || level+=("$node")
    done
done
inputs=$(for node in "${!seen[@]}"; do printf '%s\n' "${node#"$source_folder"/}"; done)
has() { grep -Fxq -- "$1" <<<"$inputs"; }

# vorn5 and what it starts by name, and what resources/ ships beside them.
needed=(bin/vorn5)
while IFS= read -r program; do
    needed+=("bin/$program")
done < <(grep -rhoE 'RunProgram\("[^ "]+' "$source_folder/src" | sed 's/.*("//' | sort -u)
for shipped in "$source_folder"/resources/*; do
    [[ $(basename "$shipped") == CMakeLists.txt ]] || needed+=("bin/$(basename "$shipped")")
done

status=0
for file in "${needed[@]}"; do
    if ! has "$file"; then
        echo "./run builds ${targets[*]}, which does not make $file." >&2
        status=1
    fi
done
if unneeded=$(grep -E '^(tests|benchmarks)/' <<<"$inputs"); then
    echo "./run builds ${targets[*]}, which needs these, of the tests or benchmarks:" >&2
    head -5 <<<"$unneeded" >&2
    status=1
fi
((status == 0)) && echo "./run builds ${targets[*]}: ${needed[*]}"
exit $status
