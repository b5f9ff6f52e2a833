#!/usr/bin/env python3
"""Renders the skin: every PNG of the program's resource folder, made from the
SVG sources beside this script with rsvg-convert.

    generate.py [--rsvg-convert PROGRAM] [--sheet SHEET.png] OUTPUT_FOLDER

A hand-written SVG renders to the PNG of the same path. The buttons and the
check box are templates rendered once per look, and the animation frames are
drawn here. Every SVG names its colours as $name from the file `palette`.
"""
import argparse
import base64
import math
import pathlib
import re
import string
import struct
import subprocess
from dataclasses import dataclass
from typing import Callable
from xml.sax.saxutils import escape

SKIN = pathlib.Path(__file__).resolve().parent
PALETTE = SKIN / "palette"

# Templates of the buttons with four looks: normal, hovered, pressed, disabled.
BUTTONS = [
    "Apply button/applybutton",
    "redo/default",
    "Scroll4-verticle/Scroll_down",
    "Scroll4-verticle/Scroll_up",
    "TAB/next",
    "TAB/next_left",
    "x/x",
]
# The check box template: a box, and a tick shown through $ticked.
CHECK_BOX = "check_box/check"

ANIMATION = "ani_final/lava_2_{:05d}.png"
FRAMES = 40
GAUGE_SIZE = 290

# The hovered look brightens every colour (scaling keeps a colour's hue, where
# mixing in white would wash it out), the pressed look goes toward black and
# the disabled look toward the palette's inactive grey.
HOVER_GAIN = 1.15
HOVER_LIFT = 6
PRESS_DARKEN = 0.22
DISABLED_FADE = 0.5


def read_palette(path):
    colours = {}
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, colour = line.split()[:2]
        if not re.fullmatch(r"#[0-9a-fA-F]{6}", colour):
            raise SystemExit(f"{path}: {name} is not #rrggbb: {colour}")
        colours[name] = colour.lower()
    return colours


def rgb(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def hex_colour(channels):
    return "#" + "".join(f"{round(min(max(c, 0), 255)):02x}" for c in channels)


def mix(colour, toward, amount):
    return hex_colour(a + (b - a) * amount for a, b in zip(rgb(colour), rgb(toward)))


def brighter(colour):
    return hex_colour(c * HOVER_GAIN + HOVER_LIFT for c in rgb(colour))


def grey(colour):
    r, g, b = rgb(colour)
    level = 0.299 * r + 0.587 * g + 0.114 * b
    return hex_colour((level, level, level))


@dataclass
class Look:
    suffix: str
    recolour: Callable[[str], str]
    press: int = 0


def looks(palette, disabled_suffix):
    inactive = palette["inactive"]
    return [
        Look("n", lambda c: c),
        Look("o", brighter),
        Look("d", lambda c: mix(c, "#000000", PRESS_DARKEN), press=1),
        Look(disabled_suffix, lambda c: mix(grey(c), inactive, DISABLED_FADE)),
    ]


def fill_in(template, palette, look=None, **values):
    colours = {name: look.recolour(c) if look else c for name, c in palette.items()}
    press = look.press if look else 0
    return string.Template(template).substitute(colours, press=press, **values)


def pictures(palette):
    """(relative PNG name, SVG text) of every file of the skin."""
    for source in sorted(SKIN.rglob("*.svg")):
        try:
            yield from source_pictures(source, palette)
        except KeyError as unknown:
            raise SystemExit(f"{source}: the palette has no colour {unknown}")
    for frame in range(FRAMES):
        yield ANIMATION.format(frame), gauge_frame(frame, palette)


def source_pictures(source, palette):
    name = source.relative_to(SKIN).with_suffix("").as_posix()
    template = source.read_text()
    if name in BUTTONS:
        for look in looks(palette, "x"):
            yield f"{name}_{look.suffix}.png", fill_in(template, palette, look)
    elif name == CHECK_BOX:
        # A check box has no pressed look of its own.
        for ticked, infix in ((0, ""), (1, "_c")):
            for look in looks(palette, "un"):
                if look.suffix != "d":
                    yield f"{name}{infix}_{look.suffix}.png", fill_in(template, palette, look, ticked=ticked)
    else:
        yield f"{name}.png", fill_in(template, palette)


def point_on_circle(radius, degrees, centre=GAUGE_SIZE / 2):
    """Degrees clockwise from twelve o'clock."""
    angle = math.radians(degrees)
    return centre + radius * math.sin(angle), centre - radius * math.cos(angle)


def arc_path(radius, start, end):
    x0, y0 = point_on_circle(radius, start)
    x1, y1 = point_on_circle(radius, end)
    large = 1 if end - start > 180 else 0
    return f"M{x0:.2f} {y0:.2f}A{radius} {radius} 0 {large} 1 {x1:.2f} {y1:.2f}"


RING_RADIUS = 112
RING_WIDTH = 12
DIAL_RADIUS = 92
DIAL_TICKS = 60
TAIL_DEGREES = 70
TAIL_STEPS = 14
# How far the arc's tail sinks toward the ring it lies on.
ARC_MUTING = 0.45


def gauge_frame(frame, p):
    """The optimization gauge: idle at frame 0, a mint arc sweeping clockwise
    while working, a full ring with a tick when done (the last frame)."""
    done = frame == FRAMES - 1
    sweep = 360.0 * frame / (FRAMES - 1)
    parts = [
        f'<circle cx="145" cy="145" r="{RING_RADIUS}" fill="{p["well"]}" fill-opacity=".6" stroke="{p["shadow"]}" '
        f'stroke-opacity=".5" stroke-width="{RING_WIDTH + 6}" filter="url(#soft)"/>',
        f'<circle cx="145" cy="145" r="{RING_RADIUS}" fill="none" stroke="{p["control_face"]}" '
        f'stroke-width="{RING_WIDTH}"/>',
        dial(frame, sweep, done, p),
    ]
    if done:
        parts.append(f'<circle cx="145" cy="145" r="{RING_RADIUS}" fill="none" stroke="{p["mint"]}" '
                     f'stroke-width="{RING_WIDTH}" filter="url(#glow)"/>')
        parts.append(check_mark(p))
    else:
        if frame > 0:
            parts.append(progress_arc(sweep, p))
        parts.append(drive_glyph(p, lit=frame > 0))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{GAUGE_SIZE}" height="{GAUGE_SIZE}">
  <defs>
    <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="4" result="blur"/>
      <feMerge><feMergeNode in="blur"/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%">
      <feGaussianBlur stdDeviation="3"/>
    </filter>
  </defs>
  {chr(10).join(parts)}
</svg>
"""


def dial(frame, sweep, done, p):
    """Fine ticks inside the ring; a soft wave of light runs round them while
    the work goes on, so neighbouring frames never look alike."""
    shimmer_at = frame * 37.0 % 360
    ticks = []
    for tick in range(DIAL_TICKS):
        angle = tick * 360.0 / DIAL_TICKS
        length = 7 if tick % 5 == 0 else 4
        x0, y0 = point_on_circle(DIAL_RADIUS, angle)
        x1, y1 = point_on_circle(DIAL_RADIUS - length, angle)
        if done or (frame > 0 and angle <= sweep):
            colour, opacity = p["mint"], 0.55
        else:
            colour, opacity = p["line_dim"], 0.35
        if 0 < frame and not done:
            distance = abs((angle - shimmer_at + 180) % 360 - 180)
            opacity += 0.45 * max(0.0, 1 - distance / 40)
        ticks.append(f'<line x1="{x0:.2f}" y1="{y0:.2f}" x2="{x1:.2f}" y2="{y1:.2f}" stroke="{colour}" '
                     f'stroke-opacity="{min(opacity, 1):.2f}" stroke-width="1.6" stroke-linecap="round"/>')
    return "\n  ".join(ticks)


def progress_arc(sweep, p):
    """The arc so far: a muted mint that brightens over its last stretch to a
    glowing head. Opaque steps, so their overlaps leave no seams."""
    body_end = max(sweep - TAIL_DEGREES, 0.0)
    muted = mix(p["mint"], p["control_face"], ARC_MUTING)
    parts = []
    if body_end > 0:
        parts.append(f'<path d="{arc_path(RING_RADIUS, 0, body_end + 1)}" fill="none" stroke="{muted}" '
                     f'stroke-width="{RING_WIDTH}"/>')
    step = (sweep - body_end) / TAIL_STEPS
    for i in range(TAIL_STEPS):
        start = body_end + i * step
        colour = mix(p["mint"], p["control_face"], ARC_MUTING * (1 - (i + 1) / TAIL_STEPS))
        parts.append(f'<path d="{arc_path(RING_RADIUS, start, start + step + 1)}" fill="none" '
                     f'stroke="{colour}" stroke-width="{RING_WIDTH}"/>')
    hx, hy = point_on_circle(RING_RADIUS, sweep)
    parts.append(f'<circle cx="{hx:.2f}" cy="{hy:.2f}" r="{RING_WIDTH / 2 + 1}" fill="{p["mint"]}" '
                 f'filter="url(#glow)"/>')
    parts.append(f'<circle cx="{hx:.2f}" cy="{hy:.2f}" r="3" fill="{p["highlight"]}" opacity=".9"/>')
    return "\n  ".join(parts)


def drive_glyph(p, lit):
    """A solid-state drive seen from above: a rounded case, a label, the
    connector at its edge and an activity light."""
    light = p["mint"] if lit else p["line_dim"]
    return f"""<g fill="none" stroke="{p["line_art"]}" stroke-width="3" stroke-linejoin="round">
    <rect x="103" y="116" width="84" height="58" rx="7"/>
    <rect x="114" y="127" width="44" height="22" rx="3" stroke="{p["line_dim"]}" stroke-width="2"/>
    <path d="M114 162h30M152 162h6" stroke="{p["line_dim"]}" stroke-width="2" stroke-linecap="round"/>
  </g>
  <circle cx="174" cy="130" r="4" fill="{light}"/>"""


def check_mark(p):
    return (f'<path d="M104 148l28 27 55-58" fill="none" stroke="{p["mint"]}" stroke-width="14" '
            f'stroke-linecap="round" stroke-linejoin="round" filter="url(#glow)"/>')


def png_size(path):
    with open(path, "rb") as png:
        return struct.unpack(">II", png.read(24)[16:24])


def render(svg, png, rsvg_convert):
    png.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([rsvg_convert, "--format=png", "--output", str(png)], input=svg.encode(), check=True)


# The contact sheet: every file on a checker board (to show its alpha), with
# its name and size under it, in rows no wider than this.
SHEET_WIDTH = 1900
SHEET_GAP = 18
LABEL_HEIGHT = 34
LABEL_CHAR_WIDTH = 6.4


def contact_sheet(folder, names, sheet, rsvg_convert):
    tiles, x, y, row_height = [], SHEET_GAP, SHEET_GAP, 0
    for name in sorted(names, key=str.lower):
        width, height = png_size(folder / name)
        tile_width = max(width, LABEL_CHAR_WIDTH * len(name))
        if x + tile_width > SHEET_WIDTH - SHEET_GAP and x > SHEET_GAP:
            x, y, row_height = SHEET_GAP, y + row_height + SHEET_GAP, 0
        picture = base64.b64encode((folder / name).read_bytes()).decode()
        tiles.append(f"""<rect x="{x}" y="{y}" width="{width}" height="{height}" fill="url(#checker)"/>
  <image x="{x}" y="{y}" width="{width}" height="{height}" href="data:image/png;base64,{picture}"/>
  <text x="{x}" y="{y + height + 14}">{escape(name)}</text>
  <text x="{x}" y="{y + height + 28}" fill="#6a6f76">{width} x {height}</text>""")
        x += tile_width + SHEET_GAP
        row_height = max(row_height, height + LABEL_HEIGHT)
    height = y + row_height + SHEET_GAP
    render(f"""<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET_WIDTH}" height="{height}">
  <defs>
    <pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">
      <rect width="16" height="16" fill="#cfd2d6"/>
      <path d="M0 0h8v8H0zM8 8h8v8H8z" fill="#9ea3a9"/>
    </pattern>
  </defs>
  <rect width="{SHEET_WIDTH}" height="{height}" fill="#f3f4f6"/>
  <g font-family="DejaVu Sans" font-size="11" fill="#1b1e22">
  {chr(10).join(tiles)}
  </g>
</svg>
""", sheet, rsvg_convert)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output", type=pathlib.Path, help="the resource folder to fill")
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet of every file here")
    args = parser.parse_args()
    names = []
    for name, svg in pictures(read_palette(PALETTE)):
        render(svg, args.output / name, args.rsvg_convert)
        names.append(name)
    if args.sheet:
        contact_sheet(args.output, names, args.sheet, args.rsvg_convert)


if __name__ == "__main__":
    main()
