#!/usr/bin/env python3
"""Writes the entity templates of the level scene into Assets/GameMain/Entities/.

One bus template per row of DataTables/SeatPanel.txt (named by the Entity table row with
the same Id), and the seat, passenger, queue, held-seat marker and confetti templates.

Geometry every template agrees on (world units; +X right, +Z up on screen, +Y toward the
camera):
  * every bus's right wall (greater X, the door's side) stands at the same panel-local
    x = InitXPos + InitXScale / 2 = AddedXPos + AddedXScale / 2, just left of the game
    scene's kerb: the bus stands on the road and opens its door at the kerb, whatever its
    width; wider buses reach further out into the road;
  * seat areas: column c at panel-local x = wall - 1.0073 - c * 1.2146, row r at
    z = 3.0 - r * 1.25, so cell (0, 0) has the greatest X and Z (the table's InitXPos /
    InitXScale fit the bus body to the columns 0 .. Col-2, AddedXPos / AddedXScale to all
    of them); the door opens beside cell (0, 0), the entrance;
  * the panel stands at (-0.701, 0, 0); seats stand at y = 0 on a floor whose top is at
    y = -0.5; passengers stand at y = 0 with their feet on that floor;
  * the two queues wait on the pavement beyond the kerb, front slot level with the door;
  * "ViewFrame", an empty child of each bus: the floor rectangle the level's camera keeps
    in view (position its centre, scale x and z its size): the bus with the extra column
    open, the kerb and the first queue; "ViewFrameTwoQueues" reaches to the second queue
    too. The table's CameraSize shows the first one's width on a 9:16 screen (checked).

Usage: tools/templates/generate_templates.py [--root REPO_ROOT]
"""

import argparse
import json
import os
import sys

CELL_X = 1.2146
CELL_Z = 1.25
ROW0_Z = 3.0
PANEL_X = -0.701
FLOOR_TOP_Y = -0.5
# From the right wall to the centre of column 0: half a cell and the wall's inner gap.
WALL_TO_COLUMN0 = 1.0073
# The open space kept between the bus's right wall and the kerb, and between the kerb and
# a waiting passenger's body.
KERB_CLEARANCE = 0.12
PASSENGER_RADIUS = 0.4
# The scale the game shows a passenger at (Customer::kShowScale).
PASSENGER_SCALE = 0.72

# Seat and passenger colours with their marks (colour number = index).
COLOURS = [
    ("#EDEFF2", "star"),
    ("#E8502E", "circle"),
    ("#4FB3EA", "triangle"),
    ("#F6D63A", "square"),
    ("#1FA77C", "diamond"),
    ("#F39A1E", "heart"),
    ("#C46BB0", "plus"),
    ("#2C6FC0", "hexagon"),
    ("#9A6A45", "crescent"),
    ("#F59AB9", "ring"),
]
STATIC_SEAT = ("#9AA0A6", "lock")

QUEUE_SLOTS = 12
QUEUE1_X = 4.0
QUEUE2_X = 4.75
QUEUE1_FRONT_Z = ROW0_Z
QUEUE2_FRONT_Z = ROW0_Z - 0.6
QUEUE_SPACING = 0.85


def r(value):
    """Rounds for stable, readable output."""
    if isinstance(value, (list, tuple)):
        return [r(v) for v in value]
    rounded = round(value, 5)
    return 0.0 if rounded == 0 else rounded


def node(name, position=None, rotation=None, scale=None, active=True, layer=None, components=None, children=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = r(position)
    if rotation is not None:
        n["rotation"] = r(rotation)
    if scale is not None:
        n["scale"] = r(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def material(colour, mark=None, **extra):
    m = {"color": colour}
    if mark:
        m["mark"] = mark
    m.update(extra)
    return m


def box(size, radius=0.0):
    mesh = {"shape": "roundedBox", "size": r(size)}
    if radius:
        mesh["radius"] = radius
    return mesh


def part(mesh, position=(0, 0, 0), rotation=None):
    p = {"mesh": mesh, "position": r(position)}
    if rotation is not None:
        p["rotation"] = r(rotation)
    return p


def shade(colour, factor):
    """A hex colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    rgb = [int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]
    if factor <= 1:
        rgb = [c * factor for c in rgb]
    else:
        rgb = [c + (1 - c) * (factor - 1) for c in rgb]
    return "#" + "".join(f"{round(min(max(c, 0), 1) * 255):02X}" for c in rgb)


def sphere(size, segments=8):
    # Small round parts: a light tessellation keeps the per-frame vertex work down.
    return {"shape": "sphere", "size": r(size), "segments": segments}


def cylinder(size, segments=None):
    mesh = {"shape": "cylinder", "size": r(size)}
    if segments:
        mesh["segments"] = segments
    return mesh


def renderer(mesh, mat, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "material": mat}
    if not shadows:
        c["castShadows"] = False
    return c


def compound(parts):
    return {"shape": "compound", "parts": parts}


# ------------------------------------------------------------------ tables

def read_table(path):
    """Rows of a tab-separated data table: lists of columns, comment and empty lines skipped."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            rows.append(line.split("\t"))
    return rows


def seat_panel_rows(tables):
    names = {int(c[1]): c[3] for c in read_table(os.path.join(tables, "Entity.txt"))}
    panels = []
    for c in read_table(os.path.join(tables, "SeatPanel.txt")):
        row_id = int(c[1])
        if row_id not in names:
            sys.exit(f"SeatPanel row {row_id} has no Entity table row naming its template")
        panels.append({
            "name": names[row_id], "rows": int(c[3]), "cols": int(c[4]),
            "startX": int(c[5]), "startY": int(c[6]),
            "initXPos": float(c[7]), "initXScale": float(c[8]),
            "addedXPos": float(c[9]), "addedXScale": float(c[10]), "cameraSize": float(c[11]),
        })
    return panels


# ------------------------------------------------------------------ bus

def cell_position(wall_x, x, y):
    return (wall_x - WALL_TO_COLUMN0 - x * CELL_X, 0.0, ROW0_Z - y * CELL_Z)


def read_kerb(scenes):
    """The kerb of the game scene: its world X from the road side to the pavement side."""
    with open(os.path.join(scenes, "Game.scene.json"), encoding="utf-8") as f:
        scene = json.load(f)
    for root in scene["roots"]:
        if root["name"] == "Kerb":
            width = root["components"][0]["mesh"]["size"][0]
            return root["position"][0] - width / 2, root["position"][0] + width / 2
    sys.exit("Game.scene.json has no 'Kerb': the buses are placed against it")


def check_street(panels, kerb):
    """Every bus on the road with its door at the kerb, every queue on the pavement."""
    walls = {round(p["initXPos"] + p["initXScale"] / 2.0, 4) for p in panels}
    if len(walls) != 1:
        sys.exit(f"the buses' right walls differ ({sorted(walls)}): each must stand at the kerb")
    wall = PANEL_X + walls.pop()
    if not kerb[0] - 0.3 <= wall <= kerb[0] - KERB_CLEARANCE:
        sys.exit(f"the buses' right wall at x {wall:.3f} is not just short of the kerb at {kerb[0]:.3f}")
    if min(QUEUE1_X, QUEUE2_X) - PASSENGER_RADIUS < kerb[1] + KERB_CLEARANCE:
        sys.exit(f"a queue at x {min(QUEUE1_X, QUEUE2_X)} stands on the kerb ({kerb[1]:.3f})")


def view_frames(p, front_z, back_z):
    """The floor rectangles to keep in view (panel-local): the opened bus to the first
    queue ("ViewFrame"), and to the second ("ViewFrameTwoQueues") for levels that have one."""
    wall_x = p["initXPos"] + p["initXScale"] / 2.0
    left = wall_x - p["addedXScale"] - 0.25  # the wheels stand a little out
    near, far = back_z - 0.35, front_z + 0.35
    frames = []
    for name, queue_x in (("ViewFrame", QUEUE1_X), ("ViewFrameTwoQueues", max(QUEUE1_X, QUEUE2_X))):
        right = queue_x - PANEL_X + PASSENGER_RADIUS + 0.15
        frames.append(node(name, position=((left + right) / 2, 0, (near + far) / 2),
                           scale=(right - left, 1, far - near)))
    # The table's CameraSize is the one-queue frame's size on a 9:16 screen.
    width = frames[0]["scale"][0]
    shown = 2 * p["cameraSize"] * 9 / 16
    if not width - 0.01 <= shown <= width * 1.03:
        sys.exit(f"{p['name']}: CameraSize {p['cameraSize']} shows {shown:.2f} across on a 9:16 "
                 f"screen; the bus and its queue need {width:.2f} (CameraSize {width * 8 / 9:.2f})")
    return frames


def seat_panel(p):
    rows, cols = p["rows"], p["cols"]
    wall_x = p["initXPos"] + p["initXScale"] / 2.0
    if abs(wall_x - (p["addedXPos"] + p["addedXScale"] / 2.0)) > 1e-3:
        sys.exit(f"{p['name']}: the bus's right wall must stay put when the extra column opens")
    if (p["startX"], p["startY"]) != (0, 0):
        sys.exit(f"{p['name']}: the door is built beside cell (0, 0); start cell {p['startX'], p['startY']}")

    areas = []
    for y in range(rows):
        for x in range(cols):
            marker = node("Marker", position=(0, FLOOR_TOP_Y + 0.02, 0), components=[
                renderer({"shape": "plane", "size": [1.1, 0, 1.15]},
                         material([1, 1, 1, 0.45], transparent=True), shadows=False)])
            areas.append(node(str(x + y * cols), position=cell_position(wall_x, x, y), children=[marker]))

    front_z = ROW0_Z + CELL_Z / 2 + 1.1
    back_z = ROW0_Z - (rows - 1) * CELL_Z - CELL_Z / 2 - 0.45
    depth = front_z - back_z
    centre_z = (front_z + back_z) / 2
    door_low = ROW0_Z - 0.62 - centre_z
    door_high = ROW0_Z + 0.62 - centre_z
    half = depth / 2
    wall_h, wall_y = 0.55, FLOOR_TOP_Y + 0.2
    # The body is stretched along X by the bus's scale (InitXScale, later AddedXScale):
    # sizes across are fractions of the width, so a world thickness t is t / sx.
    sx = p["initXScale"]
    side_t = 0.16 / sx
    side_x = 0.5 - side_t / 2
    paint, trim = "#F6B531", "#E08A1E"
    glass = material("#A9DDF3", emissive=[0.08, 0.12, 0.14])
    dark = material("#5A6170")
    body = compound([
        # The chassis under the floor, its top a little below the floor's so they never fight.
        part(box((1.0, 0.3, depth), 0.12), (0, FLOOR_TOP_Y - 0.17, 0)),
        part(box((1.0, wall_h, 0.16), 0.06), (0, wall_y, half - 0.08)),
        part(box((1.0, wall_h, 0.16), 0.06), (0, wall_y, -half + 0.08)),
        part(box((side_t, wall_h, depth), 0.05), (-side_x, wall_y, 0)),
        part(box((side_t, wall_h, half - door_high), 0.05), (side_x, wall_y, (half + door_high) / 2)),
        part(box((side_t, wall_h, door_low + half), 0.05), (side_x, wall_y, (door_low - half) / 2)),
    ])
    # A darker band along the foot of the body: the bus's skirt, one step below the paint.
    skirt = compound([part(box((1.0 + 0.08 / sx, 0.22, depth + 0.08), 0.1), (0, FLOOR_TOP_Y - 0.38, 0))])
    floor = compound([
        part(box((1.0 - 2 * side_t, 0.04, depth - 0.3), 0.02), (0, FLOOR_TOP_Y - 0.02, 0)),
    ])
    # Window panes along both sides (the door gap left open), split by pillars.
    panes = []
    top_y = wall_y + wall_h / 2 + 0.02

    def pane_row(x, z_from, z_to):
        length = z_to - z_from
        if length < 0.6:
            return
        count = max(1, round(length / 1.3))
        step = length / count
        for i in range(count):
            z = z_from + step * (i + 0.5)
            panes.append(part(box((side_t * 0.7, 0.05, step - 0.22), 0.02), (x, top_y, z)))

    pane_row(-side_x, -half + 0.5, half - 1.3)
    pane_row(side_x, door_high + 0.15, half - 1.3)
    pane_row(side_x, -half + 0.5, door_low - 0.15)
    # The windscreen across the front, the rear window across the back.
    panes.append(part(box((0.86, 0.06, 0.12), 0.03), (0, top_y, half - 0.08)))
    panes.append(part(box((0.7, 0.06, 0.1), 0.03), (0, top_y, -half + 0.08)))
    windows = node("Windows", components=[renderer(compound(panes), glass, shadows=False)])
    # Upright cylinders turned onto their side: the height becomes the tyre's width across.
    wheel = cylinder((0.9, 0.34 / sx, 0.9), 16)
    wheel_x = 0.5 + 0.05 / sx
    wheels = compound([
        part(wheel, (sign * wheel_x, FLOOR_TOP_Y - 0.45, z), (0, 0, 90))
        for sign in (-1, 1) for z in (half - 1.25, -half + 1.15)])
    bumpers = compound([
        part(box((0.94, 0.2, 0.16), 0.07), (0, FLOOR_TOP_Y - 0.2, half + 0.06)),
        part(box((0.94, 0.2, 0.16), 0.07), (0, FLOOR_TOP_Y - 0.2, -half - 0.06)),
    ])
    lamp = {"shape": "sphere", "size": r((0.22 / sx, 0.18, 0.12))}
    head_lamps = compound([part(lamp, (x, FLOOR_TOP_Y - 0.05, half + 0.1)) for x in (-0.38, 0.38)])
    tail_lamps = compound([part(lamp, (x, FLOOR_TOP_Y - 0.05, -half - 0.1)) for x in (-0.4, 0.4)])
    # The driver's corner: a dashboard, the driver's seat and the steering wheel.
    dash = compound([
        part(box((0.9, 0.16, 0.4), 0.05), (0, FLOOR_TOP_Y + 0.08, half - 0.4)),
    ])
    driver_x = -0.5 + 1.0 / sx  # the driver sits on the side away from the door
    cockpit = compound([
        # Kept ahead of row 0, where the passengers walk in from the door.
        part(box((0.8 / sx, 0.3, 0.42), 0.08), (driver_x, FLOOR_TOP_Y + 0.15, half - 0.9)),
        part(cylinder((0.45 / sx, 0.06, 0.45), 16), (driver_x, FLOOR_TOP_Y + 0.35, half - 0.62), (-30, 0, 0)),
    ])
    bus = node("Bus", position=(p["initXPos"], 0, centre_z), scale=(p["initXScale"], 1, 1),
               components=[renderer(body, material(paint))], children=[
                   node("Skirt", components=[renderer(skirt, material(trim), shadows=False)]),
                   node("Floor", components=[renderer(floor, material("#F3E6CF"), shadows=False)]),
                   windows,
                   node("Wheels", components=[renderer(wheels, material("#2B2D33"), shadows=False)]),
                   node("Bumpers", components=[renderer(bumpers, material("#8C929C"), shadows=False)]),
                   node("HeadLamps", components=[renderer(head_lamps, material("#FFF6D0", emissive=[0.5, 0.45, 0.3]),
                                                          shadows=False)]),
                   node("TailLamps", components=[renderer(tail_lamps, material("#E8402E", emissive=[0.35, 0.05, 0.0]),
                                                          shadows=False)]),
                   node("Dashboard", components=[renderer(dash, dark, shadows=False)]),
                   node("Cockpit", components=[renderer(cockpit, material("#4C5566"), shadows=False)]),
               ])
    # The door: a framed glass leaf on its hinge at the front edge of the opening.
    door = node("BusDoor", position=(wall_x, 0, ROW0_Z + 0.62), rotation=(0, -90, 0), children=[
        node("Leaf", position=(0, wall_y, -0.62), components=[
            renderer(box((0.1, wall_h, 1.22), 0.04), material(trim))], children=[
            node("Glass", position=(0, 0.1, 0), components=[
                renderer(box((0.11, wall_h * 0.55, 0.92), 0.03), glass, shadows=False)])])])
    smoke = node("Smoke", position=(wall_x - 0.6, FLOOR_TOP_Y + 0.1, back_z - 0.15), rotation=(0, 180, 0),
                 components=[{
                     "type": "ParticleSystem", "duration": 1, "looping": True, "playOnEnable": False,
                     "emissionRate": 22, "startLifetime": [0.8, 1.4], "startSpeed": [1, 2],
                     "startSize": [0.3, 0.5], "startColor": [[0.82, 0.83, 0.86, 0.85], [0.96, 0.96, 0.97, 0.65]],
                     "gravity": [0, 0.6, 0], "sizeOverLifetime": [0.8, 2.8], "alphaOverLifetime": [0.9, 0],
                     "shape": {"type": "cone", "angle": 18, "radius": 0.12}, "simulationSpace": "world",
                     "maxParticles": 60, "seed": 7}])
    extra_x = cell_position(wall_x, cols - 1, 0)[0]
    rows_centre_z = ROW0_Z - (rows - 1) * CELL_Z / 2
    extra = node("ExtraGridGosterge", position=(extra_x, FLOOR_TOP_Y + 0.03, rows_centre_z), active=False,
                 components=[renderer({"shape": "plane", "size": [1.1, 0, rows * CELL_Z]},
                                      material([1.0, 0.9, 0.35, 0.55], emissive=[0.3, 0.25, 0.05], transparent=True),
                                      shadows=False)])
    # The locked extra column: a grey plate with a lock just under the floor's top, so the
    # widened bus covers it once the column opens.
    locked = node("ExtraLocked", position=(extra_x, FLOOR_TOP_Y - 0.04, rows_centre_z), components=[
        renderer(box((1.0, 0.06, rows * CELL_Z - 0.25), 0.1),
                 material("#C9C2B6", "lock", markColor=[0.42, 0.44, 0.48, 1], markScale=0.55), shadows=False)])
    return node(p["name"], children=[
        node("SeatArea", children=areas), bus, door, smoke, extra, locked, node("Seat"),
        *view_frames(p, front_z, back_z)])


# ------------------------------------------------------------------ seat

# The mark's size on a cushion, as a fraction of the cushion's depth.
CUSHION_MARK_SCALE = 0.58
CUSHION_DEPTH = 0.72


def seat_model(name, colour, mark, double, active=False, extra=None):
    """A seat in one colour, drawn so that its way in reads at a glance. The seat faces +Z,
    the front of the bus: a passenger sits down from the front or from a free side, never
    through the back. So the back (-Z) carries a tall, dark backrest, and the open sides
    (the front and the outer ends) a light piping round the cushion's edge with a low step
    in front. Under it all a darker base (the rim that casts the contact shadow). A double
    seat has a cushion, a mark, piping and a step on each of its cells and one backrest
    across both."""
    width = CELL_X + 1.0 if double else 1.0
    centre_x = CELL_X / 2 if double else 0.0
    cells = [0.0, CELL_X] if double else [0.0]
    cushion = box((0.9, 0.24, CUSHION_DEPTH), 0.1)
    cushion_mat = material(colour, mark, markScale=CUSHION_MARK_SCALE)
    cushion_top = -0.12
    # The cushion: z from -0.28 to 0.44 around each cell's centre.
    cushion_z = 0.08

    base = node("Base", position=(centre_x, FLOOR_TOP_Y + 0.07, 0.0), components=[
        renderer(box((width, 0.14, 0.96), 0.07), material(shade(colour, 0.72)))])
    back_mat = material(shade(colour, 0.62))
    if mark == "lock":
        # A fixed seat: its lock sits on the backrest, the cushion shows whose seat it is.
        cushion_mat = material(colour)
        back_mat = material(shade(colour, 0.62), "lock", markColor=[0.93, 0.94, 0.95, 1], markScale=1.0)
    back = node("Back", position=(centre_x, -0.1, -0.36), rotation=(-6, 0, 0), components=[
        renderer(box((width - 0.04, 0.62, 0.24), 0.1), back_mat)])

    # Piping on the open edges: along the front of every cushion and down the outer side
    # of the first and the last cell (the middle of a double seat is seat, not floor), and
    # a low step on the floor at the front of each cushion, within the base. One light
    # object, so the way in costs a single renderer per model.
    # Places relative to the piping object, which sits just above the cushion's top.
    edge_y = cushion_top + 0.015
    front_z, side_len = 0.31, 0.5
    side_z = front_z - side_len / 2 + 0.05
    # The step stays within the base's front: what lies further out is drawn over the seat
    # in front of a held seat pushed up to it.
    step_y, step_z = FLOOR_TOP_Y + 0.17 - edge_y, 0.36
    # Square bars: rounding them would cost a hundred triangles each for edges only a
    # pixel or two wide, on every seat of the board.
    open_edges = [part(box((0.86, 0.05, 0.09)), (x, 0, front_z)) for x in cells]
    open_edges.append(part(box((0.09, 0.05, side_len)), (cells[-1] + 0.41, 0, side_z)))
    open_edges.append(part(box((0.09, 0.05, side_len)), (cells[0] - 0.41, 0, side_z)))
    open_edges += [part(box((0.5, 0.06, 0.08), 0.03), (x, step_y, step_z)) for x in cells]
    piping = node("Piping", position=(0, edge_y, cushion_z), components=[
        renderer(compound(open_edges), material(shade(colour, 1.7)), shadows=False)])

    children = [base, back, piping]
    if double:
        children.append(node("Cushion2", position=(CELL_X, -0.24, cushion_z), components=[
            renderer(cushion, cushion_mat, shadows=False)]))
    # The (first) cushion comes first: its top takes the mark.
    cushion_node = node("Cushion", position=(0, -0.24, cushion_z),
                        components=[renderer(cushion, cushion_mat, shadows=False)])
    return node(name, active=active, children=[cushion_node] + children + (extra or []))


def fixed_seat_colours(double):
    """What a fixed seat shows of its colour: one child per colour number (all hidden; the
    seat shows its own), each an inset pad on the grey cushion, or on both cushions of a
    double seat, in the colour with its mark as large as on a movable seat's cushion."""
    pad = box((0.66, 0.04, 0.5), 0.02)
    mark_scale = CUSHION_MARK_SCALE * CUSHION_DEPTH / 0.5
    # On the cushion's top (-0.12), centred on it.
    y, z = -0.12 + 0.02, 0.08
    cells = [0.0, CELL_X] if double else [0.0]
    colours = []
    for i, (colour, mark) in enumerate(COLOURS):
        pads = [node("Pad" if n == 0 else f"Pad{n + 1}", position=(x, y, z), components=[
            renderer(pad, material(colour, mark, markScale=r(mark_scale)), shadows=False)])
            for n, x in enumerate(cells)]
        colours.append(node(str(i), active=False, children=pads))
    return [node("Colours", children=colours)]


def seat():
    singles = [seat_model(str(i), c, m, False) for i, (c, m) in enumerate(COLOURS)]
    doubles = [seat_model(str(i), c, m, True) for i, (c, m) in enumerate(COLOURS)]
    # The jump marker: a glowing frame around the seat that can jump, open in the middle so
    # that the seat's colour and mark stay in view.
    glow = material("#FFD23A", emissive=[0.45, 0.35, 0.05])

    def frame(width, depth, bar=0.13):
        return compound([
            part(box((width, 0.06, bar), 0.03), (0, 0, (depth - bar) / 2)),
            part(box((width, 0.06, bar), 0.03), (0, 0, -(depth - bar) / 2)),
            part(box((bar, 0.06, depth - 2 * bar), 0.03), ((width - bar) / 2, 0, 0)),
            part(box((bar, 0.06, depth - 2 * bar), 0.03), (-(width - bar) / 2, 0, 0)),
        ])

    markers = node("Gosterge", children=[
        node("0", position=(0, 0.45, 0), active=False,
             components=[renderer(frame(1.22, 1.18), glow, shadows=False)]),
        node("1", position=(CELL_X / 2, 0.45, 0), active=False,
             components=[renderer(frame(CELL_X + 1.22, 1.18), glow, shadows=False)]),
    ])
    return node("Seat", layer="Seat", components=[
        {"type": "BoxCollider", "center": [0, 0, 0.01730555], "size": [1, 1, 0.9653887], "isTrigger": False},
        {"type": "Rigidbody", "isKinematic": True, "mass": 1, "linearDamping": 0},
    ], children=[
        seat_model("staticSeat", *STATIC_SEAT, False, extra=fixed_seat_colours(False)),
        seat_model("2xseat_Static", *STATIC_SEAT, True, extra=fixed_seat_colours(True)),
        node("Seat", children=singles),
        node("DoubleSeat", children=doubles),
        markers,
    ])


def seat_highlight():
    # Under the held seat: a bright plate on the floor that shows the seat's footprint.
    look = material([1.0, 0.96, 0.6, 0.75], emissive=[0.35, 0.32, 0.12], transparent=True)
    preview = material([0.55, 1.0, 0.78, 0.95], emissive=[0.2, 0.4, 0.3], transparent=True)
    return node("SeatHighlight", children=[
        node("0", position=(0, FLOOR_TOP_Y + 0.03, 0), active=False,
             components=[renderer(box((1.16, 0.03, 1.12), 0.1), look, shadows=False)]),
        node("1", position=(CELL_X / 2, FLOOR_TOP_Y + 0.03, 0), active=False,
             components=[renderer(box((CELL_X + 1.16, 0.03, 1.12), 0.1), look, shadows=False)]),
        # Where the held seat will land: the same footprint drawn as a frame, so that it
        # reads as "there" and not as a second seat (tinted red where the drop is refused).
        node("Preview0", position=(0, FLOOR_TOP_Y + 0.05, 0), active=False,
             components=[renderer(footprint_frame(1.16, 1.12), preview, shadows=False)]),
        node("Preview1", position=(CELL_X / 2, FLOOR_TOP_Y + 0.05, 0), active=False,
             components=[renderer(footprint_frame(CELL_X + 1.16, 1.12), preview, shadows=False)]),
    ])


def footprint_frame(width, depth, bar=0.1):
    """Four flat bars along the edges of a width x depth footprint."""
    return compound([
        part(box((width, 0.03, bar), 0.03), (0, 0, (depth - bar) / 2)),
        part(box((width, 0.03, bar), 0.03), (0, 0, -(depth - bar) / 2)),
        part(box((bar, 0.03, depth - 2 * bar), 0.03), ((width - bar) / 2, 0, 0)),
        part(box((bar, 0.03, depth - 2 * bar), 0.03), (-(width - bar) / 2, 0, 0)),
    ])


# ------------------------------------------------------------------ passengers

SKIN = "#F4C9A2"
# Look variants by passenger id: short dark hair, a cap, a blonde bun.
HAIR = ["#4A3023", "#2D3E63", "#E3B45A"]


def customer():
    # Local units; the passenger is shown at PASSENGER_SCALE, feet on the bus floor. The pose
    # component moves "Model"; only what lies under "Model/Dress" takes the passenger's
    # colour and mark.
    feet = FLOOR_TOP_Y / PASSENGER_SCALE
    animator = {
        "type": "Animator",
        "parameters": {"Walk": False, "Sit": False},
        "states": [
            {"name": "Sit", "when": {"Sit": True}, "length": 0.3, "loop": False},
            {"name": "Walk", "when": {"Walk": True, "Sit": False}, "length": 0.5},
            {"name": "Idle", "length": 2},
        ],
        "defaultState": "Idle",
    }
    clothes = material("#CCCCCC")
    skin = material(SKIN)
    looks = [
        node("0", components=[renderer(sphere((0.62, 0.4, 0.62)), material(HAIR[0]), shadows=False)],
             position=(0, 0.12, -0.04)),
        node("1", active=False, position=(0, 0.2, 0), components=[
            renderer(compound([
                part(cylinder((0.56, 0.24, 0.56), 16), (0, 0.08, 0)),
                part(cylinder((0.72, 0.05, 0.72), 16), (0, -0.04, 0.06)),
            ]), material(HAIR[1]), shadows=False)]),
        node("2", active=False, position=(0, 0.1, -0.04), components=[
            renderer(compound([
                part(sphere((0.61, 0.4, 0.61)), (0, 0.0, 0)),
                part(sphere((0.3, 0.3, 0.3)), (0, 0.22, -0.2)),
            ]), material(HAIR[2]), shadows=False)]),
    ]
    foot = sphere((0.28, 0.18, 0.4))
    shoes = material("#3A3A48")
    return node("Customer", layer="Customer", components=[animator], children=[
        node("Model", children=[
            node("Dress", children=[
                node("Body", position=(0, feet + 0.62, 0),
                     components=[renderer({"shape": "capsule", "size": [0.94, 1.1, 0.76], "segments": 10}, clothes)]),
                # The mark on the chest, and again on the back: each badge stands out from
                # the body, low enough to show beside the head from the camera above, and
                # leans back toward the camera so that its mark reads face-on.
                node("Mark", position=(0, feet + 0.7, 0.43), rotation=(40, 0, 0), components=[
                    renderer(sphere((0.7, 0.1, 0.7)), clothes, shadows=False)]),
                node("MarkBack", position=(0, feet + 0.7, -0.43), rotation=(-40, 0, 0), components=[
                    renderer(sphere((0.7, 0.1, 0.7)), clothes, shadows=False)]),
            ]),
            node("Head", position=(0, feet + 1.4, 0.0),
                 components=[renderer(sphere((0.58, 0.58, 0.58), 10), skin, shadows=False)],
                 children=[node("Looks", children=looks)]),
            node("FootL", position=(-0.2, feet + 0.09, 0.06), components=[renderer(foot, shoes)]),
            node("FootR", position=(0.2, feet + 0.09, 0.06), components=[renderer(foot, shoes)]),
        ]),
        # Over the head of a front passenger who can reach no seat of its colour: a red
        # disc with a white cross, flat toward the camera above (hidden until needed). The
        # cross reads the same whichever way the passenger faces.
        node("NoSeatSign", position=(0, feet + 2.25, 0), active=False, children=[
            node("Disc", components=[renderer(cylinder((0.62, 0.06, 0.62), 20),
                                              material("#E23B2E", emissive=[0.3, 0.05, 0.03]),
                                              shadows=False)]),
            node("Cross", position=(0, 0.05, 0), components=[
                renderer(compound([
                    part(box((0.42, 0.04, 0.11), 0.03), rotation=(0, 45, 0)),
                    part(box((0.42, 0.04, 0.11), 0.03), rotation=(0, -45, 0)),
                ]), material("#FFFFFF", emissive=[0.3, 0.3, 0.3]), shadows=False)]),
        ]),
    ])


def queue_slots(name, x, front_z):
    slots = []
    for i in range(QUEUE_SLOTS):
        # The front passenger faces the door (-X); the others face up the line (+Z).
        rotation = (0, -90, 0) if i == 0 else None
        slots.append(node(str(i), position=(x, 0, front_z - i * QUEUE_SPACING), rotation=rotation))
    return node(name, children=slots)


def customer_ctrl():
    return node("CustomerCtrl", children=[
        queue_slots("CustomerPoslist", QUEUE1_X, QUEUE1_FRONT_Z),
        queue_slots("CustomerPoslist_2", QUEUE2_X, QUEUE2_FRONT_Z),
        node("Customer1"),
        node("Customer2"),
    ])


def confetti():
    return node("Confetti", children=[
        node("Burst", rotation=(-90, 0, 0), components=[{
            "type": "ParticleSystem", "duration": 2.5, "looping": False, "playOnEnable": True,
            "emissionRate": 0, "bursts": [{"time": 0, "count": 90}, {"time": 0.4, "count": 40}],
            "startLifetime": [1.4, 2.2], "startSpeed": [0.25, 0.55], "startSize": [0.015, 0.035],
            "startColor": [[0.95, 0.3, 0.2, 1], [0.3, 0.85, 1.0, 1]], "gravity": [0, -0.25, 0],
            "alphaOverLifetime": [1, 0], "shape": {"type": "cone", "angle": 70, "radius": 0.15},
            "simulationSpace": "local", "maxParticles": 160, "seed": 11}])])


# ------------------------------------------------------------------ output

def dumps(value, indent=0):
    """JSON with one key per line, but lists of numbers (and small objects) on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        inline = json.dumps(value)
        if len(inline) <= 60 and not any(isinstance(v, (dict, list)) and v and
                                         not all(isinstance(x, (int, float)) for x in v)
                                         for v in value.values() if isinstance(v, list)) \
                and not any(isinstance(v, dict) for v in value.values()):
            return inline
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(v, (int, float, bool)) for v in value) or all(
                isinstance(v, list) and all(isinstance(x, (int, float)) for x in v) for v in value) and value:
            return json.dumps(value)
        items = [pad + "  " + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def write(out_dir, name, tree):
    path = os.path.join(out_dir, name + ".template.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(tree))
        f.write("\n")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    args = parser.parse_args()
    game_main = os.path.join(args.root, "Assets", "GameMain")
    out_dir = os.path.join(game_main, "Entities")
    os.makedirs(out_dir, exist_ok=True)

    written = []
    panels = seat_panel_rows(os.path.join(game_main, "DataTables"))
    check_street(panels, read_kerb(os.path.join(game_main, "Scenes")))
    for p in panels:
        written.append(write(out_dir, p["name"], seat_panel(p)))
    written.append(write(out_dir, "Seat", seat()))
    written.append(write(out_dir, "SeatHighlight", seat_highlight()))
    written.append(write(out_dir, "Customer", customer()))
    written.append(write(out_dir, "CustomerCtrl", customer_ctrl()))
    written.append(write(out_dir, "Confetti", confetti()))
    for path in written:
        print(os.path.relpath(path, args.root))


if __name__ == "__main__":
    main()
