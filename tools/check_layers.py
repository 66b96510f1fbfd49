#!/usr/bin/env python3
"""Fails on an #include that goes against the layer order.

engine/ folders follow tools/layers.txt; above them, app -> game -> pimzu -> engine.
Public headers (outside engine/src) include no engine/src header and no JSON, SDL, GL,
Bullet, FreeType, OpenAL or zlib header. The codec headers below bring in the JSON library
for the .cpp files that register fields or read content; a public header includes one only
if it is itself listed (its templates serialise the caller's types). Prints file:line for
every offence.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEAVY = re.compile(r'^(nlohmann/json\.hpp|SDL2?/|SDL\.h|GL/|GLES|EGL/|KHR/|bullet/|Bullet|btBullet|Linear'
                   r'Math/|ft2build\.h|freetype/|AL/|zlib\.h|fontconfig/)')
CODEC_HEADERS = {
    'engine/reflect/FieldCodec.h',
    'engine/reflect/MathCodec.h',
    'engine/assets/AssetReadContext.h',
    'engine/json/JsonRecord.h',
    'pimzu/Managers/PimzuStorageManager.h',
}
TOP = {'app': {'game', 'pimzu', 'engine'}, 'game': {'pimzu', 'engine'}, 'pimzu': {'engine'}, 'engine': set()}


def read_layers(path):
    deps, order = {}, []
    for n, line in enumerate(open(path), 1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, _, rest = line.partition(':')
        name = name.strip()
        below = rest.split()
        for b in below:
            if b not in deps:
                sys.exit(f'{path}:{n}: {name} names {b}, which is not listed above it')
        reach = set(below)
        for b in below:
            reach |= deps[b]
        deps[name] = reach
        order.append(name)
    return deps


def engine_folder(rel):
    parts = rel.split('/')
    if parts[1] == 'src':
        return parts[2] if len(parts) > 3 else None
    return parts[1] if len(parts) > 2 else None


def main():
    deps = read_layers(os.path.join(ROOT, 'tools', 'layers.txt'))
    problems = []
    for top in TOP:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in sorted(files):
                if not f.endswith(('.h', '.cpp', '.inl')):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, f), ROOT)
                public = not rel.startswith('engine/src/') and rel.endswith(('.h', '.inl'))
                mine = engine_folder(rel) if top == 'engine' else None
                if top == 'engine' and mine not in deps:
                    problems.append(f'{rel}: folder {mine} is not in tools/layers.txt')
                    continue
                for n, line in enumerate(open(os.path.join(dirpath, f), errors='replace'), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    where = f'{rel}:{n}: includes {target}'
                    codec = rel in CODEC_HEADERS
                    heavy = HEAVY.match(target) and not (codec and target == 'nlohmann/json.hpp')
                    if public and (heavy or target.startswith('engine/src/') or
                                   (target in CODEC_HEADERS and not codec)):
                        problems.append(f'{where}: a public header includes only public, light headers')
                        continue
                    if m.group(1) == '<':
                        continue
                    other = target.split('/', 1)[0]
                    if other not in TOP:
                        continue
                    if other != top and other not in TOP[top]:
                        problems.append(f'{where}: {top} may not include {other}')
                    elif top == 'engine' and other == 'engine':
                        theirs = engine_folder(target)
                        if theirs != mine and theirs not in deps[mine]:
                            problems.append(f'{where}: {mine} is below {theirs} in tools/layers.txt')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} include(s) against the layer order', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
