#!/usr/bin/python3
"""Seals a built site for offline play: names the build after its content and writes the service worker
that keeps exactly these files, with each file's digest so a copy fetched half-way through a deploy is never
kept.

  seal_site.py --site DIR --worker TEMPLATE

Writes DIR/version.json ({"build": ID}) and DIR/sw.js (TEMPLATE with "@BUILD@" and ["@FILES@"] filled in).
"""
import argparse
import hashlib
import json
import os
import sys

WORKER = "sw.js"
VERSION = "version.json"


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def site_files(site):
    # Every file the page can load; the worker and the build's name are made from them.
    names = []
    for name in sorted(os.listdir(site)):
        if name in (WORKER, VERSION) or name.startswith(".") or not os.path.isfile(os.path.join(site, name)):
            continue
        names.append(name)
    return names


def build_id(digests):
    listing = "".join("%s %s\n" % (name, digests[name]) for name in sorted(digests))
    return hashlib.sha256(listing.encode("utf-8")).hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--worker", required=True)
    a = parser.parse_args()
    with open(a.worker) as f:
        template = f.read()
    for mark in ('"@BUILD@"', '["@FILES@"]'):
        if mark not in template:
            print("seal_site: %s has no %s to fill in" % (a.worker, mark), file=sys.stderr)
            return 1
    names = site_files(a.site)
    if "index.html" not in names:
        print("seal_site: no index.html in %s" % a.site, file=sys.stderr)
        return 1
    digests = {name: digest(os.path.join(a.site, name)) for name in names}
    build = build_id(digests)
    with open(os.path.join(a.site, VERSION), "w") as f:
        f.write(json.dumps({"build": build}) + "\n")
    digests[VERSION] = digest(os.path.join(a.site, VERSION))
    worker = template.replace('"@BUILD@"', json.dumps(build)).replace(
        '["@FILES@"]', json.dumps(digests, indent=2, sort_keys=True))
    # Written beside and renamed, so a server never hands out half a worker.
    temporary = os.path.join(a.site, "." + WORKER + ".new")
    with open(temporary, "w") as f:
        f.write(worker)
    os.replace(temporary, os.path.join(a.site, WORKER))
    print("seal_site: build %s, %d files" % (build, len(digests)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
