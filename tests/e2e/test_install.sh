#!/usr/bin/env bash
# cmake --install into a fresh prefix lays out the program, its kits, its help page, a desktop
# entry that desktop-file-validate accepts and that starts the installed program, and the icon.
set -u
source "$(dirname "$0")/lib/app.sh"
e2e_begin install
prefix="$E2E/prefix with space"
cmake --install "$SONVYL_BUILD_DIR" --prefix "$prefix" >"$E2E/install.log" 2>&1 || {
    cat "$E2E/install.log" >&2
    e2e_fail "cmake --install failed"
}
entry="$prefix/share/applications/app.morvane.sonvyl.desktop"
for f in "$prefix/bin/sonvyl" "$entry" "$prefix/share/icons/hicolor/scalable/apps/app.morvane.sonvyl.svg" \
    "$prefix/share/sonvyl/help/input-access.html"; do
    [ -e "$f" ] || e2e_fail "missing after install: ${f#"$prefix"/}"
done
ls "$prefix/share/sonvyl/Soundpacks"/*/config.json >/dev/null 2>&1 || e2e_fail "no kits installed"
desktop-file-validate "$entry" || e2e_fail "desktop-file-validate refused the entry"
grep -qx "Exec=\"$prefix/bin/sonvyl\"" "$entry" || e2e_fail "the entry does not start the installed program: $(grep Exec "$entry")"

e2e_settings '{"hasSeenWelcome": true}'
SONVYL_BIN="$prefix/bin/sonvyl"
e2e_app_start
grep -q "sonvyl is running" "$E2E/app.log" || e2e_fail "the installed program did not start"
echo "ok: installed layout, valid desktop entry"
