#!/usr/bin/env bash
# Makes the short interface click the demo's button plays: a 35 ms tone that dies away
# quickly, 16-bit mono WAV. Usage: tools/make_click_sound.sh [OUT] (default resources/sounds/click.wav)
set -euo pipefail
out="${1:-$(dirname "$0")/../resources/sounds/click.wav}"
sox -n -r 44100 -b 16 -c 1 "$out" synth 0.035 sine 1900 sine 2900 remix 1,2 \
    fade q 0.001 0.035 0.030 gain -n -4
