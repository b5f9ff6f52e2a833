#!/usr/bin/env bash
# screenshots.sh BUILD_DIR DOCS_DIR
# The README's pictures, taken by the end-to-end tier: the real program under
# Wine in its own prefix and display, driven through the scenarios that show
# each page, the Auto Optimization summary and a guide dialog. The chosen
# screenshots are copied into DOCS_DIR under names that say what they show.
set -euo pipefail
build=$1
docs=$2
here=$(cd "$(dirname "$0")" && pwd)
state="$(realpath -m "$build")/e2e"
trap 'bash "$here/e2e.sh" "$build" stop >/dev/null 2>&1 || true' EXIT
bash "$here/e2e.sh" "$build" start
for scenario in tabs secure_erase_guide auto_optimize; do
  bash "$here/e2e.sh" "$build" "$scenario"
done

mkdir -p "$docs"
# shot in the tier -> picture in the README
pictures=(
  "tabs-0-start.png:page-auto-optimization.png"
  "tabs-1-browser-cache.png:page-browser-cache.png"
  "tabs-2-environment.png:page-environment.png"
  "tabs-3-system.png:page-system.png"
  "tabs-4-performance-tools.png:page-performance-tools.png"
  "secure_erase_guide-2-dialog.png:dialog-secure-erase-guide.png"
)
for pair in "${pictures[@]}"; do
  cp "$state/${pair%%:*}" "$docs/${pair##*:}"
done
# The summary over the window, cut to the window's place on the screen.
/usr/bin/convert "$state/auto_optimize-3-summary.png" -crop 780x620+250+202 +repage "$docs/summary.png"
echo "screenshots: $(cd "$docs" && ls page-*.png dialog-*.png summary.png | tr '\n' ' ')"
