#!/usr/bin/env bash
# Kelunor against GNU units, side by side on the same machine in one run.
#
#  1. Batch: makes a file of typical conversions from the shipped definitions
#     (plain units, quotients, squares and cubes, sums), converts it with
#     kelunor-calc --batch and with units -t in alternation, checks that the
#     two agree in value to 6 significant digits on every conversion, and
#     prints the median times and their ratio.
#  2. Cold start: one conversion from a fresh process each, kelunor-calc X Y
#     against units -t X Y (hyperfine, the data file present), and beside
#     them kelunor-calc --version, the start of the process alone.
#
# Only units that both programs read with the same meaning go into the file.
# Which ones those are is found by running both programs: each unit of the
# definitions file is converted into the default unit of its kind, by
# kelunor-calc and by units -t, one process per unit so that a unit GNU units
# does not know cannot shift the answers of the others.
#
# Usage: bench/compare-units.sh [--calc PATH] [--lines N] [--runs N]
#                               [--cold-runs N] [--seed N] [--work DIR]
#                               [--summary FILE] [--no-cold] [--cpu N|none]
#   --calc     kelunor-calc to measure; its KELUNOR.DEF is the one read
#              (default: build-bench/bin/kelunor-calc, else build/bin/...)
#   --lines    conversions in the batch file (default 20000)
#   --runs     alternating runs of each program on the batch (default 7)
#   --cold-runs  runs of each program for the cold start (default 200)
#   --work     keep the generated files there (default: a temporary directory)
#   --summary  also write the figures as name=value lines to FILE
#   --cpu      the processor both programs are timed on (default: the last
#              one; "none" lets the system place them). On one processor a
#              short run is not moved between processors with cold caches,
#              and both programs meet the same neighbours.
# Exit status: 0 when the results agree, 1 when they do not, 2 for a usage
# error or a missing program.
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
calc="" lines=20000 runs=7 coldruns=200 seed=9 work="" summary="" cold=1 cpu=""
while [ $# -gt 0 ]; do
  case $1 in
    --calc) calc=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cold-runs) coldruns=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --summary) summary=$2; shift 2 ;;
    --no-cold) cold=0; shift ;;
    --cpu) cpu=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "compare-units: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
if [ -z "$calc" ]; then
  for c in "$root/build-bench/bin/kelunor-calc" "$root/build/bin/kelunor-calc"; do
    if [ -x "$c" ]; then calc=$c; break; fi
  done
fi
[ -n "$calc" ] && [ -x "$calc" ] || { echo "compare-units: no kelunor-calc (build first, or give --calc)" >&2; exit 2; }
command -v units >/dev/null || { echo "compare-units: GNU units is not installed (Debian package units)" >&2; exit 2; }
def="$(dirname "$calc")/KELUNOR.DEF"
[ -f "$def" ] || { echo "compare-units: no $def beside kelunor-calc" >&2; exit 2; }

if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  mkdir -p "$work"
fi
jobs=$(nproc 2>/dev/null || echo 4)
[ -n "$cpu" ] || cpu=$((jobs - 1))
pinned=""
if [ "$cpu" != none ] && command -v taskset >/dev/null; then pinned=yes; fi

# --- The units of the definitions file ------------------------------------
# Every "word = ..." and "word!" line, after comments and a leading "kind:".
# Besides them, the usual SI prefixes in full on the SI units written in full.
awk '{
  sub(/[;\047].*/, ""); $0 = tolower($0); sub(/^[ \t]*[a-z$_]+:/, "")
  if (match($0, /^[ \t]*[a-z$_]+[ \t]*[=!]/)) {
    w = substr($0, RSTART, RLENGTH); gsub(/[ \t=!]/, "", w); print w
  }
}' "$def" | sort -u > "$work/words"
awk 'BEGIN { n = split("meter metre gram second ampere newton joule watt pascal volt hertz liter " \
                       "litre byte bit calorie", base, " ")
             split("kilo mega giga milli micro nano centi", pre, " ") }
     { have[$1] = 1 }
     END { for (i = 1; i <= n; i++) if (base[i] in have) for (p in pre) print pre[p] base[i] }' \
  "$work/words" | sort -u > "$work/prefixed"
cat "$work/words" "$work/prefixed" > "$work/candidates"

# --- What kelunor-calc makes of each: value, default unit, kind ------------
sed 's/^/1 /' "$work/candidates" | "$calc" --batch --digits 15 > "$work/cal.kel" || true
paste "$work/candidates" "$work/cal.kel" | awk -F'\t' '
  $2 !~ /^\(/ && $3 != "unknown kind" {
    i = index($2, "  "); print $1 "\t" substr($2, 1, i - 1) "\t" substr($2, i + 2) "\t" $3
  }' > "$work/kel.tsv"   # word, value, default unit, kind

# --- What GNU units makes of each, into the same reference unit ------------
# The reference is the default unit of the kind; where GNU units reads that
# one differently (its names are case-sensitive), synonyms of it are tried.
gnu_convert() {  # lines "have<TAB>want" -> "have<TAB>want<TAB>first line of the answer"
  tr '\t' '\n' | xargs -d '\n' -n 2 -P "$jobs" sh -c \
    'r=$(units -t "$0" "$1" 2>&1 | head -n 1); printf "%s\t%s\t%s\n" "$0" "$1" "$r"'
}
agree_awk='function abs(x) { return x < 0 ? -x : x }
  function same(k, g) { return abs(k - g) <= 1e-7 * abs(k) + 1e-300 }
  function numeric(s) { return s ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/ }'
awk -F'\t' '{ print "1 " $1 "\t" $3 }' "$work/kel.tsv" | gnu_convert > "$work/cal1.gnu"
# Groups where fewer than 70% agree, with the synonyms of their reference.
awk -F'\t' "$agree_awk"'
  NR == FNR { g[$1 "\t" $2] = $3; next }
  { n[$3]++; if (numeric(g["1 " $1 "\t" $3]) && same($2, g["1 " $1 "\t" $3])) ok[$3]++
    if ($2 == 1 && $1 != $3) syn[$3] = syn[$3] " " $1 }
  END { for (d in n) if (ok[d] < 0.7 * n[d] && syn[d] != "") print d "\t" substr(syn[d], 2) }' \
  "$work/cal1.gnu" "$work/kel.tsv" > "$work/retry"
awk -F'\t' 'NR == FNR { syn[$1] = $2; next }
  ($3 in syn) { k = split(syn[$3], s, " "); for (i = 1; i <= k && i <= 4; i++) print "1 " $1 "\t" s[i] }' \
  "$work/retry" "$work/kel.tsv" | gnu_convert > "$work/cal2.gnu"
# Per kind, the reference with the most agreeing units; those units are kept.
awk -F'\t' "$agree_awk"'
  FILENAME == ARGV[1] || FILENAME == ARGV[2] { ans[$1 "\t" $2] = $3; refs[$2] = 1; next }
  { w[++nw] = $1; v[nw] = $2; d[nw] = $3; kind[nw] = $4 }
  END {
    for (i = 1; i <= nw; i++) cand[d[i]] = cand[d[i]] SUBSEP d[i]
    for (i = 1; i <= nw; i++) if (v[i] == 1 && w[i] != d[i]) cand[d[i]] = cand[d[i]] SUBSEP w[i]
    for (g in cand) {
      k = split(substr(cand[g], 2), c, SUBSEP); best = -1
      for (j = 1; j <= k; j++) {
        if (!(c[j] in refs)) continue
        cnt = 0
        for (i = 1; i <= nw; i++) if (d[i] == g) {
          a = ans["1 " w[i] "\t" c[j]]
          if (numeric(a) && same(v[i], a)) cnt++
        }
        if (cnt > best) { best = cnt; ref[g] = c[j] }
      }
    }
    for (i = 1; i <= nw; i++) {
      a = ans["1 " w[i] "\t" ref[d[i]]]
      if (numeric(a) && same(v[i], a)) print w[i] "\t" kind[i]
    }
  }' "$work/cal1.gnu" "$work/cal2.gnu" "$work/kel.tsv" > "$work/pool"
kinds=$(cut -f2 "$work/pool" | sort -u | wc -l)
echo "Units both programs read alike: $(wc -l < "$work/pool") of $(wc -l < "$work/candidates"), in $kinds kinds"

# --- The batch file ---------------------------------------------------------
# "X<TAB>Y" lines for kelunor-calc, the same as alternating lines for units.
awk -F'\t' -v lines="$lines" -v seed="$seed" '
  function pick(k) { return u[k, 1 + int(rand() * n[k])] }
  function num(   r, x) {
    r = rand()
    if (r < 0.25) return 1 + int(rand() * 12)
    if (r < 0.55) return sprintf("%.1f", rand() * 100)
    if (r < 0.85) return sprintf("%.3f", rand() * 10)
    if (r < 0.95) return 1 + int(rand() * 5000)
    return sprintf("%de-%d", 1 + int(rand() * 9), 1 + int(rand() * 4))
  }
  { if (!(($2, 0) in u)) { kinds[++nk] = $2; u[$2, 0] = 1 } u[$2, ++n[$2]] = $1 }
  END {
    srand(seed)
    for (i = 1; i <= nk; i++) if (n[kinds[i]] >= 2) big[++nb] = kinds[i]
    np = split("length/time volume/time mass/volume length/volume energy/time energy/mass " \
               "information/time mass/area", pairs, " ")
    for (i = 1; i <= np; i++) {
      split(pairs[i], ab, "/")
      if (n[ab[1]] >= 2 && n[ab[2]] >= 2) { qa[++nq] = ab[1]; qb[nq] = ab[2] }
    }
    for (line = 0; line < lines; line++) {
      r = rand()
      if (r < 0.20 && nq > 0) {          # a quotient: 3.5 km/hr in mi/hr
        q = 1 + int(rand() * nq)
        x = num() " " pick(qa[q]) "/" pick(qb[q]); y = pick(qa[q]) "/" pick(qb[q])
      } else if (r < 0.30 && n["length"] >= 2) {   # a square or cube of a length
        e = rand() < 0.6 ? 2 : 3
        x = num() " " pick("length") "^" e; y = pick("length") "^" e
      } else if (r < 0.40) {             # a sum: 1 ft + 3 inch in cm
        k = big[1 + int(rand() * nb)]
        x = num() " " pick(k) " + " num() " " pick(k); y = pick(k)
      } else {                           # one unit into another of its kind
        k = big[1 + int(rand() * nb)]
        x = num() " " pick(k); y = pick(k)
      }
      print x "\t" y
    }
  }' "$work/pool" > "$work/batch.kel"
tr '\t' '\n' < "$work/batch.kel" > "$work/batch.gnu"
echo "Batch: $(wc -l < "$work/batch.kel") conversions"

# --- Timing in alternation ---------------------------------------------------
# The timing runs in a subshell that is itself bound to the processor, so
# that the programs inherit it without one more program starting each.
(
  [ -z "$pinned" ] || taskset -cp "$cpu" "$BASHPID" > /dev/null
  # One unmeasured run of each first (it also writes KELUNOR.DAT if needed).
  # Both write their messages to files, as their answers: a terminal's speed
  # is no part of either figure.
  "$calc" --batch < "$work/batch.kel" > /dev/null 2>&1
  units -t < "$work/batch.gnu" > /dev/null 2>&1
  : > "$work/stamps"
  for ((i = 1; i <= runs; i++)); do
    t0=$EPOCHREALTIME
    "$calc" --batch < "$work/batch.kel" > "$work/out.kel" 2> "$work/err.kel"
    t1=$EPOCHREALTIME
    units -t < "$work/batch.gnu" > "$work/out.gnu" 2>&1
    t2=$EPOCHREALTIME
    echo "$t0 $t1 $t2" >> "$work/stamps"
  done
)
awk '{ printf "%.3f %.3f\n", ($2 - $1) * 1000, ($3 - $2) * 1000 }' "$work/stamps" > "$work/times"

# --- Agreement ---------------------------------------------------------------
# Kelunor writes 6 significant digits, GNU units 8: the two agree when they
# differ by no more than the two roundings (half a unit in Kelunor's sixth
# digit, half in the eighth of GNU units), plus a hair for the units whose
# values the two programs know only to 7 digits alike.
if [ "$(wc -l < "$work/out.gnu")" -ne "$(wc -l < "$work/out.kel")" ]; then
  echo "MISMATCH: GNU units wrote $(wc -l < "$work/out.gnu") lines for $(wc -l < "$work/out.kel") conversions" >&2
  exit 1
fi
paste "$work/batch.kel" "$work/out.kel" "$work/out.gnu" | awk -F'\t' '
  function abs(x) { return x < 0 ? -x : x }
  function halfunit(x, digits,   e) { x = abs(x); if (x == 0) return 0
    e = int(log(x) / log(10)); if (10 ^ e > x) e--; if (10 ^ (e + 1) <= x) e++
    return 0.5 * 10 ^ (e - digits + 1) }
  {
    split($3, kz, " "); k = kz[1]; g = $5
    kn = k ~ /^-?[0-9.]+(E-?[0-9]+)?$/; gn = g ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/
    if (!kn || !gn) { if (!kn) konly++; if (!gn) gonly++; next }
    both++
    if (abs(k - g) > 1.0001 * (halfunit(k, 6) + halfunit(g, 8)) + 2e-7 * abs(g)) {
      bad++
      if (bad <= 10) printf "MISMATCH: %s in %s: kelunor %s, units %s\n", $1, $2, k, g
    }
  }
  END {
    printf "Agreement: %d of %d conversions known to both agree to 6 significant digits", both - bad, both
    printf " (kelunor refused %d, units %d)\n", konly, gonly
    exit (bad > 0 || both == 0) ? 1 : 0
  }' || agreed=$?
agreed=${agreed:-0}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
kmed=$(cut -d' ' -f1 "$work/times" | median)
gmed=$(cut -d' ' -f2 "$work/times" | median)
ratio=$(awk -v k="$kmed" -v g="$gmed" 'BEGIN { printf "%.1f", g / k }')
where=${pinned:+ on processor $cpu}
printf 'Batch of %d, median of %d alternating runs%s: kelunor-calc --batch %.1f ms, units -t %.1f ms: %sx faster\n' \
  "$lines" "$runs" "$where" "$kmed" "$gmed" "$ratio"
[ -z "$summary" ] || printf 'batch_kelunor_ms=%s\nbatch_units_ms=%s\nbatch_ratio=%s\nbatch_agree=%s\n' \
  "$kmed" "$gmed" "$ratio" "$([ "$agreed" -eq 0 ] && echo yes || echo no)" > "$summary"

# --- One conversion from a cold process --------------------------------------
if [ "$cold" -eq 1 ]; then
  command -v hyperfine >/dev/null || { echo "compare-units: hyperfine is not installed" >&2; exit 2; }
  x="3.5 km/hr" y="mi/hr"
  [ "$("$calc" "$x" "$y" | cut -f1)" != "" ] || { echo "compare-units: kelunor-calc cannot convert $x" >&2; exit 1; }
  pin=()
  [ -z "$pinned" ] || pin=(taskset -c "$cpu")  # hyperfine starts the programs, bound as it is
  "${pin[@]}" hyperfine -N --warmup 10 --runs "$coldruns" --style none --export-json "$work/cold.json" \
    "$calc '$x' '$y'" "units -t '$x' '$y'" "$calc --version" > /dev/null 2> "$work/hyperfine.err" ||
    { cat "$work/hyperfine.err" >&2; exit 2; }
  # The medians, in the order of the commands. The third is kelunor-calc's
  # start alone, its libraries loaded and nothing read: the floor under
  # every conversion from a cold process.
  read -r kc gc vc < <(tr ',' '\n' < "$work/cold.json" | awk -F: '/"median"/ { printf "%s ", $2 * 1000 } END { print "" }')
  cratio=$(awk -v k="$kc" -v g="$gc" 'BEGIN { printf "%.2f", k / g }')
  vratio=$(awk -v v="$vc" -v g="$gc" 'BEGIN { printf "%.2f", v / g }')
  printf 'One conversion from a cold process, median of %d%s: kelunor-calc %.2f ms, units -t %.2f ms: %s of its time\n' \
    "$coldruns" "$where" "$kc" "$gc" "$cratio"
  printf 'Its start alone (kelunor-calc --version): %.2f ms, %s of units'"'"' time\n' "$vc" "$vratio"
  [ -z "$summary" ] || printf 'cold_kelunor_ms=%s\ncold_units_ms=%s\ncold_ratio=%s\ncold_start_ms=%s\ncold_start_ratio=%s\n' \
    "$kc" "$gc" "$cratio" "$vc" "$vratio" >> "$summary"
fi
exit "$agreed"
