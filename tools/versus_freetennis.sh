#!/usr/bin/env bash
# Skorvell and Free Tennis side by side: both run in one Xvfb at 1280x720 on Mesa's llvmpipe,
# one after the other, each with a match on screen and no sound. Frames are counted at the
# buffer swap by tools/swapcount.c (preloaded); prints the frames, the CPU per drawn frame
# (all threads of the process), the CPU share and the peak RSS of each, and the ratio.
#   tools/versus_freetennis.sh [--seconds N] [--game PATH] [--install]
# --seconds  how long each match is counted (default 20)
# --game     the Skorvell binary (default build/release/skorvell)
# --install  installs Debian's freetennis package with apt-get when it is missing; without
#            it the script installs nothing and stops when the package is not there.
# Needs Xvfb and a C compiler. LP_NUM_THREADS, if set, reaches both games.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
game=build/release/skorvell
install=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --install) install=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "versus_freetennis.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

freetennis=/usr/games/freetennis
if [ ! -x "$freetennis" ]; then
  if [ "$install" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y freetennis >/dev/null
  else
    echo "Free Tennis is not installed: apt-get install freetennis, or run with --install" >&2
    exit 2
  fi
fi
if [ ! -x "$game" ]; then
  echo "no game binary at $game: build it first (scripts/build.sh release)" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }

work=$(mktemp -d /tmp/skorvell-versus-XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/swapcount.so" tools/swapcount.c -ldl

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
unset SDL_VIDEODRIVER

# Skorvell: a returning player starts a quick match on the hard court and the built-in
# player takes the human's side; counting starts with the first rally (SIGUSR1).
cat > "$work/match.skv" <<'EOF'
set-store tutorial_1 1 int
set-store CharacterCreated 1 int
set-store MenuOnboardingCompleted 1 int
set-store reward 21 int
relaunch
wait-for state root == menu within 60
match quick difficulty=1 games=6 sets=3 court=0 enemy=4 tutorial=done
autoplay on 0.8
wait-for state match.state == rally within 120
echo versus: rally
wait 3600
EOF
SDL_AUDIODRIVER=dummy SWAPCOUNT_FILE="$work/skorvell.count" SWAPCOUNT_SKIP=signal \
  LD_PRELOAD="$work/swapcount.so" \
  "$game" --data-dir "$work/save" --size 1280x720 --script "$work/match.skv" \
  >"$work/skorvell.log" 2>&1 &
pid=$!
for _ in $(seq 1200); do
  grep -q "versus: rally" "$work/skorvell.log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "versus: rally" "$work/skorvell.log"; then
  echo "Skorvell did not reach a rally; its log:" >&2
  tail -20 "$work/skorvell.log" >&2
  exit 1
fi
kill -USR1 "$pid"
sleep "$seconds"
sleep 0.6  # the counter writes every half second
cp "$work/skorvell.count" "$work/skorvell.result"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# Free Tennis: straight into a match (player 0 stands, the computer plays); counting starts
# 5 s after its first frame, once the match is on screen.
SWAPCOUNT_FILE="$work/freetennis.count" SWAPCOUNT_SKIP=5 LD_PRELOAD="$work/swapcount.so" \
  "$freetennis" -xres 1280 -yres 720 -nosound -newbie -p0 pete -p1 ivan \
  >"$work/freetennis.log" 2>&1 &
pid=$!
sleep "$(awk -v s="$seconds" 'BEGIN { print s + 5.6 }')"
if [ ! -s "$work/freetennis.count" ]; then
  echo "Free Tennis presented no frames; its log:" >&2
  tail -20 "$work/freetennis.log" >&2
  exit 1
fi
cp "$work/freetennis.count" "$work/freetennis.result"
kill -TERM "$pid" 2>/dev/null || true
sleep 0.5
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

renderer=$(grep -o "GL: .*" "$work/skorvell.log" | head -1 | sed 's/^GL: //')
awk -v renderer="$renderer" -v threads="${LP_NUM_THREADS:-not set, each game as it chooses}" '
  function row(name, f) {
    split(f, v, " ")  # frames F wall W cpu C peak_rss_kib R
    frames[name] = v[2]; wall = v[4]; cpu[name] = v[6]; rss = v[8]
    per[name] = frames[name] > 0 ? cpu[name] / frames[name] * 1000 : 0
    printf "%-12s %7d %8.1f %10.2f ms %7.0f %% %9.1f MiB\n", name, frames[name],
           frames[name] / wall, per[name], cpu[name] / wall * 100, rss / 1024
  }
  BEGIN {
    getline s < ARGV[1]; getline t < ARGV[2]
    printf "1280x720, one Xvfb, %s, LP_NUM_THREADS %s\n", renderer, threads
    printf "%-12s %7s %8s %13s %9s %13s\n", "", "frames", "fps", "CPU/frame", "CPU", "peak RSS"
    row("Skorvell", s); row("Free Tennis", t)
    if (per["Free Tennis"] > 0)
      printf "CPU per drawn frame, Skorvell / Free Tennis: %.2fx\n", per["Skorvell"] / per["Free Tennis"]
    exit
  }' "$work/skorvell.result" "$work/freetennis.result"
