"""Where the offline group community's clickable elements sit (testpage/layout.json)."""

import json
import pathlib

DEFAULT_LAYOUT = pathlib.Path(__file__).resolve().parents[3] / "testpage" / "layout.json"


class PageLayout:
    """Boxes {"x", "y", "w", "h"} in page CSS pixels from the top left of the web view."""

    def __init__(self, path=DEFAULT_LAYOUT):
        with open(path, encoding="utf-8") as source:
            self.boxes = json.load(source)

    def box(self, name):
        try:
            return self.boxes[name]
        except KeyError:
            raise KeyError("no element %r in the page layout" % name) from None

    def centre(self, name):
        """The middle of the element, in page pixels."""
        box = self.box(name)
        return box["x"] + box["w"] // 2, box["y"] + box["h"] // 2

    @staticmethod
    def group_entry(group_id):
        """The layout name of a group's entry in the "我的群" menu."""
        return "group:" + group_id
