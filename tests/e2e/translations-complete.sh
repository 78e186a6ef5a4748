#!/usr/bin/env bash
# Each catalogue (.ts) holds a finished translation of every text the sources mark: lupdate,
# run on a copy, finds nothing new and nothing unfinished.
# Usage: translations-complete.sh LUPDATE "CATALOGUE.ts;..." SOURCE...
set -uo pipefail
lupdate=$1
IFS=';' read -r -a catalogues <<<"$2"
shift 2
source "$(dirname "$0")/common.sh"

for catalogue in "${catalogues[@]}"; do
  copy=$work/$(basename "$catalogue")
  cp "$catalogue" "$copy"
  "$lupdate" -silent -locations none "$@" -ts "$copy" >"$work/lupdate" 2>&1 ||
    { cat "$work/lupdate"; fail "lupdate on $(basename "$catalogue")"; continue; }
  unfinished=$(python3 - "$copy" <<'PY'
import sys, xml.etree.ElementTree as ET
for message in ET.parse(sys.argv[1]).getroot().iter("message"):
    translation = message.find("translation")
    if translation.get("type") == "unfinished" or not (translation.text or "").strip():
        print("  " + repr(message.find("source").text))
PY
)
  [ -z "$unfinished" ] || fail "$(basename "$catalogue") lacks:"$'\n'"$unfinished"
  cmp -s "$catalogue" "$copy" || echo "note: lupdate would rewrite $(basename "$catalogue") (cmake --build BUILD --target res_lupdate)"
done
[ "$failures" -eq 0 ] && echo "every marked text is translated in ${#catalogues[@]} catalogue(s)"
[ "$failures" -eq 0 ]
