# Sourced by the Windows end-to-end tests. Wine's own desktop process now and
# then sticks before it reaches the X server, and then no window ever shows:
# the tests start it and wait for it before the game, and start a game that
# shows nothing once more, saying so.

# Starts the prefix's services (the prefix is made on first use) and waits
# for Wine's desktop process.
start_wine_desktop() {
    WINEDLLOVERRIDES="mscoree=;mshtml=" wineboot -i >/dev/null 2>&1 || fail "no Wine prefix"
    for _ in $(seq 100); do
        pgrep -f 'explorer.exe /desktop' >/dev/null && return 0
        sleep 0.2
    done
    echo "Wine's desktop process did not start; going on"
}

# start_in_wine PROGRAM SHOWN: starts PROGRAM under Wine until the command
# SHOWN succeeds (it is tried every half second); a start that shows nothing
# in 40 s is ended and made once more. Returns non-zero when the second shows
# nothing either.
start_in_wine() {
    local try
    for try in 1 2; do
        wine "$1" >>"$work/kestrel.log" 2>&1 &
        pids+=($!)
        for _ in $(seq 80); do
            "$2" && return 0
            sleep 0.5
        done
        [ "$try" = 2 ] && return 1
        echo "no window from $1 in 40 s: Wine restarted, starting once more"
        wineserver -k || true
        wineserver -w
        start_wine_desktop
    done
}

# game_window: sets $game to the widest window Wine names "Kestrel" (the splash
# is named so too), passing over one that goes while it is looked at.
game_window() {
    local id geometry width widest=0
    for id in $(xdotool search --onlyvisible --name '^Kestrel$' 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
        if [ "${width:-0}" -gt "$widest" ] && [ "${width:-0}" -gt 700 ]; then widest=$width game=$id; fi
    done
    [ "$widest" -gt 0 ]
}
