#!/usr/bin/env python3
"""Stages the page beside the linked glintrail.html, .js and .wasm: the asset pack with every
picture as WebP under its own name (the picture decoder goes by a file's bytes, not its name),
split into a core part the menus need and one part per theme with its level cards and
backgrounds, each gzipped, as is the engine; their index (parts.json); and the offline copy's
worker, versioned by all of it, with the manifest and the loading screen's pictures.

stage_page.py --assets DIR --page DIR [--jobs N]
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

THEME_COUNT = 11
LEVELS_PER_THEME = 10
# Backgrounds are seen whole and large; sheets hold small sprites whose edges show artefacts first.
BACKGROUND_QUALITY = 80
SPRITE_QUALITY = 90
PICTURE_SUFFIXES = ('.png', '.jpg')


def theme_of(path):
    """The theme whose part holds `path`, or 0 for the core part."""
    match = re.fullmatch(r'(?:card/lv|bg/bglv)(\d+)\.(?:png|jpg)', path)
    if match:
        return (int(match.group(1)) - 1) // LEVELS_PER_THEME + 1
    # The underlays of a decade of levels: bglv81-90.jpg belongs to levels 81...90.
    match = re.fullmatch(r'bg/bglv(\d+)-(\d+)\.jpg', path)
    if match:
        return (int(match.group(1)) - 1) // LEVELS_PER_THEME + 1
    return 0


def webp_of(source, cache):
    """The picture's bytes as WebP, or its own bytes when WebP is not smaller."""
    with open(source, 'rb') as f:
        original = f.read()
    background = '/bg/' in source.replace(os.sep, '/')
    quality = BACKGROUND_QUALITY if background else SPRITE_QUALITY
    key = hashlib.sha256(original + f'q{quality}'.encode()).hexdigest()
    cached = os.path.join(cache, key + '.webp')
    if not os.path.exists(cached):
        partial = cached + f'.{os.getpid()}.part'
        subprocess.run(['cwebp', '-quiet', '-q', str(quality), '-m', '6', '-alpha_q', '100', '-sharp_yuv',
                        source, '-o', partial], check=True)
        os.replace(partial, cached)
    with open(cached, 'rb') as f:
        converted = f.read()
    return converted if len(converted) < len(original) else original


def gzipped(data):
    # No time stamp, so the same build gives the same bytes.
    return gzip.compress(data, compresslevel=9, mtime=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--assets', required=True)
    parser.add_argument('--page', required=True, help='the folder of the linked glintrail.html')
    parser.add_argument('--jobs', type=int, default=os.cpu_count())
    args = parser.parse_args()
    if not shutil.which('cwebp'):
        sys.exit('stage_page.py: no cwebp (scripts/web-deps.sh installs it)')
    assets = os.path.abspath(args.assets)
    page = os.path.abspath(args.page)
    here = os.path.dirname(os.path.abspath(__file__))
    cache = os.path.join(page, '.webp-cache')
    os.makedirs(cache, exist_ok=True)

    paths = []
    for folder, folders, files in os.walk(assets):
        # The sharp pictures would triple the download; a sharp screen draws the plain ones.
        folders[:] = sorted(d for d in folders if not (folder == assets and d == '2x'))
        paths += [os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, '/') for name in sorted(files)]

    def content(path):
        source = os.path.join(assets, path)
        if path.endswith(PICTURE_SUFFIXES):
            return webp_of(source, cache)
        with open(source, 'rb') as f:
            return f.read()

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        contents = dict(zip(paths, pool.map(content, paths)))

    version = hashlib.sha256()
    parts = []
    for theme in range(THEME_COUNT + 1):
        name = 'core' if theme == 0 else f'theme{theme}'
        blob = bytearray()
        files = []
        for path in (p for p in paths if theme_of(p) == theme):
            files.append([path, len(blob), len(contents[path])])
            blob += contents[path]
        packed = gzipped(bytes(blob))
        file_name = f'glintrail-{name}.pack'
        with open(os.path.join(page, file_name), 'wb') as f:
            f.write(packed)
        version.update(packed)
        parts.append({'name': name, 'file': file_name, 'bytes': len(packed), 'size': len(blob), 'files': files})

    with open(os.path.join(page, 'glintrail.wasm'), 'rb') as f:
        engine = gzipped(f.read())
    with open(os.path.join(page, 'glintrail.wasm.gz'), 'wb') as f:
        f.write(engine)
    version.update(engine)
    fixed = ['glintrail.html', 'glintrail.js']
    shutil.copyfile(os.path.join(assets, 'logo.png'), os.path.join(page, 'glintrail-logo.png'))
    shutil.copyfile(os.path.join(here, '..', '..', 'packaging', 'glintrail.svg'), os.path.join(page, 'glintrail-icon.svg'))
    shutil.copyfile(os.path.join(here, 'glintrail.webmanifest'), os.path.join(page, 'glintrail.webmanifest'))
    fixed += ['glintrail-logo.png', 'glintrail-icon.svg', 'glintrail.webmanifest']
    for name in fixed:
        with open(os.path.join(page, name), 'rb') as f:
            version.update(f.read())
    build = version.hexdigest()[:16]

    index = {'version': build, 'engine': {'file': 'glintrail.wasm.gz', 'bytes': len(engine)}, 'parts': parts}
    index_text = json.dumps(index, separators=(',', ':'))
    with open(os.path.join(page, 'parts.json'), 'w') as f:
        f.write(index_text)
    # The page's small files; the page puts the engine and each part into the same cache as it
    # downloads them, so none is downloaded twice.
    precached = fixed + ['parts.json']
    with open(os.path.join(here, 'glintrail-sw.js')) as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(build)).replace('@PRECACHED@', json.dumps(precached))
    with open(os.path.join(page, 'glintrail-sw.js'), 'w') as f:
        f.write(worker)

    sizes = {name: os.path.getsize(os.path.join(page, name)) for name in fixed + ['parts.json', 'glintrail-sw.js']}
    print(f'stage_page: build {build}')
    for name, size in sizes.items():
        print(f'  {name:26} {size:10} bytes')
    print(f'  {"glintrail.wasm.gz":26} {len(engine):10} bytes')
    for part in parts:
        print(f'  {part["file"]:26} {part["bytes"]:10} bytes ({len(part["files"])} files, {part["size"]} unpacked)')
    first = sum(sizes[n] for n in ('glintrail.html', 'glintrail-logo.png'))
    playable = sum(sizes.values()) + len(engine) + parts[0]['bytes'] + parts[1]['bytes']
    everything = sum(sizes.values()) + len(engine) + sum(p['bytes'] for p in parts)
    print(f'stage_page: loading screen {first} bytes, theme 1 playable {playable}, all {everything}')


if __name__ == '__main__':
    main()
