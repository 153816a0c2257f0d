# Sourced by the end-to-end scripts: the window of the shipped curtain-call season 3 in the
# calendar under "$assets" (Unix seconds `start` and `end`), the calendar's last end (`last`), and
# `iso` to write an instant as ISO-8601 UTC.
rows="$assets/JsonFiles/EventSchedule.json"
season3="$(grep -o '"index": 4003[^}]*' "$rows")"
start="$(echo "$season3" | sed -n 's/.*"startTimestamp": \([0-9]*\).*/\1/p')"
end="$(echo "$season3" | sed -n 's/.*"endTimestamp": \([0-9]*\).*/\1/p')"
last="$(grep -o '"endTimestamp": [0-9]*' "$rows" | sed 's/[^0-9]//g' | sort -n | tail -1)"
iso() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }
