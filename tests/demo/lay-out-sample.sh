#!/bin/sh
# Lays out the sample installation of the door in directory $1: the one that
# `make demo` plays and that `make install` puts in share/zarvo/sample/. Its
# names are relative to the door's directory, so a copy plays anywhere.
set -eu

SAMPLE=$1
mkdir -p "$SAMPLE"

# Writes the remaining arguments as the lines of file $1, each ended by CR LF.
write_lines() {
  file=$1
  shift
  : >"$SAMPLE/$file"
  for line in "$@"; do
    printf '%s\r\n' "$line" >>"$SAMPLE/$file"
  done
}

# DOOR.CFG: drop file DOOR.SYS found in the door's directory itself, logs and
# bulletins there too, keyboard timeout of 5 minutes.
write_lines DOOR.CFG 1 '.\' "The Demo Board" Demo Sysop NO 15 1 '.\' \
  BULLETIN.TXT BULLETIN.ANS 5

# ZARVO.DAT: combination 17 42 73, the prize, stethoscope on, scrambler off,
# ten attempts per visit.
write_lines ZARVO.DAT 17 42 73 "Gold Bars" Y N 10
write_lines ZARVO.SYS CLOSED
write_lines LASTPLAY.DAT "NOBODY YET"
: >"$SAMPLE/LOCKOUT.LST"

# DOOR.SYS as a BBS would leave it for a caller on COM1 at 2400 bps with an
# hour left and ANSI graphics: 52 lines, of which the door reads 1 (port),
# 2 (speed), 10 (name), 11 (city), 19 (minutes left) and 20 (graphics).
write_lines DOOR.SYS \
  "COM1:" 2400 8 1 N Y Y Y 1 "DEMO CALLER" \
  "ANYTOWN, USA" "555-0100" "555-0101" SECRET 10 5 "03-07-1992" 3600 60 GR \
  23 Y "" "" "" 0 "12-31-1999" "" "" "" \
  "" "" "" "" "" "" "" "" "" "" \
  "" "" "" "" "" "" "" "" "" "" \
  "" ""
