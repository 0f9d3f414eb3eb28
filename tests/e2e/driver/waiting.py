"""Polling with a deadline."""

import time


def wait_until(predicate, timeout=10.0, interval=0.1, what="condition"):
    """Calls predicate until it returns a true value and returns that value.

    Raises TimeoutError naming `what` when timeout seconds pass first. The
    predicate is always called at least once, and once more at the deadline.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)
