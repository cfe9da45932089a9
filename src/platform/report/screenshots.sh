#!/bin/sh
# Runs the screenshot tests of a test program on a virtual X display and names the pictures.
# Exit code 77 (skipped) when there is no xvfb-run.
# Usage: screenshots.sh <test program> <output folder> [gtest filter, default ReportScreenshots.*]
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found: screenshots skipped"
    exit 77
fi
program=$1
out=$2
filter=${3:-ReportScreenshots.*}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
# The X11 platform (not used by the other tests) brings libraries of its own whose
# allocations live until the end of the process.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/screenshots-lsan.supp"
export LSAN_OPTIONS
VELCON_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$program" --gtest_filter="$filter"
rc=$?
[ $rc -eq 0 ] && echo "screenshots in $out:" && ls "$out"
exit $rc
