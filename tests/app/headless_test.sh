#!/usr/bin/env bash
# Headless runs: a plain one never loads a GL library; one with --screenshot renders the demo
# offscreen (EGL, no X server) and writes the last frame as a PNG.
set -u
program="$1"
work="$2"
source "$(dirname "$0")/test_helpers.sh"
CONVERT="$(find_convert)" || skip "ImageMagick's convert not found"
rm -rf "$work"
mkdir -p "$work"
failures=0

# The dynamic loader names every library it opens; none may be GL, EGL or GLX.
loaded="$(env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$program" --headless --frames 30 \
  --data-dir "$work/data" 2>&1 >/dev/null)"
if [[ $? -ne 0 ]]; then
  fail "plain headless run failed: $(grep -v 'file=\|^ *[0-9]*:\s*$' <<<"$loaded" | head -5)"
fi
gl_libraries="$(grep -oE 'file=lib(GL|EGL|GLX|OpenGL|gallium)[^ ]*' <<<"$loaded" | sort -u)"
if [[ -n "$gl_libraries" ]]; then
  fail "plain headless run loaded GL: $gl_libraries"
fi

# 540 x 960 is three quarters of 720 x 1280: the panel sample point scales with it.
shot="$work/offscreen.png"
err="$(unset DISPLAY WAYLAND_DISPLAY && run_program --headless --scene demo --window 540x960 \
  --screenshot "$shot" --frames 20 --data-dir "$work/data" 2>&1 >/dev/null)"
code=$?
if [[ "$code" -ne 0 ]]; then
  fail "offscreen screenshot run exited $code: $err"
elif [[ ! -s "$shot" ]]; then
  fail "no screenshot at $shot"
else
  size="$(image_size "$shot")"
  [[ "$size" == "540x960" ]] || fail "screenshot is $size, expected 540x960"
  colour="$(panel_colour "$shot" 82 397)"
  [[ "$colour" == "pink" ]] || fail "the label panel should be pink before any press, found $colour"
fi

# Without --window the picture has the default window's size, and it is the player's alone.
shot="$work/default.png"
# Through run_program, which keeps the GL driver loaded under the sanitizers (see test_helpers.sh).
err="$(unset DISPLAY WAYLAND_DISPLAY && umask 000 && run_program --headless \
  --scene demo --screenshot "$shot" --frames 5 --data-dir "$work/data" 2>&1 >/dev/null)"
code=$?
if [[ "$code" -ne 0 || ! -s "$shot" ]]; then
  fail "default-size screenshot run exited $code: $err"
else
  size="$(image_size "$shot")"
  [[ "$size" == "720x1280" ]] || fail "a screenshot without --window is $size, expected 720x1280"
  [[ "$(stat -c %a "$shot")" == "600" ]] || fail "the screenshot has mode $(stat -c %a "$shot"), expected 600"
fi

# A screenshot that cannot be written is an error, not a silent success.
err="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --screenshot "$work/missing/dir/x.png" \
  --frames 1 --data-dir "$work/data" 2>&1 >/dev/null)"
code=$?
if [[ "$code" -ne 1 || "$err" != *"cannot write the screenshot"* ]]; then
  fail "unwritable screenshot path: exited $code, stderr: $err"
fi

# Text lays out in the game's font headless too, so a machine without it is told at once what to install,
# before anything is written.
cat >"$work/no-fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>/nonexistent</cachedir></fontconfig>
CONF
err="$(FONTCONFIG_FILE="$work/no-fonts.conf" "$program" --headless --frames 1 --data-dir "$work/fontless" 2>&1 >/dev/null)"
code=$?
if [[ "$code" -ne 1 || "$err" != "macaron-shop: no font found for 'DejaVu Sans': install fonts-dejavu-core" ]]; then
  fail "a missing font: exited $code, stderr: $err"
fi
[[ ! -e "$work/fontless" ]] || fail "a start-up without its font wrote into $work/fontless"

exit "$failures"
