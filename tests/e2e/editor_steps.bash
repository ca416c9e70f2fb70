# Sourced by the end-to-end tests that use the verse editor.

# Types Genesis 1:1 into the editor's four boxes, the verse text box first,
# moving on with Tab.
type_genesis_1_1() {
    local editor=$1
    xdotool windowfocus --sync "$editor"
    xdotool mousemove --window "$editor" 296 324 click 1
    xdotool key ctrl+a
    xdotool type --delay 30 '태초에 하나님이 천지를 창조하시니라'
    for field in 창세기 1 1; do
        xdotool key Tab
        xdotool type --delay 30 "$field"
    done
}
