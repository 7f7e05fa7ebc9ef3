# Sourced by the scripts that run the program or its tests under Wine.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

wine_start() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX"
    "$WINE" wineboot --init >/dev/null 2>&1 </dev/null || true
    "$WINESERVER" -w
  fi
  # Wine's own fonts (Marlett draws the caption buttons, Tahoma the dialogs) from fonts-wine:
  # this Wine does not look for them in its data folder, so they go into the prefix.
  if [ -d /usr/share/wine/fonts ]; then
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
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
