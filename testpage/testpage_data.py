"""The offline group community's data, read from data.js and layout.js.

The page's script and this module expand the same source: explicit rows are
taken as they stand, seeded groups are generated here draw for draw as
generator.js does (integer Park-Miller generator, same pools, same order).
"""

import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

_MODULUS = 2147483647
_MULTIPLIER = 16807

# The program reads the member count after exactly this text.
MEMBER_COUNT_WORDS = "群成员人数: "


class _Random:
    def __init__(self, seed):
        self.state = seed % _MODULUS
        if self.state <= 0:
            self.state += _MODULUS - 1

    def next(self):
        self.state = (self.state * _MULTIPLIER) % _MODULUS
        return self.state

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


def _date(random, first_year, years):
    year = first_year + random.below(years)
    month = 1 + random.below(12)
    day = 1 + random.below(28)
    return "%d/%02d/%02d" % (year, month, day)


def _member(random, pools, i):
    card = random.pick(pools["surnames"]) + random.pick(pools["given"])
    if random.below(2) == 1:
        card += random.pick(pools["given"])
    card += random.pick(pools["cardTags"])
    nick = random.pick(pools["nicknames"])
    if random.below(3) == 0:
        nick += str(random.below(100))
    qq = str(100000 + i * 104729 + random.below(104729))
    gender = random.pick(pools["genders"])
    qage = str(1 + random.below(15)) + "年"
    joined = _date(random, 2012, 11)
    last_spoke = _date(random, 2023, 2)
    return [str(i), "", card, nick, qq, gender, qage, joined, last_spoke]


def generate_rows(generate, pools):
    """Member rows of a seeded group, as generator.js makes them."""
    random = _Random(generate["seed"])
    return [_member(random, pools, i) for i in range(1, generate["count"] + 1)]


def read_assigned_json(path, variable):
    """The JSON object assigned to `variable` in a script file like data.js."""
    text = pathlib.Path(path).read_text(encoding="utf-8")
    marker = variable + " ="
    start = text.index(marker) + len(marker)
    end = text.rindex(";")
    return json.loads(text[start:end])


def load_data(folder=HERE):
    return read_assigned_json(pathlib.Path(folder) / "data.js", "window.TESTPAGE_DATA")


def load_layout(folder=HERE):
    return read_assigned_json(pathlib.Path(folder) / "layout.js", "window.TESTPAGE_LAYOUT")


def member_rows(group, pools):
    """Every member row of a group, each a list of its cell texts."""
    if "generate" in group:
        return generate_rows(group["generate"], pools)
    return group["rows"]


def rows_after_scrolls(group, total, scrolls):
    """How many member rows the page shows after this many scrolls to the bottom."""
    return min(total, group["firstBatch"] + scrolls * group["batchSize"])


def scrolls_to_load_all(group, total):
    """The fewest scrolls to the bottom after which every row is present."""
    extra = max(0, total - group["firstBatch"])
    return -(-extra // group["batchSize"])


def stated_count(group, total):
    """The member count the page states; more than its rows where the page stops short."""
    return group.get("statedCount", total)


def parse_latency(text):
    """[lowest, highest] from an address's latency value: "300" or "100-800"."""
    parts = [int(p) for p in text.split("-")]
    return [min(parts), max(parts)]


def batch_latencies(group, batches, latency_range=None):
    """Milliseconds each of the first `batches` batches after the first takes to
    arrive, as member.js draws them (latency_range overrides the group's own;
    zeros without any)."""
    lowest, highest = latency_range or group.get("latencyMs") or [0, 0]
    random = _Random(int(group["id"]))
    out = []
    for _ in range(batches):
        out.append(lowest if lowest == highest else lowest + random.below(highest - lowest + 1))
    return out


def title_text(group):
    """The innerText of "groupTit": name, "(", number, ")"."""
    return group["name"] + "(" + group["gid"] + ")"


def member_count_text(group, total):
    """The innerText of "groupMemberTit"; without "/" when the group has no capacity."""
    text = MEMBER_COUNT_WORDS + str(total)
    if group.get("capacity") is not None:
        text += "/" + str(group["capacity"])
    return text


def expected_group(group, pools):
    """Everything a test may compare about one group, as exported to expected/<id>.json."""
    rows = member_rows(group, pools)
    total = len(rows)
    stated = stated_count(group, total)
    export = {
        "id": group["id"],
        "gid": group["gid"],
        "name": group["name"],
        "address_fragment": "gid=" + group["gid"],
        "groupTit": title_text(group),
        "groupMemberTit": member_count_text(group, stated),
        # The rows the page gives; "stated_count" is what it says it has.
        "count": total,
        "stated_count": stated,
        "latency_ms": group.get("latencyMs"),
        "capacity": group.get("capacity"),
        "layout": group["layout"],
        "first_batch": group["firstBatch"],
        "batch_size": group["batchSize"],
        # What the program waits for: (count div 10) + 1 scroll steps.
        "program_scroll_steps": stated // 10 + 1,
        "scrolls_to_load_all": scrolls_to_load_all(group, total),
        "rows": rows,
    }
    # Only where the page has them: a one-row table before the member tables;
    # cells whose text getter throws ("one" or "afterLastBatch", see data.js).
    if group.get("titleTable"):
        export["title_table"] = True
    if group.get("unreadableCells"):
        export["unreadable_cells"] = group["unreadableCells"]
    return export


def expected_groups(folder=HERE):
    data = load_data(folder)
    return [expected_group(g, data["pools"]) for g in data["groups"]]
