"""The page's Content-Security-Policy, as a whole: its one <meta> element,
ahead of all that it governs, whose directives are exactly those that the
page needs (nothing by default, its one style and its one script by their
SHA-256, no <base> and no form's target), and no style or script on the
page but those two.

`faults` reads a built page; `PROBES`, run in the open page by the walk,
tries what the policy must refuse, and `probe_faults` judges its answer."""
import base64
import hashlib
import html.parser

HTTP_EQUIV = "content-security-policy"
# The script types that a browser runs; any other type is a data block.
SCRIPT_TYPES = {"", "text/javascript", "application/javascript", "module"}


def source_hash(text):
    """A hash source for an inline element's text, as the policy names it:
    the browser hashes the text with its line ends made LF."""
    digest = hashlib.sha256(text.replace("\r\n", "\n").encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def expected(style, script):
    """The directives of a page whose one style and one script have these
    texts: nothing else loads or runs, and none of the directives that
    default-src does not cover is left open."""
    return {
        "default-src": {"'none'"},
        "script-src": {source_hash(script)},
        "style-src": {source_hash(style)},
        "base-uri": {"'none'"},
        "form-action": {"'none'"},
    }


def _source(token):
    """A source as compared: keywords and schemes in lower case, a hash's
    algorithm too, and its base64 as written."""
    lowered = token.lower()
    for algorithm in ("'sha256-", "'sha384-", "'sha512-", "'nonce-"):
        if lowered.startswith(algorithm):
            return algorithm + token[len(algorithm):]
    return lowered


def parse(text):
    """The policy's directives, name: set of sources, and its faults: a
    directive given twice (the browser keeps the first and drops the
    other), or one with no name."""
    directives, faults = {}, []
    for part in text.split(";"):
        tokens = part.split()
        if not tokens:
            continue
        name = tokens[0].lower()
        if name in directives:
            faults.append(f"it gives {name} twice, and the browser ignores the second")
            continue
        directives[name] = {_source(token) for token in tokens[1:]}
    return directives, faults


def compare(directives, wanted):
    """Where the directives differ from those wanted, a fault for each."""
    faults = []
    for name in sorted(set(directives) | set(wanted)):
        given, needed = directives.get(name), wanted.get(name)
        if given is None:
            faults.append(f"it has no {name} {' '.join(sorted(needed))}")
        elif needed is None:
            faults.append(f"it has {name} {' '.join(sorted(given)) or '(empty)'}, which the "
                          "page does not need")
        elif given != needed:
            faults.append(f"its {name} is {' '.join(sorted(given)) or '(empty)'}, not "
                          f"{' '.join(sorted(needed))}")
    return faults


class _Reader(html.parser.HTMLParser):
    """The elements and attributes that the policy governs, in order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.policies = []  # (content, in the head, elements seen before)
        self.styles, self.scripts = [], []  # their texts
        self.faults = []
        self.head = False
        self.inside = None  # "style" or "script" while reading its text
        self.elements = 0  # styles, scripts and stylesheets seen so far

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "head":
            self.head = True
        elif tag == "body":
            self.head = False
        for name, value in attrs:
            if name.startswith("on"):
                self.faults.append(f"<{tag}> has a handler attribute, {name}")
            elif name == "style":
                self.faults.append(f"<{tag}> has a style attribute")
            elif value and value.strip().lower().startswith("javascript:"):
                self.faults.append(f"<{tag}>'s {name} is a javascript: address")
        if tag == "meta" and (attributes.get("http-equiv") or "").lower() == HTTP_EQUIV:
            self.policies.append((attributes.get("content") or "", self.head, self.elements))
        elif tag == "link" and "stylesheet" in (attributes.get("rel") or "").lower().split():
            self.faults.append("it links a stylesheet")
            self.elements += 1
        elif tag == "style":
            self.styles.append("")
            self.inside = "style"
            self.elements += 1
        elif tag == "script":
            kind = (attributes.get("type") or "").strip().lower()
            # A data block's text is no code, and inside stays None: it is not read.
            if kind in SCRIPT_TYPES:
                if "src" in attributes:
                    self.faults.append(f"it loads a script from {attributes['src']}")
                self.scripts.append("")
                self.inside = "script"
                self.elements += 1

    def handle_endtag(self, tag):
        if tag == "head":
            self.head = False
        if tag in ("style", "script"):
            self.inside = None

    def handle_data(self, data):
        if self.inside == "style":
            self.styles[-1] += data
        elif self.inside == "script":
            self.scripts[-1] += data


def faults(page):
    """What the page's text does wrong by its policy: no policy, or more
    than one, or one that comes after what it governs or outside the head;
    not one style and one script, or any other way to style or run code;
    directives other than exactly those the two need."""
    reader = _Reader()
    reader.feed(page)
    reader.close()
    found = list(reader.faults)
    if len(reader.styles) != 1 or len(reader.scripts) != 1:
        found.append(f"it has {len(reader.styles)} <style> and {len(reader.scripts)} <script> "
                     "elements that run, not one of each")
    if len(reader.policies) != 1:
        found.append(f"it has {len(reader.policies)} Content-Security-Policy <meta> elements, "
                     "not one")
        return found
    content, in_head, before = reader.policies[0]
    if not in_head:
        found.append("its Content-Security-Policy <meta> is outside the <head>, where the "
                     "browser ignores it")
    if before:
        found.append(f"its Content-Security-Policy comes after {before} of the styles and "
                     "scripts that it must govern")
    directives, parse_faults = parse(content)
    found += parse_faults
    if len(reader.styles) == 1 and len(reader.scripts) == 1:
        found += compare(directives, expected(reader.styles[0], reader.scripts[0]))
    return found


# What the walk tries in the open page, each of which the policy must
# refuse: the name of the attempt, and the directive that refuses it. Each
# that runs anyway adds its name to `ran`; the browser reports each refusal
# as a securitypolicyviolation event, with the directive and what it blocked.
# (Code that the walk itself evaluates is allowed: eval() in it proves
# nothing, a string timer runs later as the page's own.)
REFUSED = {
    "an added inline script": "script-src-elem inline",
    "a string timer": "script-src eval",
    "a handler attribute": "script-src-attr inline",
    "a data: script": "script-src-elem data",
    "an added inline style": "style-src-elem inline",
    "a style attribute": "style-src-attr inline",
    "a data: image": "img-src data",
    "an image from the page's own folder": "img-src file",
    "a fetch of the page": "connect-src file",
}

PROBES = r"""new Promise((done) => {
  const ran = new Set(), refused = new Set();
  window.probeRan = ran;
  document.addEventListener("securitypolicyviolation", (event) =>
    refused.add(event.effectiveDirective + " " + event.blockedURI));
  const says = document.getElementById("says");
  const script = document.createElement("script");
  script.textContent = "window.probeRan.add('an added inline script')";
  document.head.append(script);
  setTimeout("window.probeRan.add('a string timer')", 0);
  says.setAttribute("onclick", "window.probeRan.add('a handler attribute')");
  says.click();
  says.removeAttribute("onclick");
  const style = document.createElement("style");
  style.textContent = "#says { outline-offset: 17px }";
  document.head.append(style);
  if (getComputedStyle(says).outlineOffset === "17px") ran.add("an added inline style");
  style.remove();
  says.setAttribute("style", "outline-offset: 19px");
  if (getComputedStyle(says).outlineOffset === "19px") ran.add("a style attribute");
  says.removeAttribute("style");
  const loads = [];
  const loaded = (element, name) => new Promise((settled) => {
    element.onload = () => { ran.add(name); settled(); };
    element.onerror = settled;
  });
  const data = document.createElement("script");
  loads.push(new Promise((settled) => { data.onload = data.onerror = settled; }));
  data.src = "data:text/javascript,window.probeRan.add('a data: script')";
  document.head.append(data);
  const image = new Image();
  loads.push(loaded(image, "a data: image"));
  image.src = "data:image/gif;base64,R0lGODlhAQABAAAAACwAAAAAAQABAAA=";
  const own = new Image();
  loads.push(new Promise((settled) => { own.onload = own.onerror = settled; }));
  own.src = new URL("steps.png", location.href).href;
  loads.push(fetch(location.href).then(() => ran.add("a fetch of the page"), () => {}));
  Promise.all(loads).then(() => setTimeout(() => done({
    ran: [...ran],
    refused: [...refused].map((text) => text.replace(/^(\S+ \w+).*/, "$1")),
  }), 0));
})"""


def probe_faults(answer):
    """What the answer of PROBES shows let through: each attempt that ran,
    and each that the policy did not refuse."""
    found = [f"the page let {name} run" for name in sorted(answer["ran"]) if name in REFUSED]
    found += [f"{name} ran, which is no attempt of the walk's" for name in sorted(answer["ran"])
              if name not in REFUSED]
    refused = set(answer["refused"])
    found += [f"its policy did not refuse {name} ({directive})"
              for name, directive in REFUSED.items() if directive not in refused]
    return found
