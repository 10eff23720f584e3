"""The sentence rules that main.cpp's one trace cannot show, on kept traces
of other programs (programs.json, traced from tests/page/programs and a
main with no variables; long_loop.cpp stopped after 4 stops): a recursion's
names, a pointer left dangling, null, an array's value, a page that stops
early (past its stops, at a type it does not draw, where the program reads
its input, where a signal stops it), an opening alone, a frame with no
variables, chars that must be quoted, a line printed empty, a call that
ends as the caller's line makes another, of another function or of the
same one (whose new frame takes the place of the old between two stops),
lines that hold backticks, quoted in longer fences, a recursion's
outer frames that differ from its innermost, and (said_plainly.cpp) a
pointer declared without a value at main's first line, alive but unset, an
if's and a loop's test that was false, an if whose test calls a function,
so that the line next is in another frame, a line quoted without its
trailing comment, and an int changed through the references that name it.
Each case is one sentence, to accept or to refuse for the fault that it
must give; and the sentences that swap_demo_steps makes (steps/says.py)
pass every step of every kept trace."""
import copy
import json
import os
import re
import sys
import unittest

import steps

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, os.pardir, os.pardir, "steps"))
import says  # noqa: E402

# (program, step, sentence, None to accept it, or a part of the fault that
# refuses it)
CASES = [
    ("recursion.cpp", 4, "`const int below = factorial(n - 1);` called `factorial`: its frame is "
     "new; `factorial` waits on the call; `n` holds 2; `below` is not yet alive.", None),
    ("recursion.cpp", 4, "`const int below = factorial(n - 1);` called `factorial`: its frame is "
     "new; `factorial` waits on the call; `n` holds 3; `below` is not yet alive.",
     "`n` holds 2, not 3"),
    ("recursion.cpp", 9, "`}` ended `factorial`: its frame, with `n` and `below`, is gone; "
     "`factorial` goes on after the call; `below` changed from unknown to 1.", None),
    ("recursion.cpp", 4, "`const int below = factorial(n - 1);` ended `factorial`: its frame, "
     "with `n` and `below`, is gone; `n` holds 2; `below` is not yet alive.",
     "`factorial`'s frame is not gone"),
    ("recursion.cpp", 8, "`return 1;` ran.", None),
    ("recursion.cpp", 8, "`return 1;` ran: 1 is `factorial`'s result.", None),
    ("recursion.cpp", 9, "`}` ended `factorial`: its frame, with `n` and `below`, is gone; "
     "`factorial` goes on after the call.", "it does not say \"`below` changed from unknown "
     "to 1\""),
    ("recursion.cpp", 1, "This page stops at step 16, for the program ran on past 16 stops. "
     "gdb stands at `main`'s first line, which has not run yet: `result` is not yet alive.",
     "the trace does not end early"),
    ("dangling.cpp", 2, "`int* left = nullptr;` ran: `left` changed from unknown to null.", None),
    ("dangling.cpp", 2, "`int* left = nullptr;` ran: `left` changed from unknown to 0x0.",
     "changed from unknown to null, not from unknown to 0x0"),
    ("dangling.cpp", 6, "`}` ended `keep`: its frame, with `out` and `local`, is gone; `main` "
     "goes on after the call; `left` is left dangling.", None),
    ("dangling.cpp", 6, "`}` ended `keep`: its frame, with `out` and `local`, is gone; `main` "
     "goes on after the call.", "it does not say \"`left` is left dangling\""),
    ("dangling.cpp", 5, "`*out = &local;` ran: `left` changed from null to &local; `left` is "
     "left dangling.", "`left` holds &local"),
    ("dangling.cpp", 7, "`int** far = &left;` ran: `far` changed from unknown to &left; `left` "
     "is left dangling.", "`left` was dangling already"),
    ("dangling.cpp", 1, "gdb stands at `main`'s first line, which has not run yet: `main` has "
     "no variables.", "`main` has the variables ['left', 'far']"),
    ("empty_main.cpp", 1, "gdb stands at `main`'s first line, which has not run yet: `main` has "
     "no variables.", None),
    ("empty_main.cpp", 1, "gdb stands at `main`'s first line, which has not run yet: `keep` has "
     "no variables.", "`keep` has no frame at this step"),
    ("long_loop.cpp", 1, "This page stops at step 4, for the program ran on past 4 stops. gdb "
     "stands at `main`'s first line, which has not run yet: `count` is not yet alive.", None),
    ("long_loop.cpp", 1, "This page stops at step 3, for the program ran on past 4 stops. gdb "
     "stands at `main`'s first line, which has not run yet: `count` is not yet alive.",
     "the page has 4 steps, not 3"),
    ("long_loop.cpp", 1, "This page stops at step 4, for the program ran on past 500 stops. gdb "
     "stands at `main`'s first line, which has not run yet: `count` is not yet alive.",
     "not past 500 stops"),
    ("long_loop.cpp", 1, "gdb stands at `main`'s first line, which has not run yet: `count` is "
     "not yet alive.", "it does not say where and why the page stops"),
    ("long_loop.cpp", 2, "This page stops at step 4, for the program ran on past 4 stops. "
     "`int count = 0;` ran: `count` changed from unknown to 0; `i` is not yet alive.",
     "only the first step says where the page stops"),
    ("long_loop.cpp", 4, "`count = count + 1;` ran: `count` changed from 0 to 1.", None),
    ("other_type.cpp", 1, "This page stops at step 2, for `halved` is of the type `const "
     "double`, which it does not draw. gdb stands at `main`'s first line, which has not run "
     "yet: `whole` and `more` already have their storage, but are not yet alive, so their bits "
     "are leftovers, shown as unknown.", None),
    ("other_type.cpp", 1, "This page stops at step 2, for `whole` is of the type `const "
     "double`, which it does not draw. gdb stands at `main`'s first line, which has not run "
     "yet: `whole` and `more` already have their storage, but are not yet alive, so their bits "
     "are leftovers, shown as unknown.", "not for `whole`'s type `const double`"),
    ("reads_input.cpp", 1, "This page stops at step 3, for the program reads its standard "
     "input, which the page cannot give it. gdb stands at `main`'s first line, which has not "
     "run yet: `asked` is not yet alive.", None),
    ("long_loop.cpp", 1, "This page stops at step 4, for the program reads its standard "
     "input, which the page cannot give it. gdb stands at `main`'s first line, which has not "
     "run yet: `count` is not yet alive.", "not where the program reads its standard input"),
    ("array_walk.cpp", 2, "`int numbers[3] = {4, 5, 6};` ran: `numbers` changed from unknown "
     "to {4, 5, 6}.", None),
    ("array_walk.cpp", 2, "`int numbers[3] = {4, 5, 6};` ran: `numbers` changed from unknown "
     "to {4, 5, 7}.", "not from unknown to {4, 5, 7}"),
    ("array_walk.cpp", 6, "`for (const int* at = numbers; at != numbers + 3; ++at) {` ran: `at` "
     "changed from &numbers[0] to &numbers[1].", None),
    ("array_walk.cpp", 6, "`for (const int* at = numbers; at != numbers + 3; ++at) {` ran: `at` "
     "changed from &numbers[0] to &numbers[2].", "not from &numbers[0] to &numbers[2]"),
    ("array_walk.cpp", 10, "`for (const int* at = numbers; at != numbers + 3; ++at) {` ran: its "
     "test was false, so the loop ends.", None),
    ("array_walk.cpp", 11, "`numbers[1] = sum;` ran.", "it does not say \"`numbers` changed"),
    ("null_check.cpp", 4, "`bool found = maybe != nullptr;` ran: `found` changed from unknown "
     "to false.", None),
    ("null_check.cpp", 8, "`const char mark = found ? 'y' : 'n';` ran: `mark` changed from "
     "unknown to n.", "not from unknown to n"),
    ("chars.cpp", 3, "`c = ' ';` ran: `c` changed from 'a' to ' '.", None),
    ("chars.cpp", 3, "`c = ' ';` ran: `c` changed from 'a' to ','.", "not from 'a' to ','"),
    ("chars.cpp", 4, "`c = ',';` ran: `c` changed from ' ' to ','.", None),
    ("chars.cpp", 4, "`c = ',';` ran: `c` changed from   to ,.", "no rule reads what it claims"),
    ("chars.cpp", 5, "`c = '\\'';` ran: `c` changed from ',' to '\\''.", None),
    ("chars.cpp", 6, "`c = '\\n';` ran: `c` changed from '\\'' to '\\n'.", None),
    ("chars.cpp", 6, "`c = '\\n';` ran: `c` changed from '\\'' to 'n'.", "not from '\\'' to 'n'"),
    ("chars.cpp", 7, "`std::cout << ',' << c << std::endl;` ran: it printed `,`; it printed an "
     "empty line.", None),
    ("chars.cpp", 7, "`std::cout << ',' << c << std::endl;` ran: it printed `,`.",
     "it does not say \"it printed an empty line\""),
    ("chars.cpp", 6, "`c = '\\n';` ran: `c` changed from '\\'' to '\\n'; it printed an empty "
     "line.", "none is empty"),
    ("null_write.cpp", 1, "This page stops at step 3, for the program stopped with SIGSEGV "
     "(Segmentation fault) as it ran line 9. gdb stands at `main`'s first line, which "
     "has not run yet: `p` is not yet alive.", None),
    ("null_write.cpp", 1, "This page stops at step 3, for the program stopped with SIGABRT "
     "(Aborted) as it ran line 9. gdb stands at `main`'s first line, which has not run "
     "yet: `p` is not yet alive.", "not for {'why': 'signal', 'signal': 'SIGABRT'"),
    ("null_write.cpp", 1, "This page stops at step 3, for the program stopped with SIGSEGV as it "
     "ran line 9. gdb stands at `main`'s first line, which has not run yet: `p` is not "
     "yet alive.", "not for {'why': 'signal', 'signal': 'SIGSEGV'}"),
    ("null_write.cpp", 1, "This page stops at step 3, for the program stopped with SIGSEGV "
     "(Segmentation fault) as it ran line 8. gdb stands at `main`'s first line, which "
     "has not run yet: `p` is not yet alive.", "as it ran line 9, not 8"),
    ("null_write.cpp", 1, "This page stops at step 3, for the program stopped with SIGSEGV "
     "(Segmentation fault) as it ran the line next. gdb stands at `main`'s first line, which "
     "has not run yet: `p` is not yet alive.", "it does not say where and why the page stops"),
    ("null_write.cpp", 3, "`std::cout << \"before\" << std::endl;` ran: it printed `before`; "
     "here the program stopped with SIGSEGV (Segmentation fault) as it ran line 9, the line "
     "marked next.", None),
    ("null_write.cpp", 3, "`std::cout << \"before\" << std::endl;` ran: it printed `before`.",
     "it does not say that here the program stopped with SIGSEGV"),
    ("null_write.cpp", 3, "`std::cout << \"before\" << std::endl;` ran: it printed `before`; "
     "here the program stopped with SIGSEGV (Segmentation fault) as it ran line 8, the line "
     "marked next.", "the line marked next is 9, not 8"),
    ("null_write.cpp", 3, "`std::cout << \"before\" << std::endl;` ran: it printed `before`; "
     "here the program stopped with SIGABRT (Aborted) as it ran line 9, the line marked next.",
     "not for {'why': 'signal', 'signal': 'SIGABRT'"),
    ("null_write.cpp", 1, "This page stops at step 4, for the program stopped with SIGSEGV "
     "(Segmentation fault) as it ran line 9. gdb stands at `main`'s first line, which "
     "has not run yet: `p` is not yet alive.", "the page has 3 steps, not 4"),
    ("long_loop.cpp", 1, "This page stops at step 4, for the program stopped with SIGSEGV "
     "(Segmentation fault) as it ran line 9. gdb stands at `main`'s first line, which "
     "has not run yet: `count` is not yet alive.", "not for {'why': 'signal'"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `main` that runs code, "
     "which has not run yet: `count` and `r` already have their storage, but are not yet alive, "
     "so their bits are leftovers, shown as unknown; `p` is alive but unset, so its bits are "
     "leftovers, shown as unknown.", None),
    ("said_plainly.cpp", 1, "gdb stands at `main`'s first line, which has not run yet: `count` "
     "and `r` already have their storage, but are not yet alive, so their bits are leftovers, "
     "shown as unknown; `p` is alive but unset, so its bits are leftovers, shown as unknown.",
     "line 22 is not `main`'s first line"),
    ("said_plainly.cpp", 1, "gdb stands at line 21, the first line of `main` that runs code, "
     "which has not run yet: `count` and `r` already have their storage, but are not yet alive, "
     "so their bits are leftovers, shown as unknown; `p` is alive but unset, so its bits are "
     "leftovers, shown as unknown.", "gdb stands at line 22, not 21"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `main` that runs code, "
     "which has not run yet: `p`, `count` and `r` already have their storage, but are not yet "
     "alive, so their bits are leftovers, shown as unknown.", "`p` is alive: it was declared "
     "without a value, and is unset"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `main` that runs code, "
     "which has not run yet: `p` and `count` are alive but unset, so their bits are leftovers, "
     "shown as unknown.", "`count` is not alive and unset: it holds unknown, not yet alive"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `main` that runs code, "
     "which has not run yet: `p` is alive but unset, so their bits are leftovers, shown as "
     "unknown.", "\"their bits\" for 1 variables"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `main` that runs code, "
     "which has not run yet: `p` are alive but unset.", "\"are\" for 1 variables"),
    ("said_plainly.cpp", 2, "gdb stands at line 23, the first line of `main` that runs code, "
     "which has not run yet.", "this is not the first step"),
    ("said_plainly.cpp", 1, "gdb stands at line 22, the first line of `isBelow` that runs code, "
     "which has not run yet: `count` and `r` already have their storage, but are not yet alive, "
     "so their bits are leftovers, shown as unknown; `p` is alive but unset, so its bits are "
     "leftovers, shown as unknown.", "gdb stands in `main`, not `isBelow`"),
    ("said_plainly.cpp", 2, "`int count = 0;` ran: `count` changed from unknown to 0; `p` is "
     "alive but unset.", None),
    ("said_plainly.cpp", 10, "`p = &count;` ran: `p` changed from unknown to &count.", None),
    ("said_plainly.cpp", 17, "`int &same = n;` ran: `same` changed from unknown to 2.", None),
    ("said_plainly.cpp", 17, "`int &same = n; // another name for n, \"//\" and all` ran: `same` "
     "changed from unknown to 2.", "is `int &same = n;`, not `int &same = n; // another"),
    ("said_plainly.cpp", 20, "`std::cout << \"count // \" << count << '\\n';` ran.", None),
    ("said_plainly.cpp", 20, "`std::cout << \"count` ran.", "is `std::cout << \"count // \""),
    ("said_plainly.cpp", 4, "`if (count > 0) {` ran: its test was false, so its block is passed "
     "over; `i` is not yet alive.", None),
    ("said_plainly.cpp", 4, "`if (count > 0) {` ran: `i` is not yet alive.", "it does not say "
     "that the test was false, so its block is passed over"),
    ("said_plainly.cpp", 4, "`if (count > 0) {` ran: its test was false, so the loop ends; `i` "
     "is not yet alive.", "does not open a loop"),
    ("said_plainly.cpp", 5, "`for (int i = 0; i < 2; ++i) {` ran: its test was false, so the "
     "loop ends; `i` changed from unknown to 0.", "the loop's block runs: line 28 is next"),
    ("said_plainly.cpp", 9, "`for (int i = 0; i < 2; ++i) {` ran: its test was false, so the "
     "loop ends.", None),
    ("said_plainly.cpp", 9, "`for (int i = 0; i < 2; ++i) {` ran.", "it does not say that the "
     "test was false, so the loop ends"),
    ("said_plainly.cpp", 15, "`if (isBelow(count, 3)) {` ran: its test was false, so its block "
     "is passed over.", "the if's block runs: line 32 is next"),
    ("said_plainly.cpp", 16, "`addOne(*p);` called `addOne`: its frame is new; its test was "
     "false, so its block is passed over; `n` holds 2.", "the line next is in another frame"),
    ("said_plainly.cpp", 6, "`r = r + 1;` ran: `count` changed from 0 to 1 (also named `r`).",
     None),
    ("said_plainly.cpp", 6, "`r = r + 1;` ran: `count` changed from 0 to 1; `r` changed from 0 to "
     "1.", None),
    ("said_plainly.cpp", 6, "`r = r + 1;` ran: `count` changed from 0 to 1.", "it does not say "
     "\"`r` changed from 0 to 1\""),
    ("said_plainly.cpp", 6, "`r = r + 1;` ran: `r` changed from 0 to 1 (also named `count`).",
     "`count` is not a reference to `r`"),
    ("said_plainly.cpp", 6, "`r = r + 1;` ran: `count` changed from 0 to 1 (also named `r` and "
     "`p`).", "`p` is not a reference to `count`"),
    ("said_plainly.cpp", 18, "`same = same + 1;` ran: `count` changed from 2 to 3 (also named "
     "`r`, `n` and `same`).", None),
    ("said_plainly.cpp", 18, "`same = same + 1;` ran: `count` changed from 2 to 3 (also named "
     "`r` and `n`).", "it does not say \"`same` changed from 2 to 3\""),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `sixOf` went on to call `twice`: its frame, "
     "with `made`, is gone; `n` holds 3.", None),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `sixOf` went on to call `three`: its frame, "
     "with `made`, is gone; `n` holds 3.", "not `three`'s frame gone and `sixOf`'s call of "
     "`three` new"),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `main` went on to call `twice`: its frame, "
     "with `made`, is gone; `n` holds 3.", "not `three`'s frame gone and `main`'s call"),
    ("nested_calls.cpp", 9, "`}` ended `twice`, and `sixOf` went on to call `three`: its frame, "
     "with `n` and `doubled`, is gone.", "not `twice`'s frame gone"),
    ("nested_calls.cpp", 6, "`}` ended `three`: its frame, with `made`, is gone; `n` holds 3.",
     "not `three`'s frame gone"),
    ("nested_calls.cpp", 6, "`}` ran: `n` holds 3.", "one is new or gone"),
    ("nested_calls.cpp", 6, "`return made;` ended `three`, and `sixOf` went on to call `twice`: "
     "its frame, with `made`, is gone; `n` holds 3.", "is `}`, not `return made;`"),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `twice` went on to call `twice`: its frame, "
     "with `made`, is gone; `n` holds 3.", "not `three`'s frame gone and `twice`'s call"),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `sixOf` went on to call `twice` again: its "
     "frame, with `made`, is gone; `n` holds 3.", "`twice` is not called again: the call that "
     "ended was `three`"),
    ("nested_calls.cpp", 6, "`}` ended `three`, and `sixOf` went on to call `twice`: its frame, "
     "with `made`, is gone; a new frame of `twice` takes its place; `n` holds 3.",
     "not a frame of `twice` made in the place of one of the same function"),
    ("same_call.cpp", 5, "`}` ended `twice`, and `main` went on to call `twice` again: its "
     "frame, with `n` and `doubled`, is gone; a new frame of `twice` takes its place; `n` holds "
     "2; `doubled` is not yet alive.", None),
    ("same_call.cpp", 5, "`}` ended `twice`, and `main` went on to call `twice` again: its "
     "frame, with `n` and `doubled`, is gone; `n` holds 2.", None),
    ("same_call.cpp", 5, "`}` ran: `n` changed from 1 to 2; `doubled` changed from 2 to "
     "unknown.", "one is new or gone"),
    ("same_call.cpp", 5, "`}` ran: `n` changed from 1 to 2; `doubled` changed from 2 to "
     "unknown.", "`n` did not change at this step"),
    ("same_call.cpp", 5, "`}` ran.", "it does not say \"`n` holds 2\""),
    ("same_call.cpp", 5, "`}` ended `twice`: its frame, with `n` and `doubled`, is gone; `n` "
     "holds 2.", "not `twice`'s frame gone"),
    ("same_call.cpp", 5, "`}` called `twice`: its frame is new; `n` holds 2.",
     "\"`}` called `twice`\": the frames were [('main', 1), ('twice', 2)] and are [('main', 1), "
     "('twice', 3)], not a new frame of `twice`"),
    ("same_call.cpp", 9, "`const int sum = twice(1) + twice(2);` ended `twice`, and `main` went "
     "on to call `twice`.", "not `twice`'s frame gone and `main`'s call of `twice` new"),
    ("recursion.cpp", 4, "`const int below = factorial(n - 1);` called `factorial`: its frame, "
     "with `n` and `below`, is gone.", "`factorial`'s frame is not gone"),
    ("same_call.cpp", 5, "`}` ended `twice`, and `main` went on to call `twice` again: its "
     "frame is new; `n` holds 2.", "no frame is new at this step"),
    ("same_call.cpp", 5, "`}` ended `twice`, and `main` went on to call `twice` again: its "
     "frame, with `n`, is gone; `n` holds 2.", "`twice`'s frame held ['n', 'doubled'], not "
     "['n']"),
    ("same_call.cpp", 5, "`}` ended `twice`, and `main` went on to call `twice` again: its "
     "frame, with `n` and `doubled`, is gone; `n` holds 1.", "`n` holds 2, not 1"),
    ("same_call.cpp", 4, "`return doubled;` ended `twice`, and `main` went on to call `twice` "
     "again.", "not `twice`'s frame gone and `main`'s call of `twice` new"),
    ("same_call.cpp", 4, "`return doubled;` ran: a new frame of `twice` takes its place.",
     "not a frame of `twice` made in the place of one of the same function"),
    ("same_call.cpp", 4, "`return doubled;` ran: its frame, with `n` and `doubled`, is gone.",
     "\"its frame\" follows no function"),
    ("same_call.cpp", 8, "`}` ended `twice`: its frame, with `n` and `doubled`, is gone; `sum` "
     "changed from unknown to 0.", None),
    ("prints_backticks.cpp", 2, "``std::cout << \"run `make` first\" << std::endl;`` ran: it "
     "printed ``run `make` first``.", None),
    ("prints_backticks.cpp", 2, "`std::cout << \"run `make` first\" << std::endl;` ran: it "
     "printed `run `make` first`.", "it does not quote the line just run, ``std::cout"),
    ("prints_backticks.cpp", 2, "``std::cout << \"run `make` first\" << std::endl;`` ran: it "
     "printed ``run `make` later``.", "the step printed ['run `make` first'], not "
     "``run `make` later``"),
    ("prints_backticks.cpp", 3, "``std::cout << '`' << std::endl;`` ran: it printed `` ` ``.",
     None),
    ("prints_backticks.cpp", 3, "``std::cout << '`' << std::endl;`` ran: it printed ```.",
     "it does not quote the line printed, `` ` ``"),
    ("prints_backticks.cpp", 4, "```std::cout << \"``\" << '`' << std::endl;``` ran: it printed "
     "```` ``` ````.", None),
    ("prints_backticks.cpp", 4, "```std::cout << \"``\" << '`' << std::endl;``` ran: it printed "
     "```` `` ````.", "the step printed ['```'], not ```` `` ````"),
    ("prints_backticks.cpp", 5, "`std::cout << \" spaced \" << std::endl;` ran: it printed "
     "`  spaced  `.", None),
    ("prints_backticks.cpp", 5, "`std::cout << \" spaced \" << std::endl;` ran: it printed "
     "` spaced `.", "the step printed [' spaced '], not ` spaced `"),
]

# Text, and how a sentence quotes it: in one backtick more than its longest
# run of them, with a space inside each end where it begins or ends with a
# backtick, or has a space at both ends; each read back as the text.
QUOTED = [
    ("a", "`a`"),
    ("a`b", "``a`b``"),
    ("`a", "`` `a ``"),
    ("a`", "`` a` ``"),
    ("a``b`", "``` a``b` ```"),
    (" a ", "`  a  `"),
    (" a", "` a`"),
    ("a ", "`a `"),
    ("   ", "`   `"),
]

# A recursion's frames of one function need not hold the same variables,
# nor stand at the same line: the claims read the innermost. Each case is a
# kept trace changed in one frame: (program, step, sentence, the step
# changed, its frame, from the outermost, the key changed, its value, None
# to accept the sentence, or a part of the fault that refuses it)
RECURSION = "recursion.cpp"
RETURNED = ("`}` ended `factorial`: its frame, with `n` and `below`, is gone; `factorial` goes on "
            "after the call")
OUTER_N = {"name": "n", "type": "int", "address": "0x7fffffffe35c", "value": 3}
CHANGED_FRAME = [
    (RECURSION, 9, RETURNED + "; `below` changed from unknown to 1.", 8, 1, "variables",
     [OUTER_N], None),
    (RECURSION, 9, RETURNED + "; `factorial` has no variables.", 9, 2, "variables", [], None),
    (RECURSION, 9, RETURNED + "; `below` changed from unknown to 1.", 9, 2, "line", 7,
     "`factorial` stands at line 7, not after the call at line 7"),
]

# A kept trace changed at one step, at a path into it: (program, step,
# sentence, the step changed, the path, its value, None to accept the
# sentence, or a part of the fault that refuses it). A C library that
# knows no meaning of the signal; a reference made as the int it names
# changes, so that the two changed from different values.
CHANGED_AT = [
    ("null_write.cpp", 3, "`std::cout << \"before\" << std::endl;` ran: it printed `before`; here "
     "the program stopped with SIGSEGV as it ran line 9, the line marked next.", 3, ("stopped",),
     {"why": "signal", "signal": "SIGSEGV"}, None),
    ("said_plainly.cpp", 3, "`int &r = count;` ran: `count` changed from 5 to 0 (also named `r`).",
     2, ("frames", 0, "variables", 1, "value"), 5,
     "\"`count` changed from 5 to 0 (also named `r`)\": `r` changed from unknown to 0"),
    ("said_plainly.cpp", 3, "`int &r = count;` ran: `count` changed from 5 to 0; `r` changed from "
     "unknown to 0.", 2, ("frames", 0, "variables", 1, "value"), 5, None),
]

# A line of the source, and its code as a sentence quotes it: without a
# trailing comment, but with a // in a string or a char literal, after an
# escaped quote, and after a digit separator's quote, which opens no literal.
CODE_OF = [
    ("    int *p = &x; // p holds the address of x", "int *p = &x;"),
    ("//x", ""),
    ("std::cout << \"a//b\"; // c", "std::cout << \"a//b\";"),
    ("std::cout << \"say \\\"//\\\" twice\"; // c", "std::cout << \"say \\\"//\\\" twice\";"),
    ("char c = '/'; // x", "char c = '/';"),
    ("c = '\\''; // q", "c = '\\'';"),
    ("c = '\"'; // q", "c = '\"';"),
    ("int n = 1'000; // k", "int n = 1'000;"),
    ("int n = 0xFF'FF; // k", "int n = 0xFF'FF;"),
    ("y", "y"),
]

# (the lines, a line's number, whether it is the first of its block that
# holds code): past a comment and a blank line, not past `int *p;`, and a
# file's first line, which has no line above it.
FIRST_LINE = [
    (["int main()", "{", "    // a comment", "", "    int a = 1;"], 5, True),
    (["int main() {", "    int a = 1;"], 2, True),
    (["{", "", "    int a = 1;"], 3, True),
    (["int main()", "{", "    int *p;", "    *p = 1;"], 4, False),
    (["{"], 1, False),
]

# (the lines, the number of one that opens a block, the line that closes
# it): past a block inside it and braces in literals and a comment, at
# `} else {`, and None where it is never closed.
BLOCK_END = [
    (["if (a) {", "    if (b) {", "    }", "    c = '}'; // }", "    s = \"}\";", "}"], 1, 6),
    (["if (a) {", "    b = 1;", "} else {", "    b = 2;", "}"], 1, 3),
    (["while (a) {", "    b = 1;"], 1, None),
]


def at_path(trace, step, path, value):
    """The trace with the value at `path` into step `step` (from 1) set."""
    held = trace["steps"][step - 1]
    for key in path[:-1]:
        held = held[key]
    held[path[-1]] = value


def load():
    with open(os.path.join(HERE, "programs.json"), encoding="utf-8") as kept:
        return json.load(kept)


class SentencesOfPrograms(unittest.TestCase):
    kept = load()

    def faults(self, program, step, sentence):
        trace = self.kept[program]
        return steps.sentence_faults(steps.views(trace["steps"]), step - 1, sentence,
                                     trace["source"])

    def test_each_case_is_accepted_or_refused_for_its_fault(self):
        for program, step, sentence, fault in CASES:
            with self.subTest(program=program, step=step, sentence=sentence):
                found = self.faults(program, step, sentence)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")

    def test_the_innermost_frame_of_a_recursion_is_the_one_read(self):
        for program, step, sentence, changed, frame, key, value, fault in CHANGED_FRAME:
            with self.subTest(program=program, step=step, sentence=sentence):
                trace = copy.deepcopy(self.kept[program])
                trace["steps"][changed - 1]["frames"][frame][key] = value
                found = steps.sentence_faults(steps.views(trace["steps"]), step - 1, sentence,
                                              trace["source"])
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")

    def test_a_trace_changed_at_one_step_gives_its_fault(self):
        for program, step, sentence, changed, path, value, fault in CHANGED_AT:
            with self.subTest(program=program, step=step, sentence=sentence):
                trace = copy.deepcopy(self.kept[program])
                at_path(trace, changed, path, value)
                found = steps.sentence_faults(steps.views(trace["steps"]), step - 1, sentence,
                                              trace["source"])
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")

    def test_the_lines_are_read_as_the_sentences_make_them(self):
        for line, code in CODE_OF:
            with self.subTest(line=line):
                self.assertEqual(code, steps.sentences.code_of(line))
                self.assertEqual(code, says.code_of(line))
        for lines, number, first in FIRST_LINE:
            with self.subTest(lines=lines, number=number):
                self.assertEqual(first, steps.sentences.first_line(lines, number))
                self.assertEqual(first, says.first_line(lines, number))
        for lines, number, end in BLOCK_END:
            with self.subTest(lines=lines, number=number):
                self.assertEqual(end, steps.sentences.block_end(lines, number))
                self.assertEqual(end, says.block_end(lines, number))

    def test_a_quoted_text_is_read_back_as_the_text(self):
        for text, span in QUOTED:
            with self.subTest(text=text):
                self.assertEqual(span, steps.sentences.code_span(text))
                self.assertEqual(span, says.code_span(text))
                read = re.fullmatch(steps.sentences.SPAN, span)
                self.assertEqual(text, steps.sentences.quoted(read))

    def test_the_made_sentences_pass_every_step(self):
        for program, trace in self.kept.items():
            made = says.sentences(trace["steps"], trace["source"])
            for step, sentence in enumerate(made, 1):
                with self.subTest(program=program, step=step):
                    self.assertEqual(self.faults(program, step, sentence), [])


if __name__ == "__main__":
    unittest.main()
