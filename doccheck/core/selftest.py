"""The checks' own test, --wrong: a check run on copies with one thing
wrong in each must refuse every one, and run as written must pass, so that
a check that compares nothing is seen."""

from .failure import SKIPPED, Failure, Problem, Skip, TurnedOff, caught


def each_refused(check, copies, where):
    """The problems of the self-test of `check` (a function of one copy that
    returns its problems) on `copies`, [(what is wrong, copy)]: one for the
    first copy that it passes, and none when it refuses them all; what it
    said of each is printed, so that the log shows what the check says."""
    if not copies:
        return [Problem.at(where, "the self-test has no wrong copy to try")]
    for what, copy in copies:
        try:
            found = check(copy)
        except Failure as failure:
            found = failure.problems
        if not found:
            return [Problem.at(where, "the check passed a copy with one thing wrong in it ({}): "
                               "it compares nothing there".format(what))]
        print("Refused, as it must be, with {} wrong:".format(what))
        print("\n".join(str(problem) for problem in found), end="\n\n")
    return []


def run(module, context, wrong, where):
    """The exit status of module.check(context), its problems printed: 0
    when it found none, SKIPPED when it cannot run here, 1 otherwise. With
    `wrong`, its self-test instead: module.wrong_copies(context) must each
    be refused."""
    try:
        if wrong:
            found = each_refused(lambda copy: caught(module.check, copy),
                                 module.wrong_copies(context), where)
        else:
            found = caught(module.check, context)
    except Skip as skip:
        print("not checked: {}.".format(skip))
        return SKIPPED
    except TurnedOff as off:
        # A check that could run here, turned off, fails: with --wrong too,
        # where a refused copy would pass.
        print("{}.".format(off))
        return 1
    except Failure as failure:
        found = failure.problems
    for problem in found:
        print(problem)
    if wrong and not found:
        print("Each wrong copy was refused, as it must be.")
    return 1 if found else 0
