#!/usr/bin/env python3
"""Writes the six celebration animations (Lottie JSON, 220 x 220, 30 frames
a second) into resources/image/.

    tools/assets/make_celebrations.py [OUTPUT_FOLDER]

Each animation lasts a little longer than the celebration stays on screen
(3.3 s), so it plays once. The particles come from a seeded random generator:
the output is the same on every run.
"""

import json
import math
import os
import random
import sys

from lottie import (EASE_IN, EASE_IN_OUT, EASE_OUT, LINEAR, OVERSHOOT, QUAD_OUT, ellipse, fill, group,
                    composition, keys, path, rect, shape_layer, star, stroke, trim)

RATE = 30
FRAMES = 105  # 3.5 s
SIZE = 220
CENTRE = (SIZE / 2, SIZE / 2)

CONFETTI_COLOURS = ["#F43F5E", "#F59E0B", "#10B981", "#3B82F6", "#8B5CF6", "#EC4899", "#FACC15", "#06B6D4"]


def seconds(value):
    return value * RATE


# Confetti ----------------------------------------------------------------------

def confetti_piece(rng, origin, launch, colour, end=FRAMES):
    """One piece thrown from `origin` at frame `launch`: it rises on a parabola,
    then flutters down slowly, spinning and flipping, and fades at the end."""
    angle = math.radians(rng.uniform(-160, -20))
    speed = rng.uniform(180, 360)
    gravity = 620.0
    vx, vy = speed * math.cos(angle), speed * math.sin(angle)
    rise = -vy / gravity                     # seconds to the top of the arc
    height = vy * vy / (2 * gravity)
    apex = launch + seconds(rise)
    drift = vx * rise * 0.95
    fall_speed = rng.uniform(38, 62)         # pixels a second once the air holds it
    fade_from = end - rng.uniform(12, 24)

    sway = rng.uniform(4, 8)
    x_keys = [(launch, [origin[0], origin[1]], EASE_OUT), (apex + 6, [origin[0] + drift, origin[1]], EASE_IN_OUT)]
    frame, side = apex + 6, 1
    while frame < end:
        frame += rng.uniform(12, 16)
        side = -side
        x_keys.append((frame, [origin[0] + drift + side * sway + drift * 0.08 * (frame - apex) / RATE, origin[1]],
                       EASE_IN_OUT))
    y_keys = [(launch, [0, 0], QUAD_OUT), (apex, [0, -height], EASE_IN),
              (apex + 5, [0, -height + 3], LINEAR),
              (end, [0, -height + 3 + fall_speed * (end - apex - 5) / RATE])]

    spin = rng.choice([-1, 1]) * rng.uniform(200, 540) * (end - launch) / RATE / 3
    flip_period = rng.uniform(8, 14)
    flip = []
    frame, narrow = launch, False
    while frame < end + flip_period:
        flip.append((frame, [100, 30 if narrow else 100], EASE_IN_OUT))
        narrow = not narrow
        frame += flip_period

    kind = rng.random()
    if kind < 0.55:
        shape = rect([rng.uniform(9, 12), rng.uniform(5, 6.5)], roundness=1)
    elif kind < 0.8:
        diameter = rng.uniform(6, 8)
        shape = ellipse([diameter, diameter])
    else:
        shape = path([[-5, 4], [0, -5], [5, 4]], closed=True)

    piece = group([shape, fill(colour)], "piece", rotation=keys([(launch, 0), (end, spin)], LINEAR), scale=keys(flip))
    fall = group([piece], "fall", position=keys(y_keys))
    return group([fall], "confetti", position=keys(x_keys),
                 opacity=keys([(launch, 0, LINEAR), (launch + 1, 100, LINEAR), (fade_from, 100, EASE_IN), (end, 0)]))


def pop_ring(centre, start, colour, radius_from, radius_to, width=4, frames=12):
    """A ring that widens and fades: the crack of a burst."""
    size = keys([(start, [radius_from * 2] * 2, EASE_OUT), (start + frames, [radius_to * 2] * 2)])
    return group([ellipse(size), stroke(colour, keys([(start, width), (start + frames, 1)]))], "ring",
                 position=centre, opacity=keys([(start, 90, EASE_IN), (start + frames, 0)]))


def celebration():
    rng = random.Random(20240601)
    origin = (110, 132)
    pieces = [confetti_piece(rng, origin, rng.uniform(0, 5), CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)])
              for i in range(44)]
    layers = [shape_layer("confetti", pieces, 0, FRAMES),
              shape_layer("pop", [pop_ring(origin, 0, "#FACC15", 6, 46, 5, 11)], 0, 14)]
    return composition("Confetti burst", layers, FRAMES)


# Fireworks ---------------------------------------------------------------------

def rocket(x, top, start, colour):
    """A spark rising from below the box to where its burst opens at `start`."""
    lift = max(start - 13, 0)
    tail = group([path([[0, 0], [0, 18]]), stroke(colour, 2.5, 55, cap=2)], "tail")
    head = group([ellipse([5, 5]), fill("#FFF7D6")], "head")
    return group([head, tail], "rocket",
                 position=keys([(lift, [x, SIZE + 20], EASE_OUT), (start, [x, top])]),
                 opacity=keys([(lift, 100, LINEAR), (start - 1, 100, LINEAR), (start, 0)]))


def burst(rng, centre, start, colours, rays=14, radius=52, outline=None, style="rays"):
    """A firework opening at `centre` on frame `start`: a flash, then rays (or
    a ring of stars) flying out, whose sparks droop, twinkle and fade."""
    cx, cy = centre
    items = []
    for i in range(rays):
        angle = 2 * math.pi * (i + rng.uniform(-0.15, 0.15)) / rays
        reach = radius * rng.uniform(0.85, 1.08)
        tip = [math.cos(angle) * reach, math.sin(angle) * reach]
        colour = colours[i % len(colours)]
        spark_size = rng.uniform(4.5, 6.5)

        if style == "rays":
            drawn = [path([[0, 0], tip]),
                     trim(keys([(start + 5, 0, EASE_IN_OUT), (start + 24, 100)]),
                          keys([(start, 0, EASE_OUT), (start + 13, 100)])),
                     stroke(colour, 3)]
            if outline:
                drawn.append(stroke(outline, 5))
            items.append(group(drawn, "ray", position=[cx, cy]))

        droop = rng.uniform(10, 18)
        twinkle = start + rng.uniform(16, 22)
        spark_shape = [ellipse([spark_size, spark_size]), fill(colour)]
        if outline:
            spark_shape.append(stroke(outline, 1.5))
        items.append(group(spark_shape, "spark",
                           position=keys([(start, [cx, cy], EASE_OUT),
                                          (start + 14, [cx + tip[0] * 1.08, cy + tip[1] * 1.08], EASE_IN),
                                          (start + 40, [cx + tip[0] * 1.18, cy + tip[1] * 1.18 + droop])]),
                           scale=keys([(start, [40, 40], EASE_OUT), (start + 12, [100, 100], EASE_IN),
                                       (start + 40, [45, 45])]),
                           opacity=keys([(start, 100, LINEAR), (twinkle, 100, LINEAR), (twinkle + 3, 35, LINEAR),
                                         (twinkle + 6, 100, EASE_IN), (start + 40, 0)])))
        if style == "ring":
            # A second, inner ring of smaller stars, a beat later.
            inner = [tip[0] * 0.55, tip[1] * 0.55]
            items.append(group([ellipse([3.5, 3.5]), fill(colours[(i + 1) % len(colours)])], "inner",
                               position=keys([(start + 3, [cx, cy], EASE_OUT),
                                              (start + 17, [cx + inner[0], cy + inner[1]], EASE_IN),
                                              (start + 36, [cx + inner[0] * 1.1, cy + inner[1] * 1.1 + droop * 0.6])]),
                               opacity=keys([(start + 3, 100, LINEAR), (start + 24, 100, EASE_IN), (start + 36, 0)])))

    flash = group([ellipse([18, 18]), fill("#FFF7D6")], "flash", position=[cx, cy],
                  scale=keys([(start, [0, 0], EASE_OUT), (start + 3, [100, 100], EASE_IN), (start + 8, [0, 0])]),
                  opacity=keys([(start, 100, LINEAR), (start + 8, 0)]))
    items.append(flash)
    items.append(rocket(cx, cy, start, colours[0]))
    return shape_layer("burst", items, max(start - 14, 0), start + 42)


def fireworks(name, plan, outline=None):
    """`plan`: (centre, start frame, colours, style) for each burst, in order."""
    rng = random.Random(name)
    layers = [burst(rng, centre, start, colours, outline=outline, style=style,
                    rays=rng.choice([12, 14, 16]), radius=rng.uniform(44, 56))
              for centre, start, colours, style in plan]
    layers.reverse()  # a later burst draws over an earlier one
    return composition(name, layers, FRAMES)


def golden_fireworks():
    gold, orange = "#FBBF24", "#F97316"
    pink, violet = "#EC4899", "#A855F7"
    cyan, lime = "#22D3EE", "#84CC16"
    return fireworks("Fireworks", [
        ((78, 84), 8, [gold, orange], "rays"),
        ((148, 70), 20, [pink, violet], "rays"),
        ((112, 128), 34, [cyan, lime], "ring"),
        ((70, 140), 48, [violet, gold], "rays"),
        ((150, 120), 60, [gold, pink], "ring"),
    ])


def red_white_blue_fireworks():
    red, white, blue = "#EF4444", "#FFFFFF", "#2563EB"
    return fireworks("Red White & Blue Fireworks", [
        ((76, 80), 8, [red, white], "rays"),
        ((148, 74), 20, [blue, white], "rays"),
        ((110, 130), 34, [white, red, blue], "ring"),
        ((68, 136), 48, [blue, red], "rays"),
        ((150, 128), 60, [red, white, blue], "rays"),
    ], outline="#94A3B8")


def teal_red_fireworks():
    teal, red = "#14B8A6", "#EF4444"
    mint, coral = "#5EEAD4", "#FB7185"
    return fireworks("Fireworks Teal and Red", [
        ((110, 76), 8, [teal, mint], "ring"),
        ((70, 120), 20, [red, coral], "rays"),
        ((152, 116), 34, [teal, red], "rays"),
        ((110, 146), 48, [coral, mint], "ring"),
        ((84, 70), 60, [red, teal], "rays"),
    ])


# Badges ------------------------------------------------------------------------

def burst_dots(centre, start, colours, count, distance_from, distance_to, size=7):
    """Small dots flying out of a badge's edge and fading."""
    items = []
    for i in range(count):
        angle = 2 * math.pi * (i + 0.5) / count - math.pi / 2
        direction = [math.cos(angle), math.sin(angle)]
        items.append(group([ellipse([size, size]), fill(colours[i % len(colours)])], "dot",
                           position=keys([(start, [centre[0] + direction[0] * distance_from,
                                                   centre[1] + direction[1] * distance_from], EASE_OUT),
                                          (start + 18, [centre[0] + direction[0] * distance_to,
                                                        centre[1] + direction[1] * distance_to])]),
                           scale=keys([(start, [100, 100], EASE_IN), (start + 18, [20, 20])]),
                           opacity=keys([(start, 0, LINEAR), (start + 1, 100, LINEAR), (start + 10, 100, EASE_IN),
                                         (start + 18, 0)])))
    return items


def right_answer():
    green, deep = "#10B981", "#059669"
    badge = group([ellipse([124, 124]), fill(green)], "badge", position=CENTRE,
                  scale=keys([(0, [0, 0], OVERSHOOT), (14, [100, 100], EASE_IN_OUT), (70, [100, 100], EASE_IN_OUT),
                              (78, [106, 106], EASE_IN_OUT), (86, [100, 100])]))
    shade = group([ellipse([124, 124]), fill(deep)], "shade", position=[CENTRE[0], CENTRE[1] + 4],
                  scale=keys([(0, [0, 0], OVERSHOOT), (14, [100, 100], EASE_IN_OUT), (70, [100, 100], EASE_IN_OUT),
                              (78, [106, 106], EASE_IN_OUT), (86, [100, 100])]))
    halo = group([ellipse([124, 124]), fill(green, 22)], "halo", position=CENTRE,
                 scale=keys([(4, [0, 0], EASE_OUT), (20, [132, 132], EASE_IN_OUT), (50, [124, 124], EASE_IN_OUT),
                             (80, [132, 132], EASE_IN_OUT), (FRAMES, [126, 126])]))
    check = group([path([[-32, 2], [-10, 24], [34, -22]]),
                   trim(0, keys([(12, 0, EASE_OUT), (30, 100)])),
                   stroke("#FFFFFF", 15)], "check", position=[CENTRE[0] - 1, CENTRE[1] + 1])
    ring = pop_ring(CENTRE, 26, green, 62, 98, 5, 20)
    ring_again = pop_ring(CENTRE, 74, green, 62, 92, 4, 18)
    dots = burst_dots(CENTRE, 26, ["#FACC15", "#34D399", "#60A5FA", "#F472B6"], 10, 66, 100)
    layers = [shape_layer("check", [check], 0, FRAMES),
              shape_layer("badge", [badge, shade], 0, FRAMES),
              shape_layer("halo", [halo], 0, FRAMES),
              shape_layer("rings", [ring, ring_again] + dots, 26, FRAMES)]
    return composition("Right Answer", layers, FRAMES)


def thumb():
    """A thumb-up hand in a sleeve, about 76 x 80, its wrist at the origin's lower left."""
    skin, line = "#FCD34D", "#92400E"
    cuff = group([rect([16, 40], [-30, 10], 4), fill("#F8FAFC"), stroke("#312E81", 2.5)], "cuff")
    # Knuckles: four rounded fingers folded against the palm, the lowest last.
    fingers = [group([rect([34, 11], [8, 4 + 10 * k], 5.5), fill(skin), stroke(line, 2.5)], "finger")
               for k in range(4)]
    palm = group([rect([40, 42], [-2, 12], 9), fill(skin), stroke(line, 2.5)], "palm")
    thumb_up = group([rect([17, 36], [0, 0], 8.5), fill(skin), stroke(line, 2.5)], "thumb",
                     position=[-4, -18], rotation=8)
    return group(list(reversed(fingers)) + [palm, thumb_up, cuff], "hand")


def sparkle(position, start, colour, size, repeat=2, period=30):
    """A four-pointed star that twinkles on and off, turning."""
    scale = []
    for k in range(repeat):
        begin = start + k * period
        scale += [(begin, [0, 0], EASE_OUT), (begin + period * 0.35, [100, 100], EASE_IN),
                  (begin + period * 0.75, [0, 0], LINEAR)]
    return group([star(4, size, size * 0.32), fill(colour)], "sparkle", position=position,
                 scale=keys(scale), rotation=keys([(start, 0), (start + repeat * period, 90)], LINEAR))


def thumb_up_party():
    disc_scale = keys([(0, [0, 0], OVERSHOOT), (14, [100, 100], EASE_IN_OUT), (60, [100, 100], EASE_IN_OUT),
                       (68, [105, 105], EASE_IN_OUT), (76, [100, 100])])
    disc = group([ellipse([132, 132]), fill("#6366F1")], "disc", position=CENTRE, scale=disc_scale)
    glow = group([ellipse([132, 132]), fill("#818CF8", 30)], "glow", position=CENTRE,
                 scale=keys([(4, [0, 0], EASE_OUT), (20, [128, 128], EASE_IN_OUT), (55, [118, 118], EASE_IN_OUT),
                             (FRAMES, [128, 128])]))
    hand = group([thumb()], "thumb up", position=[88, 152], anchor=[-20, 30],
                 scale=keys([(6, [0, 0], OVERSHOOT), (20, [130, 130], EASE_IN_OUT), (60, [130, 130], EASE_IN_OUT),
                             (66, [140, 140], EASE_IN_OUT), (74, [130, 130])]),
                 rotation=keys([(6, -35, EASE_OUT), (20, 8, EASE_IN_OUT), (28, -4, EASE_IN_OUT), (34, 0, EASE_IN_OUT),
                                (60, 0, EASE_IN_OUT), (64, -10, EASE_IN_OUT), (68, 6, EASE_IN_OUT), (72, 0)]))
    sparkles = [
        sparkle([40, 44], 12, "#FACC15", 13),
        sparkle([182, 52], 20, "#F472B6", 11),
        sparkle([192, 150], 16, "#22D3EE", 12),
        sparkle([30, 160], 26, "#FACC15", 10),
        sparkle([110, 22], 32, "#34D399", 9),
        sparkle([158, 196], 38, "#F472B6", 9),
        sparkle([62, 196], 8, "#22D3EE", 8),
    ]
    rng = random.Random("thumb up party")
    confetti = [confetti_piece(rng, (110, 112), 10 + rng.uniform(0, 4), CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)])
                for i in range(18)]
    layers = [shape_layer("sparkles", sparkles, 0, FRAMES),
              shape_layer("hand", [hand], 0, FRAMES),
              shape_layer("confetti", confetti, 10, FRAMES),
              shape_layer("disc", [disc], 0, FRAMES),
              shape_layer("glow", [glow], 0, FRAMES)]
    return composition("Thumb Up Party", layers, FRAMES)


# File names; the program finds each under the name it was made for, which
# for "Red White and Blue Fireworks.json" is "Red White & Blue Fireworks.json"
# (the build sets that alias: file names with "&" trouble build tools).
ANIMATIONS = {
    "celebration.json": celebration,
    "Fireworks.json": golden_fireworks,
    "Red White and Blue Fireworks.json": red_white_blue_fireworks,
    "Fireworks Teal and Red.json": teal_red_fireworks,
    "Right Answer.json": right_answer,
    "Thumb Up Party.json": thumb_up_party,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "image")
    os.makedirs(folder, exist_ok=True)
    for name, make in ANIMATIONS.items():
        text = json.dumps(make(), separators=(",", ":"))
        with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
            out.write(text)
        print(f"{name}: {len(text) // 1024} KB")


if __name__ == "__main__":
    main()
