#!/bin/sh
# Runs the program on an X display: the one CI started and named in
# TW_TEST_DISPLAY, else an Xvfb started here and stopped after. Exit 77
# (skipped) when there is no X server to be had.
if [ -n "$TW_TEST_DISPLAY" ]; then
    DISPLAY=$TW_TEST_DISPLAY "$@"
    exit $?
fi
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 77; }
fifo=$(mktemp -u)
mkfifo "$fifo" || exit 77
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
server=$!
number=$(timeout 20 head -n 1 "$fifo")
rm -f "$fifo"
if [ -z "$number" ]; then
    kill "$server" 2>/dev/null
    echo "Xvfb did not start: skipped"
    exit 77
fi
DISPLAY=":$number" "$@"
code=$?
kill "$server"
wait "$server" 2>/dev/null
exit $code
