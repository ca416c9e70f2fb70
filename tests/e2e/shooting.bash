# Sourced by the end-to-end tests that play a game by keyboard, after
# x_session.bash, with the game started with the game log on:
#   export QT_LOGGING_RULES="kestrel.game.info=true"
# For "next" and "other", $words holds the verse's words and $n the index of
# the next one.

log=$work/kestrel.log

judgements() { grep -E '^kestrel.game: (hit|wrong word|miss)' "$log" || true; }
carried() { grep '^kestrel.game: carries' "$log" | tail -n 1 | cut -d' ' -f3; }

# shoot next|other|any: holds Space and, on a sweep on which the box carries the
# next word (or another one), lets go when the box's middle is first seen 67
# to 97 pixels short of the arrow's line (x = 262): the arrow reaches the box's
# row six ticks later, when the box has moved 90 pixels on, across the line.
# The box takes its word at each turn; its row is watched at y = 190.
shoot() {
    local want=$1 left right prev=-1 moving= now sweep word middle ahead
    xdotool keydown space
    while read -r left right; do
        if [ "$left" = - ]; then prev=-1 && continue; fi
        left=$((left - wx)) right=$((right - wx)) middle=$(((left + right) / 2))
        if [ "$prev" -ge 0 ] && [ "$left" != "$prev" ]; then
            if [ "$left" -gt "$prev" ]; then now=right; else now=left; fi
            if [ "$now" != "$moving" ]; then # a turn, or the box back at the left
                moving=$now
                word=$(carried)
                sweep=wait
                if [ "$want" = any ] || { [ "$want" = next ] && [ "$word" = "${words[$n]}" ]; } ||
                    { [ "$want" = other ] && [ "$word" != "${words[$n]}" ]; }; then
                    sweep=shoot
                fi
            fi
        fi
        prev=$left
        if [ -n "$moving" ] && [ "$sweep" = shoot ]; then
            if [ "$moving" = right ]; then ahead=$((middle - 165)); else ahead=$((359 - middle)); fi
            if [ "$ahead" -ge 30 ]; then
                sweep=wait # first seen past the point
            elif [ "$ahead" -ge 0 ]; then
                break
            fi
        fi
    done < <("$tools/watch_row" $((wx + 16)) $((wy + 190)) 492 8000)
    xdotool keyup space
    sleep 0.9 # the arrow judged and gone, a hit box risen off the field
}

