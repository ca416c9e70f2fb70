#!/bin/sh
# Starts Kestrel from its program folder, found from where this script really
# lives, so it works from any current folder and through symbolic links.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kestrel/kestrel" "$@"
