"""Headless Chromium, driven through its DevTools protocol over
--remote-debugging-pipe: the browser reads commands from its descriptor 3
and writes answers and events to its descriptor 4, each a JSON message
ending in a NUL byte."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

# Debian's packages: the headless shell alone, or the whole browser.
NAMES = ("chromium-headless-shell", "chromium")


def find(given=None):
    """The browser named, or else the first of NAMES on PATH; None if none."""
    if given:
        return given
    return next((path for path in map(shutil.which, NAMES) if path), None)


class BrowserError(Exception):
    pass


# The keys that the walk presses, with the codes that Chromium needs.
KEYS = {"ArrowLeft": 37, "ArrowRight": 39, "Home": 36, "End": 35, "Enter": 13}


class Browser:
    """One browser with one page, `width` by `height` CSS pixels."""

    # Seconds to wait for an answer: a minute means a hung browser, where a
    # machine that runs CI's other lanes has kept it 20 s and more.
    def __init__(self, path, width, height, timeout=60):
        import fcntl  # POSIX alone; walk.py says so elsewhere
        self.timeout = timeout
        self.events = []
        self.next_id = 0
        self.buffer = b""
        self.profile = tempfile.TemporaryDirectory()
        commands_read, commands_write = os.pipe()
        answers_read, answers_write = os.pipe()
        # Above the descriptors that the child gets, so that placing them
        # there cannot overwrite one with the other.
        child_read = fcntl.fcntl(commands_read, fcntl.F_DUPFD_CLOEXEC, 10)
        child_write = fcntl.fcntl(answers_write, fcntl.F_DUPFD_CLOEXEC, 10)
        for descriptor in (commands_read, answers_write):
            os.close(descriptor)

        def wire():
            os.dup2(child_read, 3)
            os.dup2(child_write, 4)

        arguments = [
            path, "--headless", "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile.name,
            # No connection of its own: no updates, no sync, no first-run pages.
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-extensions",
            "--disable-default-apps", "--disable-gpu", "--hide-scrollbars", "--mute-audio",
            f"--window-size={width},{height}", "about:blank",
        ]
        # Chromium refuses to start its sandbox as root; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        # Its standard error carries harmless messages: kept, not judged.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            arguments, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            preexec_fn=wire, close_fds=False)
        os.close(child_read)
        os.close(child_write)
        self.to_browser = commands_write
        self.from_browser = answers_read
        self.session = None
        targets = self.send("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True)["sessionId"]
        self.resize(width, height)

    def resize(self, width, height):
        """The page's window, `width` by `height` CSS pixels."""
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for descriptor in (self.to_browser, self.from_browser):
            os.close(descriptor)
        self.log.close()
        self.profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.close()

    def stderr(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def _message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                raise BrowserError(f"Chromium did not answer in {self.timeout} s")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("Chromium closed its pipe:\n" + self.stderr())
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, session=True, **params):
        """Runs one command and returns its result; events that arrive
        meanwhile are kept in `events`."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for(self, method):
        """Waits for an event; returns it."""
        deadline = time.monotonic() + self.timeout
        while True:
            for index, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(index)
            answer = self._message(deadline)
            if "method" in answer:
                self.events.append(answer)

    def open(self, url):
        self.send("Page.navigate", url=url)
        self.wait_for("Page.loadEventFired")

    def follow(self, url):
        """Follows a link within the open page, as to #step=N: the browser
        moves within the document, and the page's hashchange listeners
        have run when this returns."""
        self.evaluate("window.walkMoved = new Promise((moved) => addEventListener("
                      "'hashchange', () => setTimeout(moved, 0), { once: true }))")
        self.send("Page.navigate", url=url)
        self.wait_for("Page.navigatedWithinDocument")
        self.evaluate("window.walkMoved", wait=True)

    def evaluate(self, expression, wait=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression[:60]}...: {result['exceptionDetails']}")
        return result["result"].get("value")

    def press(self, key, **extra):
        code = KEYS.get(key, 0)
        common = dict(key=key, code=key, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        common.update(extra)
        self.send("Input.dispatchKeyEvent", type="keyDown", **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **{k: v for k, v in common.items()
                                                            if k not in ("text", "commands")})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def screenshot(self, path, whole=True):
        """The whole page, or what the window shows of it, as a PNG."""
        if whole:
            size = self.send("Page.getLayoutMetrics")["cssContentSize"]
            shot = self.send("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                             clip=dict(x=0, y=0, width=size["width"], height=size["height"],
                                       scale=1))
        else:
            shot = self.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as written:
            written.write(base64.b64decode(shot["data"]))
