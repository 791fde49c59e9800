# wine-env.sh: a quiet 64-bit Wine with no desktop integration, in a prefix given by the caller.
# Sourced; call quadrillo_wine_env PREFIX, then quadrillo_wine_prefix to create the prefix once.

quadrillo_wine_env() {
  export WINEPREFIX="$1"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# Makes the prefix if it is not there yet. It is booted without a display: a display-less boot is
# quick and shows no dialogs. Wine's own frames (Managed=N) avoid a ~2 s wait whenever a top-level
# window is hidden or destroyed without a window manager.
quadrillo_wine_prefix() {
  [ -f "$WINEPREFIX/.quadrillo-ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  echo "Preparing the Wine prefix $WINEPREFIX"
  env -u DISPLAY wineboot -i >/dev/null 2>&1
  local reg="$WINEPREFIX/quadrillo.reg"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n' >"$reg"
  env -u DISPLAY wine regedit /S "$reg" >/dev/null 2>&1
  # A server that ran without a display would refuse windows later: end it before the suite.
  wineserver -k >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.quadrillo-ready"
}
