#!/usr/bin/env python3
"""Writes the league's venue calendar, resources/config/ZorudaVenues.txt.

A venue starts every Monday at 00:00 and lasts the week; the cities go round in a fixed
order. The file is all cities first, then all start dates, every part ended by ";" and on
a line of its own; the dates are written day. month. year (the Slovak way the game reads).
The calendar runs from the first Monday of 2024 to the end of 2049, so the league never
runs out on a player.

    python3 tools/make_league_calendar.py
"""
import datetime
import pathlib

CITIES = [
    "Bratislava", "Lisbon", "Melbourne", "Montreal", "Vienna", "Buenos Aires",
    "Copenhagen", "Cape Town", "Kyoto", "Marseille", "Santiago", "Helsinki", "Auckland",
    "Seville", "Prague", "Vancouver", "Naples", "Istanbul", "Rotterdam", "Singapore",
    "Budapest", "Marrakesh", "Edinburgh", "Rio de Janeiro", "Dubrovnik", "San Diego",
]

FIRST = datetime.date(2024, 1, 1)  # a Monday
LAST_YEAR = 2049


def main():
    starts = []
    day = FIRST
    while day.year <= LAST_YEAR:
        starts.append(day)
        day += datetime.timedelta(days=7)
    cities = [CITIES[k % len(CITIES)] for k in range(len(starts))]
    lines = [c + ";" for c in cities]
    lines += ["%d. %d. %d;" % (d.day, d.month, d.year) for d in starts]
    out = pathlib.Path(__file__).resolve().parent.parent / "resources/config/ZorudaVenues.txt"
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print("%s: %d venues, %s to %s" % (out.name, len(starts), starts[0], starts[-1]))


if __name__ == "__main__":
    main()
