#!/usr/bin/env bash
# The program under a real window manager (openbox on Xvfb), driven with
# xdotool as a user would: what only a window manager shows. Checks the
# stacking order of the tour window and the main window, that the two
# minimise and come back together, how dialogs are typed and owned, where a
# closed tour window comes back, that documents stay maximised through
# previews, the tour's page after a print, that the program can be ended
# after the tour window was closed on its exit page, and that the main window
# stays on the screen at scale 2.
#
# Usage: check-desktop.sh PROGRAM [SHOTS_FOLDER]
# Needs Xvfb, openbox, xdotool, wmctrl, xprop and xwininfo (x11-utils);
# `make check-desktop` installs them. With SHOTS_FOLDER (and ImageMagick's
# `import`), screenshots of the steps are saved there.
set -uo pipefail

PROGRAM=$(readlink -f "${1:?usage: check-desktop.sh PROGRAM [SHOTS_FOLDER]}")
SHOTS=${2:-}
WORK=$(mktemp -d)
FAILURES=0
PIDS=()

cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
        kill "${PIDS[i]}" 2>/dev/null
        wait "${PIDS[i]}" 2>/dev/null
    done
    PIDS=()
}
trap 'cleanup; rm -rf "$WORK"' EXIT

log() { printf '%s\n' "$*"; }
fail() { log "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { log "PASS: $*"; }

# Polls a command until it succeeds; false after the timeout (seconds).
wait_for() {
    local timeout=$1; shift
    local end=$((SECONDS + timeout))
    while ((SECONDS < end)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    "$@" >/dev/null 2>&1
}

clients() { xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ','; }
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
# The managed window whose title matches the pattern (extended regex).
client() {
    local w
    for w in $(clients); do
        title_of "$w" | grep -Eq -- "$1" && { echo "$w"; return 0; }
    done
    return 1
}
has_client() { client "$1" >/dev/null; }
no_client() { ! client "$1" >/dev/null; }
# Bottom-to-top position in the stacking list.
stack_index() {
    local i=0 w
    for w in $(clients); do
        [ "$((w))" = "$(($1))" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}
above() { (($(stack_index "$1") > $(stack_index "$2"))); }
hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
shown() { ! hidden "$1"; }
both_shown() { shown "$1" && shown "$2"; }
both_hidden() { hidden "$1" && hidden "$2"; }
# Absolute place and size of the client area: "x y width height".
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print x, y, w, h}'
}
# The window frame's extents: "left right top bottom".
extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','; }
shot() { [ -n "$SHOTS" ] && command -v import >/dev/null && import -window root "$SHOTS/$1.png"; }
# Activates a window through the window manager and waits until it is active.
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    wait_for 5 sh -c "xprop -root _NET_ACTIVE_WINDOW | grep -qi '$(printf '0x%x' "$(($1))")'"
}

start_desktop() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    PIDS+=($!)
    wait_for 10 test -s "$WORK/display" || { log "Xvfb did not start"; return 1; }
    export DISPLAY=":$(head -n1 "$WORK/display")"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || { log "openbox did not start"; return 1; }
}

# Starts the program with a fresh settings folder and passes the welcome screen.
start_program() {
    local scale=$1
    mkdir -p "$WORK/config-$scale" "$WORK/runtime-$scale"
    chmod 700 "$WORK/runtime-$scale"
    # The log names each page the tour window comes to show.
    XDG_CONFIG_HOME="$WORK/config-$scale" XDG_RUNTIME_DIR="$WORK/runtime-$scale" \
        QT_LOGGING_RULES="marlven.tour.page.info=true" \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$PROGRAM" >"$WORK/program-$scale.log" 2>&1 &
    PROGRAM_LOG="$WORK/program-$scale.log"
    PROGRAM_PID=$!
    PIDS+=($PROGRAM_PID)
    wait_for 30 has_client '^marlven$' || { log "no welcome screen"; return 1; }
    activate "$(client '^marlven$')"
    xdotool key Return
    wait_for 20 has_client 'Command Center' || { log "no main window"; return 1; }
    wait_for 20 has_client 'DEMO$' || { log "no tour window"; return 1; }
    MAIN=$(client 'Command Center')
    TOUR=$(client 'DEMO$')
    # The welcome screen places the tour window again once things settled.
    sleep 1.5
}

stop_program() {
    kill "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
}

check() { # description, command...
    local what=$1; shift
    if wait_for 5 "$@"; then pass "$what"; else fail "$what"; fi
}

# Clicks at a place of the main window's client area (pixels from its corner).
click_main() {
    read -r x y _ _ < <(geometry "$MAIN")
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
# The same in the tour window (scale 1: a pixel is 15 twips).
click_tour() {
    read -r x y _ _ < <(geometry "$TOUR")
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
tour_next() { click_tour 164 308; sleep 1.5; }
# The page the tour window shows last, from the program's log.
tour_page() { sed -n 's/^marlven\.tour\.page: //p' "$PROGRAM_LOG" | tail -n1; }
tour_page_is() { [ "$(tour_page)" = "$1" ]; }
tour_on_exit_page() { tour_page_is 603 || tour_page_is 604; }
# The main window's title names the active child in brackets only while that
# child is maximised.
child_maximised() { title_of "$MAIN" | grep -q -- ' - \[.*\]$'; }
program_ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
# Print Options > Print Current Page in the document in front (its bar's
# place at scale 1, the same in every document window).
print_current_page() {
    activate "$MAIN"
    click_main 146 439
    sleep 0.7
    xdotool key Down Return
    wait_for 10 sh -c "xprop -id $MAIN _NET_WM_NAME | grep -q 'Print Preview'"
}
# The preview's close tool.
close_preview() { click_main 397 38; sleep 1; }
# Window > the entry of that number.
window_entry() {
    activate "$MAIN"
    xdotool key alt+w
    sleep 0.5
    xdotool key "$1"
    sleep 1
}

scenario_scale_1() {
    start_program 1 || { fail "program start at scale 1"; return; }
    shot desktop-start-1
    check "tour window above the main window at start" above "$TOUR" "$MAIN"

    # The user clicks into the main window: the window manager raises it.
    click_main 40 300
    check "tour window above the main window after a click into it" above "$TOUR" "$MAIN"

    # A button of the Command Center's diagram ("Using this Guide", placed in
    # twips, so at this place at scale 1) opens a document.
    click_main 316 254
    check "a document opened from the Command Center" has_client 'Implementation Guide'
    check "tour window above the main window after the document opened" above "$TOUR" "$MAIN"
    shot desktop-document-1

    # Window > Command Center.
    activate "$MAIN"
    xdotool key alt+w
    sleep 0.5
    xdotool key 1
    check "Window > Command Center brings the Command Center forward" has_client '^marlven - \[Command Center\]$'
    check "tour window above the main window after Window > Command Center" above "$TOUR" "$MAIN"

    # Minimise and restore the main window.
    xdotool windowminimize "$MAIN"
    check "tour window minimised with the main window" both_hidden "$MAIN" "$TOUR"
    activate "$MAIN"
    check "tour window back with the main window" both_shown "$MAIN" "$TOUR"
    check "tour window above the main window after the restore" above "$TOUR" "$MAIN"

    # The About box: a dialog of the main window.
    activate "$MAIN"
    xdotool key alt+h
    sleep 0.5
    xdotool key a
    if wait_for 10 has_client '^About '; then
        local about
        about=$(client '^About ')
        shot desktop-about-1
        check "About box typed as a dialog" sh -c \
            "xprop -id $about _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG'"
        check "About box owned by the main window" sh -c \
            "xprop -id $about WM_TRANSIENT_FOR | grep -qi '$(printf '0x%x' "$((MAIN))")'"
        check "About box offers no maximise" sh -c \
            "! xprop -id $about _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
        # Minimising it takes the main window along: nothing is left blocked
        # by a box out of sight.
        xdotool windowminimize "$about"
        check "minimised About box takes the main window along" both_hidden "$about" "$MAIN"
        activate "$MAIN"
        check "About box back with the main window" both_shown "$about" "$MAIN"
        activate "$about"
        xdotool key Escape
        check "About box closed with Esc" no_client '^About '
    else
        fail "About box opened from Help > About"
    fi

    # A document again, so that Window > Command Center activates the centre.
    click_main 316 254
    check "a document opened again" has_client 'Implementation Guide'

    # The user closes the tour window; Window > Command Center brings it back
    # where it stood.
    local before after
    before=$(geometry "$TOUR")
    wmctrl -i -c "$TOUR"
    check "tour window closed" no_client 'DEMO$'
    activate "$MAIN"
    xdotool key alt+w
    sleep 0.5
    xdotool key 1
    if wait_for 10 has_client 'DEMO$'; then
        TOUR=$(client 'DEMO$')
        sleep 1
        after=$(geometry "$TOUR")
        if [ "$before" = "$after" ]; then pass "closed tour window comes back at its place ($after)"
        else fail "closed tour window comes back at its place (was $before, now $after)"; fi
        check "tour window above the main window when it came back" above "$TOUR" "$MAIN"
        shot desktop-tour-back-1
    else
        fail "tour window comes back through Window > Command Center"
    fi
    stop_program
}

# Documents stay maximised through previews: the manual's preview closed,
# then the guide's; each window in turn is still shown maximised.
scenario_previews() {
    start_program 1 || { fail "program start for the previews"; return; }
    tour_next
    tour_next
    check "the tour opened the guide and the manual, maximised" child_maximised
    print_current_page || fail "the manual's preview shown"
    close_preview
    check "the first preview closed: the manual still maximised" child_maximised
    window_entry 2
    check "Window > 2 brings the guide forward" sh -c "xprop -id $MAIN _NET_WM_NAME | grep -q 'Implementation Guide'"
    print_current_page || fail "the guide's preview shown"
    close_preview
    shot desktop-second-preview-closed
    check "the second preview closed: the guide still maximised" child_maximised
    local entry
    for entry in 1 2 3; do
        window_entry "$entry"
        check "the second preview closed: Window > $entry shows its window maximised" child_maximised
    done
    stop_program
}

# The whole tour walked with Next, a print of the action tool on the way
# (the procedure's preview standing behind it), and the program ended with
# Quit on the exit page.
scenario_tour() {
    start_program 1 || { fail "program start for the tour"; return; }
    local page steps=0
    shot tour-101
    while ! tour_on_exit_page && ((steps < 40)); do
        tour_next
        steps=$((steps + 1))
        page=$(tour_page)
        shot "tour-$steps-$page"
        if [ "$page" = 406 ] && [ -z "${AT_PRINTED:-}" ]; then
            AT_PRINTED=1
            print_current_page || fail "the action tool's preview shown"
            check "after the action tool's print the tour shows its own page, 402" tour_page_is 402
            log "  (the tour shows page $(tour_page))"
            shot tour-at-printed
        fi
    done
    unset AT_PRINTED
    if tour_on_exit_page; then pass "the tour reached its exit page after $steps steps"
    else fail "the tour reached its exit page (at $(tour_page) after $steps steps)"; fi
    click_tour 156 272
    check "Quit on the tour's exit page ends the program" program_ended
    stop_program
}

# Main window closed (the tour's exit page), tour window closed, a document
# opened: the program can still be ended from its windows.
scenario_end_after_tour_closed() {
    start_program 1 || { fail "program start for the end"; return; }
    wmctrl -i -c "$MAIN"
    check "closing the main window shows the tour's exit page" tour_on_exit_page
    wmctrl -i -c "$TOUR"
    check "tour window closed on its exit page" no_client 'DEMO$'
    click_main 316 254
    check "a document opened after the tour window closed" has_client 'Implementation Guide'
    if ! wait_for 3 has_client 'DEMO$'; then
        window_entry 1
    fi
    if wait_for 10 has_client 'DEMO$'; then
        TOUR=$(client 'DEMO$')
        sleep 1
        shot desktop-tour-back-on-exit-page
        wmctrl -i -c "$MAIN"
        sleep 1
        shot desktop-exit-page-again
        click_tour 156 272
        check "the program ended from its windows (Quit)" program_ended
    else
        fail "the tour window came back"
    fi
    stop_program
}

scenario_scale_2() {
    start_program 2 || { fail "program start at scale 2"; return; }
    shot desktop-start-2
    local x y w h l r t b
    read -r x y w h < <(geometry "$MAIN")
    read -r l r t b < <(extents "$MAIN")
    if ((x - l >= 0 && y - t >= 0 && x + w + r <= 1280 && y + h + b <= 1024)); then
        pass "main window on the screen at scale 2"
    else
        fail "main window on the screen at scale 2 (frame $((x - l)),$((y - t)) to $((x + w + r)),$((y + h + b)))"
    fi
    check "tour window above the main window at scale 2" above "$TOUR" "$MAIN"
    stop_program
}

for tool in Xvfb openbox xdotool wmctrl xprop xwininfo; do
    command -v "$tool" >/dev/null || { log "missing: $tool"; exit 2; }
done
[ -x "$PROGRAM" ] || { log "no program at $PROGRAM"; exit 2; }
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"
start_desktop || exit 1
scenario_scale_1
scenario_previews
scenario_tour
scenario_end_after_tour_closed
scenario_scale_2
if ((FAILURES)); then
    log "$FAILURES desktop check(s) failed"
    exit 1
fi
log "all desktop checks passed"
