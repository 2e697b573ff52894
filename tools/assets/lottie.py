"""A small writer of Lottie JSON: shape layers, groups, keyframed properties.

Only what the celebration animations use: ellipses, rectangles, paths,
fills, strokes, trim paths and group transforms, with cubic-bezier easing.
Keyframes carry both their start and end values, which every Lottie player
reads. Coordinates are in the composition's pixels, time in frames.
"""

# Easing curves as cubic-bezier control points (x1, y1, x2, y2).
LINEAR = (0.0, 0.0, 1.0, 1.0)
EASE_OUT = (0.2, 0.8, 0.4, 1.0)
EASE_IN = (0.6, 0.0, 0.8, 0.2)
EASE_IN_OUT = (0.45, 0.0, 0.55, 1.0)
# Exactly a parabola: rising and falling under constant gravity.
QUAD_OUT = (1 / 3, 2 / 3, 2 / 3, 1.0)
QUAD_IN = (1 / 3, 0.0, 2 / 3, 1 / 3)
# Past the target and back, for things that pop in.
OVERSHOOT = (0.3, 1.6, 0.5, 1.0)


def r(value, digits=1):
    """Rounds numbers (and lists of them) to keep the files small."""
    if isinstance(value, (list, tuple)):
        return [r(v, digits) for v in value]
    if isinstance(value, (dict, bool)):
        return value
    rounded = round(value, digits)
    return int(rounded) if rounded == int(rounded) else rounded


def static(value):
    return {"a": 0, "k": r(value)}


def keys(frames, ease=EASE_IN_OUT):
    """An animated property from (frame, value) pairs, or (frame, value, ease)
    to give the easing from that keyframe to the next."""
    out = []
    for i, entry in enumerate(frames):
        frame, value = entry[0], entry[1]
        curve = entry[2] if len(entry) > 2 else ease
        start = value if isinstance(value, (list, tuple)) else [value]
        if i == len(frames) - 1:
            out.append({"t": r(frame), "s": r(start)})
            break
        after = frames[i + 1][1]
        end = after if isinstance(after, (list, tuple)) else [after]
        dims = len(start)
        x1, y1, x2, y2 = curve
        out.append({
            "t": r(frame),
            "s": r(start),
            "e": r(end),
            "o": {"x": r([x1] * dims, 3), "y": r([y1] * dims, 3)},
            "i": {"x": r([x2] * dims, 3), "y": r([y2] * dims, 3)},
        })
    return {"a": 1, "k": out}


def prop(value):
    """A property: an animated one as given, anything else as a static value."""
    return value if isinstance(value, dict) else static(value)


def rgba(hex_colour, alpha=1.0):
    hex_colour = hex_colour.lstrip("#")
    return [int(hex_colour[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [alpha]


# Shapes ---------------------------------------------------------------------

def ellipse(size, position=(0, 0)):
    return {"ty": "el", "d": 1, "s": prop(size), "p": prop(list(position))}


def rect(size, position=(0, 0), roundness=0):
    return {"ty": "rc", "d": 1, "s": prop(size), "p": prop(list(position)), "r": prop(roundness)}


def path(points, closed=False, in_tangents=None, out_tangents=None):
    """A path through `points`; tangents are relative to their point (straight when absent)."""
    zeros = [[0, 0] for _ in points]
    return {"ty": "sh", "ks": static({
        "i": r(in_tangents or zeros), "o": r(out_tangents or zeros), "v": r(points), "c": closed})}


def star(points, outer, inner, rotation=0):
    """A star with `points` tips (Lottie's polystar)."""
    return {"ty": "sr", "sy": 1, "d": 1, "pt": static(points), "p": static([0, 0]), "r": static(rotation),
            "ir": static(inner), "is": static(0), "or": static(outer), "os": static(0)}


def fill(colour, opacity=100):
    return {"ty": "fl", "c": prop(rgba(colour) if isinstance(colour, str) else colour),
            "o": prop(opacity), "r": 1}


def stroke(colour, width, opacity=100, cap=2, join=2):
    """A stroke; caps and joins are round by default."""
    return {"ty": "st", "c": prop(rgba(colour) if isinstance(colour, str) else colour),
            "o": prop(opacity), "w": prop(width), "lc": cap, "lj": join, "ml": 4}


def trim(start=0, end=100, offset=0):
    return {"ty": "tm", "s": prop(start), "e": prop(end), "o": prop(offset), "m": 1}


def transform(position=(0, 0), scale=(100, 100), rotation=0, opacity=100, anchor=(0, 0)):
    return {"ty": "tr", "p": prop(list(position) if not isinstance(position, dict) else position),
            "a": prop(list(anchor)), "s": prop(list(scale) if not isinstance(scale, dict) else scale),
            "r": prop(rotation), "o": prop(opacity), "sk": static(0), "sa": static(0)}


def group(items, name="group", **placement):
    """A group of shapes; the first items are drawn on top. `placement` takes
    the keywords of transform()."""
    return {"ty": "gr", "nm": name, "it": list(items) + [transform(**placement)]}


# Layers and the composition --------------------------------------------------

def shape_layer(name, shapes, start, end):
    """A shape layer in composition coordinates, visible from `start` to `end`."""
    return {
        "ddd": 0, "ty": 4, "nm": name, "sr": 1, "ao": 0, "bm": 0,
        "ks": {"o": static(100), "r": static(0), "p": static([0, 0, 0]),
               "a": static([0, 0, 0]), "s": static([100, 100, 100])},
        "shapes": shapes, "ip": start, "op": end, "st": 0,
    }


def composition(name, layers, frames, size=220, rate=30):
    """The animation; `layers` are listed top first."""
    for index, layer in enumerate(layers, start=1):
        layer["ind"] = index
    return {"v": "5.5.0", "fr": rate, "ip": 0, "op": frames, "w": size, "h": size,
            "nm": name, "ddd": 0, "assets": [], "layers": layers}
