"""Prints the engine/raw medians and ratios and the game frame's median and 99th percentile."""
import json
import sys

for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("error_occurred"):
        print(f"{b['name']}: {b.get('error_message', 'failed')}")
        continue
    parts = b["name"].split("/")
    if parts[0] == "EngineVersusRaw":
        print(f"{parts[1]:12s} N={int(b['sprites']):5d}: engine {b['engine_ms']:7.2f} ms, "
              f"raw {b['raw_ms']:7.2f} ms, ratio {b['ratio']:.2f}")
    elif parts[0] == "GameFrame":
        print(f"game frame ({parts[1]}): median {b['median_ms']:.2f} ms, p99 {b['p99_ms']:.2f} ms, "
              f"{int(b['draw_calls'])} draw calls")
