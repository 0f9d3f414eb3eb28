"""Pixels of a screenshot, for checks that tolerate themes and fonts.

ImageMagick's `convert` turns any image into binary PPM, which is read here
without an imaging library. Places are (x, y) from the picture's top left.
"""

import subprocess


def _colour_distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


class Picture:
    """An RGB picture: `width`, `height`, `pixel(x, y)` -> (r, g, b)."""

    def __init__(self, path):
        data = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
        magic, width, height, maxval, rest = data.split(maxsplit=4)
        if magic != b"P6" or maxval != b"255":
            raise ValueError("unexpected PPM header from convert for %s" % path)
        self.width, self.height = int(width), int(height)
        self._bytes = rest[:self.width * self.height * 3]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._bytes[i:i + 3])

    def inked(self, x, y, background, threshold=40):
        """Whether (x, y) differs from the background colour by more than threshold in a channel."""
        return _colour_distance(self.pixel(x, y), background) > threshold

    def ink_box(self, left, top, width, height, background, threshold=40):
        """(x, y, w, h) around every pixel of the area that is not background, or None."""
        xs, ys = [], []
        for y in range(top, top + height):
            for x in range(left, left + width):
                if self.inked(x, y, background, threshold):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def ink_count(self, left, top, width, height, background, threshold=40):
        return sum(self.inked(x, y, background, threshold)
                   for y in range(top, top + height) for x in range(left, left + width))

    def area(self, left, top, width, height):
        """The pixels of an area, row by row, as a tuple (comparable between pictures)."""
        return tuple(self.pixel(x, y) for y in range(top, top + height)
                     for x in range(left, left + width))

    def ink_runs(self, left, top, width, height, background, threshold=40):
        """[first, last] x of each run of columns holding ink, separated by blank columns."""
        runs = []
        for x in range(left, left + width):
            if any(self.inked(x, y, background, threshold) for y in range(top, top + height)):
                if runs and runs[-1][1] == x - 1:
                    runs[-1][1] = x
                else:
                    runs.append([x, x])
        return runs

    def framed_glyphs(self, left, top, width, height, background):
        """Column runs whose outermost columns are both inked over their whole height.

        A font without the script draws every character as such a framed box
        (with the code point's hex digits inside); real glyphs of the captions
        checked here never are.
        """
        framed = []
        for first, last in self.ink_runs(left, top, width, height, background, threshold=60):
            if last - first < 4:
                continue  # punctuation and thin strokes
            box = self.ink_box(first, top, last - first + 1, height, background, threshold=60)
            _, glyph_top, _, glyph_height = box
            rows = range(glyph_top, glyph_top + glyph_height)
            if all(self.inked(first, y, background, 60) and self.inked(last, y, background, 60)
                   for y in rows):
                framed.append((first, last))
        return framed
