"""The page that steps through the program, walked in headless Chromium and
compared at every step with the program traced in gdb, never with the
page's own data.

    walk.py walk  --page steps.html --program P --source main.cpp [--screenshot F]
    walk.py plant value|arrow --page steps.html --program P --source main.cpp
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
`plant` walks a copy with one value, or one arrow, wrong, and passes only
if the walk refuses it for that. `axe` runs the pinned axe-core on several
steps.
Common options: --browser, --gdb, --skip WHY (a build that cannot run this).
"""
import argparse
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

WIDTH, HEIGHT = 1280, 900
CTRL = 2  # the DevTools protocol's bit for the Ctrl key

# What the page draws, read in the page: text, and where things are.
READ = r"""(() => {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  };
  const shown = (element) => element && element.checkVisibility() ? element.textContent : null;
  const marks = {};
  for (const item of document.querySelectorAll("#source li")) {
    const mark = item.querySelector(".mark").textContent.trim();
    if (mark) marks[item.querySelector(".number").textContent] = mark;
  }
  const frames = Array.from(document.querySelectorAll("#frames .frame"), (frame) => ({
    function: frame.querySelector("h3 .function").textContent,
    heading: frame.querySelector("h3").textContent,
    variables: Array.from(frame.querySelectorAll(".var"), (held) => ({
      name: held.querySelector(".name").textContent,
      type: held.querySelector(".type").textContent,
      value: held.querySelector(".box .value").textContent,
      box: box(held.querySelector(".box")),
      drawn: box(held.querySelector(".box .value")),
      was: shown(held.querySelector(".was")),
      note: shown(held.querySelector(".unset-note")),
      address: shown(held.querySelector(".address")),
      holds: shown(held.querySelector(".holds")),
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
    node.nodeName === "CODE" ? "`" + node.textContent + "`" : node.textContent).join("");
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
    output: document.getElementById("output").textContent,
    status: document.getElementById("status").textContent,
    live: (document.getElementById("status").getAttribute("aria-live")
      || { status: "polite", log: "polite", alert: "assertive" }[
        document.getElementById("status").getAttribute("role")] || "off"),
    active: active ? active.tagName + "#" + active.id : "",
  };
})()"""


def after(prefix, text):
    """The text after its prefix ("was 1": "1"); None when nothing is shown."""
    return text[len(prefix):] if text and text.startswith(prefix) else text


def inside(point, rect, slack=0):
    x, y = point
    left, top, right, bottom = rect
    return left - slack <= x <= right + slack and top - slack <= y <= bottom + slack


def status_text(view, says, count, source_lines):
    """The step in words, as the page's live region must give it."""
    parts = [f"Step {view['step']} of {count}.", says.replace("`", ""),
             f"Next, line {view['next']}: {source_lines[view['next'] - 1].strip()}"]
    for frame in view["frames"]:
        said = []
        for variable in frame["variables"]:
            spoken = f"{variable['name']} = {variable['value']}"
            if variable["was"]:
                spoken += f" (was {variable['was']})"
            if variable["value"] == "?":
                spoken += " (not initialised: leftover bits)"
            said.append(spoken)
        parts.append(f"In {frame['function']}, at line {frame['line']}: {', '.join(said)}.")
    printed = view["output"].splitlines()
    parts.append(f"Printed so far: {' / '.join(printed)}." if printed else "Nothing printed yet.")
    return " ".join(parts)


class Walk:
    def __init__(self, arguments, page):
        self.source_lines = pathlib.Path(arguments.source).read_text(encoding="utf-8").splitlines()
        self.traced = steps.views(steps.trace(steps.find_gdb(arguments.gdb), arguments.program))
        self.url = pathlib.Path(page).resolve().as_uri()
        self.faults = []
        self.steps_seen = 0

    def read(self, chromium):
        """What the page shows now, as a view of the kind steps.views gives,
        with the faults found on the way."""
        state = chromium.evaluate(READ)
        faults = []
        marked = {mark: [int(line) for line, text in state["marks"].items()
                         if mark in text.split(", ")] for mark in ("next", "ran")}
        if len(marked["next"]) != 1 or len(marked["ran"]) > 1:
            faults.append(f"the lines marked are {state['marks']}: not one next, and one ran "
                          "or none")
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
        frames = []
        for frame in state["frames"]:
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
                if variable["value"] == "?" and "leftover" not in (variable["note"] or ""):
                    faults.append(f"{frame['function']}'s {name} shows ? with no note of "
                                  "leftover bits")
                pointer = variable["type"].endswith("*")
                variables.append({
                    "name": name,
                    "type": variable["type"].strip(),
                    "value": variable["value"],
                    "was": after("was ", variable["was"]),
                    "arrow": starts.get((frame["function"], name)),
                    "address": after("at ", variable["address"]),
                    "holds": after("holds ", variable["holds"]) if pointer else None,
                })
            frames.append({"function": frame["function"], "line": int(heading[2]),
                           "variables": variables})
        step = int(state["step"]) if state["step"].isdigit() else None
        view = {"step": step, "next": marked["next"][0] if marked["next"] else None,
                "ran": marked["ran"][0] if marked["ran"] else None,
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

    def check(self, chromium, number, focus, addresses=False, pass_views=None):
        """Checks that the page shows step `number` (from 1) as traced, with
        the focus on `focus` (tag#id)."""
        self.steps_seen += 1
        traced = self.traced[number - 1]
        view, state, faults = self.read(chromium)
        if addresses:
            pass_views.append((view, traced))
        shown = steps.without_addresses([view])
        faults += steps.view_faults(shown, steps.without_addresses([traced]), "the page")
        faults += steps.sentence_faults(self.traced, number - 1, state["says"], self.source_lines)
        spoken = status_text(traced, state["says"], len(self.traced), self.source_lines)
        if state["live"] != "polite":
            faults.append(f"the text of the step is in a live region that is {state['live']}, "
                          "not polite")
        if state["status"] != spoken:
            faults.append(f"the live region says\n  {state['status']!r}\nwhere the step is\n  "
                          f"{spoken!r}")
        if state["active"] != focus:
            faults.append(f"the focus is on {state['active'] or 'nothing'}, not on {focus}")
        self.faults += [f"at step {number}: {fault}" for fault in faults]
        return state

    def addresses(self, pass_views):
        """The addresses shown in one pass, numbered, against the trace's."""
        shown = steps.number_addresses([view for view, _ in pass_views])
        traced = steps.number_addresses([view for _, view in pass_views])
        self.faults += steps.view_faults(shown, traced, "the page, numbered")


def centre(chromium, selector):
    rect = chromium.evaluate(f"""(() => {{
        const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
    return rect


def click(chromium, selector):
    chromium.click(*centre(chromium, selector))


def walk(arguments, page, screenshot=None):
    """Walks the page; returns its faults and the seconds the walk took."""
    started = time.monotonic()
    checker = Walk(arguments, page)
    checker.faults += [f"its Content-Security-Policy: {fault}" for fault in
                       policy.faults(pathlib.Path(page).read_text(encoding="utf-8"))]
    count = len(checker.traced)
    # A step in mySwap that has changed one of main's variables.
    middle = next(index + 1 for index, view in enumerate(checker.traced)
                  if len(view["frames"]) > 1
                  and any(v["was"] for v in view["frames"][0]["variables"]))
    with browser.Browser(find_browser(arguments), WIDTH, HEIGHT, timeout=20) as chromium:
        for domain in ("Network", "Page", "Runtime", "Log"):
            chromium.send(domain + ".enable")
        chromium.open(checker.url)

        # Next through every step, with the addresses shown; the focus stays
        # on each control used, at the ends too.
        click(chromium, "#addresses")
        pass_views = []
        checker.check(chromium, 1, "INPUT#addresses", True, pass_views)
        for number in range(2, count + 1):
            click(chromium, "#next")
            checker.check(chromium, number, "BUTTON#next", True, pass_views)
        click(chromium, "#next")
        checker.check(chromium, count, "BUTTON#next")
        checker.addresses(pass_views)

        # Back through them all, the addresses hidden again.
        click(chromium, "#addresses")
        for number in range(count - 1, 0, -1):
            click(chromium, "#back")
            checker.check(chromium, number, "BUTTON#back")
        click(chromium, "#back")
        checker.check(chromium, 1, "BUTTON#back")

        # The keys, beyond the ends too; with Ctrl, they are the browser's.
        for key, number, modifiers in (
                ("ArrowRight", 2, 0), ("ArrowRight", 3, 0), ("End", count, 0),
                ("ArrowRight", count, 0), ("ArrowLeft", count - 1, 0), ("Home", 1, 0),
                ("ArrowLeft", 1, 0), ("End", 1, CTRL), ("ArrowRight", 1, CTRL)):
            chromium.press(key, modifiers=modifiers)
            checker.check(chromium, number, "BUTTON#back")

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
        if screenshot:
            chromium.screenshot(screenshot)
        chromium.follow(checker.url + f"#step={count}")
        checker.check(chromium, count, "BODY#")
        chromium.press("ArrowLeft")
        checker.check(chromium, count - 1, "BODY#")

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
    another variable than the one it names)."""
    text = pathlib.Path(page).read_text(encoding="utf-8")
    block = re.search(r'(<script type="application/json" id="steps">)(.*?)(</script>)', text, re.S)
    data = json.loads(block[2])
    step = data["steps"][len(data["steps"]) // 2]
    variables = [v for frame in step["frames"] for v in frame["variables"]]
    if kind == "value":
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


def axe(arguments):
    """axe-core's violations at the first step, in mySwap with the
    addresses shown, and at the last."""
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
        for number, addresses in ((1, False), (int(count) // 2 + 1, True), (int(count), False)):
            chromium.evaluate(f"location.hash = '#step={number}'; "
                              f"document.getElementById('addresses').checked = {str(addresses).lower()};"
                              "document.getElementById('addresses').dispatchEvent(new Event('change'))")
            found = chromium.evaluate("axe.run(document, { resultTypes: ['violations'] })"
                                      ".then((r) => r.violations.map((v) => v.id + ': ' + v.help + "
                                      "' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'))",
                                      wait=True)
            faults += [f"at step {number}: {violation}" for violation in found]
    if faults:
        raise steps.Failure(f"axe-core {installed} finds in {arguments.page}:\n" + "\n".join(faults))
    print(f"axe-core {installed}: no violation at three steps of {arguments.page}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["walk", "plant", "axe"])
    parser.add_argument("kind", nargs="?", choices=["value", "arrow"])
    parser.add_argument("--page", required=True)
    parser.add_argument("--program")
    parser.add_argument("--source")
    parser.add_argument("--gdb")
    parser.add_argument("--browser")
    parser.add_argument("--screenshot")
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
            checker, seconds = walk(arguments, arguments.page, arguments.screenshot)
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
                       if f": the page has {arguments.kind} " in fault]
            print("\n".join(checker.faults))
            if not refused:
                raise steps.Failure(f"The walk did not refuse a page with a wrong {arguments.kind}")
            print(f"The walk refuses a page with a wrong {arguments.kind}.")
    except (steps.Failure, browser.BrowserError) as fault:
        sys.exit(str(fault))


if __name__ == "__main__":
    main()
