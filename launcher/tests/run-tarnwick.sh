#!/bin/sh
# Starts the builder program as `make run` does and checks what a user
# sees, in a home of its own, from build/bin as the current directory and on
# the PATH (neither may bring in a module):
#   run-tarnwick.sh layout  DIR BUILD        the launch directory holds
#                                            exactly its regular files
#   run-tarnwick.sh restage DIR BUILD STAGE DATA  laying the directory out
#                                            again keeps the gallery's files
#                                            the builder saved, and renews
#                                            the rest
#   run-tarnwick.sh headless DIR BUILD GOLDEN the main window's snapshot is
#                                            GOLDEN, only DIR's modules are
#                                            loaded, nothing is said on
#                                            standard error, SIGTERM ends it
#                                            with status 0
#   run-tarnwick.sh strangers DIR BUILD      a "bldinfo.tbl" and a plug-in
#                                            library in the current directory
#                                            (both damaged) are neither read
#                                            nor loaded
#   run-tarnwick.sh exit DIR BUILD CLOSER    the close of the main window,
#                                            posted by CLOSER from another
#                                            process, runs the builder's
#                                            exit and ends it with status 0
#   run-tarnwick.sh nostart DIR BUILD FIXTURE  a start whose table (written
#                                            by FIXTURE) names a framework
#                                            class nobody registered says
#                                            why and fails; so does one
#                                            whose table file is missing
#   run-tarnwick.sh rkel DIR BUILD FIXTURE   "-rkel" with a table naming the
#                                            plain framework starts that
#                                            one, not the builder
#   run-tarnwick.sh display DIR BUILD        on an X server, the main
#                                            window appears there
# TW_REGENERATE_GOLDEN=1 rewrites GOLDEN from the snapshot.
mode=$1 dir=$2 build=$3 golden=$4
program=$dir/Tarnwick
fail() { echo "FAILED: $*"; [ -n "$work" ] && [ -f "$work/err" ] && sed 's/^/  stderr: /' "$work/err"; exit 1; }

if [ "$mode" = layout ]; then
    expected="TEMPLATE/DEFAULT_JAVA/JAVATemplate.kelpicfile TEMPLATE/DEFAULT_JAVA/JavaTemplate.map
TEMPLATE/DEFAULT_MFC/MFCTemplate.kelpicfile TEMPLATE/DEFAULT_MFC/MFCTemplate.map
TEMPLATE/JAVA/JAVATemplate.kelpicfile TEMPLATE/MFC/MFCTemplate.kelpicfile Tarnwick Tarnwick.chm
Tarnwick.hhc Tarnwick.hhk api.hlp docs/index.htm getstart.hlp libtwbuilder32.so libtwcore32.so
libtwhtmlhelp.so libtwjava.so libtwobject32.so libtwplatform.so libtwviews32.so runtime.kelpicfile tutorial.hlp"
    want=$(echo $expected | tr ' ' '\n' | sort)
    seen=$(cd "$dir" && find . ! -type d | sed 's|^\./||' | sort)
    [ "$seen" = "$want" ] || fail "the launch directory holds
$seen
instead of
$want"
    links=$(cd "$dir" && find . -type l)
    [ -z "$links" ] || fail "links in the launch directory: $links"
    echo "ok the launch directory holds exactly its copies"
    exit 0
fi

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

if [ "$mode" = restage ]; then
    stage=$4 data=$5 dest=$work/dest
    lay() { cmake -DMODULES= -DDATA="$data" -DDEST="$dest" -P "$stage" || fail "the layout failed"; }
    lay
    for f in TEMPLATE/MFC/MFCTemplate.kelpicfile TEMPLATE/JAVA/JAVATemplate.kelpicfile; do
        echo "saved by the builder" >"$dest/$f"
    done
    echo "damaged" >"$dest/docs/index.htm"
    lay
    for f in TEMPLATE/MFC/MFCTemplate.kelpicfile TEMPLATE/JAVA/JAVATemplate.kelpicfile; do
        [ "$(cat "$dest/$f")" = "saved by the builder" ] || fail "a new layout overwrote $f"
    done
    cmp -s "$data/docs/index.htm" "$dest/docs/index.htm" || fail "a new layout left docs/index.htm as it was"
    echo "ok a new layout keeps the gallery's saved files and renews the rest"
    exit 0
fi

cwd=$build/bin
start() {
    (cd "$cwd" && exec env -u XDG_CONFIG_HOME HOME="$work/home" PATH="$build/bin:$PATH" \
        TW_SNAPSHOT_DIR="$work/snap" TW_FONT_RENDERING=builtin "$program" "$@" >"$work/out" 2>"$work/err") &
    pid=$!
}

# Waits (at most 30 s) for the main window's snapshot: the one of the
# builder's frame, whose size only it has.
mainSnapshot() {
    for _ in $(seq 300); do
        for f in "$work"/snap/window-*.png; do
            [ -f "$f" ] || continue
            size=$(od -An -tu1 -j16 -N8 "$f" | tr -s ' ')
            [ "$size" = " 0 0 4 8 0 0 3 8" ] && { echo "$f"; return 0; }
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits (at most 20 s) for the program to end after what $1 tells, and
# answers its status.
awaitEnd() {
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the program did not end on $1"; }
    wait "$pid"
}

stopWith() {
    kill -"$1" "$pid"
    awaitEnd "$1"
}

case $mode in
headless)
    DISPLAY= start
    snapshot=$(mainSnapshot) || fail "no snapshot of the main window"
    foreign=$(grep -o "$build/[^ ]*" "/proc/$pid/maps" | sort -u | grep -v "^$dir/[^/]*$")
    [ -z "$foreign" ] || fail "modules from outside the launch directory: $foreign"
    stopWith TERM
    code=$?
    [ "$code" = 0 ] || fail "status $code on SIGTERM"
    [ -s "$work/err" ] && fail "the start said something on standard error"
    if [ -n "$TW_REGENERATE_GOLDEN" ]; then
        cp "$snapshot" "$golden"
        echo "rewrote $golden"
    fi
    cmp -s "$snapshot" "$golden" || { cp "$snapshot" "$build/tarnwick-main-window.png";
        fail "the main window differs from $golden (seen: $build/tarnwick-main-window.png)"; }
    echo "ok the builder started headless, matched its golden and ended on SIGTERM with status 0"
    ;;
strangers)
    cwd=$work/cwd
    mkdir "$cwd"
    echo "not a table" >"$cwd/bldinfo.tbl"
    echo "not a library" >"$cwd/libtwstranger.so"
    DISPLAY= start
    mainSnapshot >/dev/null || fail "no snapshot of the main window"
    grep -q "$cwd" "/proc/$pid/maps" && fail "a file of the current directory was loaded"
    stopWith TERM
    code=$?
    [ "$code" = 0 ] || fail "status $code on SIGTERM"
    [ -s "$work/err" ] && fail "the current directory's files were read"
    echo "ok the current directory's bldinfo.tbl and plug-in are left alone"
    ;;
exit)
    DISPLAY= start
    mainSnapshot >/dev/null || fail "no snapshot of the main window"
    env -u XDG_CONFIG_HOME HOME="$work/home" "$4" "$pid" "Tarnwick Internet" || fail "the close was not posted"
    awaitEnd "the close of its main window"
    code=$?
    [ "$code" = 0 ] || fail "status $code on the exit command"
    [ -s "$work/err" ] && fail "the exit said something on standard error"
    # The exit stores where the tool windows were: it ran to its end.
    grep -q 'Window Position\\KelPropertySheetTool' "$work/home/.config/tarnwick/registry/HKEY_CURRENT_USER.reg" ||
        fail "the exit did not store the tool windows' places"
    echo "ok the close of the main window ended the builder with status 0"
    ;;
nostart)
    "$4" "$work/fixture.tbl" KelFixtureFramework || fail "no fixture table"
    for table in "$work/fixture.tbl" "$work/missing.tbl"; do
        DISPLAY= start -rkel"$table"
        wait "$pid"
        code=$?
        [ "$code" != 0 ] || fail "a start with $table ended with status 0"
        grep -q "could not start" "$work/err" || fail "the failed start with $table did not say why"
        [ "$table" = "$work/fixture.tbl" ] && { grep -q "'KelFixtureFramework'" "$work/err" ||
            fail "the failed start did not name the framework class"; }
    done
    echo "ok a failed start says why and ends non-zero"
    ;;
rkel)
    "$4" "$work/fixture.tbl" KelFramework || fail "no fixture table"
    DISPLAY= start -rkel"$work/fixture.tbl"
    for _ in $(seq 300); do
        [ -f "$work/snap/window-1.png" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -f "$work/snap/window-1.png" ] || fail "the fixture's framework showed no window"
    sleep 0.5
    stopWith TERM
    code=$?
    [ "$code" = 0 ] || fail "status $code on SIGTERM"
    for f in "$work"/snap/window-*.png; do
        size=$(od -An -tu1 -j16 -N8 "$f" | tr -s ' ')
        [ "$size" = " 0 0 4 8 0 0 3 8" ] && fail "the builder started in place of the fixture's framework"
    done
    echo "ok -rkel starts the fixture's framework"
    ;;
display)
    [ -n "$DISPLAY" ] || { echo "no display: skipped"; exit 77; }
    start
    mainSnapshot >/dev/null || fail "the program did not start"
    found=
    for _ in $(seq 100); do
        xwininfo -root -tree 2>/dev/null | grep -q '"Tarnwick Internet"' && { found=1; break; }
        sleep 0.1
    done
    stopWith TERM
    [ -n "$found" ] || fail "no window \"Tarnwick Internet\" on $DISPLAY"
    echo "ok the builder's window appears on the X server"
    ;;
*)
    echo "usage: run-tarnwick.sh layout|restage|headless|strangers|exit|nostart|rkel|display DIR BUILD [GOLDEN]"
    exit 2
    ;;
esac
