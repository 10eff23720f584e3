"""The page that steps through the program, walked in headless Chromium and
compared at every step with the program traced in gdb, never with the
page's own data.

    walk.py walk  --page steps.html --program P --source main.cpp
                  [--screenshots DIR [--committed DIR]]
    walk.py plant value|arrow|status --page steps.html --program P --source main.cpp
    walk.py axe   --page steps.html --axe axe.min.js --pinned package.json

`walk` moves through the page as a reader does: Next through every step
with the addresses shown, Back through them all, the arrow keys, Home and
End (and with Ctrl, which are the browser's), jumps (one past the last
step), the keys in the step box, a #step= link opened and one followed on
the open page; at each step it reads what is drawn (the marked lines, the
value in each box, the box where each arrow starts and the one it ends at,
the sentence, the output and the text for screen readers), Back's and
Next's aria-disabled and where the focus is; it checks that no request
leaves the page, that the page's Content-Security-Policy is the one it
needs and refuses what the walk tries (policy.py), and times the walk.
The trace is of the walk's own run of the program, made with the page's
--stops, which may end early where it says why, as the page does in its
first sentence (a signal, its stops all made, input, a type not drawn),
and may keep
its variables elsewhere than the run that the page was made of: each
address that the page shows, prints or says is compared by its number,
met in the same order in the page and in the trace (steps.Numbering).
At each of SCREENS, it goes through every step again and checks that the
page fits the screen: the lines marked, the memory and the output inside
the window, nothing wider than it, each mark clear of its line's edge,
each frame's heading and notes inside the frame and no two notes run
together, and nothing moved from the step before; it takes a picture of the window at a step in mySwap, in DIR, and
with SWAP_DEMO_OVERWRITE=1 (never in CI) in the committed folder as well.
`plant` walks a copy with one value, one arrow or the exit status wrong,
and passes only if the walk refuses it for that. `axe` runs the pinned axe-core on several
steps.
Common options: --browser, --gdb, --skip WHY (a build that cannot run this).
"""
import argparse
import itertools
import json
import os
import pathlib
import re
import shutil
import sys
import tempfile
import time

import browser
import policy
import steps

WIDTH, HEIGHT = 1366, 768
# The windows that the page must fit, each with all of a step in view: a
# laptop's two common sizes, and a phone's.
SCREENS = ((1366, 768), (1280, 800), (390, 844))
# A pointer's type, as gdb names it: int *, int * const, or a reference to
# either.
POINTER = re.compile(r"\*\s*(const\s*)?&?\s*$")
CTRL = 2  # the DevTools protocol's bit for the Ctrl key

# What the page draws, read in the page: text, and where things are.
READ = r"""(() => {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  };
  const shown = (element) => element && element.checkVisibility() ? element.textContent : null;
  const marks = {};
  for (const item of document.querySelectorAll("#source li[id]")) {
    const mark = item.querySelector(".mark").textContent.trim();
    if (mark) marks[item.querySelector(".number").textContent] = mark;
  }
  const exited = document.querySelector("#frames .exited");
  const frames = Array.from(document.querySelectorAll("#frames .frame"), (frame) => ({
    function: frame.querySelector("h3 .function").textContent,
    heading: frame.querySelector("h3").textContent,
    state: frame.querySelector(".state").textContent,
    variables: Array.from(frame.querySelectorAll(".var"), (held) => ({
      name: held.querySelector(".name").textContent,
      type: held.querySelector(".type").textContent,
      value: held.querySelector(".box .value").textContent,
      box: box(held.querySelector(".box")),
      drawn: box(held.querySelector(".box .value")),
      cells: Array.from(held.querySelectorAll(".box .cell"), box),
      was: shown(held.querySelector(".was")),
      note: shown(held.querySelector(".unset-note")),
      address: shown(held.querySelector(".address")),
      holds: shown(held.querySelector(".holds")),
      alias: shown(held.querySelector(".alias-note")),
      dangling: shown(held.querySelector(".dangling-note")),
    })),
  }));
  const arrows = Array.from(document.querySelectorAll("#arrows > path"), (path) => {
    const matrix = path.getScreenCTM();
    const at = (length) => {
      const point = path.getPointAtLength(length);
      const placed = new DOMPoint(point.x, point.y).matrixTransform(matrix);
      return [placed.x, placed.y];
    };
    return { from: at(0), to: at(path.getTotalLength()) };
  });
  const says = Array.from(document.getElementById("says").childNodes, (node) =>
    [node.nodeName === "CODE", node.textContent]);
  const active = document.activeElement;
  const buttons = Object.fromEntries(["back", "next"].map((id) => [id, {
    aria: document.getElementById(id).getAttribute("aria-disabled"),
    disabled: document.getElementById(id).disabled,
  }]));
  return {
    buttons,
    step: document.getElementById("to").value,
    count: document.getElementById("count").textContent,
    hash: location.hash, marks, frames, arrows, says,
    exited: exited ? exited.textContent : null,
    output: document.getElementById("output").textContent,
    status: document.getElementById("status").textContent,
    live: (document.getElementById("status").getAttribute("aria-live")
      || { status: "polite", log: "polite", alert: "assertive" }[
        document.getElementById("status").getAttribute("role")] || "off"),
    active: active ? active.tagName + "#" + active.id : "",
  };
})()"""


# Where the page's parts are, in the window, read in the page: what must be
# in view (the lines marked ran and next, each frame, or the note that the
# program exited, and the output) with the part of the window where each can
# be seen (the window less what each scrolling ancestor cuts off); where the
# controls, the sentence, the listing, the output, each frame and each box
# are placed; how each line and frame looks, and how far a line's mark is
# from the line's edge; where each frame's heading and each note are
# written, and the inside of the frame; and how wide the page is.
SCREEN = r"""(() => {
  const rect = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  };
  // Where an element's text is written, which may run past the element.
  const written = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    return rect(range);
  };
  // An element's content box: inside its border and padding.
  const inner = (element) => {
    const r = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    const left = r.left + element.clientLeft + parseFloat(style.paddingLeft);
    const top = r.top + element.clientTop + parseFloat(style.paddingTop);
    return [left, top, r.left + element.clientLeft + element.clientWidth - parseFloat(style.paddingRight),
            r.top + element.clientTop + element.clientHeight - parseFloat(style.paddingBottom)];
  };
  const seen = (element) => {
    let [left, top, right, bottom] = [0, 0, innerWidth, innerHeight];
    for (let up = element.parentElement; up && up !== document.documentElement;
         up = up.parentElement) {
      const style = getComputedStyle(up);
      if (style.overflowX === "visible" && style.overflowY === "visible") continue;
      const r = up.getBoundingClientRect();
      left = Math.max(left, r.left + up.clientLeft);
      top = Math.max(top, r.top + up.clientTop);
      right = Math.min(right, r.left + up.clientLeft + up.clientWidth);
      bottom = Math.min(bottom, r.top + up.clientTop + up.clientHeight);
    }
    return [left, top, right, bottom];
  };
  const look = (element) => {
    const style = getComputedStyle(element);
    return [style.backgroundColor, style.borderLeftStyle, style.borderTopStyle].join(" ");
  };
  const inView = [];
  const add = (what, element) => inView.push({ what, rect: rect(element), seen: seen(element) });
  const lines = [];
  for (const item of document.querySelectorAll("#source li[id]")) {
    const mark = item.querySelector(".mark").textContent.trim();
    const marks = mark ? mark.split(", ") : [];
    if (marks.includes("next") || marks.includes("ran")) add("line " + item.id.slice(5), item);
    // From the inside of the line's left edge to its mark's first letter.
    const room = mark ? written(item.querySelector(".mark"))[0] - (item.getBoundingClientRect().left
      + item.clientLeft) : null;
    lines.push({ line: Number(item.id.slice(5)), marks, look: look(item), room });
  }
  const placed = {};
  for (const id of ["back", "next", "to", "says", "source", "output"]) {
    placed["#" + id] = rect(document.getElementById(id));
  }
  const frames = [];
  document.querySelectorAll("#frames > *").forEach((drawn, depth) => {
    if (!drawn.matches(".frame")) {
      add("the note that the program exited", drawn);
      return;
    }
    const name = depth + " " + drawn.querySelector("h3 .function").textContent;
    add(name + "'s frame", drawn);
    placed[name + "'s frame"] = rect(drawn);
    for (const held of drawn.querySelectorAll(".var")) {
      placed[name + "'s " + held.querySelector(".name").textContent] = rect(held.querySelector(".box"));
    }
    const notes = Array.from(drawn.querySelectorAll(".var"), (held) => ({
      name: held.querySelector(".name").textContent,
      notes: Array.from(held.querySelectorAll(".was, .alias-note, .dangling-note, .unset-note"), (note) => ({
        text: note.textContent, rect: written(note) })),
    }));
    frames.push({ name, state: drawn.querySelector(".state").textContent, look: look(drawn),
                  inside: inner(drawn), heading: written(drawn.querySelector("h3")), notes });
  });
  add("the output", document.getElementById("output"));
  return { inView, placed, lines, frames, width: document.documentElement.scrollWidth,
           window: innerWidth };
})()"""

# The look of a line of the listing, by its marks: the next line, a
# caller's line that waits on its call, the line just run, or none.
def line_kind(marks):
    return next((kind for kind in ("next", "waits", "ran") if kind in marks), "plain")


def screen_faults(screen, before):
    """What does not fit the window, or moved since the step before (the
    screen read then, or None)."""
    faults = []
    if screen["width"] > screen["window"]:
        faults.append(f"the page is {screen['width']} px wide, wider than the window's "
                      f"{screen['window']}")
    for part in screen["inView"]:
        left, top, right, bottom = part["seen"]
        if not (inside(part["rect"][:2], part["seen"], 0.5)
                and inside(part["rect"][2:], part["seen"], 0.5)) or left >= right or top >= bottom:
            faults.append(f"{part['what']} is out of view, at {rounded(part['rect'])}, where the "
                          f"window shows {rounded(part['seen'])}")
    looks = {}
    for line in screen["lines"]:
        looks.setdefault(line_kind(line["marks"]), set()).add(line["look"])
    for kind, seen in looks.items():
        if len(seen) > 1:
            faults.append(f"the lines marked {kind} look unlike each other: {sorted(seen)}")
    kinds = sorted(looks)
    for index, kind in enumerate(kinds):
        for other in kinds[index + 1:]:
            if looks[kind] & looks[other]:
                faults.append(f"the lines marked {kind} look as those marked {other} do: "
                              f"{sorted(looks[kind] & looks[other])}")
    for line in screen["lines"]:
        if line["marks"] and line["room"] < ROOM:
            faults.append(f"the mark of line {line['line']}, {', '.join(line['marks'])}, is "
                          f"{round(line['room'], 1)} px from the line's edge, less than {ROOM}")
    frames = screen["frames"]
    if any(frame["look"] == frames[-1]["look"] for frame in frames[:-1]):
        faults.append(f"the frame that runs looks as a waiting one does: {frames[-1]['look']}")
    for frame in frames:
        faults += frame_faults(frame)
    if before:
        for part, rect in screen["placed"].items():
            was = before["placed"].get(part)
            if was and any(abs(a - b) > 0.5 for a, b in zip(was, rect)):
                faults.append(f"{part} moved, from {rounded(was)} to {rounded(rect)}")
    return faults


# The least room, in px, between a line's edge and its mark, and between two
# notes written on one line.
ROOM = 2


def frame_faults(frame):
    """What a frame writes past its inside (its heading, a note), and the
    notes of one variable written on one line with no room between them."""
    bounds = frame["inside"]
    within = lambda rect: inside(rect[:2], bounds, 0.5) and inside(rect[2:], bounds, 0.5)
    faults = []
    if not within(frame["heading"]):
        faults.append(f"{frame['name']}'s frame has its heading at {rounded(frame['heading'])}, "
                      f"past its inside, {rounded(bounds)}")
    for held in frame["notes"]:
        for note in held["notes"]:
            if not within(note["rect"]):
                faults.append(f"{frame['name']}'s {held['name']}: its note {note['text']!r} is "
                              f"at {rounded(note['rect'])}, past the frame's inside, "
                              f"{rounded(bounds)}")
        for first, second in itertools.combinations(held["notes"], 2):
            (left, top, right, bottom), (left2, top2, right2, bottom2) = first["rect"], second["rect"]
            # On one line: one over the other for more than half the height
            # of the shorter of them.
            one_line = min(bottom, bottom2) - max(top, top2) > min(bottom - top, bottom2 - top2) / 2
            if one_line and max(left, left2) - min(right, right2) < ROOM:
                faults.append(f"{frame['name']}'s {held['name']}: its notes {first['text']!r} "
                              f"and {second['text']!r} run together, at {rounded(first['rect'])} "
                              f"and {rounded(second['rect'])}")
    return faults


def rounded(rect):
    return [round(edge, 1) for edge in rect]


def after(prefix, text):
    """The text after its prefix ("was 1": "1"); None when nothing is shown."""
    return text[len(prefix):] if text and text.startswith(prefix) else text


def inside(point, rect, slack=0):
    x, y = point
    left, top, right, bottom = rect
    return left - slack <= x <= right + slack and top - slack <= y <= bottom + slack


def status_text(view, words, count, source_lines):
    """The step in words, as the page's live region must give it, with the
    words of its sentence as the page shows them."""
    parts = [f"Step {view['step']} of {count}.", words]
    if view["next"] is not None:
        parts.append(f"Next, line {view['next']}: {source_lines[view['next'] - 1].strip()}")
    else:
        parts.append(f"The program exited with status {view['exit_status']}.")
    for depth, frame in enumerate(view["frames"]):
        said = []
        for variable in frame["variables"]:
            spoken = f"{variable['name']} = {variable['value']}"
            if variable["was"]:
                spoken += f" (was {variable['was']})"
            if variable["value"] == steps.UNKNOWN:
                spoken += (" (unset: its bits are leftovers)" if variable.get("unset")
                           else " (not yet alive: its bits are leftovers)")
            if variable.get("alias"):
                spoken += f" (another name for {variable['alias']})"
            if variable.get("dangling"):
                spoken += f" (dangling: {variable['dangling']} is gone)"
            said.append(spoken)
        callee = view["frames"][depth + 1:depth + 2]
        state = f", waiting for {callee[0]['function']}" if callee else ", running"
        parts.append(f"In {frame['function']}, at line {frame['line']}{state}: "
                     f"{', '.join(said)}.")
    printed = [line or "(an empty line)" for line in view["output"].splitlines()]
    parts.append(f"Printed so far: {' / '.join(printed)}." if printed else "Nothing printed yet.")
    return " ".join(parts)


class Walk:
    def __init__(self, arguments, page):
        self.source_lines = pathlib.Path(arguments.source).read_text(encoding="utf-8").splitlines()
        # A page may stop early, where its trace says why; the tracer stops
        # at as many stops as the page was made with.
        if arguments.stops:
            os.environ["SWAP_DEMO_TRACE_STOPS"] = str(arguments.stops)
        self.traced = steps.views(steps.trace(arguments, early=True))
        # The page's addresses and the trace's, each numbered as the walk
        # meets them: the walk's own run of the program puts its variables
        # elsewhere than the run that the page was made of did.
        self.page_numbers, self.trace_numbers = steps.Numbering(), steps.Numbering()
        self.url = pathlib.Path(page).resolve().as_uri()
        self.faults = []
        self.steps_seen = 0

    def read(self, chromium):
        """What the page shows now, as a view of the kind steps.views gives,
        with the faults found on the way."""
        state = chromium.evaluate(READ)
        faults = []
        marked = {mark: [int(line) for line, text in state["marks"].items()
                         if mark in text.split(", ")] for mark in ("next", "ran", "waits")}
        if len(marked["next"]) > 1 or len(marked["ran"]) > 1:
            faults.append(f"the lines marked are {state['marks']}: not one next or none, and "
                          "one ran or none")
        unread = {line: text for line, text in state["marks"].items()
                  if set(text.split(", ")) - {"next", "ran", "waits"}}
        if unread:
            faults.append(f"lines are marked with words that the walk does not know: {unread}")
        exit_status = None
        if state["exited"] is not None:
            exited = re.fullmatch(r"The program exited with status (\d+)\.", state["exited"])
            if exited:
                exit_status = int(exited[1])
            else:
                faults.append(f"the note that the program exited reads {state['exited']!r}")
        boxes = [(frame["function"], variable["name"], variable["box"])
                 for frame in state["frames"] for variable in frame["variables"]]
        starts = {}  # the box that each arrow starts in: the box it ends at
        for arrow in state["arrows"]:
            start = [(f, n) for f, n, rect in boxes if inside(arrow["from"], rect)]
            end = [(f, n) for f, n, rect in boxes if inside(arrow["to"], rect, slack=3)]
            if len(start) != 1 or len(end) != 1:
                faults.append(f"an arrow from {arrow['from']} to {arrow['to']} starts in "
                              f"{start or 'no box'} and ends at {end or 'no box'}")
                continue
            if start[0] in starts:
                faults.append(f"two arrows start in {start[0]}")
            starts[start[0]] = {"frame": end[0][0], "name": end[0][1]}
            # An arrow into an array ends at the cell of an element.
            cells = next(variable["cells"] for frame in state["frames"]
                         for variable in frame["variables"]
                         if (frame["function"], variable["name"]) == end[0])
            at = [index for index, rect in enumerate(cells) if inside(arrow["to"], rect, slack=1)]
            if cells and len(at) != 1:
                faults.append(f"an arrow into {end[0]} ends at {len(at)} of its elements")
            elif cells:
                starts[start[0]]["index"] = at[0]
        frames = []
        for depth, frame in enumerate(state["frames"]):
            wanted = "running" if depth == len(state["frames"]) - 1 else "waiting"
            if frame["state"] != wanted:
                faults.append(f"{frame['function']}'s frame is marked {frame['state']!r}, not "
                              f"{wanted!r}")
            heading = re.fullmatch(r"(\w+), at line (\d+)", frame["heading"])
            if not heading or heading[1] != frame["function"]:
                faults.append(f"a frame's heading reads {frame['heading']!r}")
                continue
            variables = []
            for variable in frame["variables"]:
                name = variable["name"]
                if not all(inside(corner, variable["box"]) for corner in
                           (variable["drawn"][:2], variable["drawn"][2:])):
                    faults.append(f"{frame['function']}'s {name}: its value is drawn outside its box")
                if variable["value"] == steps.UNKNOWN and variable["note"] not in \
                        ("not yet alive", "unset"):
                    faults.append(f"{frame['function']}'s {name} shows {steps.UNKNOWN} with no "
                                  "note that it is not yet alive, or unset")
                # A pointer, const or not, or a reference to one.
                pointer = POINTER.search(variable["type"]) is not None
                variables.append({
                    "name": name,
                    "type": variable["type"].strip(),
                    "value": variable["value"],
                    "was": after("was ", variable["was"]),
                    "arrow": starts.get((frame["function"], name)),
                    "address": after("at ", variable["address"]),
                    "holds": after("holds ", variable["holds"]) if pointer else None,
                    "alias": after("names ", variable["alias"]),
                    "unset": variable["note"] == "unset",
                    "dangling": variable["dangling"] and variable["dangling"].removesuffix(
                        " is gone"),
                })
            frames.append({"function": frame["function"], "line": int(heading[2]),
                           "variables": variables})
        step = int(state["step"]) if state["step"].isdigit() else None
        view = {"step": step, "next": marked["next"][0] if marked["next"] else None,
                "ran": marked["ran"][0] if marked["ran"] else None,
                "waiting": sorted(marked["waits"]), "exit_status": exit_status,
                "frames": frames, "output": state["output"]}
        if state["hash"] != f"#step={step}":
            faults.append(f"the address ends in {state['hash']!r}, not #step={step}")
        if state["count"] != f"of {len(self.traced)}":
            faults.append(f"the page counts {state['count']!r} steps, the trace {len(self.traced)}")
        # Back and Next say that they do nothing at their end, and stay
        # where a keyboard reaches them, so that the focus stays on them.
        for name, end in (("back", 1), ("next", len(self.traced))):
            button, wanted = state["buttons"][name], str(step == end).lower()
            if button["aria"] != wanted:
                faults.append(f"#{name} has aria-disabled {button['aria']!r}, not {wanted!r}")
            if button["disabled"]:
                faults.append(f"#{name} is disabled, which takes it out of the keyboard's reach")
        return view, state, faults

    def check(self, chromium, number, focus, addresses=False):
        """Checks that the page shows step `number` (from 1) as traced, with
        the focus on `focus` (tag#id), and with `addresses` the addresses
        that it shows. Every address that the page shows, prints or says
        is compared by its number: the first pass, Next through every step
        with the addresses shown, meets them all, the page's and the
        trace's in the same order."""
        self.steps_seen += 1
        view, state, faults = self.read(chromium)
        view = self.page_numbers.number(view, meet=True)
        # The page says where and why the trace stops early in words, at
        # its first step, which the sentence rules read; no view shows it.
        traced = dict(self.trace_numbers.number(self.traced[number - 1], meet=True),
                      stopped=None)
        compared = (lambda views: views) if addresses else steps.without_addresses
        faults += steps.view_faults(compared([view]), compared([traced]), "the page")
        # The sentence as its text and code elements show it, each code
        # quoted as the sentence quotes it.
        says = "".join(steps.sentences.code_span(text) if code else text
                       for code, text in state["says"])
        source_lines = self.page_numbers.number(self.source_lines)
        faults += steps.sentence_faults(self.trace_numbers.number(self.traced), number - 1,
                                        self.page_numbers.number(says), source_lines)
        spoken = status_text(traced, self.page_numbers.number(
            "".join(text for _, text in state["says"])), len(self.traced), source_lines)
        status = self.page_numbers.number(state["status"])
        if state["live"] != "polite":
            faults.append(f"the text of the step is in a live region that is {state['live']}, "
                          "not polite")
        if status != spoken:
            faults.append(f"the live region says\n  {status!r}\nwhere the step is\n  "
                          f"{spoken!r}")
        if state["active"] != focus:
            faults.append(f"the focus is on {state['active'] or 'nothing'}, not on {focus}")
        self.faults += [f"at step {number}: {fault}" for fault in faults]
        return state

    def screens(self, chromium, middle, folder=None, committed=None):
        """Every step again at each of SCREENS, by Next: the page fits the
        window, and nothing moves from one step to the next but what
        changed; a picture of the window at step `middle`, for each size,
        in `folder`, and with SWAP_DEMO_OVERWRITE=1 in `committed` too."""
        for width, height in SCREENS:
            chromium.resize(width, height)
            chromium.open("about:blank")
            chromium.open(self.url)
            before = None
            for number in range(1, len(self.traced) + 1):
                if number > 1:
                    click(chromium, "#next")
                self.check(chromium, number, "BUTTON#next" if number > 1 else "BODY#")
                screen = chromium.evaluate(SCREEN)
                self.faults += [f"at {width}x{height}, step {number}: {fault}"
                                for fault in screen_faults(screen, before)]
                before = screen
            if folder:
                if middle != len(self.traced):  # else the page is there
                    chromium.follow(self.url + f"#step={middle}")
                chromium.evaluate("document.activeElement.blur()")
                name = f"steps-{width}x{height}.png"
                chromium.screenshot(os.path.join(folder, name), whole=False)
                if committed and os.environ.get("SWAP_DEMO_OVERWRITE") == "1" \
                        and os.environ.get("CI") != "true":
                    shutil.copyfile(os.path.join(folder, name), os.path.join(committed, name))
                    print(f"Wrote {os.path.join(committed, name)} afresh.")


def centre(chromium, selector):
    rect = chromium.evaluate(f"""(() => {{
        const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
    return rect


def click(chromium, selector):
    chromium.click(*centre(chromium, selector))


def walk(arguments, page, folder=None, committed=None):
    """Walks the page; returns its faults and the seconds the walk took."""
    started = time.monotonic()
    checker = Walk(arguments, page)
    checker.faults += [f"its Content-Security-Policy: {fault}" for fault in
                       policy.faults(pathlib.Path(page).read_text(encoding="utf-8"))]
    count = len(checker.traced)
    # A step in mySwap that has changed one of main's variables; in a
    # program with no such step, the middle one.
    middle = next((index + 1 for index, view in enumerate(checker.traced)
                   if len(view["frames"]) > 1
                   and any(v["was"] for v in view["frames"][0]["variables"])), (count + 1) // 2)
    with browser.Browser(find_browser(arguments), WIDTH, HEIGHT) as chromium:
        for domain in ("Network", "Page", "Runtime", "Log"):
            chromium.send(domain + ".enable")
        chromium.open(checker.url)

        # Next through every step, with the addresses shown; the focus stays
        # on each control used, at the ends too.
        click(chromium, "#addresses")
        checker.check(chromium, 1, "INPUT#addresses", True)
        for number in range(2, count + 1):
            click(chromium, "#next")
            checker.check(chromium, number, "BUTTON#next", True)
        click(chromium, "#next")
        checker.check(chromium, count, "BUTTON#next", True)

        # Back through them all, the addresses hidden again.
        click(chromium, "#addresses")
        for number in range(count - 1, 0, -1):
            click(chromium, "#back")
            checker.check(chromium, number, "BUTTON#back")
        click(chromium, "#back")
        checker.check(chromium, 1, "BUTTON#back")

        # The keys, beyond the ends too; with Ctrl, they are the browser's.
        # A page of fewer steps than the keys ask for stays at its end (a
        # signal may stop a program at its first step).
        for key, number, modifiers in (
                ("ArrowRight", 2, 0), ("ArrowRight", 3, 0), ("End", count, 0),
                ("ArrowRight", count, 0), ("ArrowLeft", count - 1, 0), ("Home", 1, 0),
                ("ArrowLeft", 1, 0), ("End", 1, CTRL), ("ArrowRight", 1, CTRL)):
            chromium.press(key, modifiers=modifiers)
            checker.check(chromium, max(1, min(number, count)), "BUTTON#back")

        # A jump: the step's number typed, and Enter; a number past the last
        # is the last; in the box, the keys move its caret, not the page.
        for typed, number in ((middle, middle), (count + 3, count), (middle, middle)):
            click(chromium, "#to")
            # Its text selected, as a reader does before typing over it.
            chromium.evaluate("document.getElementById('to').select()")
            chromium.send("Input.insertText", text=str(typed))
            chromium.press("Enter", text="\r")
            checker.check(chromium, number, "INPUT#to")
        for key in ("ArrowLeft", "ArrowRight", "Home", "End"):
            chromium.press(key)
            checker.check(chromium, middle, "INPUT#to")

        # A link to a step, opened afresh (from the same page, it would only
        # move to the step), then one followed on the open page; the keys
        # go on from there.
        chromium.open("about:blank")
        chromium.open(checker.url + f"#step={middle}")
        checker.check(chromium, middle, "BODY#")
        if count != middle:  # a link to the step open would not move
            chromium.follow(checker.url + f"#step={count}")
            checker.check(chromium, count, "BODY#")
        chromium.press("ArrowLeft")
        checker.check(chromium, max(1, count - 1), "BODY#")

        # Each step at each size of window.
        checker.screens(chromium, middle, folder, committed)

        # Nothing leaves the page: no request but the page's own, no error.
        for event in chromium.events:
            method, params = event["method"], event["params"]
            if method == "Network.requestWillBeSent" and params["request"]["url"] != checker.url:
                checker.faults.append(f"the page requested {params['request']['url']}")
            elif method == "Runtime.exceptionThrown":
                checker.faults.append(f"the page threw {params['exceptionDetails']}")
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
                checker.faults.append(f"the browser logged {params['entry']['text']}")
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning"):
                checker.faults.append(f"the page logged {params['args']}")
        # Last, what its policy must refuse, each refusal logged as an error.
        checker.faults += [f"its Content-Security-Policy: {fault}" for fault in
                           policy.probe_faults(chromium.evaluate(policy.PROBES, wait=True))]
    return checker, time.monotonic() - started


def find_browser(arguments):
    if arguments.browser and not shutil.which(arguments.browser):
        raise steps.Failure(f"--browser names {arguments.browser}, which is not a program")
    path = browser.find(arguments.browser)
    if not path:
        steps.not_checked("Chromium is missing (on Debian: apt install chromium-headless-shell, "
                          "or chromium)")
    return path


def planted(page, kind, folder):
    """A copy of the page whose middle step has one value wrong (an int one
    more than traced), or one arrow (a pointer holding the address of
    another variable than the one it names); or whose last step gives
    another exit status than the program's."""
    text = pathlib.Path(page).read_text(encoding="utf-8")
    block = re.search(r'(<script type="application/json" id="steps">)(.*?)(</script>)', text, re.S)
    data = json.loads(block[2])
    step = data["steps"][len(data["steps"]) // 2]
    variables = [v for frame in step["frames"] for v in frame["variables"]]
    if kind == "status":
        data["steps"][-1]["exit_status"] += 3
    elif kind == "value":
        wrong = next(v for v in variables if isinstance(v["value"], int))
        wrong["value"] += 1
    else:
        wrong = next(v for v in variables if v.get("points_at"))
        wrong["value"] = next(v["address"] for v in variables if v is not wrong
                              and v["address"] != wrong["value"] and "points_at" not in v)
    copy = os.path.join(folder, "steps.html")
    data = json.dumps(data, ensure_ascii=False).replace("<", "\\u003c")
    pathlib.Path(copy).write_text(text[:block.start(2)] + data + text[block.end(2):],
                                  encoding="utf-8")
    return copy


# What `plant` makes wrong, by the key of a view that the walk must then
# find wrong.
PLANTED = {"value": "value", "arrow": "arrow", "status": "exit_status"}


def axe(arguments):
    """axe-core's violations at the first step, in mySwap with the
    addresses shown, and at the last, at each of SCREENS."""
    if not os.path.exists(arguments.axe):
        steps.not_checked(f"axe-core is not installed at {arguments.axe} (npm ci --prefix "
                          f"{os.path.dirname(arguments.pinned)})")
    pinned = json.loads(pathlib.Path(arguments.pinned).read_text())["devDependencies"]["axe-core"]
    installed = json.loads(pathlib.Path(os.path.dirname(arguments.axe), "package.json")
                           .read_text())["version"]
    if installed != pinned:
        raise steps.Failure(f"axe-core {installed} is installed, and {arguments.pinned} pins "
                          f"{pinned}: npm ci --prefix {os.path.dirname(arguments.pinned)}")
    source = pathlib.Path(arguments.axe).read_text(encoding="utf-8")
    url = pathlib.Path(arguments.page).resolve().as_uri()
    faults = []
    with browser.Browser(find_browser(arguments), WIDTH, HEIGHT) as chromium:
        # axe's own script, brought in by the test, is not the page's.
        chromium.send("Page.enable")
        chromium.send("Page.setBypassCSP", enabled=True)
        chromium.open(url)
        chromium.evaluate(source)
        count = chromium.evaluate("document.getElementById('count').textContent.split(' ')[1]")
        for (width, height), (number, addresses) in itertools.product(
                SCREENS, ((1, False), (int(count) // 2 + 1, True), (int(count), False))):
            chromium.resize(width, height)
            chromium.evaluate(f"location.hash = '#step={number}'; "
                              f"document.getElementById('addresses').checked = {str(addresses).lower()};"
                              "document.getElementById('addresses').dispatchEvent(new Event('change'))")
            found = chromium.evaluate("axe.run(document, { resultTypes: ['violations'] })"
                                      ".then((r) => r.violations.map((v) => v.id + ': ' + v.help + "
                                      "' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'))",
                                      wait=True)
            faults += [f"at {width}x{height}, step {number}: {violation}" for violation in found]
    if faults:
        raise steps.Failure(f"axe-core {installed} finds in {arguments.page}:\n" + "\n".join(faults))
    print(f"axe-core {installed}: no violation at three steps of {arguments.page}, at each of "
          f"{len(SCREENS)} sizes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["walk", "plant", "axe"])
    parser.add_argument("kind", nargs="?", choices=list(PLANTED))
    parser.add_argument("--page", required=True)
    parser.add_argument("--program")
    parser.add_argument("--source")
    parser.add_argument("--gdb")
    parser.add_argument("--trace", help="the build's trace, as Trace.Program wrote it")
    parser.add_argument("--stops", type=int,
                        help="the stops that the page was made with (swap_demo_steps --stops)")
    parser.add_argument("--browser")
    parser.add_argument("--screenshots", help="the folder for a picture of each screen")
    parser.add_argument("--committed", help="the folder of the pictures that are committed")
    parser.add_argument("--axe")
    parser.add_argument("--pinned")
    parser.add_argument("--skip")
    arguments = parser.parse_args()
    if arguments.skip:
        steps.not_checked(arguments.skip)
    if os.name != "posix":
        steps.not_checked("The walk talks to Chromium through pipes that it opens on POSIX only")
    try:
        if arguments.command == "axe":
            axe(arguments)
        elif arguments.command == "walk":
            checker, seconds = walk(arguments, arguments.page, arguments.screenshots,
                                    arguments.committed)
            if checker.faults:
                raise steps.Failure(f"{arguments.page} does not show the program as traced in "
                                  "gdb:\n" + "\n".join(checker.faults))
            size = os.path.getsize(arguments.page)
            print(f"{arguments.page} ({size} bytes): {checker.steps_seen} views of "
                  f"{len(checker.traced)} steps checked in {seconds:.1f} s")
        else:
            with tempfile.TemporaryDirectory() as folder:
                checker, _ = walk(arguments, planted(arguments.page, arguments.kind, folder))
            refused = [fault for fault in checker.faults
                       if f": the page has {PLANTED[arguments.kind]} " in fault]
            print("\n".join(checker.faults))
            if not refused:
                raise steps.Failure(f"The walk did not refuse a page with a wrong {arguments.kind}")
            print(f"The walk refuses a page with a wrong {arguments.kind}.")
    except (steps.Failure, browser.BrowserError) as fault:
        sys.exit(str(fault))


if __name__ == "__main__":
    main()
