"""Shapes every art module draws with."""
import math


def star(cx, cy, r_out, r_in, points, rot=0.0):
    """The points of a star of `points` tips about (cx, cy), its first tip straight up, turned by rot."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points - math.pi / 2
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)
