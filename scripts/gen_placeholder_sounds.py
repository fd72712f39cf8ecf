#!/usr/bin/env python3
"""Makes a short placeholder clip for every sound prop that has no clip yet.

    scripts/gen_placeholder_sounds.py [--force] [--resources DIR]

Reads DIR/CFG/UDataSoundGroup.json and UDataSoundProp.json (DIR defaults to resources/) and
writes DIR/<group path><sndName>.ogg for each prop: a tone made with sox (mono, 22050 Hz, under
half a second; a two-note phrase for looping props). Each prop gets its own pitch, taken from its
file name, so placeholders can be told apart by ear. Existing files are kept unless --force, so
real clips dropped in later are never overwritten. Needs sox with its Ogg Vorbis format
(Debian: sox libsox-fmt-base, see scripts/install-deps).
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 22050
LENGTH = 0.4  # seconds; placeholders stay below half a second


def tone_hz(key):
    """A pitch between 330 and 990 Hz from the clip's name (stable across runs)."""
    digest = hashlib.sha1(key.encode("utf-8")).digest()
    return 330 + int.from_bytes(digest[:2], "big") % 660


def sox_command(out_path, hz, looping):
    cmd = ["sox", "-q", "-n", "-r", str(RATE), "-c", "1", out_path, "synth"]
    if looping:  # two notes, a fifth apart, so a loop is audible as a loop
        half = LENGTH / 2
        return cmd + [f"{half}", "sine", str(hz), "vol", "0.4", ":", "synth", f"{half}", "sine",
                      str(int(hz * 1.5)), "vol", "0.4"]
    return cmd + [f"{LENGTH}", "sine", str(hz), "fade", "0.01", f"{LENGTH}", "0.15", "vol", "0.5"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--force", action="store_true", help="rewrite clips that already exist")
    parser.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    args = parser.parse_args()

    if not shutil.which("sox"):
        sys.exit("sox is missing: run scripts/install-deps")
    cfg = os.path.join(args.resources, "CFG")
    with open(os.path.join(cfg, "UDataSoundGroup.json"), encoding="utf-8") as f:
        groups = {row["name"]: row["path"] for row in json.load(f)}
    with open(os.path.join(cfg, "UDataSoundProp.json"), encoding="utf-8") as f:
        props = json.load(f)

    made = kept = 0
    for prop in props:
        if prop["group"] not in groups:
            print(f"prop {prop['name']}: unknown group {prop['group']}", file=sys.stderr)
            continue
        resource = groups[prop["group"]] + prop["sndName"]
        out_path = os.path.join(args.resources, resource + ".ogg")
        if os.path.exists(out_path) and not args.force:
            kept += 1
            continue
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        subprocess.run(sox_command(out_path, tone_hz(resource), bool(int(prop.get("loop", 0)))), check=True)
        made += 1
    print(f"placeholder sounds: {made} made, {kept} kept")


if __name__ == "__main__":
    main()
