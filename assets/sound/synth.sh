#!/usr/bin/env bash
# synth.sh SOX NAME OUT.wav: synthesises the sound NAME of sound.json with sox.
# Every sound is 44.1 kHz mono 16-bit, normalised with headroom (peaks at -3 dBFS or lower) and
# faded in and out so that it starts and ends without a click. The background music is exactly
# 16 s long and loops without a seam: its pad uses only frequencies that are whole multiples of
# 1/16 Hz (so it is periodic over the loop), and its melody notes die away before the end.
set -euo pipefail
SOX=$1
NAME=$2
OUT=$3
mkdir -p "$(dirname "$OUT")"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
FORMAT=(-r 44100 -b 16 -e signed-integer)

case "$NAME" in
  background)
    # Pad: A3, C#4, E4 and A4 (multiples of 1/16 Hz), breathing with a 4-second tremolo.
    "$SOX" -n "${FORMAT[@]}" -c 4 "$TMP/pad4.wav" synth 16 sine 220 sine 277.1875 sine 329.625 sine 440 tremolo 0.25 35
    "$SOX" "$TMP/pad4.wav" -c 1 "$TMP/pad.wav" remix 1v0.35,2v0.25,3v0.25,4v0.12
    # Melody: plucked notes of the A major pentatonic scale, all gone before 16 s.
    "$SOX" -n "${FORMAT[@]}" -c 8 "$TMP/melody8.wav" \
      synth 2.4 pluck E5 pluck C#5 pluck A4 pluck B4 pluck C#5 pluck E5 pluck F#5 pluck E5 \
      fade h 0.004 2.4 1.6 delay 0 1 2 4 5 8 9 11 pad 0 3
    "$SOX" "$TMP/melody8.wav" -c 1 "$TMP/melody.wav" remix 1v0.3,2v0.3,3v0.3,4v0.3,5v0.3,6v0.3,7v0.3,8v0.3 trim 0 16
    "$SOX" -m "$TMP/pad.wav" "$TMP/melody.wav" "${FORMAT[@]}" -c 1 "$OUT" trim 0 16 norm -6
    ;;
  button)
    # A short, soft pop.
    "$SOX" -n "${FORMAT[@]}" -c 1 "$OUT" synth 0.09 sine 1200-500 fade h 0.003 0.09 0.06 norm -4
    ;;
  tap_wrong)
    # A gentle, falling "oh-oh" of two notes.
    "$SOX" -n "${FORMAT[@]}" -c 2 "$TMP/wrong2.wav" synth 0.42 triangle 392 triangle 294 fade h 0.006 0.42 0.2 delay 0 0.18
    "$SOX" "$TMP/wrong2.wav" -c 1 "$OUT" remix 1v0.5,2v0.5 lowpass 1800 trim 0 0.6 fade h 0.005 0.6 0.15 norm -4
    ;;
  tap_ladybug[0-5])
    # A bright chime, one note of the C major pentatonic scale each.
    notes=(C5 D5 E5 G5 A5 C6)
    note=${notes[${NAME#tap_ladybug}]}
    "$SOX" -n "${FORMAT[@]}" -c 2 "$TMP/chime2.wav" synth 0.45 pluck "$note" sine "$note" fade h 0.003 0.45 0.3
    "$SOX" "$TMP/chime2.wav" -c 1 "$OUT" remix 1v0.7,2v0.25 norm -3
    ;;
  bug_movement_hide0)
    # A quick rising whoosh of soft noise.
    "$SOX" -n "${FORMAT[@]}" -c 1 "$TMP/noise.wav" synth 0.4 pinknoise
    "$SOX" "$TMP/noise.wav" "$OUT" bandpass 1800 1.2 fade q 0.12 0.4 0.25 norm -5
    ;;
  bug_movement_hide1)
    # A fluttering rising whistle, like little wings.
    "$SOX" -n "${FORMAT[@]}" -c 1 "$OUT" synth 0.35 sine 500-1500 tremolo 28 70 fade h 0.01 0.35 0.15 norm -5
    ;;
  best_result)
    # A rising arpeggio C5 E5 G5 C6 with a soft echo.
    "$SOX" -n "${FORMAT[@]}" -c 4 "$TMP/fanfare4.wav" synth 0.9 pluck C5 pluck E5 pluck G5 pluck C6 \
      fade h 0.003 0.9 0.5 delay 0 0.11 0.22 0.33 pad 0 0.4
    "$SOX" "$TMP/fanfare4.wav" -c 1 "$OUT" remix 1v0.4,2v0.4,3v0.4,4v0.4 echo 0.8 0.7 90 0.25 fade h 0 1.6 0.4 norm -3
    ;;
  *)
    echo "synth.sh: no recipe for the sound \"$NAME\"" >&2
    exit 1
    ;;
esac
