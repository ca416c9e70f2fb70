# Sourced by the end-to-end tests that use the verse editor.

# paste_text <text>: puts the text into the focused box through the clipboard.
# xdotool types Hangul by remapping a spare key for each character, and a busy
# program may read a key under the mapping before or after: characters come
# out lost or doubled. The helper serves the clipboard until the next one
# takes it, and is ended with the session.
paste_text() {
    local ready
    ready=$(mktemp)
    "$tools/clipboard" set "$1" >"$ready" &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$ready" ] && break; sleep 0.1; done
    [ -s "$ready" ] || { rm -f "$ready"; fail "the clipboard helper did not start"; }
    rm -f "$ready"
    xdotool key ctrl+a ctrl+v
}

# Enters Genesis 1:1 into the editor's four boxes, the verse text box first,
# moving on with Tab.
type_genesis_1_1() {
    local editor=$1
    xdotool windowfocus --sync "$editor"
    xdotool mousemove --window "$editor" 296 324 click 1
    paste_text '태초에 하나님이 천지를 창조하시니라'
    xdotool key Tab
    paste_text '창세기'
    for field in 1 1; do
        xdotool key Tab
        xdotool type --delay 30 "$field"
    done
}
