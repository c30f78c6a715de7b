#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/ from a small sample database,
# the window file and a few texts of each kind the targets read. Run it
# after a change to a file format; commit what it writes.
#   scripts/fuzz-corpus.sh [BUILD]   (BUILD: a build folder with tqdata)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
out="$top/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/tqdata" sample "$work/db" --scale small --period 12-02 --year 27 >/dev/null 2>&1
rm -rf "$out"
mkdir -p "$out"

seed() { # target name, then the bytes on standard input
  mkdir -p "$out/$1"
  head -c 4096 >"$out/$1/$2"
}

# Files of the database: the first byte picks the file by its place among
# the lower-case names of the database target's own small database (its
# flight files with records, and the tables), as the target orders them.
names=(airlcity.dta airlequi.dta atlanta!.flt burbank!.flt citypair.dta dalla-in.flt denver!!.flt distance.dta
  equipair.dta fltdate.dat los!a-bu.flt)
pick() { # lower-case name -> its place
  for i in "${!names[@]}"; do [ "${names[$i]}" = "$1" ] && echo "$i" && return; done
}
for file in fltdate.dat citypair.dta airlcity.dta airlequi.dta equipair.dta denver!!.flt atlanta!.flt burbank!.flt distance.dta; do
  real="$(cd "$work/db" && ls | grep -ixF "$file" | head -1 || true)"
  [ -n "$real" ] || continue
  place="$(pick "$file")"
  { printf "\\$(printf '%03o' "$((place % 256))")"; cat "$work/db/$real"; } | seed data_database_fuzz "$file"
  case "$file" in
    *.flt) seed data_flight_file_fuzz "$file" <"$work/db/$real" ;;
    fltdate.dat | distance.dta) seed data_small_files_fuzz "$file" <"$work/db/$real" ;;
    *) seed data_index_fuzz "$file" <"$work/db/$real" ;;
  esac
done

# Rows of flights.csv, as the sample dumps them.
"$build/bin/tqdata" dump "$work/db" >"$work/flights.csv" 2>/dev/null || true
tail -n +2 "$work/flights.csv" | head -n 40 >"$work/rows.csv"
sed -n '41,80p' "$work/flights.csv" >"$work/rows2.csv"
{ printf '\x10'; cat "$work/rows.csv"; } | seed tqdata_build_fuzz rows
{ printf '\x2b'; cat "$work/rows2.csv"; } | seed tqdata_build_fuzz rows2
{ printf '\x10'; printf 'DENVER,ATLANTA,X67,23:50,01:10,DEL,100,M80,S\nBOSTON-ALL,ATLANTA,135,08:00,10:00,AAL,99,72S,B\n'; } |
  seed tqdata_build_fuzz edges
cat "$work/flights.csv" | seed data_database_fuzz flights.csv

# Schedule files: the start of the sample's export (header, carrier, legs
# of an airline and a partner), gzip-compressed, with CRLF line ends, and
# without line ends.
"$build/bin/tqdata" export "$work/db" "$work/db.ssim" >/dev/null 2>&1
head -c 4000 "$work/db.ssim" | seed tools_schedule_fuzz export
grep -m 3 -B 1 -A 1 '^4' "$work/db.ssim" | grep -v '^--' >"$work/partner" || true
{ head -n 10 "$work/db.ssim"; cat "$work/partner"; } | head -c 4000 | seed tools_schedule_fuzz partner
head -c 4000 "$work/db.ssim" | gzip -n | seed tools_schedule_fuzz gzip
head -n 12 "$work/db.ssim" | sed 's/$/\r/' | head -c 4000 | seed tools_schedule_fuzz crlf
head -n 12 "$work/db.ssim" | tr -d '\n' | head -c 4000 | seed tools_schedule_fuzz blocks
head -n 10 "$work/db.ssim" | sed '6s/^2L/2U/' | head -c 4000 | seed tools_schedule_fuzz utc

# Queries over rows, for the search.
query() { # name, arguments (one a line), rows
  { printf '%s' "$2"; printf '\0'; cat "$3"; } | seed search_fuzz "$1"
}
printf 'DENVER,ATLANTA,,08:00,10:00,DEL,100,M80,L\nDALLAS-INT,ATLANTA,,07:00,08:30,AAL,200,M80,\nDENVER,DALLAS-INT,,09:30,10:45,AAL,201,M80,\n' >"$work/tiny.csv"
query nonstop $'--to\nDENVER\n--from\nATLANTA\n--date\n12-23-26\n--time\n8A' "$work/tiny.csv"
query onestop $'--to\nDENVER\n--from\nATLANTA\n--date\n12-23\n--time\n7A\n--one-stop\n--plane-change\n--interline\n--alternatives\n--late' "$work/tiny.csv"
query arrive $'--to\nDEN\n--from\nATL\n--day\nWED\n--time\n11A\n--arrive\n--one-stop\n--avoid-city\nCHICAGO-ALL\n--prefer-airline\nAAL\n--json' "$work/tiny.csv"
query sample $'--to\nCHICAGO-ALL\n--from\nNEW YORK-ALL\n--date\n1-5\n--time\n9A' "$work/rows.csv"

# The command lines of tqdata and tqfind.
args() { printf '%s' "$2" | seed command_lines_fuzz "$1"; }
args check $'check\ndb'
args dump $'dump\n/nonexistent\n--city\nDENVER'
args dump_db $'dump\ndb\n--city\nDENVER\n--records'
args build $'build\nsrc\nout\n--period\n01-03\n--year\n89'
args sample $'sample\nout\n--seed\n7\n--scale\nsmall'
args help $'--help'
args tqfind $'--to\nDENVER\n--from\nCHICAGO-OHARE\n--time\n9A\n--one-stop'

# The settings from the environment: TQ_TODAY, TQ_PRINTER, TQ_DRIVE_B, then
# a name to resolve.
env_seed() { printf "$2" | seed environment_fuzz "$1"; }
env_seed plain '12-22-2026\0PRINTER.TXT\0B'
env_seed pipe '02-29-2024\0|lp -d office\0/media/floppy'
env_seed redirect '1-1-1990\0|cat > out.txt\0../B'
env_seed bad '13-40-99\0\0'
env_seed today '12-22-2026'
env_seed printer '\0lp -d office > page.txt'
env_seed drive_b '\0\0B\0FLTDATE.DAT'

# The session record.
printf 'window=tq.win\nmacro={Ctrl-2}\n' | seed session_record_fuzz record
printf 'macro=TQMAIN\nwindow=TQ.WIN\n' | seed session_record_fuzz upper
printf 'window=missing.win\n' | seed session_record_fuzz missing

# Dates and times: two bytes of today, then the field texts.
for text in '12-25-26' '1/5' '25' '2-29-28' ' 7' 'FRI' 'WEDNESDAY' '8A' '12:30P' '1200'; do
  name="$(printf '%s' "$text" | tr -c 'A-Za-z0-9' '_')"
  { printf '\x34\x12'; printf '%s' "$text"; } | seed dates_fuzz "$name"
done

# Terminal input: the first byte cuts it into reads.
keys() { printf "$2" | seed keys_fuzz "$1"; }
keys arrows '\x01\x1b[A\x1b[B\x1b[C\x1b[D\x1bOH\x1b[F'
keys functions '\x03\x1bOP\x1bOQ\x1b[15~\x1b[21~\x1b[24~'
keys paste '\x02\x1b[200~DENVER\tBOSTON\r\x1b[201~'
keys alt '\x04\x1bp\x1bP\x1bx\x1b'
keys utf8 '\x01\xc3\xa9\xe2\x94\x80\xc2'

# Screen-manager commands (half keys, half command text) and the window file.
grep -rhoE '"~[A-Z]=[^"]*/"' "$top/src" | tr -d '"' | sort -u | head -n 60 >"$work/commands"
n=0
while IFS= read -r command; do
  n=$((n + 1))
  { printf '%s' "$command" | tr '~/A-Z' 'ABCDEFGHIJ'; printf '%s' "$command"; } | seed popup_command_fuzz "command$n"
done <"$work/commands"
awk -v dir="$work/win" 'BEGIN { n = 0; system("mkdir -p " dir) }
  /^(menu|window|help|screen|text) / { n++ } { if (n) print > (dir "/" n) }' "$top/resources/tq.win"
for piece in "$work"/win/*; do seed window_file_fuzz "piece$(basename "$piece")" <"$piece"; done
seed window_file_fuzz whole <"$top/resources/tq.win"
# The start programs' command lines, the session record's place (flags,
# then TQ_SESSION, XDG_RUNTIME_DIR and the terminal, NUL between) and the
# names of a data folder (entries led by their kind, tab between, then the
# DOS names looked up, a line each).
start() { printf -- "$2" | seed start_command_lines_fuzz "$1"; }
start help '--help'
start mono 'MONO'
start unload 'u='
start blanks 'MONO\n\nx y'
place() { printf -- "$2" | seed session_path_fuzz "$1"; }
place explicit_none '\x01\0\0/dev/pts/3'
place runtime '\x04\0\0/dev/pts/7'
place explicit '\x01/tmp/tq-session\0\0'
place not_a_folder '\x02\0file\0/dev/tty1'
names() { printf -- "$2" | seed data_folder_names_fuzz "$1"; }
names twins '\x00citypair.dta\t\x00CITYPAIR.DTA\t\x02mono.inf\t\x03fltdate.dat\t\x04PRINTER.TXT\t\x01A\nCITYPAIR.DTA\nmono.inf\nFLTDATE.DAT\nprinter.txt\nA\\DENVER!!.FLT\nB:citypair.dta\n..\\x'
names bytes '\x00caf\xe9.flt\t\x00CAF\xc9.FLT\t\x02\xff\xfe\ncaf\xe9.flt\nCAF\xe9.FLT\n\xff\xfe\n'

# The terminal: rows, columns, locale and terminal type, a line to draw,
# then the keyboard's bytes.
term() { printf -- "$2" | seed terminal_fuzz "$1"; }
term keys '\x19\x4f\x01\x00TQ FLIGHT GUIDE\n\x1b[A\x1b[200~z\x1b[201~\x1b[1;5H\xc3\xa9\x1bp'
term small '\x0a\x27\x00\x02MAIN MENU\n\x1bOP\x1b[24~q'
term asked '\x00\x00\xfa\x03\xb3\xc4\n\x1b'
term locale '\x19\x4f\xc8\x00C.UTF-8\n\xe2\x94\x80\x7f\x08\r'

echo "seeds written to $out" >&2
