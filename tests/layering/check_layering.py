#!/usr/bin/env python3
"""Holds the layers of src/: reads every #include of every source file and
fails on an include that crosses a layer the wrong way.

    check_layering.py SRC_DIR     checks the tree, prints each offence
    check_layering.py --self-test checks the rules on a table of cases

The rules (the never-arrows of the design):
  - runtime/ includes nothing of the game (nothing outside runtime/);
  - engine/, levels/ and level_one/ include nothing of shell/;
  - levelhost/ includes nothing but runtime/ (and itself);
  - shell/ includes nothing of engine/ or levels/;
  - level_one/ includes nothing of engine/ or levels/;
  - one level (levels/levelNN) includes no other level;
  - only runtime/backend/ includes SDL, only runtime/render/ cairo or
    pango, only runtime/net/ curl or OpenSSL.
A quoted include names a file under src/ (or, when no such file exists, one
beside the including file); an angle include is a library's header.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')

# Library headers by the folder of src/ that alone may include them.
LIBRARIES = [
    (re.compile(r'^SDL2?(/|_|\.h)'), 'runtime/backend/', 'SDL'),
    (re.compile(r'^(cairo|pango)'), 'runtime/render/', 'cairo or pango'),
    (re.compile(r'^(curl|openssl)/'), 'runtime/net/', 'curl or OpenSSL'),
]

LEVEL = re.compile(r'^levels/(level\d+)/')


def top(path):
    """The layer a path under src/ belongs to: its first folder."""
    return path.split('/', 1)[0]


def offence(source, target, angle):
    """Why `source` (a path under src/) may not include `target`, or None.
    `target` is a path under src/ for a project include, the header's name
    for a library include."""
    if angle:
        for pattern, home, what in LIBRARIES:
            if pattern.match(target) and not source.startswith(home):
                return f'{what} outside {home}'
        return None
    s, t = top(source), top(target)
    if s == 'runtime' and t != 'runtime':
        return 'the runtime includes game code'
    if s in ('engine', 'levels', 'level_one') and t == 'shell':
        return f'{s}/ includes the shell'
    if s == 'levelhost' and t not in ('runtime', 'levelhost'):
        return 'levelhost/ includes something other than runtime/'
    if s == 'shell' and t in ('engine', 'levels'):
        return f'the shell includes {t}/'
    if s == 'level_one' and t in ('engine', 'levels'):
        return f'level_one/ includes {t}/'
    a, b = LEVEL.match(source), LEVEL.match(target)
    if a and b and a.group(1) != b.group(1):
        return 'one level includes another'
    return None


def includes(src_dir, rel):
    """(line number, target, angle) for each include of the file at `rel`."""
    with open(os.path.join(src_dir, rel), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            angle, name = m.group(1) == '<', m.group(2)
            if not angle and not os.path.exists(os.path.join(src_dir, name)):
                beside = os.path.normpath(os.path.join(os.path.dirname(rel), name))
                if os.path.exists(os.path.join(src_dir, beside)):
                    name = beside
            yield number, name, angle


def check(src_dir):
    found = []
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(root, name), src_dir).replace(os.sep, '/')
            for number, target, angle in includes(src_dir, rel):
                why = offence(rel, target, angle)
                if why:
                    found.append(f'src/{rel}:{number}: includes {target}: {why}')
    return found


# (including file, included, angle include, allowed)
CASES = [
    ('runtime/display/Clip.cpp', 'runtime/core/Value.h', False, True),
    ('runtime/display/Clip.cpp', 'shell/GameShell.h', False, False),
    ('runtime/movie/Library.cpp', 'languages/LanguageList.h', False, False),
    ('engine/LevelController.h', 'levelhost/LevelHostApi.h', False, True),
    ('engine/LevelController.h', 'shell/GameShell.h', False, False),
    ('levels/level12/zova12.cpp', 'shell/settings.h', False, False),
    ('level_one/Zova1.cpp', 'shell/GameShell.h', False, False),
    ('levelhost/LevelHost.cpp', 'levelhost/LevelHostApi.h', False, True),
    ('levelhost/LevelHost.cpp', 'shell/GameShell.h', False, False),
    ('levelhost/LevelHost.cpp', 'engine/LevelController.h', False, False),
    ('shell/GameShell.cpp', 'levelhost/LevelHostApi.h', False, True),
    ('shell/GameShell.cpp', 'engine/LevelController.h', False, False),
    ('shell/GameShell.cpp', 'levels/level11/zova11.h', False, False),
    ('level_one/Zova1.cpp', 'engine/LevelController.h', False, False),
    ('level_one/Zova1.cpp', 'levels/puzzles/Kinds.h', False, False),
    ('levels/level11/zova11.cpp', 'levels/puzzles/Kinds.h', False, True),
    ('levels/level11/zova11.cpp', 'levels/level11/zova11.h', False, True),
    ('levels/level11/zova11.cpp', 'levels/level12/zova12.h', False, False),
    ('levels/level11/zova11.cpp', 'engine/LevelController.h', False, True),
    ('app/main_window.cpp', 'shell/GameShell.h', False, True),
    ('runtime/backend/sdl/Window.cpp', 'SDL.h', True, True),
    ('runtime/sound/Mixer.cpp', 'SDL_mixer.h', True, False),
    ('app/main_window.cpp', 'SDL2/SDL.h', True, False),
    ('runtime/render/Text.cpp', 'pango/pangocairo.h', True, True),
    ('runtime/display/Shape.cpp', 'cairo.h', True, False),
    ('runtime/net/Fetch.cpp', 'curl/curl.h', True, True),
    ('runtime/storage/RecordFile.cpp', 'openssl/evp.h', True, False),
    ('shell/LevelFiles.cpp', 'curl/curl.h', True, False),
    ('shell/GameShell.cpp', 'string', True, True),
]


def self_test():
    wrong = [c for c in CASES if (offence(c[0], c[1], c[2]) is None) != c[3]]
    for source, target, angle, allowed in wrong:
        print(f'{source} including {target}: expected {"allowed" if allowed else "refused"}')
    return 1 if wrong else 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.split('\n\n')[1], file=sys.stderr)
        return 2
    found = check(argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
