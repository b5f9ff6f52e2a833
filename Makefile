# The two commands: `make test` and `make run`. Each installs what is missing.
BUILD := build
NATIVE := $(BUILD)/native
WIN32 := $(BUILD)/win32
BENCH := $(BUILD)/bench
FUZZ := $(BUILD)/fuzz
FUZZ_SECONDS ?= 60
DIST := dist/Tunara
JOBS := $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all setup native win32 dist test run bench fuzz skin screenshots clean

all: dist

setup:
	@bash scripts/setup

native: setup
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

win32: setup
	@cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN32) -j $(JOBS)

# The distribution folder (Tunara.exe and everything that ships beside it),
# its zip and its installer.
dist: win32
	@rm -rf $(DIST)
	@cmake --install $(WIN32) --prefix $(abspath $(DIST)) >/dev/null
	@echo "distribution: $(DIST)"
	@bash scripts/package $(DIST) dist "$$(cat $(WIN32)/version.txt)"

test: native win32
	@bash scripts/test $(NATIVE) $(WIN32)

# The README's pictures of each page, taken by the end-to-end tier into docs/.
screenshots: win32
	@bash tests/e2e/screenshots.sh $(WIN32) docs

# Benchmarks of the pixel code against reference libraries and of a whole
# form's composition against its pure compositing; never part of test. The
# 32-bit loops, the glow and the decoding are timed under Wine as well.
bench: setup win32
	@cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DTUNARA_BENCHMARKS=ON >/dev/null
	@cmake --build $(BENCH) -j $(JOBS)
	@$(BENCH)/bench/graphics_bench
	@$(BENCH)/bench/form_bench
	@echo "animation tick, natively on the simulated machine:"
	@$(BENCH)/bench/animation_tick_timing
	@cmake --build $(WIN32) --target blend_timing glow_decode_timing glow_decode_timing_x87 animation_tick_timing \
	  startup_timing
	@bash scripts/wine-env start $(WIN32) >/dev/null
	@bash scripts/wine-run $(WIN32) $(WIN32)/bin/blend_timing.exe && bash scripts/glow-decode-timings $(BENCH) $(WIN32) && \
	  echo "animation tick, 32-bit under Wine:" && bash scripts/wine-run $(WIN32) $(WIN32)/bin/animation_tick_timing.exe && \
	  bash scripts/wine-run $(WIN32) $(WIN32)/bin/startup_timing.exe; \
	  status=$$?; bash scripts/wine-env stop $(WIN32); exit $$status

# Every fuzzing harness for FUZZ_SECONDS on a scratch copy of its corpus, built
# with clang under libFuzzer; never part of test.
fuzz: setup
	@cmake -S . -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DTUNARA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@bash scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

# The skin on its own, with a contact sheet of every file to look at.
skin: setup
	@rm -rf $(BUILD)/skin/resource
	@python3 skin/generate.py --sheet $(BUILD)/skin/sheet.png $(BUILD)/skin/resource
	@echo "contact sheet: $(BUILD)/skin/sheet.png"

run: dist
	@bash scripts/run-program $(DIST)/Tunara.exe $(BUILD)/run

clean:
	rm -rf $(BUILD) dist
