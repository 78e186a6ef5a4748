#!/usr/bin/env bash
# The language of what the real program says: its own texts and the system's reasons in one
# language, before the toolkit starts and after it (LANG=de_DE.UTF-8: German throughout;
# LANGUAGE=en:de: English throughout, English needing no catalogue), and a damaged catalogue
# neither crashes it nor is used: the texts fall back to English with one line on stderr.
# Usage: messages-language.sh PATH-TO-Ravelin
set -uo pipefail
exe=$1
here=$(dirname "$0")
. "$here/common.sh"

# The German locale is made here, not on the machine: scripts/install-deps brings its sources
# (locales) and the C library's German texts (libc-l10n).
command -v localedef >/dev/null && [ -e /usr/share/i18n/locales/de_DE ] ||
  { echo "FAIL: localedef or the de_DE locale source is missing (make test installs locales)"; exit 1; }
[ -e /usr/share/locale/de/LC_MESSAGES/libc.mo ] ||
  { echo "FAIL: the C library's German texts are missing (make test installs libc-l10n)"; exit 1; }
mkdir -p "$work/locale"
# localedef fails on mere warnings: what counts is the locale it wrote.
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1
[ -e "$work/locale/de_DE.UTF-8/LC_MESSAGES" ] || { echo "FAIL: localedef de_DE.UTF-8"; exit 1; }
export LOCPATH=$work/locale
unset LC_ALL LC_MESSAGES LANGUAGE

# The system's reason for a list of ports that is not a directory, before the toolkit starts (a
# --port without its value) and after it (the port cannot be found).
cat > "$work/unreadable-list" <<'INSIDE'
rm -r /proc/sys/dev/parport && echo x > /proc/sys/dev/parport
"$1" --port 2>&1
QT_QPA_PLATFORM=offscreen timeout 5 "$1" 2>&1 | grep "kernel's list\|Liste der"
INSIDE
said() { "$here/with-fake-port" bash "$work/unreadable-list" "$exe"; }
if "$here/with-fake-port" true >/dev/null 2>&1; then
  german=$(LANG=de_DE.UTF-8 said)
  [ "$(grep -c 'Ist kein Verzeichnis' <<< "$german")" = 2 ] && ! grep -q 'Not a directory' <<< "$german" &&
    pass "LANG=de_DE.UTF-8: the system's reason is German before and after the toolkit starts" ||
    fail "LANG=de_DE.UTF-8, the reasons are not German throughout: $german"
  english=$(LANGUAGE=en:de LANG=de_DE.UTF-8 said)
  [ "$(grep -c 'Not a directory' <<< "$english")" = 2 ] && grep -q '^Ravelin: Missing value' <<< "$english" &&
    ! grep -q 'Verzeichnis\|Fehlend\|Liste' <<< "$english" &&
    pass "LANGUAGE=en:de: English throughout, the system's reasons too" ||
    fail "LANGUAGE=en:de is not English throughout: $english"
else
  echo "note: no mount namespace here, the system's reasons are not looked at"
fi

# The command line alone needs no port: a copy of the program beside a catalogue of its own.
mkdir -p "$work/bin/translations"
cp "$exe" "$work/bin/Ravelin"
catalogue=$(dirname "$exe")/translations/ravelin_de.qm
[ -s "$catalogue" ] || { fail "no catalogue beside $exe"; exit 1; }
help_line() { "$work/bin/Ravelin" --help 2>"$work/err" | sed -n 2p; }
cp "$catalogue" "$work/bin/translations/"
[ "$(LANGUAGE=fr:de LANG=fr_FR.UTF-8 help_line)" = "Bedienfeld für einen Schrittmotor mit vier Spulen am Parallelport." ] &&
  pass "LANGUAGE=fr:de: German, the first language with a catalogue" || fail "LANGUAGE=fr:de is not German"
[ "$(LANGUAGE=en:de LANG=de_DE.UTF-8 help_line)" = "Control panel for a four-coil stepper motor on the parallel port." ] &&
  pass "LANGUAGE=en:de: English, which needs no catalogue" || fail "LANGUAGE=en:de is not English"

# Damaged catalogues (the unit test TranslationTest tries thousands): a byte changed in a text,
# cut short, emptied, and garbage.
size=$(stat -c %s "$catalogue")
damage() { # offset value
  cp "$catalogue" "$work/bin/translations/ravelin_de.qm"
  printf "$(printf '\\x%02x' "$2")" | dd of="$work/bin/translations/ravelin_de.qm" bs=1 seek="$1" conv=notrunc status=none
}
cases=("text:damage $((size / 2)) 0x5a"
       "cut short:head -c $((size / 3)) $catalogue > $work/bin/translations/ravelin_de.qm"
       "empty:: > $work/bin/translations/ravelin_de.qm"
       "garbage:head -c $size /dev/urandom > $work/bin/translations/ravelin_de.qm")
for c in "${cases[@]}"; do
  name=${c%%:*}
  eval "${c#*:}"
  out=$(LANG=de_DE.UTF-8 "$work/bin/Ravelin" --help 2>"$work/err")
  status=$?
  if [ $status -eq 0 ] && [ "$(sed -n 2p <<< "$out")" = "Control panel for a four-coil stepper motor on the parallel port." ] &&
     [ "$(wc -l < "$work/err")" = 1 ] &&
     grep -q "^Ravelin: the translation catalogue $work/bin/translations/ravelin_de.qm is damaged" "$work/err"; then
    pass "a damaged catalogue ($name): English, and one line on stderr"
  else
    fail "a damaged catalogue ($name): status $status, $(sed -n 2p <<< "$out"), stderr: $(cat "$work/err")"
  fi
done

[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
