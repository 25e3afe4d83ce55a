#!/usr/bin/env bash
# Prints the include graph by folder: each line "from -> to  (count)", the
# folders being shell, games/<game>, screens, media, media/web and board.
set -euo pipefail
cd "$(dirname "$0")/../.."
grep -rHo --include='*.h' --include='*.cpp' '^#include "[a-z]*/[^"]*"' shell games screens media board |
    sed -E 's#^(games/[^/]+|media/web|[a-z]+)/[^:]*:\#include "(games/[^/]+|media/web|[a-z]+)/.*"$#\1 -> \2#' |
    awk '{ split($0, ends, " -> "); if (ends[1] != ends[2]) print }' | sort | uniq -c |
    awk '{ count = $1; $1 = ""; sub(/^ /, ""); printf "%-32s (%d)\n", $0, count }'
