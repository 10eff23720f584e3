"""The policy rules (policy.py) on a small page whose one style and one
script are hashed here by hand (openssl dgst -sha256 -binary | base64):
the policy that it needs is accepted however it is written, and each that
allows more, or less, is refused; so are pages that could style or run
anything else, and a walk's probes that the browser let through."""
import unittest

import policy

STYLE = "p { color: #1a1a1a; }"
SCRIPT = 'document.title = "Steps";'
STYLE_HASH = "'sha256-ZSEwExLM2iVe94cq4gumtgOe0zSYh9687lYDBRg6ez4='"
SCRIPT_HASH = "'sha256-yz3EyXyr6/WvuU5LKIxM95T/Am0G/awefyHYYUekfkw='"
NEEDED = (f"default-src 'none'; script-src {SCRIPT_HASH}; style-src {STYLE_HASH}; "
          "base-uri 'none'; form-action 'none'")

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="{policy}">
<title>Steps</title>
<style>{style}</style>
</head>
<body>
<p id="says">Step 1</p>
<script type="application/json" id="steps">{{"steps": []}}</script>
<script>{script}</script>
</body>
</html>
"""

# (the policy's content, a part of the fault that it must give, or None)
POLICIES = [
    (NEEDED, None),
    (f"DEFAULT-SRC 'NONE' ;  style-src {STYLE_HASH};script-src {SCRIPT_HASH}; form-action "
     "'none'; base-uri 'none';", None),
    (NEEDED.replace("'sha256-", "'SHA256-"), None),
    (NEEDED.replace("default-src 'none'", "default-src *"), "its default-src is *, not 'none'"),
    (NEEDED.replace("default-src 'none'", "default-src 'none' 'self'"),
     "its default-src is 'none' 'self', not 'none'"),
    (NEEDED.replace("default-src 'none'; ", ""), "it has no default-src 'none'"),
    (NEEDED.replace("; base-uri 'none'", ""), "it has no base-uri 'none'"),
    (NEEDED.replace("; form-action 'none'", ""), "it has no form-action 'none'"),
    (NEEDED + "; img-src data:", "it has img-src data:, which the page does not need"),
    (NEEDED + "; report-uri", "it has report-uri (empty), which the page does not need"),
    (NEEDED.replace(SCRIPT_HASH, SCRIPT_HASH + " 'unsafe-inline'"),
     f"its script-src is {SCRIPT_HASH} 'unsafe-inline', not"),
    (NEEDED.replace(SCRIPT_HASH, STYLE_HASH, 1), f"its script-src is {STYLE_HASH}, not "
     f"{SCRIPT_HASH}"),
    (NEEDED.replace(STYLE_HASH, STYLE_HASH.replace("ZSEw", "zSEw")), "its style-src is"),
    (NEEDED.replace("style-src", "style-src-elem"), "it has no style-src"),
    (NEEDED + "; default-src *", "it gives default-src twice"),
    # The browser keeps the first, so it is the first that must be right.
    ("default-src *; " + NEEDED, "its default-src is *, not 'none'"),
    ("", "it has no default-src 'none'"),
]

# (the words of PAGE, with NEEDED as its policy, the words that replace
# them, a part of the fault that the page must give, or None)
PAGES = [
    ('http-equiv="Content-Security-Policy"', 'HTTP-EQUIV="content-security-policy"', None),
    ("<style>p { color: #1a1a1a; }", "<style>p {\r\n  color: #1a1a1a; }", "its style-src is"),
    ('<meta http-equiv="Content-Security-Policy"', '<meta name="Content-Security-Policy"',
     "it has 0 Content-Security-Policy <meta> elements"),
    ("<title>", f'<meta http-equiv="Content-Security-Policy" content="{NEEDED}"><title>',
     "it has 2 Content-Security-Policy <meta> elements"),
    ("<title>Steps</title>\n<style>p { color: #1a1a1a; }</style>", "", "it has 0 <style> and 1"),
    ("</head>", f"<style>{STYLE}</style></head>", "it has 2 <style> and 1 <script>"),
    ("</body>", f"<script>{SCRIPT}</script></body>", "it has 1 <style> and 2 <script>"),
    ("</body>", '<script type="module">1</script></body>', "it has 1 <style> and 2 <script>"),
    ("</body>", '<script src="more.js"></script></body>', "it loads a script from more.js"),
    ("</head>", '<link rel="stylesheet" href="more.css"></head>', "it links a stylesheet"),
    ('<meta http-equiv="Content-Security-Policy"',
     '<link rel="stylesheet" href="more.css">\n<meta http-equiv="Content-Security-Policy"',
     "comes after 1 of the styles and scripts"),
    ("</head>", '<link rel="icon" href="data:,"></head>', None),
    ('<p id="says">', '<p id="says" style="color: red">', "<p> has a style attribute"),
    ('<p id="says">', '<p id="says" onclick="go()">', "<p> has a handler attribute, onclick"),
    ('<p id="says">Step 1', '<p id="says"><a href=" JavaScript:go()">Step 1</a>',
     "<a>'s href is a javascript: address"),
]

META = f'<meta http-equiv="Content-Security-Policy" content="{NEEDED}">\n'
# PAGE with its policy's <meta> written elsewhere: (words of the page
# without it, the words that replace them, with {meta} where it goes, the
# parts of the faults that the page must give, none to accept it). Where
# the page leaves its <head> or <body> for the browser to begin or end, the
# policy must still stand inside a <head> that the page writes out.
MOVED = [
    ("</title>\n", "</title>\n{meta}", []),
    ("</head>", "{meta}</head>", ["comes after 1 of the styles and scripts"]),
    ("</body>", "{meta}</body>", ["outside the <head>", "comes after 2 of the styles and scripts"]),
    ("<head>\n", "{meta}", ["outside the <head>"]),
    ("</head>\n<body>\n", "<body>\n{meta}", ["outside the <head>", "comes after 1 of"]),
    ('<body>\n<p id="says">Step 1</p>\n', '<p id="says">Step 1</p>\n{meta}',
     ["outside the <head>", "comes after 1 of"]),
]


def page(policy_text=NEEDED, old=None, new=None):
    text = PAGE.format(policy=policy_text, style=STYLE, script=SCRIPT)
    return text.replace(old, new, 1) if old else text


class Policy(unittest.TestCase):
    def assert_faults(self, found, fault):
        if fault is None:
            self.assertEqual(found, [])
        else:
            self.assertTrue(any(fault in each for each in found), f"{fault!r} is not among {found}")

    def test_the_hashes_are_those_of_the_texts(self):
        self.assertEqual((policy.source_hash(STYLE), policy.source_hash(SCRIPT)),
                         (STYLE_HASH, SCRIPT_HASH))
        self.assertEqual(policy.source_hash(STYLE.replace(" ", "\r\n", 1)),
                         policy.source_hash(STYLE.replace(" ", "\n", 1)))

    def test_the_policy_is_the_one_that_the_page_needs(self):
        for given, fault in POLICIES:
            with self.subTest(policy=given):
                self.assert_faults(policy.faults(page(given)), fault)

    def test_the_page_has_one_policy_ahead_of_one_style_and_one_script_and_no_other_code(self):
        for old, new, fault in PAGES:
            with self.subTest(changed=new):
                self.assertIn(old, page(), "the case changes words that are not there")
                self.assert_faults(policy.faults(page(NEEDED, old, new)), fault)

    def test_the_policy_governs_what_comes_after_it_in_the_head(self):
        for old, new, wanted in MOVED:
            with self.subTest(moved=new):
                without = page().replace(META, "")
                self.assertIn(old, without, "the case changes words that are not there")
                found = policy.faults(without.replace(old, new.format(meta=META), 1))
                for fault in wanted or [None]:
                    self.assert_faults(found, fault)


# The walk's probes: what ran, and what the browser refused.
ALL_REFUSED = sorted(policy.REFUSED.values())
PROBED = [
    ({"ran": [], "refused": ALL_REFUSED}, None),
    ({"ran": [], "refused": ALL_REFUSED + ["frame-src inline"]}, None),
    ({"ran": ["a style attribute"], "refused": ALL_REFUSED}, "the page let a style attribute run"),
    ({"ran": ["a thing"], "refused": ALL_REFUSED}, "a thing ran, which is no attempt"),
    ({"ran": [], "refused": [r for r in ALL_REFUSED if r != "img-src file"]},
     "did not refuse an image from the page's own folder (img-src file)"),
    ({"ran": [], "refused": []}, "did not refuse a string timer (script-src eval)"),
]


class Probes(unittest.TestCase):
    def test_each_attempt_is_refused(self):
        for answer, fault in PROBED:
            with self.subTest(answer=answer):
                found = policy.probe_faults(answer)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found), found)


if __name__ == "__main__":
    unittest.main()
