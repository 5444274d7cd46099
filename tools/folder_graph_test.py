#!/usr/bin/env python3
"""Tests of folder_graph.py on a small made-up source tree."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_graph  # noqa: E402


class FolderGraph(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.temp.name, "src")
        for folder in ("platform", "scenes", "progress", "sound", "run", "menus"):
            os.makedirs(os.path.join(self.src, folder))

    def tearDown(self):
        self.temp.cleanup()

    def write(self, path, text):
        with open(os.path.join(self.src, path), "w") as f:
            f.write(text)

    def test_counts_include_lines_per_arrow_and_tells_up_from_down(self):
        self.write("menus/ui.h", "")
        self.write("sound/audio.h", "")
        self.write("progress/data.h", "")
        self.write("run/game.cpp", '#include "menus/ui.h"\n#include "sound/audio.h"\n#include "../menus/ui.h"\n')
        self.write("menus/ui.cpp", '#include "run/game.h"\n#include "progress/data.h"\n')
        counts = folder_graph.arrows(self.src)
        self.assertEqual(counts, {("run", "menus"): 2, ("run", "sound"): 1, ("menus", "run"): 1, ("menus", "progress"): 1})
        self.assertTrue(folder_graph.is_up("run", "menus"))
        self.assertFalse(folder_graph.is_up("menus", "run"))
        table = folder_graph.write_table(counts, "t")
        self.assertIn("4 arrows, 1 up, 3 down", table)
        self.assertIn("  run -> menus  (2)", table.split("Down:")[0])

    def test_leaves_out_the_engine_the_open_folders_and_libraries(self):
        self.write("platform/world.h", "")
        self.write("run/game.cpp", '#include "platform/world.h"\n#include <vector>\n#include "scenes/x.h"\n')
        self.write("scenes/s.cpp", '#include "run/game.h"\n')
        self.assertEqual(folder_graph.arrows(self.src), {})

    def test_up_arrows_are_drawn_red(self):
        dot = folder_graph.write_dot({("run", "menus"): 3, ("menus", "run"): 1}, "t")
        self.assertIn('run -> menus [label="3", color=red', dot)
        self.assertIn('menus -> run [label="1", color=gray40', dot)


if __name__ == "__main__":
    unittest.main()
