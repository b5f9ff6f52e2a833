# Sourced by the Wine scripts: the environment of a build folder's own Wine.
# Never ~/.wine; no debug chatter; no offer to install Mono or Gecko.
wine_state=$(realpath -m "$1")/wine
export WINEPREFIX="$wine_state/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
