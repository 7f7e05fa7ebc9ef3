# Sourced by the scripts that run the program or its tests under Wine.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix when it is missing, with Wine's own fonts (Marlett draws the caption
# buttons, Tahoma the dialogs) from fonts-wine: this Wine does not look for them in its
# data folder, so they go into the prefix. The prefix's server has ended on return.
wine_prefix_init() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX"
    "$WINE" wineboot --init >/dev/null 2>&1 </dev/null || true
    "$WINESERVER" -w
  fi
  if [ -d /usr/share/wine/fonts ]; then
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
}

wine_start() {
  wine_prefix_init
  "$WINESERVER" -p 2>/dev/null || true   # persistent server (or the one already running): each process then starts fast
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true   # starts the service processes once
  # Xvfb has no window manager, and Wine waits two seconds for one whenever it hides a
  # managed window: there, windows are unmanaged. On a real desktop the manager decorates them.
  local managed=Y
  [ -n "${VELMORA_IN_XVFB:-}" ] && managed=N
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1 </dev/null || true
}

wine_stop() {
  "$WINESERVER" -k 2>/dev/null || true
}

# A test slot (a folder holding "prefix" and "display"), as build/wine-run.sh uses it.
slot_start() (
  export WINEPREFIX="$1/prefix" DISPLAY
  DISPLAY="$(cat "$1/display")"
  wine_start
)

slot_stop() (
  export WINEPREFIX="$1/prefix"
  [ -d "$WINEPREFIX" ] && wine_stop
)
