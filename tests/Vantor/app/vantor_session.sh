#!/bin/sh
# Runs one Vantor session under an X display, as an operator would:
#   vantor_session.sh <vantor> <project> logon <user> <password>   log on, then end with SIGTERM
#   vantor_session.sh <vantor> <project> cancel                    SIGTERM while the logon dialog is up
#   vantor_session.sh <vantor> <project> shot <user> <password> <png> <seconds>...
#                                     log on, then grab the screen into <png>-<seconds>.png at each
#                                     time after the page is shown
# With VANTOR_SESSION_CLIENT set, that program is run with the arguments in
# VANTOR_SESSION_CLIENT_ARGS once the runtime serves requests after the
# logon, its output prefixed "client: ".
# With VANTOR_SESSION_CLICK set to "<x> <y>", the operator clicks there once
# the page is shown (a page button, say) and the shots are timed from when
# the screen has answered the click.
# With VANTOR_SESSION_LOGS naming a folder, the logon is looked for in the
# daily log there rather than in the current folder.
# With VANTOR_SESSION_UNTIL naming a file, the runtime stays up after the
# logon until that file exists (at most two minutes).
# Prints "exit=<code>" last; a session that could not be played through
# prints what it waited for and "exit=failed".
vantor=$1 project=$2 mode=$3
here=$(dirname "$0")
"$vantor" "$project" &
pid=$!
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantor-session.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# Ends the runtime and the session with one line saying what went wrong.
fail() {
  echo "session: $1"
  kill -TERM $pid 2>/dev/null
  wait $pid
  echo "exit=failed"
  exit 1
}

# The screen as raw pixels, comparable byte for byte.
grab() { import -window root "ppm:$1"; }

# Grabs until the screen differs from <before> and then holds still from
# one grab to the next: the runtime has painted what it shows. Two minutes
# only a stuck runtime takes.
settled() {
  before=$1 what=$2
  deadline=$(($(date +%s) + 120))
  grab "$scratch/last.ppm"
  changed=
  while :; do
    grab "$scratch/now.ppm"
    if [ -n "$changed" ] && cmp -s "$scratch/now.ppm" "$scratch/last.ppm"; then
      return 0
    fi
    if [ -z "$changed" ] && ! cmp -s "$scratch/now.ppm" "$before"; then
      changed=yes
    fi
    if [ "$(date +%s)" -ge "$deadline" ]; then
      if [ -z "$changed" ]; then
        fail "the screen did not change from $what within 120 s"
      fi
      fail "the screen kept changing after $what for 120 s ($(identify -format '%k colours' "$scratch/now.ppm" 2>/dev/null))"
    fi
    mv "$scratch/now.ppm" "$scratch/last.ppm"
  done
}

# The request service is up once its answer semaphore exists: the runtime
# makes it after the block and the request semaphore, and after it has
# taken the station port.
serving() {
  deadline=$(($(date +%s) + 120))
  until ls "${TMPDIR:-/tmp}"/qipc_systemsem_LindrelTimeMemoryMessageServiceSemaphoredone* >/dev/null 2>&1; do
    kill -0 $pid 2>/dev/null || fail "the runtime ended before it served requests"
    [ "$(date +%s)" -lt "$deadline" ] \
      || fail "the runtime's request service was not up within 120 s (no answer semaphore key file in ${TMPDIR:-/tmp}: $(ls "${TMPDIR:-/tmp}" | tr '\n' ' '))"
    sleep 0.2
  done
}

if [ "$mode" = cancel ]; then
  xdotool search --sync --name "User Login" > /dev/null
  sleep 0.3
fi
if [ "$mode" = logon ] || [ "$mode" = shot ]; then
  if [ "$mode" = shot ]; then
    xdotool search --sync --name "User Login" > /dev/null
    grab "$scratch/logon.ppm"
  fi
  said=$("$here/../../../scripts/vantor-logon.sh" "$4" "$5" "${VANTOR_SESSION_LOGS:-.}") || fail "$said"
  [ -n "$said" ] && echo "$said"
  if [ "$mode" = shot ]; then
    settled "$scratch/logon.ppm" "the logon dialog"
  fi
  if [ -n "$VANTOR_SESSION_CLIENT" ]; then
    serving
    # shellcheck disable=SC2086
    timeout 120 "$VANTOR_SESSION_CLIENT" $VANTOR_SESSION_CLIENT_ARGS | sed 's/^/client: /'
  fi
  if [ -n "$VANTOR_SESSION_UNTIL" ]; then
    deadline=$(($(date +%s) + 120))
    while [ ! -e "$VANTOR_SESSION_UNTIL" ]; do
      if [ "$(date +%s)" -ge "$deadline" ]; then
        echo "session: $VANTOR_SESSION_UNTIL did not appear within 120 s; the runtime is ended"
        break
      fi
      sleep 0.2
    done
  fi
  if [ -n "$VANTOR_SESSION_CLICK" ]; then
    [ "$mode" = shot ] || settled "$scratch/none.ppm" "the logon"
    grab "$scratch/page.ppm"
    # shellcheck disable=SC2086
    xdotool mousemove $VANTOR_SESSION_CLICK click 1
    settled "$scratch/page.ppm" "the click at $VANTOR_SESSION_CLICK"
  fi
fi
if [ "$mode" = shot ]; then
  png=$6
  shift 6
  start=$(date +%s.%N)
  for at in "$@"; do
    now=$(date +%s.%N)
    left=$(awk "BEGIN { d = $start + $at - $now; print (d > 0 ? d : 0) }")
    sleep "$left"
    import -window root "$png-$at.png"
  done
fi
kill -TERM $pid
wait $pid
echo "exit=$?"
