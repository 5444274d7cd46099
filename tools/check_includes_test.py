#!/usr/bin/env python3
"""Tests of check_includes.py on small made-up source trees."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

RULES = """
engine platform
open scenes app
game run sound
run -> sound   # GameControll: AudioManager.PlaySound
"""


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.temp.name, "src")
        for folder in ("platform", "scenes", "app", "run", "sound"):
            os.makedirs(os.path.join(self.src, folder))
        self.rules = os.path.join(self.temp.name, "rules.txt")
        self.write_rules(RULES)

    def tearDown(self):
        self.temp.cleanup()

    def write(self, path, text):
        with open(os.path.join(self.src, path), "w") as f:
            f.write(text)

    def write_rules(self, text):
        with open(self.rules, "w") as f:
            f.write(text)

    def run_checker(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = check_includes.main(["--src", self.src, "--rules", self.rules])
        return code, out.getvalue()

    def test_allowed_includes_pass(self):
        self.write("run/game.cpp", '#include "run/game.h"\n#include "sound/audio.h"\n#include "platform/world.h"\n#include <vector>\n')
        self.write("scenes/scene.cpp", '#include "run/game.h"\n#include "app/options.h"\n')
        self.write("platform/world.cpp", '#include "platform/world.h"\n#include <SDL.h>\n')
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)

    def test_each_violation_is_named_with_file_and_line(self):
        self.write("platform/world.cpp", '#include <cstdio>\n#include "run/game.h"\n')
        self.write("sound/audio.cpp", '// header\n#include "platform/x.h"\n  #  include "run/game.h"\n')
        self.write("run/game.cpp", '#include "scenes/scene.h"\n')
        code, out = self.run_checker()
        self.assertEqual(code, 1)
        self.assertIn("src/platform/world.cpp:2:", out)
        self.assertIn("src/sound/audio.cpp:3:", out)
        self.assertIn("no rule 'sound -> run'", out)
        self.assertIn("src/run/game.cpp:1:", out)
        self.assertIn("3 include(s)", out)

    def test_relative_includes_count_by_where_they_land(self):
        self.write("run/game.h", "")
        self.write("sound/audio.cpp", '#include "../run/game.h"\n')
        self.write("sound/local.cpp", '#include "local.h"\n')
        self.write("sound/local.h", "")
        code, out = self.run_checker()
        self.assertEqual(code, 1)
        self.assertIn("src/sound/audio.cpp:1:", out)
        self.assertNotIn("local.cpp", out)

    def test_a_folder_in_no_list_fails(self):
        os.makedirs(os.path.join(self.src, "extras"))
        code, out = self.run_checker()
        self.assertEqual(code, 1)
        self.assertIn("src/extras/", out)

    def test_bad_rules_exit_with_two(self):
        bad = [
            RULES + "sound -> run\n",                      # says nothing of who calls
            RULES + "sound -> menus   # UIControll\n",     # not a game folder
            RULES + "run -> sound   # again\n",            # twice
            RULES + "sound => run   # AudioManager\n",     # not a rule
            "open scenes app\ngame run sound\n",           # no engine folder
        ]
        for text in bad:
            self.write_rules(text)
            code, out = self.run_checker()
            self.assertEqual(code, 2, text)
            self.assertIn("error:", out)


if __name__ == "__main__":
    unittest.main()
