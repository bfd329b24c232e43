#!/usr/bin/env bash
# Makes every sound the game plays into resources/sounds/: the umpire's calls, the crowd,
# the ball, the players' steps, the coin toss, the interface sounds and the menu music.
# Needs espeak-ng, sox and python3 (standard library only); the game itself needs none of
# them, since the results are kept in the repository. Every random choice has a fixed seed,
# so a rerun gives the same sounds.
#
# Usage: tools/make_sounds.sh [OUT]   (default resources/sounds next to this folder)

# The effect lists below are built by small functions and meant to split into words.
# shellcheck disable=SC2046
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="${1:-$here/../resources/sounds}"
mkdir -p "$out/umpire"
out=$(cd "$out" && pwd)

for tool in espeak-ng sox python3; do
    command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

synth() { python3 "$here/sounds/synth.py" "$@"; }
# -R: sox seeds its dither and noise the same way on every run.
sx() { sox -R "$@"; }

# Levels IN into OUT (16-bit mono at RATE): the peak at PEAK dB or, when LOUD is given, the
# active level (synth.py loudness) at LOUD dB as long as the peak stays at or below PEAK.
level() {
    local in=$1 dst=$2 rate=$3 peak=$4 loud=${5:-}
    local probe="$work/level_probe.wav" gain
    sx "$in" -b 16 -c 1 "$probe" rate -v "$rate" gain -n -1
    gain=$(synth loudness "$probe" | awk -v peak="$peak" -v loud="$loud" '{
        g = peak - $1
        if (loud != "" && loud - $2 < g) g = loud - $2
        printf "%.2f", g }')
    sx "$probe" "$dst" gain "$gain"
}

# Effects that cut the end quieter than DB and fade the last SECONDS out (sox cannot fade
# out a stream of unknown length, but it can fade the reversed stream in).
cut_tail() { echo reverse silence 1 0.002 "$1"d fade q "$2" reverse; }
# Cuts silence (quieter than -55 dB) from both ends, with a short fade at the end.
trim_ends() { echo silence 1 0.003 -55d $(cut_tail -55 "${1:-0.01}"); }

# -- the umpire ----------------------------------------------------------------------------
# A calm, low British voice, a little slower than conversation, levelled a little the way a
# public-address chain would (so no call sounds louder than another) and heard in a small room.
voice=en-gb-x-rp+m3
umpire() {
    local name=$1 text=$2 pitch=${3:-34} speed=${4:-140} loud=${5:--20.5}
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -g 2 -w "$work/u_raw.wav" "$text"
    # The voice stops dead on its last sound; a short fade keeps that from clicking.
    sx "$work/u_raw.wav" "$work/u_dry.wav" $(trim_ends 0.03) \
        highpass 90 lowpass 5500 compand 0.005,0.15 6:-24,-24,0,-12 0 -90 0.005 \
        pad 0.01 0.5 reverb 35 55 40 0 8 -3
    sx "$work/u_dry.wav" "$work/u_wet.wav" $(cut_tail -60 0.08)
    level "$work/u_wet.wav" "$out/umpire/$name.wav" 22050 -1 "$loud"
}

umpire love_fifteen "Love, fifteen."
umpire love_thirty "Love, thirty."
umpire love_forty "Love, forty."
umpire fifteen_love "Fifteen, love."
umpire fifteen_all "Fifteen all."
umpire fifteen_thirty "Fifteen, thirty."
umpire fifteen_forty "Fifteen, forty."
umpire thirty_love "Thirty, love."
umpire thirty_fifteen "Thirty, fifteen."
umpire thirty_all "Thirty all."
umpire thirty_forty "Thirty, forty."
umpire forty_love "Forty, love."
umpire forty_fifteen "Forty, fifteen."
umpire forty_thirty "Forty, thirty."
umpire deuce "Deuce."
# The scoreboard shows the human in row one and the opponent in row two, and so does the
# umpire: names change from match to match, the calls do not.
umpire advantage_player_two "Advantage, player two."
umpire advantage_player_one "Advantage, player one."
umpire game_player_two "Game, player two."
umpire game_player_one "Game, player one."
umpire game_and_set_player_two "Game and set, player two."
umpire game_and_set_player_one "Game and set, player one."
umpire game_set_and_match_player_two "Game, set and match, player two."
umpire game_set_and_match_player_one "Game, set and match, player one."
# Line calls are sharper and a little higher.
umpire out "Out!" 48 150 -18.5
umpire fault "Fault!" 48 150 -18.5

# -- the crowd -----------------------------------------------------------------------------
# A murmur of two dozen far-off talkers over a soft bed of noise, cut into a seamless loop.
phrases=(
    "what a lovely day for it" "did you see that last rally" "I think she will take this set"
    "pass me the programme would you" "he has been serving really well today"
    "shall we get something to drink after this" "look at the speed on that one"
    "we should have come yesterday as well" "I love the sound of the ball on this court"
    "it has been a long match so far" "where are we sitting tomorrow"
    "that was so close to the line" "I cannot believe how quick they are"
    "my brother plays at the club on sundays" "the weather has been kind to us"
)
variants=(m1 m2 m3 m4 m5 m6 m7 f1 f2 f3 f4 f5)
langs=(en-gb en-us en-gb-scotland en-gb-x-rp en-029)
RANDOM=2024
talkers=()
for i in $(seq 1 24); do
    text=""
    for _ in 1 2 3; do text+="${phrases[RANDOM % ${#phrases[@]}]}. "; done
    v="${langs[RANDOM % ${#langs[@]}]}+${variants[RANDOM % ${#variants[@]}]}"
    espeak-ng -v "$v" -s $((150 + RANDOM % 50)) -p $((25 + RANDOM % 50)) -a $((60 + RANDOM % 60)) \
        -w "$work/talk_raw.wav" "$text"
    # Each talker starts at a different moment and comes round again if the phrases run out.
    sx "$work/talk_raw.wav" "$work/talk_a.wav" pad "0.$((RANDOM % 9))$((RANDOM % 10))" 0.3
    sx "$work/talk_a.wav" "$work/talk_a.wav" "$work/talk_a.wav" "$work/talk_$i.wav" trim 0 11
    talkers+=(-v 0.25 "$work/talk_$i.wav")
done
sx -m "${talkers[@]}" -b 32 -e floating-point "$work/babble.wav"
sx -n -r 22050 -c 1 -b 32 -e floating-point "$work/bed.wav" synth 11 pinknoise \
    highpass 200 lowpass 1200 gain -30
sx -m -v 1 "$work/babble.wav" -v 1 "$work/bed.wav" "$work/crowd_mix.wav" \
    highpass 140 lowpass 1700 reverb 75 50 100 0 25 -2 gain -n -3
sx "$work/crowd_mix.wav" -b 16 "$work/crowd_16.wav" trim 1 9.6
synth loop "$work/crowd_16.wav" "$work/crowd_loop.wav" 8 1.5
level "$work/crowd_loop.wav" "$out/crowd_loop.wav" 22050 -6 -27

# A disappointed "oh" from the stands when a ball lands out.
RANDOM=77
oohs=()
for i in $(seq 1 16); do
    v="${langs[RANDOM % ${#langs[@]}]}+${variants[RANDOM % ${#variants[@]}]}"
    if ((RANDOM % 2)); then word=aw; else word=oh; fi  # no subshell: it would reseed RANDOM
    espeak-ng -v "$v" -s 90 -p $((20 + RANDOM % 60)) -w "$work/ooh_raw.wav" "$word"
    sx "$work/ooh_raw.wav" "$work/ooh_$i.wav" $(trim_ends) gain -6 tempo 0.55 \
        bend 0.15,-$((150 + RANDOM % 200)),0.6 fade q 0.08 $(cut_tail -70 0.4) \
        pad "0.$((RANDOM % 2))$((RANDOM % 10))"
    oohs+=(-v 0.3 "$work/ooh_$i.wav")
done
sx -m "${oohs[@]}" -b 32 -e floating-point "$work/ooh_mix.wav" \
    highpass 150 lowpass 2200 lowpass 2200 pad 0 0.6 reverb 70 50 100 0 20 -2
sx "$work/ooh_mix.wav" "$work/ooh_trim.wav" $(trim_ends) trim 0 1.8 $(cut_tail -70 0.4)
level "$work/ooh_trim.wav" "$out/crowd_out.wav" 22050 -1

# Applause after a rally.
synth applause "$work/applause.wav"
sx "$work/applause.wav" "$work/applause_room.wav" highpass 250 lowpass 8000 pad 0 0.4 \
    reverb 50 50 90 0 10 -3
sx "$work/applause_room.wav" "$work/applause_trim.wav" $(trim_ends 0.4)
level "$work/applause_trim.wav" "$out/crowd_applause.wav" 44100 -1

# -- ball, players and coin ----------------------------------------------------------------
# Struck and bounced in an open stadium: a short, faint room after each sound.
for n in 1 2 3; do
    synth hit "$n" "$work/hit.wav"
    sx "$work/hit.wav" "$work/hit_room.wav" pad 0 0.12 reverb 15 40 25 0 4 -10
    sx "$work/hit_room.wav" "$work/hit_trim.wav" $(cut_tail -60 0.03)
    level "$work/hit_trim.wav" "$out/ball_hit_$n.wav" 44100 -1

    synth bounce "$n" "$work/bounce.wav"
    sx "$work/bounce.wav" "$work/bounce_room.wav" pad 0 0.1 reverb 15 50 25 0 4 -10
    sx "$work/bounce_room.wav" "$work/bounce_trim.wav" $(cut_tail -60 0.03)
    level "$work/bounce_trim.wav" "$out/ball_bounce_$n.wav" 44100 -1

    synth step "$n" "$work/step.wav"
    sx "$work/step.wav" "$work/step_trim.wav" $(cut_tail -60 0.01)
    level "$work/step_trim.wav" "$out/step_$n.wav" 44100 -1 -16.5
done

synth coin "$work/coin.wav"
sx "$work/coin.wav" "$work/coin_trim.wav" $(cut_tail -60 0.1)
level "$work/coin_trim.wav" "$out/coin_spin.wav" 44100 -1

# -- menus ---------------------------------------------------------------------------------
# The button click keeps its own recipe (the desktop audio test knows its 35 ms length).
python3 "$here/make_click_sound.py" "$out/click.wav"

synth counting "$work/counting.wav"
level "$work/counting.wav" "$out/money_counting.wav" 44100 -1 -20

synth flip "$work/flip.wav"
level "$work/flip.wav" "$out/badge_flip.wav" 44100 -1

synth reward "$work/reward.wav"
sx "$work/reward.wav" "$work/reward_room.wav" pad 0 0.3 reverb 30 50 40 0 5 -6
sx "$work/reward_room.wav" "$work/reward_trim.wav" $(cut_tail -60 0.1)
level "$work/reward_trim.wav" "$out/reward_reached.wav" 44100 -1 -16

# The lucky wheel's pointer tick and prize, and the daily reward's claim: made whole by the
# synth (with their small room), peaking at -1 dBFS.
synth wheeltick "$out/wheel_tick.wav"
synth wheelprize "$out/wheel_prize.wav"
synth claim "$out/reward_claim.wav"

# The music is periodic; reverberating two passes and keeping the second lets the room's
# tail from the end of a pass ring on into the start of the next, so the loop has no seam.
synth music "$work/music.wav"
length=$(sox --i -s "$work/music.wav")
sx "$work/music.wav" "$work/music.wav" "$work/music_2.wav"
sx "$work/music_2.wav" -b 32 -e floating-point "$work/music_room.wav" reverb 40 50 70 0 12 -4
sx "$work/music_room.wav" "$work/music_loop.wav" trim "${length}s" "${length}s"
level "$work/music_loop.wav" "$out/menu_music.wav" 22050 -1 -18

echo "make_sounds: wrote $(find "$out" -name '*.wav' | wc -l) files to $out"
